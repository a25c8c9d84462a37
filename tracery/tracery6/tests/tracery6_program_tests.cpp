// End-to-end tests of Tracery6, run headless through the scripted driver: the one-pixel
// inverted rubber band, a new line shown at once in its width and colour in both drawing rows
// and listed in the text pane, the read-only listing and the document's modified flag,
// splitting from the text pane, the width and colour accelerators with their check marks and
// swatches, saving and opening ".pnt" files, the recent-file list, damaged files, dropped
// files and Send.
#include "testing/dump.h"
#include "testing/png_image.h"
#include "testing/program_run.h"
#include "testing/recording_composer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>

using mullion::testing::Dump;
using mullion::testing::DumpRect;
using mullion::testing::PngImage;
using mullion::testing::ProgramRun;
using mullion::testing::RecordingComposer;
using nlohmann::json;

namespace {

constexpr int kFirstPane = 0xE900;
constexpr int kVerticalBar = 0xEA10;
constexpr uint32_t kWhite = 0xFFFFFF, kBlack = 0x000000, kRed = 0xFF0000, kGreen = 0x00FF00,
                   kBlue = 0x0000FF;
// The colour items' swatches, in command order.
const std::vector<uint32_t> kSwatchColours = {kBlack, kBlue,    kGreen,   0x00FFFF,
                                              kRed,   0xFF00FF, 0xFFFF00, kWhite};
const std::string kUntitled = "Untitled - Tracery6";

struct Point {
    int x = 0, y = 0;
};

std::string At(Point p) {
    return std::to_string(p.x) + " " + std::to_string(p.y);
}

// A left-button drag from one screen point to another.
std::string Drag(Point from, Point to) {
    return "down " + At(from) + "\nmove " + At(to) + "\nup " + At(to) + "\nidle\n";
}

// The panes of a Tracery6 frame in a dump: the main splitter holds the text pane and, second,
// the drawing pane's splitter, whose rows are its panes 0xE900 and 0xE910.
struct Panes {
    const json* text = nullptr;
    const json* paintSplitter = nullptr;
    const json* rows[2] = {nullptr, nullptr};
};

Panes FindPanes(const Dump& dump, const std::string& title) {
    Panes panes;
    const json* frame = dump.top_level(title);
    const json* mainSplitter = frame ? Dump::child_with_id(*frame, kFirstPane) : nullptr;
    if (!mainSplitter)
        return panes;
    panes.text = Dump::child_with_id(*mainSplitter, kFirstPane);
    panes.paintSplitter = Dump::child_with_id(*mainSplitter, kFirstPane + 1);
    if (panes.paintSplitter)
        for (int row = 0; row < 2; ++row)
            panes.rows[row] = Dump::child_with_id(*panes.paintSplitter, kFirstPane + 16 * row);
    return panes;
}

std::string Description(Point from, Point to) {
    return "Line (" + std::to_string(from.x) + "," + std::to_string(from.y) + ")-(" +
           std::to_string(to.x) + "," + std::to_string(to.y) + ")\r\n";
}

// Where a start-up frame puts its panes on the screen, read once from a run that only looks.
struct Layout {
    DumpRect text;  // the text pane's client area
    DumpRect paint; // the one drawing pane's client area
    Point splitBox; // the middle of the drawing pane's split box
    Point InPaint(int x, int y) const { return {paint.left + x, paint.top + y}; }
    Point InText(int x, int y) const { return {text.left + x, text.top + y}; }
};

// The colours of a colour menu's swatches, top to bottom, as a column near the menu's right edge
// crosses them, and the colour beside which the check mark (black, left of the swatches) is.
std::pair<std::vector<uint32_t>, uint32_t> Swatches(const PngImage& shot, const DumpRect& menu) {
    std::vector<uint32_t> column;
    uint32_t checked = 0xFFFFFFFF;
    for (int y = menu.top + 2; y < menu.bottom - 2; ++y) {
        const uint32_t colour = shot.pixel(menu.right - 10, y);
        if (std::find(kSwatchColours.begin(), kSwatchColours.end(), colour) == kSwatchColours.end())
            continue;
        if (column.empty() || column.back() != colour)
            column.push_back(colour);
        for (int x = menu.left + 4; x < menu.left + 18; ++x)
            if (shot.pixel(x, y) == kBlack)
                checked = colour;
    }
    return {column, checked};
}

class Tracery6Test : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ProgramRun probe("Tracery6");
        const auto result = probe.run_script("idle\ndump layout.json\nquit\n");
        ASSERT_FALSE(result.timed_out) << result.output;
        const Dump dump = Dump::load(probe.file("layout.json"));
        const Panes panes = FindPanes(dump, kUntitled);
        ASSERT_NE(nullptr, panes.text);
        ASSERT_NE(nullptr, panes.rows[0]);
        ASSERT_EQ(nullptr, panes.rows[1]) << "one drawing row at start";
        s_layout.text = Dump::client(*panes.text);
        s_layout.paint = Dump::client(*panes.rows[0]);
        const json* bar = Dump::child_with_id(*panes.paintSplitter, kVerticalBar);
        ASSERT_NE(nullptr, bar);
        const DumpRect barRect = Dump::rect(*bar);
        const DumpRect splitter = Dump::client(*panes.paintSplitter);
        // The split box sits above the first vertical bar.
        ASSERT_LT(splitter.top, barRect.top);
        s_layout.splitBox = {(barRect.left + barRect.right) / 2, (splitter.top + barRect.top) / 2};
    }

    void Run(const std::string& script, std::vector<std::string> args = {}) {
        m_run.arguments(std::move(args));
        const auto result = m_run.run_script(script);
        ASSERT_FALSE(result.timed_out) << result.output;
    }
    Dump Load(const std::string& name) const { return Dump::load(m_run.file(name)); }
    PngImage Shot(const std::string& name) const { return PngImage::load(m_run.file(name)); }

    // The checked item's id in a menu-bar popup as its update handlers last set it, or 0.
    static int CheckedItem(const Dump& dump, const std::string& title, const std::string& popup) {
        const json* bar = dump.menu_bar(title);
        if (!bar)
            return -1;
        for (const auto& menu : (*bar)["items"])
            if (menu["text"] == popup)
                for (const auto& item : menu["items"])
                    if (item.value("checked", false))
                        return item["id"].get<int>();
        return 0;
    }
    // The topmost popup menu window of a dump.
    static std::optional<DumpRect> TopMenu(const Dump& dump) {
        for (const auto& window : dump.json()["windows"])
            if (window["class"] == "#32768")
                return Dump::rect(window);
        return std::nullopt;
    }
    static std::string Text(const Dump& dump, const std::string& title) {
        const Panes panes = FindPanes(dump, title);
        return panes.text ? (*panes.text)["text"].get<std::string>() : "(no text pane)";
    }

    static Layout s_layout;
    ProgramRun m_run{"Tracery6"};
};

