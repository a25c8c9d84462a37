#!/usr/bin/env python3
"""A program on a real X server (Xvfb) at presentation scale 2: its host window is twice the
screen's size, shows every screen pixel as a 2 x 2 block, and the host's clicks land on the
controls under them. Exits 77 (skipped) when an X tool is missing.

Usage: host_window_tests.py PANELRY2_PROGRAM
"""
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

SCALE = 2
TOOLS = ("Xvfb", "xdotool", "xwininfo", "import", "convert", "compare")


def wait_for_file(path, process, seconds=30):
    """The program's script writes the file when it reaches that step."""
    deadline = time.monotonic() + seconds
    while not os.path.exists(path):
        if process.poll() is not None or time.monotonic() > deadline:
            raise AssertionError(f"{os.path.basename(path)} was not written")
        time.sleep(0.05)
    time.sleep(0.2)  # the file is complete once the step after it has begun


def start_x_server():
    """An Xvfb on a free display, large enough for a doubled 1024 x 768 screen."""
    read_end, write_end = os.pipe()
    server = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "2560x1700x24", "-nolisten", "tcp"],
        pass_fds=(write_end,), stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as pipe:
        number = pipe.readline().strip()
    if not number:
        server.kill()
        server.wait()
        return None, None
    return server, ":" + number


def x_tool(display, *arguments):
    return subprocess.run(arguments, env=dict(os.environ, DISPLAY=display), check=True,
                          capture_output=True, text=True, timeout=30).stdout


def click(display, window, point):
    x_tool(display, "xdotool", "mousemove", "--window", window, str(point[0] * SCALE),
           str(point[1] * SCALE), "click", "1")


def window_named(dump, title):
    return next(w for w in dump["windows"] if w["text"] == title)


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
    scratch = tempfile.mkdtemp(prefix="mullion-host-window-")
    try:
        script = os.path.join(scratch, "steps.script")
        with open(script, "w") as steps:
            steps.write("idle\ndump start.json\nwait-window \"About Panelry2\" 30\n"
                        "dump about.json\nshot about.png\nexit-code 0\n")
        env = dict(os.environ, DISPLAY=display, MULLION_SCALE=str(SCALE), MULLION_SCRIPT=script,
                   HOME=scratch, XDG_CONFIG_HOME=os.path.join(scratch, "config"))
        env.pop("MULLION_DISPLAY", None)
        process = subprocess.Popen([program], env=env, cwd=scratch)
        try:
            window = x_tool(display, "xdotool", "search", "--sync", "--name",
                            "^Panelry2$").split()[0]
            geometry = x_tool(display, "xwininfo", "-id", window)
            assert f"Width: {1024 * SCALE}" in geometry and f"Height: {768 * SCALE}" in geometry, \
                geometry

            # A click on the menu bar's first item opens that menu; A then picks About.
            wait_for_file(os.path.join(scratch, "start.json"), process)
            with open(os.path.join(scratch, "start.json")) as file:
                client = window_named(json.load(file), "Panelry2")["client"]
            click(display, window, (client[0] + 20, client[1] - 10))
            x_tool(display, "xdotool", "key", "--window", window, "a")

            # The host window shows the screen, each pixel a 2 x 2 block.
            wait_for_file(os.path.join(scratch, "about.png"), process)
            host = os.path.join(scratch, "host.png")
            x_tool(display, "import", "-window", window, host)
            x_tool(display, "convert", host, "-sample", f"{100 // SCALE}%",
                   os.path.join(scratch, "host-sampled.png"))
            differing = subprocess.run(
                ["compare", "-metric", "AE", os.path.join(scratch, "host-sampled.png"),
                 os.path.join(scratch, "about.png"), "null:"],
                capture_output=True, text=True).stderr.strip()
            assert differing == "0", f"{differing} pixels differ from the screen's snapshot"

            # A click on OK closes the box; then the menu's Exit ends the program.
            with open(os.path.join(scratch, "about.json")) as file:
                about = window_named(json.load(file), "About Panelry2")
            ok = next(c for c in about["children"] if c["id"] == 1)["rect"]
            click(display, window, ((ok[0] + ok[2]) // 2, (ok[1] + ok[3]) // 2))
            x_tool(display, "xdotool", "key", "--window", window, "alt+o", "x")
            assert process.wait(timeout=30) == 0, "the program did not end through its menu"
        finally:
            if process.poll() is None:
                process.kill()
                process.wait()
    finally:
        server.terminate()
        server.wait()
        shutil.rmtree(scratch, ignore_errors=True)
    print("passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
