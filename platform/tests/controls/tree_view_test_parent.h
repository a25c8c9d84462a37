/*
 * A parent window and fixture for tree-view tests. SetUp registers the parent class once, opens
 * the parent, makes the font and then calls create_tree, so the parent and font must exist before
 * any tree does. From then on, parent_proc copies each WM_NOTIFY the tree sends, except
 * display-info requests, into the shared notices() log, and returns whatever the shared
 * responder() answers. The helpers read items back with TVM_ messages. Because notices() and
 * responder() are function-local statics shared by every test, SetUp and TearDown reset both.
 */
#pragma once

// A parent window for tree-view tests: it records the WM_NOTIFY notifications the tree sends
// (copying what they describe, since the structures live only during the call) and answers
// them through a test's own responder, which may refuse a change or fill in children.
#include "tests/message_log.h"
#include "windows.h"

#include "commctrl.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace tree_view_test {

// What a tree-view notification described, beside its code.
struct TreeNotice {
    // Copied from NMTREEVIEWA::action: TVE_ flags for expansion notices, and TVC_ values for
    // selection notices.
    UINT action = 0;
    HTREEITEM old_item = nullptr;
    HTREEITEM new_item = nullptr;
    UINT new_state = 0;
    // Filled only for TVN_KEYDOWN; every other notice leaves it 0.
    WORD key = 0;
};
using Notice = message_logging::LoggedMessage<TreeNotice>;

// One log for the whole process, made on the first call and shared by parent_proc and every
// fixture, so it outlives each test and has to be cleared between them.
inline message_logging::MessageLog<TreeNotice>& notices() {
    static message_logging::MessageLog<TreeNotice> log;
    return log;
}

// Answers a notification; the default answers 0 to everything.
inline std::function<LRESULT(const NMHDR&)>& responder() {
    // While empty, parent_proc answers 0; a test assigns a lambda to refuse changes or supply
    // data.
    static std::function<LRESULT(const NMHDR&)> answer;
    return answer;
}

// The codes whose lParam is an NMTREEVIEWA. parent_proc uses this to decide whether the item
// fields can be read, and codes() uses it to filter, so TVN_KEYDOWN never appears in codes().
inline bool is_tree_view_code(UINT code) {
    return code == TVN_SELCHANGINGA || code == TVN_SELCHANGEDA || code == TVN_ITEMEXPANDINGA ||
           code == TVN_ITEMEXPANDEDA || code == TVN_DELETEITEMA;
}

inline LRESULT CALLBACK parent_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message != WM_NOTIFY)
        return DefWindowProcA(hwnd, message, wparam, lparam);
    const auto* header = reinterpret_cast<const NMHDR*>(lparam);
    // The tree is created with tree_id as its control id, so every notice must carry that id both
    // in wParam and in the header.
    EXPECT_EQ(wparam, header->idFrom);
    TreeNotice notice;
    // Only these codes point at an NMTREEVIEWA; reading itemOld or itemNew from a smaller
    // structure would go past its end.
    if (is_tree_view_code(header->code)) {
        const auto* tree = reinterpret_cast<const NMTREEVIEWA*>(lparam);
        notice.action = tree->action;
        notice.old_item = tree->itemOld.hItem;
        notice.new_item = tree->itemNew.hItem;
        notice.new_state = tree->itemNew.state;
    } else if (header->code == TVN_KEYDOWN) {
        notice.key = reinterpret_cast<const NMTVKEYDOWN*>(lparam)->wVKey;
    }
    // Display-info requests are answered but never logged, so indexed checks such as notices()[1]
    // see only state-changing notices.
    if (header->code != TVN_GETDISPINFOA)
        notices().record(hwnd, message, wparam, lparam, notice);
    // The answer becomes the notification's result; the tests show that a nonzero answer to
    // TVN_SELCHANGING or TVN_ITEMEXPANDING refuses the change.
    return responder() ? responder()(*header) : 0;
}

constexpr int tree_id = 1016;

