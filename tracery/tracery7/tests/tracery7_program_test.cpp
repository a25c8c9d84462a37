// End-to-end tests of Tracery7, run headless through the scripted driver: lines drawn with drags,
// a second window on a drawing, separate selections of two drawings, the colour swatches, the
// accelerators without a drawing, the Window menu's commands and list, a maximized window's
// buttons on the menu bar, the save prompt, and Save and Open through a ".pnt" file.
#include "testing/dump.h"
#include "testing/png_image.h"
#include "testing/program_run.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

using mullion::testing::Dump;
using mullion::testing::DumpRect;
using mullion::testing::PngImage;
using mullion::testing::ProgramRun;
using mullion::testing::rgb_pixel;
using nlohmann::json;

namespace {

constexpr int kViewId = 0xE900;
constexpr uint32_t kBlack = rgb_pixel(0, 0, 0);
constexpr uint32_t kWhite = rgb_pixel(255, 255, 255);
constexpr uint32_t kRed = rgb_pixel(255, 0, 0);
constexpr uint32_t kGreen = rgb_pixel(0, 255, 0);
constexpr uint32_t kBlue = rgb_pixel(0, 0, 255);
// The system commands of a maximized window's buttons on the menu bar.
constexpr int kScMinimize = 0xF020;
constexpr int kScRestore = 0xF120;
constexpr int kScClose = 0xF060;

// Opens the Window menu: Alt+W opens Width, the first menu with that mnemonic, and the Window
// menu lies two to its right.
const char* const kOpenWindowMenu = "key Alt+W\nkey Right\nkey Right\n";

struct Point {
    int x, y;
};

class Tracery7Test : public ::testing::Test {
protected:
    ProgramRun m_run{"Tracery7"};

    void Run(const std::string& script) {
        const auto result = m_run.run_script(script + "quit\n");
        ASSERT_FALSE(result.timed_out) << result.output;
        ASSERT_EQ(0, result.exit_status) << result.output;
    }

    Dump Load(const std::string& name) const { return Dump::load(m_run.file(name)); }
    PngImage Shot(const std::string& name) const { return PngImage::load(m_run.file(name)); }

    static const json& Frame(const Dump& dump, const std::string& title) {
        const json* frame = dump.top_level(title);
        if (!frame)
            throw std::runtime_error("no window " + title + " in " + dump.json().dump());
        return *frame;
    }

    // The main window, whatever document its caption names.
    static const json& MainFrame(const Dump& dump) {
        for (const auto& window : dump.json()["windows"])
            if (window["text"].get<std::string>().rfind("Tracery7", 0) == 0 &&
                window["class"] != "#32770")
                return window;
        throw std::runtime_error("no main window in " + dump.json().dump());
    }

    static const json& Client(const json& frame) {
        for (const auto& child : frame["children"])
            if (child["class"] == "MDICLIENT")
                return child;
        throw std::runtime_error("no MDI client");
    }

    // The document windows, topmost first.
    static std::vector<const json*> Children(const json& frame) {
        std::vector<const json*> children;
        for (const auto& child : Client(frame)["children"])
            children.push_back(&child);
        return children;
    }

    static const json& Child(const json& frame, const std::string& title) {
        for (const json* child : Children(frame))
            if ((*child)["text"] == title)
                return *child;
        throw std::runtime_error("no window " + title);
    }

    static DumpRect View(const json& child) {
        const json* view = Dump::child_with_id(child, kViewId);
        if (!view)
            throw std::runtime_error("no view in " + child["text"].get<std::string>());
        return Dump::client(*view);
    }

    // A point of the frame's client area on the screen.
    static Point OnScreen(const json& frame, Point client) {
        const DumpRect area = Dump::client(frame);
        return {area.left + client.x, area.top + client.y};
    }

    // The bar menu with this text, as its update handlers last set it.
    static const json& BarMenu(const Dump& dump, const std::string& title,
                               const std::string& text) {
        const json* bar = dump.menu_bar(title);
        if (bar)
            for (const auto& menu : (*bar)["items"])
                if (menu["text"] == text)
                    return menu;
        throw std::runtime_error("no menu " + text);
    }

    static std::vector<int> Checked(const json& menu) {
        std::vector<int> ids;
        for (const auto& item : menu["items"])
            if (item.value("checked", false))
                ids.push_back(item["id"].get<int>());
        return ids;
    }

    static std::vector<std::string> BarTexts(const Dump& dump, const std::string& title) {
        std::vector<std::string> texts;
        for (const auto& menu : (*dump.menu_bar(title))["items"])
            texts.push_back(menu["text"].get<std::string>());
        return texts;
    }

