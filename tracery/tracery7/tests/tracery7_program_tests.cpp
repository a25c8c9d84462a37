// End-to-end tests of Tracery7, run headless through the scripted driver: lines drawn with drags,
// a second window on a drawing, separate selections of two drawings, the colour swatches, the
// accelerators without a drawing, the Window menu's commands and list, a maximized window's
// buttons on the menu bar, the save prompt, Save and Open through a ".pnt" file, and a dropped
// file sent by mail.
#include "testing/dump.h"
#include "testing/png_image.h"
#include "testing/program_run.h"
#include "testing/recording_composer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

using mullion::testing::Dump;
using mullion::testing::DumpRect;
using mullion::testing::PngImage;
using mullion::testing::ProgramRun;
using mullion::testing::RecordingComposer;
using mullion::testing::rgb_pixel;
using nlohmann::json;

namespace {

constexpr uint32_t kBlack = rgb_pixel(0, 0, 0);
constexpr uint32_t kWhite = rgb_pixel(255, 255, 255);
constexpr uint32_t kRed = rgb_pixel(255, 0, 0);
constexpr uint32_t kGreen = rgb_pixel(0, 255, 0);
constexpr uint32_t kBlue = rgb_pixel(0, 0, 255);
const std::string kFirst = "Tracery7 - Untitled1";
// Alt+W opens Width, the first menu with that mnemonic; the Window menu is two to its right.
const std::string kOpenWindowMenu = "key Alt+W\nkey Right\nkey Right\n";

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

    // The main window, whatever drawing its caption names.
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

    // The drawing windows, topmost first.
    static std::vector<const json*> Children(const json& frame) {
        std::vector<const json*> children;
        for (const auto& child : Client(frame)["children"])
            children.push_back(&child);
        return children;
    }

    // A point of the main window's client area on the screen.
    static Point OnScreen(const json& frame, Point client) {
        const DumpRect area = Dump::client(frame);
        return {area.left + client.x, area.top + client.y};
    }

    // The bar menu with this text, as its update handlers last set it.
    static const json& BarMenu(const Dump& dump, const std::string& text) {
        for (const auto& menu : (*dump.menu_bar(MainFrame(dump)["text"]))["items"])
            if (menu["text"] == text)
                return menu;
        throw std::runtime_error("no menu " + text);
    }

    static std::vector<std::string> Texts(const json& items) {
        std::vector<std::string> texts;
        for (const auto& item : items)
            texts.push_back(item["text"].get<std::string>() +
                            (item.value("checked", false) ? "*" : ""));
        return texts;
    }

    static int CountColour(const PngImage& shot, const DumpRect& rect, uint32_t colour) {
        int count = 0;
        for (int y = rect.top; y < rect.bottom; ++y)
            for (int x = rect.left; x < rect.right; ++x)
                count += shot.pixel(x, y) == colour;
        return count;
    }

    static std::string At(Point p) { return std::to_string(p.x) + " " + std::to_string(p.y); }

    static std::string Drag(Point from, Point to) {
        const std::string window = "\"" + kFirst + "\" ";
        return "down " + window + At(from) + "\nmove " + window +
               At({(from.x + to.x) / 2, (from.y + to.y) / 2}) + "\nup " + window + At(to) + "\n";
    }
};

// Across the middle of a line of this width: its colour at the middle and just inside its half
// width, the background just outside.
void ExpectLineAcross(const PngImage& shot, Point from, Point to, int width, uint32_t colour,
                      const std::string& where) {
    const double length = std::hypot(to.x - from.x, to.y - from.y);
    auto at = [&](double distance) {
        return shot.pixel(
            int(std::lround((from.x + to.x) / 2.0 - (to.y - from.y) / length * distance)),
            int(std::lround((from.y + to.y) / 2.0 + (to.x - from.x) / length * distance)));
    };
    EXPECT_EQ(colour, at(0)) << where << ": the middle of the line";
    EXPECT_EQ(colour, at(width / 2.0 - 2)) << where << ": just inside the pen's width";
    EXPECT_EQ(kWhite, at(width / 2.0 + 3)) << where << ": just outside the pen's width";
}