// A parent with one tree view of the given style, the font set to 8-point "MS Sans Serif".
class TreeViewTest : public testing::Test {
protected:
    void SetUp() override {
        WNDCLASSA description{};
        description.lpfnWndProc = parent_proc;
        // COLOR_BTNFACE + 1 is the Win32 form for painting the background with a system colour.
        description.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        description.lpszClassName = "TreeViewTestParent";
        // GetClassInfoA succeeds once an earlier test has registered the class, so registration
        // happens only the first time.
        if (!GetClassInfoA(nullptr, description.lpszClassName, &description))
            RegisterClassA(&description);
        parent = CreateWindowExA(0, "TreeViewTestParent", "Parent", WS_POPUP | WS_VISIBLE, 20, 20,
                                 400, 320, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(parent, nullptr);
        // A negative height asks for an 11-pixel character height, which is 8 points at 96 DPI (8
        // × 96 / 72 ≈ 10.7).
        font = CreateFontA(-11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                           OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                           DEFAULT_PITCH | FF_DONTCARE, "MS Sans Serif");
        create_tree(TVS_HASLINES | TVS_HASBUTTONS | TVS_LINESATROOT);
        notices().clear();
        // A responder left by the previous test would otherwise still answer this test's notices.
        responder() = nullptr;
    }
    void TearDown() override {
        // Cleared first, so the deletion notices sent while the windows are destroyed get answer 0
        // rather than this test's lambda.
        responder() = nullptr;
        // Destroying the parent also destroys its child tree, and with it every item.
        DestroyWindow(parent);
        DeleteObject(font);
        notices().clear();
    }

    // Replaces any existing tree, so the parent holds only one. The last step clears the log of
    // the old tree's deletion notices and any creation notices.
    void create_tree(DWORD style, int width = 200, int height = 150) {
        if (tree)
            DestroyWindow(tree);
        tree = CreateWindowExA(0, WC_TREEVIEWA, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | style, 10,
                               10, width, height, parent, reinterpret_cast<HMENU>(INT_PTR(tree_id)),
                               nullptr, nullptr);
        ASSERT_NE(tree, nullptr);
        // FALSE skips the redraw; the fixture keeps ownership of the font and deletes it only
        // after the parent is gone.
        SendMessageA(tree, WM_SETFONT, WPARAM(font), FALSE);
        notices().clear();
    }

    // Returns null when the control refuses the insertion, for example for an unknown parent.
    HTREEITEM insert(HTREEITEM under, const char* text, HTREEITEM after = TVI_LAST, int image = 0,
                     int selected_image = 0) {
        TVINSERTSTRUCTA insertion{};
        insertion.hParent = under;
        insertion.hInsertAfter = after;
        insertion.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
        insertion.item.pszText = const_cast<char*>(text);
        insertion.item.iImage = image;
        insertion.item.iSelectedImage = selected_image;
        return TreeView_InsertItem(tree, &insertion);
    }

    std::string text_of(HTREEITEM item) const {
        char buffer[256] = {};
        TVITEMA query{};
        query.mask = TVIF_TEXT;
        query.hItem = item;
        query.pszText = buffer;
        query.cchTextMax = sizeof buffer;
        return TreeView_GetItem(tree, &query) ? buffer : "<none>";
    }

    UINT state_of(HTREEITEM item) const {
        TVITEMA query{};
        query.mask = TVIF_STATE;
        query.hItem = item;
        // A mask of 0xFFFF asks for every state bit in the low word, including TVIS_EXPANDEDONCE;
        // if the call fails, state stays 0 from the zeroed query.
        query.stateMask = 0xFFFF;
        TreeView_GetItem(tree, &query);
        return query.state;
    }

    bool expanded(HTREEITEM item) const { return (state_of(item) & TVIS_EXPANDED) != 0; }

    // The notification codes received, in order, without focus and click notices.
    std::vector<UINT> codes() const {
        // NM_DBLCLK is kept beside the tree-view codes; focus and other click notices are dropped.
        std::vector<UINT> result;
        for (const Notice& notice : notices().entries())
            if (is_tree_view_code(notice.code) || notice.code == NM_DBLCLK)
                result.push_back(notice.code);
        return result;
    }

    // The texts of the rows, top to bottom, with two spaces per level.
    std::string rows() const {
        std::string result;
        for (HTREEITEM item = TreeView_GetRoot(tree); item;
             item = TreeView_GetNextVisible(tree, item)) {
            int level = 0;
            for (HTREEITEM up = TreeView_GetParent(tree, item); up;
                 up = TreeView_GetParent(tree, up))
                ++level;
            result += std::string(size_t(2 * level), ' ') + text_of(item) + "\n";
        }
        return result;
    }

    RECT item_rect(HTREEITEM item, bool label_only) const {
        RECT rect{};
        // With label_only true, the rectangle covers only the text label rather than the whole
        // row.
        EXPECT_TRUE(TreeView_GetItemRect(tree, item, &rect, label_only));
        return rect;
    }

    int text_width(const char* text) const {
        HDC dc = GetDC(tree);
        // Measures with the test's font selected and restores the previous object before releasing
        // the DC.
        HGDIOBJ previous = SelectObject(dc, font);
        SIZE size{};
        GetTextExtentPoint32A(dc, text, int(strlen(text)), &size);
        SelectObject(dc, previous);
        ReleaseDC(tree, dc);
        return size.cx;
    }

    int font_height() const {
        // The tree's DC with the test font selected gives the same height the tree lays its rows
        // out with.
        HDC dc = GetDC(tree);
        HGDIOBJ previous = SelectObject(dc, font);
        TEXTMETRICA metrics{};
        GetTextMetricsA(dc, &metrics);
        SelectObject(dc, previous);
        ReleaseDC(tree, dc);
        return metrics.tmHeight;
    }

    HWND parent = nullptr;
    HWND tree = nullptr;
    HFONT font = nullptr;
};

} // namespace tree_view_test
