#pragma once

#include "user/host_link.h"
#include "windows.h"

#include <SDL.h>

#include <atomic>
#include <future>
#include <string>
#include <thread>
#include <vector>

namespace mullion {

// What every SDL presenter shares: its own thread, the only one that calls SDL, sleeping in
// SDL_WaitEvent until the host or the platform has something new; the host's keyboard, text,
// clipboard and file drops fed to the platform; and a coalesced request to show what changed.
// A presenter derives from it for its windows, the mouse and the pictures it shows.
class SdlEventLoop {
public:
    virtual ~SdlEventLoop() = default;

    // Starts the thread and waits until the presenter's windows are open; false (with the
    // reason) when SDL or the host display cannot be used.
    bool start(const std::string& title, std::string& error);
    // Closes the windows and ends the thread. Safe when start() failed.
    void stop();

    // Wakes the presenter's thread to call show_changes(); a burst of requests wakes it once.
    // Any thread may call it.
    void request_changes();

protected:
    // On the presenter's thread, after SDL started: opens the windows.
    virtual bool open(const std::string& title, std::string& error) = 0;
    // On the presenter's thread, before SDL stops: closes them.
    virtual void close() = 0;
    // Shows what changed on the screen (and whatever else asked for request_changes()).
    virtual void show_changes() = 0;
    // Window and mouse events, which only the presenter can place on the screen.
    virtual void handle_window_event(const SDL_Event& event) = 0;
    // Where the host's pointer is on the screen, for dropped files.
    virtual POINT pointer_on_screen() = 0;

    // Mouse input at a screen position; a button SDL numbers but the platform lacks is dropped.
    static void inject_mouse(InputEvent::Type type, POINT position, Uint8 sdl_button);
    // A request of the host about one top-level window.
    static void inject_request(InputEvent::Type type, HWND window, POINT position = {});

private:
    enum class Request : Sint32 { ShowChanges, Stop, SetClipboard };

    void run(std::string title, std::promise<std::string> started);
    void run_events(const std::string& title, std::promise<std::string>& started);
    // Returns false when asked to stop.
    bool handle_event(const SDL_Event& event);
    void push_request(Request request, void* data = nullptr);
    void import_host_clipboard();
    void take_dropped_file(char* host_path);
    static void export_clipboard_text(const std::string& host_text);

    std::thread m_thread;
    Uint32 m_request_event = 0;
    // Set while a ShowChanges request waits in SDL's queue.
    std::atomic<bool> m_changes_pending{false};
    std::atomic<bool> m_running{false};
    // The text this presenter last gave the host clipboard, so that the update SDL reports
    // for it is not taken for a copy on the host. Presenter's thread only.
    std::string m_exported_clipboard;
    // The Windows paths of a drop of several files, between its begin and complete events.
    // Presenter's thread only.
    std::vector<std::string> m_dropping;
    bool m_drop_in_progress = false;
};

} // namespace mullion