TEST_F(Tracery7Test, DrawnLinesShowAtOnceAndInASecondWindowWithoutItsRepaint) {
    // A very thick blue line; then New Window and Tile put the two windows on the drawing one
    // above the other, the new one on top.
    const Point blueFrom{60, 100}, blueTo{260, 120};
    std::string script = "idle\nkey F9\nkey Ctrl+L\n" + Drag(blueFrom, blueTo) +
                         "shot first.png\ndump first.json\n" + kOpenWindowMenu + "key N\n" +
                         kOpenWindowMenu + "key T\nidle\n";
    // In the lower window a drag is cut short by the menu taking the mouse: its inverted rubber
    // band stays until that window repaints.
    const Point bandFrom{80, 440}, bandTo{240, 480};
    script += "down \"" + kFirst + "\" " + At(bandFrom) + "\nmove \"" + kFirst + "\" " +
              At(bandTo) + "\nkey Alt\nkey Esc\nup \"" + kFirst + "\" " + At(bandTo) + "\nidle\n";
    // A green line in the upper window, away from the blue one.
    const Point greenFrom{300, 60}, greenTo{500, 140};
    script += "key Ctrl+G\n" + Drag(greenFrom, greenTo) + "shot second.png\ndump second.json\n";
    Run(script);

    const Dump first = Load("first.json");
    const json& frame = MainFrame(first);
    ExpectLineAcross(Shot("first.png"), OnScreen(frame, blueFrom), OnScreen(frame, blueTo), 32,
                     kBlue, "the window drawn in");

    const Dump second = Load("second.json");
    const json& tiled = MainFrame(second);
    const std::vector<const json*> windows = Children(tiled);
    ASSERT_EQ(2u, windows.size());
    EXPECT_EQ("Untitled1:2", (*windows[0])["text"]);
    EXPECT_EQ("Untitled1:1", (*windows[1])["text"]);
    const DumpRect upper = Dump::client(*Dump::child_with_id(*windows[0], 0xE900));
    const DumpRect lower = Dump::client(*Dump::child_with_id(*windows[1], 0xE900));
    const Point greenA = OnScreen(tiled, greenFrom), greenB = OnScreen(tiled, greenTo);
    const Point bandA = OnScreen(tiled, bandFrom), bandB = OnScreen(tiled, bandTo);
    ASSERT_TRUE(greenA.y > upper.top && greenB.y < upper.bottom) << "the green line's drag";
    ASSERT_TRUE(bandA.y > lower.top && bandB.y < lower.bottom) << "the cut drag";

    const PngImage shot = Shot("second.png");
    ExpectLineAcross(shot, greenA, greenB, 32, kGreen, "the window drawn in");
    // The same line at the same place of the drawing in the other window...
    const int dx = lower.left - upper.left, dy = lower.top - upper.top;
    ExpectLineAcross(shot, {greenA.x + dx, greenA.y + dy}, {greenB.x + dx, greenB.y + dy}, 32,
                     kGreen, "the other window");
    // ...which was not repainted: the rubber band is still there.
    EXPECT_EQ(kBlack, shot.pixel((bandA.x + bandB.x) / 2, (bandA.y + bandB.y) / 2));
}

TEST_F(Tracery7Test, TwoDrawingsKeepTheirOwnSelectionsAndTheSwatchesShow) {
    // The second drawing gets Very Thin and yellow, with its Width and then Color menu opened;
    // "&1" in the window list goes back to the first drawing; then the view's context menu
    // with its Color submenu.
    Run("idle\nkey Ctrl+N\nkey F5\nkey Ctrl+Y\nkey Alt+W\nkey Right\nshot colors.png\n"
        "dump colors.json\nkey Esc\nkey Esc\n" +
        kOpenWindowMenu + "key 1\nidle\nkey Alt+W\nkey Right\ndump first.json\nkey Esc\nkey Esc\n" +
        "click \"" + kFirst + "\" 200 150 right\nkey Down\nkey Down\nkey Right\n" +
        "shot context.png\ndump context.json\nkey Esc\nkey Esc\n");
    const auto checked = [](const json& menu) {
        std::vector<int> ids;
        for (const auto& item : menu["items"])
            if (item.value("checked", false))
                ids.push_back(item["id"].get<int>());
        return ids;
    };
    const Dump second = Load("colors.json");
    EXPECT_EQ(std::vector<int>{120}, checked(BarMenu(second, "&Width")));
    EXPECT_EQ(std::vector<int>{136}, checked(BarMenu(second, "&Color")));
    const Dump first = Load("first.json");
    EXPECT_EQ(kFirst, MainFrame(first)["text"]);
    EXPECT_EQ(std::vector<int>{122}, checked(BarMenu(first, "&Width")));
    EXPECT_EQ(std::vector<int>{134}, checked(BarMenu(first, "&Color")));

    // The bar's Color menu and the context menu's (the topmost popup) show the swatches.
    for (const std::string name : {"colors", "context"}) {
        const Dump dump = Load(name + ".json");
        const json& popup = dump.json()["windows"][0];
        ASSERT_EQ("#32768", popup["class"]);
        const PngImage image = Shot(name + ".png");
        for (uint32_t colour : {kBlue, kGreen, rgb_pixel(0, 255, 255), kRed, rgb_pixel(255, 0, 255),
                                rgb_pixel(255, 255, 0)})
            EXPECT_GT(CountColour(image, Dump::rect(popup), colour), 200) << name << " " << colour;
    }
}

