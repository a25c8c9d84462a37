// List boxes driven by messages and mouse and keyboard input: sorted insertion, the selection
// and the parent's LBN_ notifications, scrolling the selection into view, item height, integral
// height, and tab-stop columns.
#include "tests/controls/control_test_parent.h"

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

namespace {

using control_test::ControlTest;
using control_test::notifications;
using Command = std::tuple<int, int, HWND>;

class ListBoxTest : public ControlTest {
protected:
    // create_list places a list box with id 5 at (10, 10), 200 pixels wide. The 100-pixel default
    // height gives the key and integral-height tests a known area.
    HWND create_list(DWORD style, int height = 100) {
        return create("ListBox", "", style, 5, 10, 10, 200, height);
    }

    // The buffer is sized from LB_GETTEXTLEN before LB_GETTEXT writes into it. The string's
    // storage always has room for one null past its size, so the terminator that LB_GETTEXT adds
    // fits without showing up in the result.
    static std::string text_at(HWND list, int index) {
        std::string text(size_t(SendMessageA(list, LB_GETTEXTLEN, WPARAM(index), 0)), '\0');
        SendMessageA(list, LB_GETTEXT, WPARAM(index), reinterpret_cast<LPARAM>(text.data()));
        return text;
    }

    // The return value is the index where the item landed, so with LBS_SORT it shows where the
    // sort put the item.
    static int add(HWND list, const char* text) {
        return int(SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text)));
    }

    // A client rectangle always starts at 0, so its bottom is the client height.
    static int client_height(HWND window) {
        RECT client;
        GetClientRect(window, &client);
        return client.bottom;
    }
};

// Tracing the sorted adds: "pear" goes in at 0 and "Apple" goes before it at 0. "banana" lands
// between them at 1. "apple" compares equal to "Apple", so it goes after it at 1 and pushes banana
// to 2 and pear to 3.
TEST_F(ListBoxTest, SortedListsInsertWithoutRegardToCaseAndKeepEqualEntries) {
    HWND list = create_list(LBS_SORT);
    EXPECT_EQ(add(list, "pear"), 0);
    EXPECT_EQ(add(list, "Apple"), 0);
    EXPECT_EQ(add(list, "banana"), 1);
    EXPECT_EQ(add(list, "apple"), 1); // after the equal "Apple"
    EXPECT_EQ(SendMessageA(list, LB_GETCOUNT, 0, 0), 4);
    EXPECT_EQ(text_at(list, 0), "Apple");
    EXPECT_EQ(text_at(list, 1), "apple");
    EXPECT_EQ(text_at(list, 3), "pear");
    // Only indexes 0 to 3 exist, so index 9 gives LB_ERR.
    EXPECT_EQ(SendMessageA(list, LB_GETTEXTLEN, 9, 0), LB_ERR);
    // A start index of -1 searches the whole list. LB_FINDSTRING matches a prefix without regard
    // to case, so "BAN" finds banana at 2. LB_FINDSTRINGEXACT needs the whole string, so "ban"
    // finds nothing.
    EXPECT_EQ(SendMessageA(list, LB_FINDSTRING, WPARAM(-1), LPARAM("BAN")), 2);
    EXPECT_EQ(SendMessageA(list, LB_FINDSTRINGEXACT, WPARAM(-1), LPARAM("ban")), LB_ERR);

    // Unsorted lists keep the order of arrival and insert where asked.
    HWND plain = create("ListBox", "", 0, 6, 220, 10, 60, 100);
    add(plain, "pear");
    add(plain, "apple");
    // Without LBS_SORT, LB_INSERTSTRING puts "fig" exactly at index 1, between pear and apple.
    SendMessageA(plain, LB_INSERTSTRING, 1, LPARAM("fig"));
    EXPECT_EQ(text_at(plain, 0), "pear");
    EXPECT_EQ(text_at(plain, 1), "fig");
    EXPECT_EQ(text_at(plain, 2), "apple");
}