Layout Tracery6Test::s_layout;

TEST_F(Tracery6Test, RubberBandLeavesNoTraceAndTheLineShowsInEveryPaneWithoutTheirRepaint) {
    const Layout& l = s_layout;
    // The lower row keeps a rubber band whose drag lost the mouse to the menu: a full repaint
    // of that row would wipe it.
    const Point q1 = l.InPaint(300, l.paint.height() * 3 / 4);
    const Point q2 = {q1.x + 100, q1.y};
    const Point p1 = l.InPaint(60, 40), p2 = l.InPaint(160, 40), p3 = l.InPaint(60, 140);
    Run("idle\ndblclick " + At(l.splitBox) + "\nidle\ndown " + At(q1) + "\nmove " + At(q2) +
        "\nkey Alt+F\nkey Esc\nkey Esc\nup " + At(q2) + "\nidle\n" + "down " + At(p1) + "\nmove " +
        At(p2) + "\nidle\nshot band1.png\nmove " + At(p3) + "\nidle\nshot band2.png\nup " + At(p3) +
        "\nidle\nshot drawn.png\ndump drawn.json\nquit\n");

    const PngImage band1 = Shot("band1.png");
    for (int x = p1.x; x < p2.x; ++x) {
        ASSERT_EQ(kBlack, band1.pixel(x, p1.y)) << "inverted band at x " << x;
        ASSERT_EQ(kWhite, band1.pixel(x, p1.y - 1)) << "one pixel high at x " << x;
        ASSERT_EQ(kWhite, band1.pixel(x, p1.y + 1)) << "one pixel high at x " << x;
    }
    const PngImage band2 = Shot("band2.png");
    for (int x = p1.x + 1; x < p2.x; ++x)
        ASSERT_EQ(kWhite, band2.pixel(x, p1.y)) << "the first band is erased at x " << x;
    for (int y = p1.y; y < p3.y; ++y)
        ASSERT_EQ(kBlack, band2.pixel(p1.x, y)) << "the second band at y " << y;

    const Dump drawn = Load("drawn.json");
    const Panes panes = FindPanes(drawn, kUntitled);
    ASSERT_NE(nullptr, panes.rows[1]) << "the double click split the drawing pane";
    const DumpRect upper = Dump::client(*panes.rows[0]);
    const DumpRect lower = Dump::client(*panes.rows[1]);
    EXPECT_GT(lower.top, upper.bottom);
    const Point from{p1.x - upper.left, p1.y - upper.top}, to{p3.x - upper.left, p3.y - upper.top};
    EXPECT_EQ(Description(from, to), Text(drawn, kUntitled));

    // A new line is red and 16 pixels wide; nothing is left of the bands.
    const PngImage shot = Shot("drawn.png");
    for (const DumpRect& pane : {upper, lower}) {
        for (int dx : {-6, 0, 6})
            EXPECT_EQ(kRed, shot.pixel(pane.left + from.x + dx, pane.top + from.y + 50));
        EXPECT_EQ(kWhite, shot.pixel(pane.left + from.x + 12, pane.top + from.y + 50));
    }
    for (int x = p1.x + 12; x < p2.x; ++x)
        ASSERT_EQ(kWhite, shot.pixel(x, p1.y)) << "trace of a band at x " << x;
    ASSERT_GT(q1.y, lower.top);
    for (int x = q1.x; x < q2.x; ++x)
        ASSERT_EQ(kBlack, shot.pixel(x, q1.y)) << "the lower row was repainted at x " << x;
}