    // The windows of class "#32768" (open popup menus), in z-order.
    static std::vector<DumpRect> Popups(const Dump& dump) {
        std::vector<DumpRect> popups;
        for (const auto& window : dump.json()["windows"])
            if (window["class"] == "#32768")
                popups.push_back(Dump::rect(window));
        return popups;
    }

    static int CountColour(const PngImage& shot, const DumpRect& rect, uint32_t colour) {
        int count = 0;
        for (int y = rect.top; y < rect.bottom; ++y)
            for (int x = rect.left; x < rect.right; ++x)
                count += shot.pixel(x, y) == colour;
        return count;
    }

    static std::string Drag(const std::string& title, Point from, Point to) {
        const std::string window = "\"" + title + "\" ";
        auto at = [&](Point p) { return window + std::to_string(p.x) + " " + std::to_string(p.y); };
        return "down " + at(from) + "\nmove " + at({(from.x + to.x) / 2, (from.y + to.y) / 2}) +
               "\nup " + at(to) + "\n";
    }
};

// The colours a line of this pen colour and width shows across its middle: at the middle, just
// inside its half width and just outside it.
void ExpectLineAcross(const PngImage& shot, Point from, Point to, int width, uint32_t colour,
                      uint32_t background, const std::string& where) {
    const double dx = to.x - from.x;
    const double dy = to.y - from.y;
    const double length = std::hypot(dx, dy);
    const double nx = -dy / length;
    const double ny = dx / length;
    const double mx = (from.x + to.x) / 2.0;
    const double my = (from.y + to.y) / 2.0;
    auto at = [&](double distance) {
        return shot.pixel(int(std::lround(mx + nx * distance)),
                          int(std::lround(my + ny * distance)));
    };
    EXPECT_EQ(colour, at(0)) << where << ": the middle of the line";
    EXPECT_EQ(colour, at(width / 2.0 - 2)) << where << ": just inside the pen's width";
    EXPECT_EQ(background, at(width / 2.0 + 3)) << where << ": just outside the pen's width";
}

TEST_F(Tracery7Test, DrawnLinesShowAtOnceAndInASecondWindowWithoutItsRepaint) {
    // A very thick blue line; then New Window and Tile put the two windows on the drawing one
    // above the other, the new one on top.
    const std::string title = "Tracery7 - Untitled1";
    const Point blueFrom{60, 100}, blueTo{260, 120};
    std::string script = "idle\nkey F9\nkey Ctrl+L\n" + Drag(title, blueFrom, blueTo) +
                         "shot first.png\ndump first.json\n" + kOpenWindowMenu + "key N\n" +
                         kOpenWindowMenu + "key T\nidle\n";
    // In the lower window a drag is cut short by the menu taking the mouse: its inverted rubber
    // band stays until that window repaints.
    const Point bandFrom{80, 440}, bandTo{240, 480};
    script += "down \"" + title + "\" 80 440\nmove \"" + title + "\" 240 480\n" +
              "key Alt\nkey Esc\nup \"" + title + "\" 240 480\nidle\n";
    // A green line in the upper window, away from the blue one.
    const Point greenFrom{300, 60}, greenTo{500, 140};
    script += "key Ctrl+G\n" + Drag(title, greenFrom, greenTo) + "shot second.png\n" +
              "dump second.json\n";
    Run(script);

    const Dump first = Load("first.json");
    const json& frame = Frame(first, title);
    ExpectLineAcross(Shot("first.png"), OnScreen(frame, blueFrom), OnScreen(frame, blueTo), 32,
                     kBlue, kWhite, "the window drawn in");

    const Dump second = Load("second.json");
    const json& tiled = Frame(second, title);
    const std::vector<const json*> children = Children(tiled);
    ASSERT_EQ(2u, children.size());
    EXPECT_EQ("Untitled1:2", (*children[0])["text"]);
    const DumpRect upper = View(Child(tiled, "Untitled1:2"));
    const DumpRect lower = View(Child(tiled, "Untitled1:1"));
    ASSERT_LT(upper.bottom, lower.top) << "the windows are tiled one above the other";
    const Point greenA = OnScreen(tiled, greenFrom), greenB = OnScreen(tiled, greenTo);
    const Point bandA = OnScreen(tiled, bandFrom), bandB = OnScreen(tiled, bandTo);
    for (Point p : {greenA, greenB})
        ASSERT_TRUE(p.y > upper.top && p.y < upper.bottom) << "the green line's drag";
    for (Point p : {bandA, bandB})
        ASSERT_TRUE(p.y > lower.top && p.y < lower.bottom) << "the cut drag";

    const PngImage shot = Shot("second.png");
    ExpectLineAcross(shot, greenA, greenB, 32, kGreen, kWhite, "the window drawn in");
    // The same line at the same place of the drawing in the other window...
    const int dx = lower.left - upper.left, dy = lower.top - upper.top;
    ExpectLineAcross(shot, {greenA.x + dx, greenA.y + dy}, {greenB.x + dx, greenB.y + dy}, 32,
                     kGreen, kWhite, "the other window");
    // ...which was not repainted: the rubber band is still there.
    EXPECT_EQ(kBlack, shot.pixel((bandA.x + bandB.x) / 2, (bandA.y + bandB.y) / 2));
}

TEST_F(Tracery7Test, TwoDrawingsKeepTheirOwnSelectionsAndTheSwatchesShow) {
    // The second drawing gets Very Thin and yellow; its Width and then Color menus are opened.
    Run("idle\nkey Ctrl+N\nkey F5\nkey Ctrl+Y\nkey Alt+W\nkey Right\nshot colors.png\n"
        "dump second.json\nkey Esc\nkey Esc\nkey Esc\n" +
        std::string(kOpenWindowMenu) + "key 1\nidle\nkey Alt+W\nkey Right\ndump first.json\n" +
        "key Esc\nkey Esc\nkey Esc\nclick \"Tracery7 - Untitled1\" 200 150 right\nkey Down\n" +
        "key Down\nkey Right\nshot context.png\ndump context.json\nkey Esc\nkey Esc\n");

    const Dump second = Load("second.json");
    EXPECT_EQ(std::vector<int>{120}, Checked(BarMenu(second, "Tracery7 - Untitled2", "&Width")));
    EXPECT_EQ(std::vector<int>{136}, Checked(BarMenu(second, "Tracery7 - Untitled2", "&Color")));
    const Dump first = Load("first.json");
    EXPECT_EQ(std::vector<int>{122}, Checked(BarMenu(first, "Tracery7 - Untitled1", "&Width")));
    EXPECT_EQ(std::vector<int>{134}, Checked(BarMenu(first, "Tracery7 - Untitled1", "&Color")));

    // The Color menu of the menu bar and the view's context menu show the swatches.
    const auto expectSwatches = [&](const std::string& shot, const DumpRect& popup) {
        const PngImage image = Shot(shot);
        for (uint32_t colour : {kBlue, kGreen, rgb_pixel(0, 255, 255), kRed, rgb_pixel(255, 0, 255),
                                rgb_pixel(255, 255, 0)})
            EXPECT_GT(CountColour(image, popup, colour), 200) << shot << " colour " << colour;
    };
    const std::vector<DumpRect> barPopups = Popups(second);
    ASSERT_EQ(1u, barPopups.size());
    expectSwatches("colors.png", barPopups[0]);
    const std::vector<DumpRect> contextPopups = Popups(Load("context.json"));
    ASSERT_EQ(2u, contextPopups.size()) << "the context menu and its Color submenu";
    expectSwatches("context.png", contextPopups[0]);
}

TEST_F(Tracery7Test, WithoutADrawingTheAcceleratorsDoNothing) {
    Run("idle\nkey Ctrl+F4\nidle\nkey F5\nkey Ctrl+S\nkey Ctrl+A\nkey Ctrl+R\nidle\n"
        "dump none.json\nkey Alt+H\nkey A\nidle\ndump about.json\nkey Enter\nkey Ctrl+N\nidle\n"
        "dump new.json\n");
    const Dump none = Load("none.json");
    EXPECT_EQ((std::vector<std::string>{"&File", "&Help"}), BarTexts(none, "Tracery7"));
    EXPECT_TRUE(Children(Frame(none, "Tracery7")).empty());
    ASSERT_EQ(1u, none.json()["windows"].size()) << "no Save As dialog or other window";

    const Dump about = Load("about.json");
    const json& box = Frame(about, "About Tracery7");
    EXPECT_NE(nullptr, Dump::child_with_text(box, "Tracery7 Version 1.0"));
    EXPECT_NE(nullptr, Dump::child_with_text(box, "\"Tellurion\""));

    const Dump created = Load("new.json");
    const std::vector<const json*> children = Children(Frame(created, "Tracery7 - Untitled2"));
    ASSERT_EQ(1u, children.size());
    EXPECT_EQ("Untitled2", (*children[0])["text"]);
}

TEST_F(Tracery7Test, WindowMenuCommandsArrangeTheWindowsAndItsListActivatesThem) {
    const std::string setup = "idle\nkey Ctrl+N\n" + std::string(kOpenWindowMenu) + "key N\n" +
                              kOpenWindowMenu + "key C\nidle\ndump cascade.json\n" +
                              kOpenWindowMenu + "key T\nidle\ndump tile.json\n";
    Run(setup);
    const std::string title = "Tracery7 - Untitled2";
    const Dump cascaded = Load("cascade.json");
    std::vector<const json*> windows = Children(Frame(cascaded, title));
    ASSERT_EQ(3u, windows.size());
    EXPECT_EQ("Untitled2:2", (*windows[0])["text"]) << "the active window stays on top";
    // Each window one caption and sizing border right of and below the one beneath it.
    const DumpRect area = Dump::client(Client(Frame(cascaded, title)));
    for (size_t i = 0; i < 3; ++i) {
        const DumpRect rect = Dump::rect(*windows[i]);
        const int step = 19 + 4;
        EXPECT_EQ(area.left + int(2 - i) * step, rect.left);
        EXPECT_EQ(area.top + int(2 - i) * step, rect.top);
    }

    const Dump tiled = Load("tile.json");
    windows = Children(Frame(tiled, title));
    const DumpRect tileArea = Dump::client(Client(Frame(tiled, title)));
    for (size_t i = 0; i < 3; ++i) {
        const DumpRect rect = Dump::rect(*windows[i]);
        EXPECT_EQ(tileArea.left, rect.left);
        EXPECT_EQ(tileArea.right, rect.right);
        EXPECT_EQ(tileArea.top + tileArea.height() * int(i) / 3, rect.top) << i;
    }

    // Minimize the two lower windows with their caption buttons: they become icons along the
    // bottom. Restoring the first icon leaves a gap that Arrange Icons closes.
    auto minimizeButton = [](const json& window) {
        const DumpRect rect = Dump::rect(window);
        // Sizing border 4, caption buttons 16 x 14 two pixels apart from the right.
        return std::to_string(rect.right - 4 - 2 - 3 * 16 - 2 + 8) + " " +
               std::to_string(rect.top + 4 + 2 + 7);
    };
    const std::string minimize = "click " + minimizeButton(*windows[1]) + "\nidle\nclick " +
                                 minimizeButton(*windows[2]) + "\nidle\ndump icons.json\n";
    const std::string firstIcon =
        std::to_string(tileArea.left + 80) + " " + std::to_string(tileArea.bottom - 12);
    Run(setup + minimize + "dblclick " + firstIcon + "\nidle\n" + kOpenWindowMenu +
        "key A\nidle\ndump arranged.json\n" + kOpenWindowMenu + "key 1\nidle\ndump list.json\n");

    const Dump icons = Load("icons.json");
    const std::vector<const json*> iconWindows = Children(MainFrame(icons));
    std::vector<DumpRect> iconRects;
    for (const json* window : iconWindows)
        if ((*window)["text"] != "Untitled2:2")
            iconRects.push_back(Dump::rect(*window));
    ASSERT_EQ(2u, iconRects.size());
    for (const DumpRect& rect : iconRects) {
        EXPECT_EQ(tileArea.bottom, rect.bottom);
        EXPECT_EQ(160, rect.width());
        EXPECT_EQ(24, rect.height());
    }
    EXPECT_EQ(160, std::abs(iconRects[0].left - iconRects[1].left));

    const Dump arranged = Load("arranged.json");
    int iconsLeft = 0;
    for (const json* window : Children(MainFrame(arranged))) {
        const DumpRect rect = Dump::rect(*window);
        if (rect.height() == 24) {
            ++iconsLeft;
            EXPECT_EQ(tileArea.left, rect.left) << "the remaining icon moved to the first place";
        }
    }
    EXPECT_EQ(1, iconsLeft);

    // "&1 Untitled1" activates the first drawing.
    const Dump listed = Load("list.json");
    EXPECT_NE(nullptr, listed.top_level("Tracery7 - Untitled1"));
    const json& windowMenu = BarMenu(listed, "Tracery7 - Untitled1", "&Window");
    std::vector<std::string> list;
    for (const auto& item : windowMenu["items"])
        list.push_back(item["text"].get<std::string>() + (item.value("checked", false) ? "*" : ""));
    EXPECT_EQ((std::vector<std::string>{"&New Window", "&Cascade", "&Tile", "&Arrange Icons", "",
                                        "&1 Untitled1*", "&2 Untitled2:1", "&3 Untitled2:2"}),
              list);
}

TEST_F(Tracery7Test, AMaximizedWindowShowsItsButtonsInTheMenuBar) {
    // A double click on the window's caption (at the top left of the client area) maximizes it.
    const std::string maximize = "idle\ndblclick \"Tracery7 - Untitled1\" 100 15\nidle\n"
                                 "shot maximized.png\ndump maximized.json\n";
    Run(maximize);
    const Dump maximized = Load("maximized.json");
    const std::string title = "Tracery7 - Untitled1";
    const json& frame = Frame(maximized, title);
    const json* bar = maximized.menu_bar(title);
    ASSERT_NE(nullptr, bar);
    const json& items = (*bar)["items"];
    ASSERT_EQ(9u, items.size()) << items.dump();
    EXPECT_EQ("&Restore", items[0]["items"][0]["text"]) << "the window's system menu comes first";
    EXPECT_EQ(kScMinimize, items[6]["id"]);
    EXPECT_EQ(kScRestore, items[7]["id"]);
    EXPECT_EQ(kScClose, items[8]["id"]);
    // The window's client area is the whole MDI client area: its frame lies outside.
    const DumpRect inner = Dump::client(*Children(frame)[0]);
    const DumpRect area = Dump::client(Client(frame));
    EXPECT_EQ((std::vector<int>{area.left, area.top, area.right, area.bottom}),
              (std::vector<int>{inner.left, inner.top, inner.right, inner.bottom}));

    // The three buttons (18 pixels wide each) end the bar, inside the frame's sizing border:
    // each shows its black glyph.
    const DumpRect outer = Dump::rect(frame);
    const int barBottom = Dump::client(frame).top;
    const int barRight = outer.right - 4;
    const PngImage shot = Shot("maximized.png");
    for (int button = 1; button <= 3; ++button) {
        const DumpRect face{barRight - 18 * button, barBottom - 19, barRight - 18 * (button - 1),
                            barBottom};
        EXPECT_GT(CountColour(shot, face, kBlack), 10) << "button " << button << " from the right";
    }
    const int barMiddle = barBottom - 10;
    const int restoreMiddle = barRight - 18 - 9;

    // A click on the restore button restores the window and takes the buttons away.
    Run(maximize + "click " + std::to_string(restoreMiddle) + " " + std::to_string(barMiddle) +
        "\nidle\ndump restored.json\n");
    const Dump restored = Load("restored.json");
    EXPECT_EQ((std::vector<std::string>{"&File", "&Width", "&Color", "&Window", "&Help"}),
              BarTexts(restored, title));
    EXPECT_EQ(area.left, Dump::rect(*Children(Frame(restored, title))[0]).left)
        << "back at its place at the client area's left";
}

TEST_F(Tracery7Test, ClosingAModifiedDrawingAsksToSaveIt) {
    Run("idle\n" + Drag("Tracery7 - Untitled1", {60, 100}, {200, 120}) +
        "key Ctrl+F4\nidle\ndump prompt.json\nkey N\nidle\ndump closed.json\n");
    const Dump prompt = Load("prompt.json");
    const json& box = Frame(prompt, "Tracery7");
    EXPECT_NE(nullptr, Dump::child_with_text(box, "Save changes to Untitled1?"));
    const Dump closed = Load("closed.json");
    EXPECT_TRUE(Children(Frame(closed, "Tracery7")).empty());
}

TEST_F(Tracery7Test, SaveAndOpenRoundTripThroughAPntFile) {
    const Point from{60, 100}, to{200, 130};
    Run("idle\n" + Drag("Tracery7 - Untitled1", from, to) +
        "key Ctrl+S\nidle\ntype round.pnt\nkey Enter\nidle\ndump saved.json\n"
        "key Ctrl+F4\nidle\nkey Ctrl+O\nidle\ntype round.pnt\nkey Enter\nidle\n"
        "shot opened.png\ndump opened.json\n");
    EXPECT_NE(nullptr, Load("saved.json").top_level("Tracery7 - round.pnt"));
    ASSERT_TRUE(std::filesystem::exists(m_run.file("round.pnt")));
    EXPECT_GT(std::filesystem::file_size(m_run.file("round.pnt")), 0u);

    const Dump opened = Load("opened.json");
    const json& frame = Frame(opened, "Tracery7 - round.pnt");
    const std::vector<const json*> children = Children(frame);
    ASSERT_EQ(1u, children.size());
    EXPECT_EQ("round.pnt", (*children[0])["text"]);
    // The opened drawing's window takes the first window's place, so the line is where it was
    // drawn: red and 16 pixels wide, the selection of a new drawing.
    ExpectLineAcross(Shot("opened.png"), OnScreen(frame, from), OnScreen(frame, to), 16, kRed,
                     kWhite, "the opened drawing");
}

} // namespace
