// The Open dialog driven by the keyboard, as a user or a script drives it: the name typed over
// the selected pattern and Enter choose the file.
#include "user/host_link.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// A private message id above WM_USER, posted to the typist window so that the dialog's own message
// loop dispatches it.
const UINT type_message = WM_USER + 1;

// Types the text it is given and presses Enter, from inside whatever modal loop retrieves its
// message.
LRESULT CALLBACK typist_procedure(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != type_message)
        return DefWindowProcA(hWnd, message, wParam, lParam);
    const auto* text = reinterpret_cast<const char*>(lParam);
    for (const char* p = text; *p; ++p) {
        mullion::InputEvent typed;
        typed.type = mullion::InputEvent::Type::Text;
        // Sends one Text event per character.
        typed.text[0] = *p;
        mullion::inject_input(typed);
    }
    // Enter follows the text as a key-down then key-up pair, which completes the dialog.
    for (auto type : {mullion::InputEvent::Type::KeyDown, mullion::InputEvent::Type::KeyUp}) {
        mullion::InputEvent enter;
        enter.type = type;
        enter.virtual_key = VK_RETURN;
        mullion::inject_input(enter);
    }
    return 0;
}

TEST(FileDialogKeyboardTest, TypingANameAndEnterChooseTheFile) {
    const char* base = std::getenv("TMPDIR");
    // mkdtemp rewrites the XXXXXX in place, which is why it gets the string's writable buffer.
    std::string host = std::string(base && *base ? base : "/tmp") + "/mullion-filedlg-XXXXXX";
    ASSERT_NE(nullptr, mkdtemp(host.data()));
    std::ofstream(host + "/pick.txt") << "x";
    // Maps the host path onto drive Z: with backslashes, for example /tmp/mullion-filedlg-ab12
    // becomes Z:\tmp\mullion-filedlg-ab12.
    std::string directory = "Z:" + host;
    for (char& c : directory) {
        if (c == '/')
            c = '\\';
    }

    WNDCLASSA typistClass{};
    typistClass.lpfnWndProc = &typist_procedure;
    typistClass.lpszClassName = "FileDialogTypist";
    RegisterClassA(&typistClass);
    HWND typist = CreateWindowExA(0, "FileDialogTypist", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                                  nullptr, nullptr);
    ASSERT_NE(nullptr, typist);
    // Posted before the dialog opens, so the message waits in the queue until the dialog's modal
    // loop picks it up. The literal has static storage, so the pointer stays valid until then.
    PostMessageA(typist, type_message, 0, reinterpret_cast<LPARAM>("pick.txt"));

    char file[MAX_PATH] = {};
    OPENFILENAMEA request{};
    request.lStructSize = sizeof request;
    // Holds one description and pattern pair; the literal's implicit NUL after the explicit \0
    // ends the list.
    request.lpstrFilter = "Text Files (*.txt)\0*.txt\0";
    request.lpstrFile = file;
    request.nMaxFile = sizeof file;
    request.lpstrInitialDir = directory.c_str();
    request.Flags = OFN_FILEMUSTEXIST | OFN_NOCHANGEDIR;
    const BOOL chosen = GetOpenFileNameA(&request);
    DestroyWindow(typist);
    // Cleanup happens before the assertions so a failure does not leave the directory behind.
    std::filesystem::remove_all(host);

    ASSERT_TRUE(chosen) << CommDlgExtendedError();
    EXPECT_EQ(0, lstrcmpiA((directory + "\\pick.txt").c_str(), file)) << file;
    // 1 is the first filter pair, the only one offered.
    EXPECT_EQ(1u, request.nFilterIndex);
}

} // namespace