TEST_F(Tracery6Test, TextPaneListsTheLinesReadOnlyAndLeavesTheModifiedFlagToTheDrawing) {
    const Layout& l = s_layout;
    const Point a[3] = {l.InPaint(10, 10), l.InPaint(200, 30), l.InPaint(50, 100)};
    const Point b[3] = {l.InPaint(90, 10), l.InPaint(220, 150), l.InPaint(50, 100)};
    std::string listing;
    for (int i = 0; i < 3; ++i)
        listing += Description({a[i].x - l.paint.left, a[i].y - l.paint.top},
                               {b[i].x - l.paint.left, b[i].y - l.paint.top});
    Run("idle\n" + Drag(a[0], b[0]) + Drag(a[1], b[1]) + Drag(a[2], b[2]) +
        "key Ctrl+A\nwait-window Save As\ntype three.pnt\nkey Enter\nidle\nquit\n");

    // Opened, listed and typed into: still unmodified, so Exit asks nothing.
    Run("idle\ndump opened.json\nclick " + At(l.InText(20, 4)) +
            "\ntype xyz\nkey Del\nidle\ndump typed.json\nkey Alt+F\nkey X\nidle\n"
            "dump prompt.json\nquit\n",
        {"three.pnt"});
    EXPECT_EQ(listing, Text(Load("opened.json"), "three.pnt - Tracery6"));
    EXPECT_EQ(listing, Text(Load("typed.json"), "three.pnt - Tracery6"));
    // The program may end before the driver gets to the dump; a prompt would have stopped it.
    EXPECT_TRUE(!std::filesystem::exists(m_run.file("prompt.json")) ||
                Load("prompt.json").json()["windows"].empty())
        << "Exit asked to save";

    // With the caret inside the listing, a new line still goes at its end and the drawing's
    // change makes Exit ask.
    const Point c = l.InPaint(300, 60), d = l.InPaint(320, 80);
    Run("idle\nclick " + At(l.InText(20, 4)) + "\n" + Drag(c, d) +
            "dump drawn.json\nkey Alt+F\nkey X\nidle\ndump prompt.json\nclick \"Tracery6\"#7\n"
            "idle\nquit\n",
        {"three.pnt"});
    EXPECT_EQ(listing + Description({300, 60}, {320, 80}),
              Text(Load("drawn.json"), "three.pnt - Tracery6"));
    const Dump prompt = Load("prompt.json");
    const json& box = prompt.json()["windows"][0];
    EXPECT_EQ("#32770", box["class"]);
    EXPECT_TRUE(Dump::any_text_contains(box, "Save changes to")) << box.dump();
    EXPECT_TRUE(Dump::any_text_contains(box, "three.pnt?")) << box.dump();
}