TEST_F(ListBoxTest, SortedListsFollowTheirLocalesStringOrder) {
    // The list box starts with the user's locale and sorts in the order CompareStringA gives
    // for its locale: punctuation before digits before letters, and a letter with an accent
    // beside its base letter in English but after Z in Swedish.
    HWND english = create_list(LBS_SORT);
    // A new list box reports the user's default locale before any LB_SETLOCALE.
    EXPECT_EQ(LCID(SendMessageA(english, LB_GETLOCALE, 0, 0)), GetUserDefaultLCID());
    const LCID english_us = MAKELCID(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), SORT_DEFAULT);
    const LCID swedish = MAKELCID(MAKELANGID(LANG_SWEDISH, SUBLANG_SWEDISH), SORT_DEFAULT);
    // LB_SETLOCALE returns the locale it replaces, which is still the user default for both lists
    // here.
    EXPECT_EQ(LCID(SendMessageA(english, LB_SETLOCALE, english_us, 0)), GetUserDefaultLCID());
    HWND sorted_swedish = create("ListBox", "", LBS_SORT, 6, 220, 10, 60, 100);
    EXPECT_EQ(LCID(SendMessageA(sorted_swedish, LB_SETLOCALE, swedish, 0)), GetUserDefaultLCID());
    EXPECT_EQ(LCID(SendMessageA(sorted_swedish, LB_GETLOCALE, 0, 0)), swedish);
    // Both lists get the same strings in the same arrival order, so any difference in the checked
    // order comes from the locale alone.
    for (HWND list : {english, sorted_swedish})
        for (const char* text : {"Zed", "\xC3\x84rger", "123", "_under", "apple"})
            add(list, text);
    const std::vector<std::string> english_order{"_under", "123", "apple", "\xC3\x84rger", "Zed"};
    const std::vector<std::string> swedish_order{"_under", "123", "apple", "Zed", "\xC3\x84rger"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(text_at(english, i), english_order[size_t(i)]) << i;
        EXPECT_EQ(text_at(sorted_swedish, i), swedish_order[size_t(i)]) << i;
    }
    // A locale the system does not know is refused and changes nothing.
    EXPECT_EQ(SendMessageA(english, LB_SETLOCALE, 0xFFFF, 0), LB_ERR);
    // The refused call left the english_us locale set earlier in place.
    EXPECT_EQ(LCID(SendMessageA(english, LB_GETLOCALE, 0, 0)), english_us);
}

// The list holds a to d with c selected at 2. Deleting a returns the new count 3, and the
// selection follows c down to index 1. Deleting c itself returns 2 and leaves no selection.
TEST_F(ListBoxTest, DeletingKeepsTheSelectionOnItsItemOrDropsIt) {
    HWND list = create_list(LBS_SORT);
    for (const char* name : {"a", "b", "c", "d"})
        add(list, name);
    EXPECT_EQ(SendMessageA(list, LB_SETCURSEL, 2, 0), 2);
    EXPECT_EQ(SendMessageA(list, LB_DELETESTRING, 0, 0), 3);
    EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(text_at(list, 1), "c");
    EXPECT_EQ(SendMessageA(list, LB_DELETESTRING, 1, 0), 2);
    EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), LB_ERR);
    // With two items left, index 7 is out of range and the delete fails.
    EXPECT_EQ(SendMessageA(list, LB_DELETESTRING, 7, 0), LB_ERR);
    // Selecting by program does not notify the parent, even with LBS_NOTIFY.
    HWND notifying = create("ListBox", "", LBS_NOTIFY, 6, 220, 10, 60, 100);
    add(notifying, "a");
    SendMessageA(notifying, LB_SETCURSEL, 0, 0);
    // The parent received no command notices here, so LB_SETCURSEL raised no LBN_SELCHANGE.
    EXPECT_TRUE(commands().empty());
}

TEST_F(ListBoxTest, KeysMoveTheSelectionAndScrollItIntoView) {
    // LBS_NOINTEGRALHEIGHT keeps the client height from being trimmed to whole items. page is then
    // the number of whole items that fit in the client area.
    HWND list = create_list(LBS_NOTIFY | LBS_NOINTEGRALHEIGHT, 100);
    const int item_height = int(SendMessageA(list, LB_GETITEMHEIGHT, 0, 0));
    const int page = client_height(list) / item_height;
    // At least three items must fit per page, so that the page-down target differs from a single
    // step.
    ASSERT_GT(page, 2);
    for (int i = 0; i < 30; ++i)
        add(list, ("item " + std::to_string(100 + i)).c_str());
    SetFocus(list);
    notifications().clear();

    SendMessageA(list, WM_KEYDOWN, VK_DOWN, 0); // nothing selected: the caret item
    EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), 0);
    SendMessageA(list, WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), 1);
    SendMessageA(list, WM_KEYDOWN, VK_NEXT, 0);
    // VK_NEXT moves to the last item of the page that starts at the selection. From item 1 that is
    // index page, written here as 1 + page - 1.
    EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), 1 + page - 1);
    SendMessageA(list, WM_KEYDOWN, VK_END, 0);
    EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), 29);
    // End selects item 29 and scrolls just far enough to make it the bottom line, so the top index
    // is 30 - page.
    EXPECT_EQ(SendMessageA(list, LB_GETTOPINDEX, 0, 0), 30 - page);
    SendMessageA(list, WM_KEYDOWN, VK_HOME, 0);
    EXPECT_EQ(SendMessageA(list, LB_GETTOPINDEX, 0, 0), 0);
    SendMessageA(list, WM_KEYDOWN, VK_UP, 0); // already at the top: no change, no notice
    // Down, Down, Next, End and Home each changed the selection, giving five LBN_SELCHANGE notices
    // with id 5. Up at the top adds none.
    int changes = 0;
    for (const auto& [id, code, control] : commands())
        changes += code == LBN_SELCHANGE && id == 5 && control == list;
    EXPECT_EQ(changes, 5);

    // A typed letter selects the next item beginning with it, one that begins none nothing.
    SendMessageA(list, WM_CHAR, 'I', 0);
    // After Home the selection is item 0. 'I' moves to the next item whose text starts with that
    // letter regardless of case, which is item 1. 'z' starts no item, so the selection stays at 1.
    EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), 1);
    SendMessageA(list, WM_CHAR, 'z', 0);
    EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), 1);
}