TEST_F(Tracery7Test, WithoutADrawingTheAcceleratorsDoNothing) {
    Run("idle\nkey Ctrl+F4\nidle\nkey F5\nkey Ctrl+S\nkey Ctrl+A\nkey Ctrl+R\nidle\n"
        "dump none.json\nkey Ctrl+N\nidle\ndump new.json\n");
    const Dump none = Load("none.json");
    EXPECT_EQ((std::vector<std::string>{"&File", "&Help"}),
              Texts((*none.menu_bar("Tracery7"))["items"]));
    EXPECT_TRUE(Children(MainFrame(none)).empty());
    EXPECT_EQ(1u, none.json()["windows"].size()) << "no Save As dialog or other window";
    const Dump made = Load("new.json");
    const std::vector<const json*> created = Children(MainFrame(made));
    ASSERT_EQ(1u, created.size());
    EXPECT_EQ("Untitled2", (*created[0])["text"]);
}

TEST_F(Tracery7Test, WindowMenuCommandsArrangeTheWindowsAndItsListActivatesThem) {
    // Two drawings, a second window on the second; Cascade, then Tile.
    const std::string setup = "idle\nkey Ctrl+N\n" + kOpenWindowMenu + "key N\n" + kOpenWindowMenu +
                              "key C\nidle\ndump cascade.json\n" + kOpenWindowMenu +
                              "key T\nidle\ndump tile.json\n";
    Run(setup);
    const Dump cascaded = Load("cascade.json");
    std::vector<const json*> windows = Children(MainFrame(cascaded));
    ASSERT_EQ(3u, windows.size());
    EXPECT_EQ("Untitled2:2", (*windows[0])["text"]) << "the active window stays on top";
    // Cascaded, each window lies further right and down than the one beneath it.
    for (size_t i = 0; i + 1 < windows.size(); ++i) {
        EXPECT_GT(Dump::rect(*windows[i]).left, Dump::rect(*windows[i + 1]).left);
        EXPECT_GT(Dump::rect(*windows[i]).top, Dump::rect(*windows[i + 1]).top);
    }
    // Tiled, the three windows lie one above the other across the whole width.
    const Dump tile = Load("tile.json");
    const json& tiled = MainFrame(tile);
    const DumpRect area = Dump::client(Client(tiled));
    windows = Children(tiled);
    for (size_t i = 0; i < windows.size(); ++i) {
        EXPECT_EQ(area.left, Dump::rect(*windows[i]).left);
        EXPECT_EQ(area.right, Dump::rect(*windows[i]).right);
        if (i > 0) {
            EXPECT_EQ(Dump::rect(*windows[i - 1]).bottom, Dump::rect(*windows[i]).top);
        }
    }

    // The two lower windows minimized with their caption buttons (the third from the right end
    // of the caption, inside the sizing border) become icons along the bottom; restoring the
    // first icon leaves a gap that Arrange Icons closes. Then "&1" activates the first drawing.
    auto minimizeButton = [](const json& window) {
        const DumpRect rect = Dump::rect(window);
        return At({rect.right - 48, rect.top + 13}) + "\nidle\n";
    };
    Run(setup + "click " + minimizeButton(*windows[1]) + "click " + minimizeButton(*windows[2]) +
        "dblclick " + At({area.left + 80, area.bottom - 12}) + "\nidle\n" + kOpenWindowMenu +
        "key A\nidle\ndump arranged.json\n" + kOpenWindowMenu + "key 1\nidle\ndump list.json\n");
    const Dump arranged = Load("arranged.json");
    std::vector<DumpRect> icons;
    for (const json* window : Children(MainFrame(arranged)))
        if (Dump::client(*window).height() == 0)
            icons.push_back(Dump::rect(*window));
    ASSERT_EQ(1u, icons.size());
    EXPECT_EQ(area.left, icons[0].left);
    EXPECT_EQ(area.bottom, icons[0].bottom);
    EXPECT_EQ((std::vector<std::string>{"&New Window", "&Cascade", "&Tile", "&Arrange Icons", "",
                                        "&1 Untitled1*", "&2 Untitled2:1", "&3 Untitled2:2"}),
              Texts(BarMenu(Load("list.json"), "&Window")["items"]));
}

