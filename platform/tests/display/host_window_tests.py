#!/usr/bin/env python3
"""Panelry2 on a real X server (Xvfb) under a window manager (Openbox), at presentation scale 2,
with the default presenter: each visible top-level window is one host window with the window's
title, at twice its place and size on the screen, showing each screen pixel as a 2 x 2 block. A
menu opened with the mouse is a popup host window whose item picks a command; the About box is a
host window transient for its owner, and while it runs the owner ignores clicks; dragging the
box's caption moves its host window; a click lands on the control under it; closing the main
window from the host ends the program. Exits 77 (skipped) when a tool is missing.

Usage: host_window_tests.py PANELRY2_PROGRAM
"""
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

SCALE = 2
TOOLS = ("Xvfb", "openbox", "xdotool", "xwininfo", "xprop", "wmctrl", "import", "convert",
         "compare")
TIMEOUT = 60  # seconds any one wait may take on a loaded machine


def wait_until(condition, what, process):
    """Polls until condition() returns something true; the program must keep running."""
    deadline = time.monotonic() + TIMEOUT
    while True:
        result = condition()
        if result:
            return result
        if process.poll() is not None:
            raise AssertionError(f"the program ended while waiting for {what}")
        if time.monotonic() > deadline:
            raise AssertionError(f"timed out waiting for {what}")
        time.sleep(0.05)


def start_x_server():
    """An Xvfb on a free display, twice the size of a 1024 x 768 screen."""
    read_end, write_end = os.pipe()
    server = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0",
         f"{1024 * SCALE}x{768 * SCALE}x24", "-nolisten", "tcp"],
        pass_fds=(write_end,), stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as pipe:
        number = pipe.readline().strip()
    if not number:
        server.kill()
        server.wait()
        return None, None
    return server, ":" + number


class Desktop:
    """The X server's windows, seen through the standard X tools."""

    def __init__(self, display):
        self.env = dict(os.environ, DISPLAY=display)

    def tool(self, *arguments, check=True):
        return subprocess.run(arguments, env=self.env, check=check, capture_output=True,
                              text=True, timeout=TIMEOUT).stdout

    def windows_of_program(self):
        """The mapped windows with the program's class, as ids."""
        found = self.tool("xdotool", "search", "--onlyvisible", "--class", "Panelry2",
                          check=False)
        return found.split()

    def geometry(self, window):
        """(left, top, width, height) on the desktop, and whether the window manager is
        bypassed (override redirect); None for a window that is gone."""
        info = self.tool("xwininfo", "-id", window, check=False)
        if "Width:" not in info:
            return None
        field = lambda name: int(re.search(name + r":\s+(-?\d+)", info).group(1))
        return ((field("Absolute upper-left X"), field("Absolute upper-left Y"), field("Width"),
                 field("Height")), "Override Redirect State: yes" in info)

    def title(self, window):
        return re.search(r'_NET_WM_NAME\(UTF8_STRING\) = "(.*)"',
                         self.tool("xprop", "-id", window, "_NET_WM_NAME")).group(1)

    def named(self, title):
        """The visible window with the title, or None."""
        for window in self.windows_of_program():
            if self.title_or_none(window) == title:
                return window
        return None

    def title_or_none(self, window):
        found = re.search(r'_NET_WM_NAME\(UTF8_STRING\) = "(.*)"',
                          self.tool("xprop", "-id", window, "_NET_WM_NAME", check=False))
        return found.group(1) if found else None

    def popups(self):
        return [w for w in self.windows_of_program() if (self.geometry(w) or (0, False))[1]]

    def click(self, point):
        self.tool("xdotool", "mousemove", str(point[0]), str(point[1]), "click", "1")


def host_rect(rect):
    """A rectangle of the screen [l, t, r, b] as the host shows it: (left, top, width,
    height)."""
    return (rect[0] * SCALE, rect[1] * SCALE, (rect[2] - rect[0]) * SCALE,
            (rect[3] - rect[1]) * SCALE)


def window_named(dump, title):
    return next(w for w in dump["windows"] if w["text"] == title)


def read_json(path, process):
    wait_until(lambda: os.path.exists(path), os.path.basename(path), process)
    # The driver writes the file whole under its final name.
    with open(path) as file:
        return json.load(file)


def shows_the_screen(desktop, window, rect, snapshot, scratch):
    """Whether the host window shows its rectangle of the screen, each pixel a 2 x 2 block."""
    host = os.path.join(scratch, "host.png")
    desktop.tool("import", "-window", window, host)
    desktop.tool("convert", host, "-sample", f"{100 // SCALE}%",
                 os.path.join(scratch, "host-sampled.png"))
    left, top, right, bottom = rect
    desktop.tool("convert", snapshot, "-crop", f"{right - left}x{bottom - top}+{left}+{top}",
                 "+repage", os.path.join(scratch, "screen-part.png"))
    differing = subprocess.run(
        ["compare", "-metric", "AE", os.path.join(scratch, "host-sampled.png"),
         os.path.join(scratch, "screen-part.png"), "null:"],
        capture_output=True, text=True).stderr.strip()
    return differing == "0"