TEST_F(ListBoxTest, ClicksSelectAndDoubleClicksNotifyOnlyWithLbsNotify) {
    HWND quiet = create_list(0);
    HWND notifying = create("ListBox", "", LBS_NOTIFY, 9, 220, 10, 70, 100);
    for (HWND list : {quiet, notifying}) {
        add(list, "first");
        add(list, "second");
    }
    // Both lists get the same font, so the notifying list's item height also places the point for
    // the quiet one.
    const int item_height = int(SendMessageA(notifying, LB_GETITEMHEIGHT, 0, 0));
    // The point is 5 pixels in from the left and halfway down the second item, at 1.5 item heights
    // from the top.
    const LPARAM second = MAKELPARAM(5, item_height + item_height / 2);
    // Each list gets down, up, double-click and up, the sequence a real double click delivers.
    for (HWND list : {quiet, notifying}) {
        SendMessageA(list, WM_LBUTTONDOWN, MK_LBUTTON, second);
        SendMessageA(list, WM_LBUTTONUP, 0, second);
        SendMessageA(list, WM_LBUTTONDBLCLK, MK_LBUTTON, second);
        SendMessageA(list, WM_LBUTTONUP, 0, second);
        EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), 1);
    }
    // Only selection and double-click notices are kept. The quiet list without LBS_NOTIFY sends
    // neither. The notifying list sends one LBN_SELCHANGE, because the double click lands on the
    // item that is already selected, and then LBN_DBLCLK.
    std::vector<Command> selection_notices;
    for (const auto& command : commands())
        if (std::get<1>(command) == LBN_SELCHANGE || std::get<1>(command) == LBN_DBLCLK)
            selection_notices.push_back(command);
    EXPECT_EQ(selection_notices,
              (std::vector<Command>{{9, LBN_SELCHANGE, notifying}, {9, LBN_DBLCLK, notifying}}));
    // Clicking took the focus, which is always reported.
    EXPECT_EQ(GetFocus(), notifying);
    // The quiet list, clicked first, lost the focus to the notifying list and still reported
    // LBN_KILLFOCUS with its id 5.
    EXPECT_NE(std::find(commands().begin(), commands().end(), Command{5, LBN_KILLFOCUS, quiet}),
              commands().end());
}