TEST_F(Tracery6Test, SplittingWhileTheTextPaneIsActiveAddsADrawingRow) {
    const Layout& l = s_layout;
    const Point lower = l.InPaint(30, l.paint.height() * 3 / 4);
    Run("idle\nclick " + At(l.InText(20, 20)) + "\nidle\ndump text.json\ndblclick " +
        At(l.splitBox) + "\nidle\n" + Drag(lower, {lower.x + 50, lower.y}) +
        "dump split.json\nquit\n");
    EXPECT_TRUE((*FindPanes(Load("text.json"), kUntitled).text)["focused"]);
    const Dump split = Load("split.json");
    const Panes panes = FindPanes(split, kUntitled);
    ASSERT_NE(nullptr, panes.rows[1]);
    EXPECT_EQ((*panes.rows[0])["class"], (*panes.rows[1])["class"]);
    // The new row draws: it is a drawing view.
    const DumpRect row = Dump::client(*panes.rows[1]);
    ASSERT_GT(lower.y, row.top);
    const Point from{lower.x - row.left, lower.y - row.top};
    EXPECT_EQ(Description(from, {from.x + 50, from.y}), Text(split, kUntitled));
}

TEST_F(Tracery6Test, AcceleratorsMoveTheCheckMarksAndTheColourMenusShowSwatches) {
    const Layout& l = s_layout;
    const char* widthKeys[] = {"F5", "F6", "F7", "F8", "F9"};
    const char* colourKeys[] = {"Ctrl+B", "Ctrl+L", "Ctrl+G", "Ctrl+C",
                                "Ctrl+R", "Ctrl+M", "Ctrl+Y", "Ctrl+W"};
    std::string script = "idle\n";
    for (const char* key : widthKeys)
        script +=
            "key " + std::string(key) + "\nkey Alt+W\ndump " + key + ".json\nkey Esc\nkey Esc\n";
    for (const char* key : colourKeys)
        script +=
            "key " + std::string(key) + "\nkey Alt+C\ndump " + key + ".json\nkey Esc\nkey Esc\n";
    script += "key Ctrl+L\nkey Alt+C\nidle\ndump bar.json\nshot bar.png\nkey Esc\nkey Esc\n"
              "click " +
              At(l.InPaint(100, 100)) +
              " right\nidle\nkey C\nidle\ndump context.json\n"
              "shot context.png\nkey Esc\nkey Esc\nquit\n";
    Run(script);

    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(120 + i,
                  CheckedItem(Load(std::string(widthKeys[i]) + ".json"), kUntitled, "&Width"))
            << widthKeys[i];
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(130 + i,
                  CheckedItem(Load(std::string(colourKeys[i]) + ".json"), kUntitled, "&Color"))
            << colourKeys[i];

    // Blue is current: all eight swatches show in command order, the check beside blue.
    for (const char* name : {"bar", "context"}) {
        const std::optional<DumpRect> menu = TopMenu(Load(std::string(name) + ".json"));
        ASSERT_TRUE(menu) << name;
        const auto [column, checked] = Swatches(Shot(std::string(name) + ".png"), *menu);
        EXPECT_EQ(kSwatchColours, column) << name;
        EXPECT_EQ(kBlue, checked) << name;
    }
}