def run(desktop, program, scratch):
    script = os.path.join(scratch, "steps.script")
    with open(script, "w") as steps:
        steps.write("idle\ndump start.json\nshot start.png\n"
                    "wait-window \"About Panelry2\" 60\nidle\ndump about.json\n")
    env = dict(desktop.env, MULLION_SCALE=str(SCALE), MULLION_SCRIPT=script, HOME=scratch,
               XDG_CONFIG_HOME=os.path.join(scratch, "config"))
    for variable in ("MULLION_DISPLAY", "MULLION_SCREEN", "WAYLAND_DISPLAY"):
        env.pop(variable, None)
    process = subprocess.Popen([program], env=env, cwd=scratch)
    try:
        # One host window, with the main window's title, place and size.
        start = read_json(os.path.join(scratch, "start.json"), process)
        main_rect = window_named(start, "Panelry2")["rect"]
        main = wait_until(lambda: desktop.named("Panelry2"), "the main host window", process)
        assert desktop.windows_of_program() == [main], desktop.windows_of_program()
        wait_until(lambda: desktop.geometry(main)[0] == host_rect(main_rect),
                   f"the main host window at {host_rect(main_rect)}", process)
        wait_until(lambda: "_NET_WM_ICON(CARDINAL)" in desktop.tool("xprop", "-id", main,
                                                                    "_NET_WM_ICON"),
                   "the main host window's icon", process)
        wait_until(lambda: shows_the_screen(desktop, main, main_rect,
                                            os.path.join(scratch, "start.png"), scratch),
                   "the main host window to show the screen's snapshot", process)

        # A click on the menu bar's first item opens the menu as a popup host window beneath it.
        client = window_named(start, "Panelry2")["client"]
        desktop.click(((client[0] + 20) * SCALE, (client[1] - 10) * SCALE))
        menu = wait_until(desktop.popups, "the menu's popup host window", process)[0]
        (menu_left, menu_top, menu_width, menu_height), _ = desktop.geometry(menu)
        assert "_NET_WM_WINDOW_TYPE_POPUP_MENU" in desktop.tool("xprop", "-id", menu)
        assert menu_top >= client[1] * SCALE, (menu_top, client)

        # Its last item, About, opens the About box: a host window transient for the main one.
        desktop.click((menu_left + menu_width // 2, menu_top + menu_height - 8 * SCALE))
        about_window = wait_until(lambda: desktop.named("About Panelry2"),
                                  "the About box's host window", process)
        about = window_named(read_json(os.path.join(scratch, "about.json"), process),
                             "About Panelry2")
        # The window manager places a new window first, then the program's place holds.
        wait_until(lambda: desktop.geometry(about_window)[0] == host_rect(about["rect"]),
                   f"the About box's host window at {host_rect(about['rect'])}", process)
        transient_for = lambda: re.search(r"window id # (0x[0-9a-f]+)", desktop.tool(
            "xprop", "-id", about_window, "WM_TRANSIENT_FOR"))
        owner = wait_until(transient_for, "the About box to be transient for a window", process)
        assert int(owner.group(1), 16) == int(main), owner.group(0)
        wait_until(lambda: not desktop.popups(), "the menu to close", process)

        # The disabled owner ignores a click on its menu bar: no menu opens. (The drag below is
        # handled after the click, so by the time it shows, the click was handled too.)
        desktop.click(((client[0] + 20) * SCALE, (client[1] - 10) * SCALE))

        # Dragging the box's caption moves its host window by as much.
        left, top, right, _ = about["rect"]
        grip = ((left + right) // 2 * SCALE, (top + 8) * SCALE)
        step = (60, 40)
        # One quick gesture: each event counts where it happened, not where the pointer is by
        # the time the program sees it.
        desktop.tool("xdotool", "mousemove", str(grip[0]), str(grip[1]), "mousedown", "1",
                     "mousemove", str(grip[0] + step[0] * SCALE), str(grip[1] + step[1] * SCALE),
                     "mouseup", "1")
        moved = host_rect([left + step[0], top + step[1], right + step[0],
                           about["rect"][3] + step[1]])
        wait_until(lambda: desktop.geometry(about_window)[0] == moved,
                   f"the dragged box's host window at {moved}", process)
        assert not desktop.popups(), "the disabled owner opened its menu"

        # A click on the host's picture of OK reaches OK: the box closes.
        ok = next(c for c in about["children"] if c["id"] == 1)["rect"]
        desktop.tool("xdotool", "mousemove", str(((ok[0] + ok[2]) // 2 + step[0]) * SCALE),
                     str(((ok[1] + ok[3]) // 2 + step[1]) * SCALE), "click", "1", "mousemove",
                     "0", "0")
        wait_until(lambda: desktop.windows_of_program() == [main], "the box to close", process)

        # Closing the main window from the host (the window manager's close) ends the program.
        desktop.tool("wmctrl", "-i", "-c", main)
        assert process.wait(timeout=TIMEOUT) == 0, "the program did not end well"
    finally:
        if process.poll() is None:
            process.kill()
            process.wait()


def main():
    program = sys.argv[1]
    missing = [tool for tool in TOOLS if not shutil.which(tool)]
    if missing:
        print("skipped: missing " + ", ".join(missing) + " (tools/install-deps installs them)")
        return 77
    server, display = start_x_server()
    if not server:
        print("skipped: Xvfb could not start an X server here")
        return 77
    desktop = Desktop(display)
    scratch = tempfile.mkdtemp(prefix="mullion-host-window-")
    window_manager = subprocess.Popen(["openbox"], env=desktop.env,
                                      stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        # The window manager is ready once it names itself on the root window.
        wait_until(lambda: "window id" in desktop.tool(
            "xprop", "-root", "_NET_SUPPORTING_WM_CHECK", check=False), "the window manager",
            window_manager)
        run(desktop, program, scratch)
    finally:
        window_manager.terminate()
        window_manager.wait()
        server.terminate()
        server.wait()
        shutil.rmtree(scratch, ignore_errors=True)
    print("passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