TEST_F(Tracery7Test, AMaximizedWindowShowsItsButtonsInTheMenuBar) {
    // A double click on the window's caption (at the top left of the client area) maximizes it.
    const std::string maximize = "idle\ndblclick \"" + kFirst + "\" 100 15\nidle\n" +
                                 "shot maximized.png\ndump maximized.json\n";
    Run(maximize);
    const Dump maximized = Load("maximized.json");
    const json& frame = MainFrame(maximized);
    EXPECT_EQ(kFirst, frame["text"]);
    const json& items = (*maximized.menu_bar(kFirst))["items"];
    ASSERT_EQ(9u, items.size()) << items.dump();
    EXPECT_EQ("&Restore", items[0]["items"][0]["text"]) << "the window's system menu comes first";
    EXPECT_EQ((std::vector<int>{0xF020, 0xF120, 0xF060}),
              (std::vector<int>{items[6]["id"], items[7]["id"], items[8]["id"]}))
        << "minimize, restore and close";
    // The buttons, 18 pixels wide, end the bar inside the frame's sizing border; each shows
    // its black glyph.
    const int barBottom = Dump::client(frame).top;
    const int barRight = Dump::rect(frame).right - 4;
    const PngImage shot = Shot("maximized.png");
    for (int button = 1; button <= 3; ++button) {
        const DumpRect face{barRight - 18 * button, barBottom - 19, barRight - 18 * (button - 1),
                            barBottom};
        EXPECT_GT(CountColour(shot, face, kBlack), 10) << "button " << button << " from the right";
    }

    // A click on the restore button restores the window and takes the buttons away.
    Run(maximize + "click " + At({barRight - 27, barBottom - 10}) + "\nidle\ndump restored.json\n");
    const Dump restored = Load("restored.json");
    EXPECT_EQ((std::vector<std::string>{"&File", "&Width", "&Color", "&Window", "&Help"}),
              Texts((*restored.menu_bar(kFirst))["items"]));
    EXPECT_EQ(Dump::client(Client(frame)).left, Dump::rect(*Children(MainFrame(restored))[0]).left);
}

TEST_F(Tracery7Test, ClosingAModifiedDrawingAsksToSaveAndSaveAndOpenRoundTrip) {
    // Closing the modified drawing asks; Yes saves it under a name; Open reads it back.
    const Point from{60, 100}, to{200, 130};
    Run("idle\n" + Drag(from, to) + "key Ctrl+F4\nidle\ndump prompt.json\nkey Y\nidle\n" +
        "type round.pnt\nkey Enter\nidle\ndump closed.json\nkey Ctrl+O\nidle\n" +
        "type round.pnt\nkey Enter\nidle\nshot opened.png\ndump opened.json\n");
    const Dump prompt = Load("prompt.json");
    const json* box = prompt.top_level("Tracery7");
    ASSERT_NE(nullptr, box);
    EXPECT_NE(nullptr, Dump::child_with_text(*box, "Save changes to Untitled1?"));
    EXPECT_TRUE(Children(MainFrame(Load("closed.json"))).empty());
    ASSERT_TRUE(std::filesystem::exists(m_run.file("round.pnt")));

    const Dump opened = Load("opened.json");
    const json& frame = MainFrame(opened);
    EXPECT_EQ("Tracery7 - round.pnt", frame["text"]);
    // The opened drawing's window takes the first window's place, so the line is where it was
    // drawn: red and 16 pixels wide, the selection of a new drawing.
    ExpectLineAcross(Shot("opened.png"), OnScreen(frame, from), OnScreen(frame, to), 16, kRed,
                     "the opened drawing");
}

TEST_F(Tracery7Test, ADroppedDrawingOpensAndSendHandsTheActiveDrawingsCopy) {
    const RecordingComposer composer(m_run);
    // The drawing is saved and closed; with a new drawing open, it is dropped and sent.
    Run("idle\n" + Drag({60, 100}, {200, 130}) +
        "key Ctrl+S\nidle\ntype drawn.pnt\nkey Enter\nidle\nkey Ctrl+F4\nidle\nkey Ctrl+N\nidle\n"
        "drop drawn.pnt \"Tracery7 - Untitled2\" 300 200\nidle\n"
        "key Alt+F\ndump dropped.json\nkey D\nidle\n");
    const Dump dropped = Load("dropped.json");
    const json& frame = MainFrame(dropped);
    EXPECT_EQ("Tracery7 - drawn.pnt", frame["text"]);
    EXPECT_EQ(2u, Children(frame).size());
    bool sendEnabled = false;
    for (const auto& item : BarMenu(dropped, "&File")["items"])
        sendEnabled |= item["id"] == 57612 && item["enabled"] == true;
    EXPECT_TRUE(sendEnabled) << "Send, with a composer to run";

    EXPECT_EQ("--attach\n" + composer.copy_path("Tracery7", "drawn.pnt").string() + "\n",
              composer.arguments());
    EXPECT_EQ(RecordingComposer::contents(m_run.file("drawn.pnt")), composer.attachment())
        << "the copy holds the active drawing as its file does";
}

} // namespace