TEST_F(ListBoxTest, ItemsAreAsTallAsTheFontAndTheControlShowsWholeItems) {
    // The negative height asks for a character height of 20 pixels. The list must match the
    // resulting tmHeight, not 20.
    HFONT font =
        CreateFontA(-20, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial");
    HDC dc = GetDC(parent);
    // The font is selected only to read its metrics. The previous object goes back into the DC
    // before the DC is released.
    HGDIOBJ previous = SelectObject(dc, font);
    TEXTMETRICA metrics{};
    GetTextMetricsA(dc, &metrics);
    SelectObject(dc, previous);
    ReleaseDC(parent, dc);

    HWND integral = create_list(0, 100);
    HWND free_height = create("ListBox", "", LBS_NOINTEGRALHEIGHT, 7, 220, 10, 70, 100);
    for (HWND list : {integral, free_height}) {
        SendMessageA(list, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        EXPECT_EQ(SendMessageA(list, LB_GETITEMHEIGHT, 0, 0), metrics.tmHeight);
    }
    // The integral list trims its client to the largest whole number of items. For example, with a
    // tmHeight of 23 the client must be 92: a multiple of 23 and above 77, which rules out 69.
    EXPECT_EQ(client_height(integral) % metrics.tmHeight, 0);
    EXPECT_GT(client_height(integral), 100 - metrics.tmHeight);
    EXPECT_EQ(client_height(free_height), 100);
    // Both lists still refer to the font, so they are destroyed before DeleteObject frees it.
    DestroyWindow(integral);
    DestroyWindow(free_height);
    DeleteObject(font);
}

TEST_F(ListBoxTest, TabbedTextExpandsToTheGivenStops) {
    HDC dc = GetDC(parent);
    SelectObject(dc, GetStockObject(ANSI_VAR_FONT));
    SIZE a{}, b{};
    GetTextExtentPoint32A(dc, "ab", 2, &a);
    GetTextExtentPoint32A(dc, "c", 1, &b);
    TEXTMETRICA metrics{};
    GetTextMetricsA(dc, &metrics);
    const INT every_fifty[] = {50};
    const INT listed[] = {40, 90};
    // A single stop repeats every 50 pixels. "ab" is narrower than 50, so one tab puts "c" at 50
    // and two tabs put it at 100. With the listed stops, the two tabs reach 40 and then 90.
    EXPECT_EQ(LOWORD(GetTabbedTextExtentA(dc, "ab\tc", 4, 1, every_fifty)), 50 + b.cx);
    EXPECT_EQ(LOWORD(GetTabbedTextExtentA(dc, "ab\t\tc", 5, 1, every_fifty)), 100 + b.cx);
    EXPECT_EQ(LOWORD(GetTabbedTextExtentA(dc, "ab\t\tc", 5, 2, listed)), 90 + b.cx);
    // With no stops given, tabs fall every eight average characters.
    EXPECT_EQ(LOWORD(GetTabbedTextExtentA(dc, "ab\tc", 4, 0, nullptr)),
              8 * metrics.tmAveCharWidth + b.cx);
    // The high word is the height, which equals the font's tmHeight.
    EXPECT_EQ(HIWORD(GetTabbedTextExtentA(dc, "ab", 2, 0, nullptr)), metrics.tmHeight);
    ReleaseDC(parent, dc);
}

TEST_F(ListBoxTest, TabStopsPlaceTheSecondColumnInQuartersOfTheAverageCharacter) {
    HWND list = create_list(LBS_USETABSTOPS | LBS_NOINTEGRALHEIGHT);
    HFONT font = static_cast<HFONT>(GetStockObject(ANSI_VAR_FONT));
    SendMessageA(list, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    // Tab stops here are in quarters of the average character, so 64 means 16 characters.
    const INT stop = 64; // sixteen average characters
    EXPECT_TRUE(SendMessageA(list, LB_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(&stop)));
    // The leading tab makes the W's ink start at the tab column.
    add(list, "\tW");
    // UpdateWindow paints the item now, so the pixels read below already hold the text.
    UpdateWindow(list);

    // The average character of the alphabet, as dialog units measure it.
    HDC dc = GetDC(list);
    SelectObject(dc, font);
    SIZE alphabet{};
    GetTextExtentPoint32A(dc, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", 52,
                          &alphabet);
    // The alphabet has 52 letters. Dividing by 26 gives twice the average width, then adding 1 and
    // halving rounds to the nearest pixel. For example, a width of 312 gives (12 + 1) / 2 = 6.
    const int average = (alphabet.cx / 26 + 1) / 2;
    // The column is 2 pixels plus the stop converted to pixels. With an average of 6, MulDiv(64,
    // 6, 4) is 96, so the column is 98.
    const int column = 2 + MulDiv(stop, average, 4);
    const int item_height = int(SendMessageA(list, LB_GETITEMHEIGHT, 0, 0));
    const COLORREF background = GetPixel(dc, 1, 1);
    int first_ink = -1;
    // Columns are scanned left to right through the first item's rows. The first column with any
    // pixel that differs from the background sample is where the W's ink begins.
    for (int x = 0; x < 200 && first_ink < 0; ++x)
        for (int y = 0; y < item_height; ++y)
            if (GetPixel(dc, x, y) != background) {
                first_ink = x;
                break;
            }
    ReleaseDC(list, dc);
    // The ink must start at the column and less than one average character past it.
    EXPECT_GE(first_ink, column);
    EXPECT_LT(first_ink, column + average);

    // Without the style the message is refused.
    HWND plain = create("ListBox", "", 0, 8, 220, 10, 60, 60);
    EXPECT_FALSE(SendMessageA(plain, LB_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(&stop)));
}

} // namespace