TEST_F(Tracery6Test, SaveOpenAndSaveAsRoundTripAndTheRecentFilesSurviveARestart) {
    const Layout& l = s_layout;
    const Point a1 = l.InPaint(40, 40), a2 = l.InPaint(240, 40);
    const Point b1 = l.InPaint(40, 120), b2 = l.InPaint(240, 120);
    Run("idle\nkey F8\nkey Ctrl+G\n" + Drag(a1, a2) +
        "key Ctrl+A\nwait-window Save As\ntype first.pnt\nkey Enter\nidle\n"
        "key F5\nkey Ctrl+L\n" +
        Drag(b1, b2) +
        "key Ctrl+S\nidle\nkey Ctrl+N\nidle\nkey F9\nkey Ctrl+Y\n"
        "key Ctrl+O\nwait-window Open\ntype first.pnt\nkey Enter\nidle\n"
        "key Alt+W\ndump width.json\nkey Esc\nkey Esc\nkey Alt+C\ndump colour.json\nkey Esc\n"
        "key Esc\nkey Ctrl+A\nwait-window Save As\ntype second.pnt\nkey Enter\nidle\nquit\n");
    const std::string title = "first.pnt - Tracery6";
    EXPECT_EQ(122, CheckedItem(Load("width.json"), title, "&Width")) << "Open resets to Medium";
    EXPECT_EQ(134, CheckedItem(Load("colour.json"), title, "&Color")) << "Open resets to red";

    Run("idle\ndump shown.json\nshot shown.png\nkey Alt+F\ndump file.json\nkey Esc\nkey Esc\n"
        "quit\n",
        {"second.pnt"});
    const Dump shown = Load("shown.json");
    const std::string reopened = "second.pnt - Tracery6";
    EXPECT_EQ(Description({40, 40}, {240, 40}) + Description({40, 120}, {240, 120}),
              Text(shown, reopened));
    // The first line is green and 24 pixels wide, the second blue and one pixel wide.
    const PngImage shot = Shot("shown.png");
    const DumpRect pane = Dump::client(*FindPanes(shown, reopened).rows[0]);
    EXPECT_EQ(kGreen, shot.pixel(pane.left + 140, pane.top + 40 + 10));
    EXPECT_EQ(kBlue, shot.pixel(pane.left + 140, pane.top + 120));
    EXPECT_EQ(kWhite, shot.pixel(pane.left + 140, pane.top + 121));

    std::vector<std::string> recent;
    const Dump file = Load("file.json");
    for (const auto& menu : (*file.menu_bar(reopened))["items"])
        if (menu["text"] == "&File")
            for (const auto& item : menu["items"])
                if (item["id"].get<int>() >= 57616 && item["id"].get<int>() < 57620)
                    recent.push_back(item["text"]);
    ASSERT_EQ(2u, recent.size());
    EXPECT_NE(std::string::npos, recent[0].find("second.pnt")) << recent[0];
    EXPECT_NE(std::string::npos, recent[1].find("first.pnt")) << recent[1];
}

TEST_F(Tracery6Test, ADroppedFileOpensAndSendHandsItsCopyToTheComposer) {
    const RecordingComposer composer(m_run);
    const Layout& l = s_layout;
    Run("idle\n" + Drag(l.InPaint(10, 10), l.InPaint(90, 30)) +
        "key Ctrl+A\nwait-window Save As\ntype drawn.pnt\nkey Enter\nidle\nkey Ctrl+N\nidle\n"
        "drop drawn.pnt " +
        At(l.InPaint(50, 50)) + "\ndump dropped.json\nkey Alt+F\nkey D\nidle\nquit\n");
    const Dump dropped = Load("dropped.json");
    EXPECT_EQ(Description({10, 10}, {90, 30}), Text(dropped, "drawn.pnt - Tracery6"));

    EXPECT_EQ("--attach\n" + composer.copy_path("Tracery6", "drawn.pnt").string() + "\n",
              composer.arguments());
    EXPECT_EQ(RecordingComposer::contents(m_run.file("drawn.pnt")), composer.attachment())
        << "the copy holds the drawing as its file does";
}

TEST_F(Tracery6Test, CorruptAndTruncatedFilesAreRefusedAndTheProgramStaysUsable) {
    const Layout& l = s_layout;
    Run("idle\n" + Drag(l.InPaint(10, 10), l.InPaint(50, 50)) +
        Drag(l.InPaint(60, 10), l.InPaint(90, 50)) +
        "key Ctrl+A\nwait-window Save As\ntype good.pnt\nkey Enter\nidle\nquit\n");
    const auto good = m_run.file("good.pnt");
    ASSERT_TRUE(std::filesystem::exists(good));
    std::filesystem::copy_file(good, m_run.file("cut.pnt"));
    std::filesystem::resize_file(m_run.file("cut.pnt"), std::filesystem::file_size(good) - 3);
    std::ofstream(m_run.file("bad.pnt")) << "this is no drawing";

    std::string script = "idle\n";
    for (const char* name : {"bad", "cut"})
        script += std::string("key Ctrl+O\nwait-window Open\ntype ") + name +
                  ".pnt\nkey Enter\nwait-window Tracery6\ndump " + name +
                  ".json\nkey Enter\nidle\n";
    script += Drag(l.InPaint(20, 20), l.InPaint(40, 20)) + "dump usable.json\nquit\n";
    Run(script);
    for (const char* name : {"bad", "cut"}) {
        const Dump report = Load(std::string(name) + ".json");
        const json& box = report.json()["windows"][0];
        EXPECT_EQ("#32770", box["class"]) << name;
        EXPECT_EQ("Tracery6", box["text"]) << name;
    }
    EXPECT_EQ(Description({20, 20}, {40, 20}), Text(Load("usable.json"), kUntitled));
}

} // namespace
