// End-to-end tests of Graymill, run headless through the scripted driver: the picture named on
// the command line is shown pixel for pixel, the conversion turns every pixel into the gray of
// (30 red + 59 green + 11 blue) / 100, a stop leaves the picture as it was, Open is refused
// while a conversion runs, and a damaged file is reported without ending the program.
#include "bmp_writer.h"

#include "testing/dump.h"
#include "testing/png_image.h"
#include "testing/program_run.h"

#include <gtest/gtest.h>

#include <cstdlib>

using graymill_test::BmpBytes;
using graymill_test::BmpSpec;
using graymill_test::ExpectedGray;
using mullion::testing::Dump;
using mullion::testing::DumpRect;
using mullion::testing::PngImage;
using mullion::testing::ProgramRun;

namespace {

constexpr int kViewId = 0xE900;
const char* const kRefusal =
    "You must stop the gray scale conversion before opening another document";

// A colourful 24-bit picture: every pixel differs from its neighbours.
BmpSpec ColourPicture(int width, int height, bool topDown) {
    BmpSpec spec{width, height, 24, topDown, 0, {}, {}};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            spec.pixels.push_back(uint32_t((x * 7) % 256) << 16 | uint32_t((y * 11) % 256) << 8 |
                                  uint32_t((x + 3 * y) % 256));
    return spec;
}

std::vector<uint32_t> ShownColors(const BmpSpec& spec) {
    if (spec.bitCount > 8)
        return spec.pixels;
    std::vector<uint32_t> colors;
    for (uint32_t index : spec.pixels)
        colors.push_back(spec.palette[index]);
    return colors;
}

std::vector<uint32_t> Grays(const std::vector<uint32_t>& colors) {
    std::vector<uint32_t> grays;
    for (uint32_t color : colors)
        grays.push_back(uint32_t(ExpectedGray(color)) * 0x010101u);
    return grays;
}

class GraymillTest : public ::testing::Test {
protected:
    ProgramRun m_run{"Graymill"};

    std::string Write(const std::string& name, const BmpSpec& spec) {
        graymill_test::WriteFile(m_run.file(name).string(), BmpBytes(spec));
        return name;
    }

    void Run(const std::string& script, std::vector<std::string> args = {}) {
        m_run.arguments(std::move(args));
        const auto result = m_run.run_script(script);
        ASSERT_FALSE(result.timed_out) << result.output;
    }

    Dump Load(const std::string& name) const { return Dump::load(m_run.file(name)); }

    // The view's client area in a dump of the main window with this title.
    static DumpRect ViewClient(const Dump& dump, const std::string& title) {
        const nlohmann::json* frame = dump.top_level(title);
        EXPECT_NE(nullptr, frame) << "no window " << title;
        if (!frame)
            return {};
        const nlohmann::json* view = Dump::child_with_id(*frame, kViewId);
        EXPECT_NE(nullptr, view);
        return view ? Dump::client(*view) : DumpRect{};
    }

    // The top-left width x height pixels of the view in a snapshot.
    static std::vector<uint32_t> ViewPixels(const PngImage& shot, const DumpRect& client, int width,
                                            int height) {
        std::vector<uint32_t> pixels;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                pixels.push_back(shot.pixel(client.left + x, client.top + y));
        return pixels;
    }

    // The items of the menu bar's popup with this text, as the update handlers last set them.
    static const nlohmann::json* MenuItem(const Dump& dump, const std::string& title,
                                          const std::string& popup, int id) {
        const nlohmann::json* bar = dump.menu_bar(title);
        if (!bar)
            return nullptr;
        for (const auto& menu : (*bar)["items"])
            if (menu["text"] == popup)
                for (const auto& item : menu["items"])
                    if (item.value("id", 0) == id)
                        return &item;
        return nullptr;
    }

    void ExpectRefusalWhileConverting(const std::string& openingSteps);

    // After the large picture's conversion: the window still shows that picture, in grays
    // (every 5th pixel of every 7th row looked at).
    void ExpectLargePictureInGrays(const BmpSpec& picture, const std::string& dumpName,
                                   const std::string& shotName) const {
        const DumpRect client = ViewClient(Load(dumpName), "large.bmp - Graymill");
        const PngImage shot = PngImage::load(m_run.file(shotName));
        const std::vector<uint32_t> grays = Grays(picture.pixels);
        for (int y = 0; y < std::min(client.height(), 1200); y += 7)
            for (int x = 0; x < std::min(client.width(), 1600); x += 5)
                ASSERT_EQ(grays[size_t(y) * 1600 + size_t(x)],
                          shot.pixel(client.left + x, client.top + y))
                    << "pixel " << x << ", " << y;
    }

    static bool HasText(const nlohmann::json& window, const std::string& text) {
        return Dump::child_with_text(window, text) != nullptr;
    }
};

TEST_F(GraymillTest, CommandLinePictureIsShownPixelForPixel) {
    const BmpSpec bottomUp = ColourPicture(40, 30, false);
    BmpSpec indexed{12, 9, 8, true, 16, {}, {}};
    for (uint32_t i = 0; i < 16; ++i)
        indexed.palette.push_back(i * 0x100F00 + 0x000033);
    for (int i = 0; i < 12 * 9; ++i)
        indexed.pixels.push_back(uint32_t(i % 16));

    Run("idle\ndump shown.json\nshot shown.png\nquit\n", {Write("colour.bmp", bottomUp)});
    Dump dump = Load("shown.json");
    DumpRect client = ViewClient(dump, "colour.bmp - Graymill");
    EXPECT_EQ(ShownColors(bottomUp),
              ViewPixels(PngImage::load(m_run.file("shown.png")), client, 40, 30));

    Run("idle\ndump shown.json\nshot shown.png\nquit\n", {Write("indexed.bmp", indexed)});
    dump = Load("shown.json");
    client = ViewClient(dump, "indexed.bmp - Graymill");
    EXPECT_EQ(ShownColors(indexed),
              ViewPixels(PngImage::load(m_run.file("shown.png")), client, 12, 9));
}

TEST_F(GraymillTest, APictureNamedByItsHostPathIsOpenedThroughThePlatformsLoader) {
    // A 4 x 2 RLE8 picture, rows from the bottom: a run of four blue pixels, then an absolute
    // run of red, blue, red, blue, then the end of the bitmap.
    std::string bytes = "BM";
    auto put = [&bytes](uint32_t value, int size) {
        for (int i = 0; i < size; ++i)
            bytes += char(value >> (8 * i));
    };
    const std::string stream("\x04\x01\x00\x00\x00\x04\x00\x01\x00\x01\x00\x01", 12);
    put(14 + 40 + 8 + 12, 4);
    put(0, 4);
    put(14 + 40 + 8, 4);
    for (uint32_t field : {40u, 4u, 2u})
        put(field, 4);
    put(1, 2);
    put(8, 2);
    for (uint32_t field : {1u /* BI_RLE8 */, uint32_t(stream.size()), 0u, 0u, 2u, 0u})
        put(field, 4);
    put(0xFF0000, 4); // red
    put(0x0000FF, 4); // blue
    bytes += stream;
    const std::string path = m_run.file("run length.bmp").string();
    graymill_test::WriteFile(path, bytes);

    // A file manager passes the host path, which begins with a slash like a flag.
    Run("idle\ndump shown.json\nshot shown.png\nquit\n", {path});
    const DumpRect client = ViewClient(Load("shown.json"), "run length.bmp - Graymill");
    EXPECT_EQ((std::vector<uint32_t>{0xFF0000, 0x0000FF, 0xFF0000, 0x0000FF, 0x0000FF, 0x0000FF,
                                     0x0000FF, 0x0000FF}),
              ViewPixels(PngImage::load(m_run.file("shown.png")), client, 4, 2));
}

TEST_F(GraymillTest, ConversionMakesEveryPixelItsGray) {
    const BmpSpec picture = ColourPicture(50, 20, true);
    Run("idle\nkey Alt+E\ndump before.json\nkey Esc\nkey Alt+E\nkey G\nidle\n"
        "key Alt+E\ndump after.json\nkey Esc\nshot gray.png\nquit\n",
        {Write("picture.bmp", picture)});

    const Dump before = Load("before.json");
    const nlohmann::json* item = MenuItem(before, "picture.bmp - Graymill", "&Effects", 110);
    ASSERT_NE(nullptr, item);
    EXPECT_EQ("Convert to &Gray Scale", (*item)["text"]);
    EXPECT_TRUE((*item)["enabled"]);

    const Dump after = Load("after.json");
    const DumpRect client = ViewClient(after, "picture.bmp - Graymill");
    EXPECT_EQ(Grays(picture.pixels),
              ViewPixels(PngImage::load(m_run.file("gray.png")), client, 50, 20));
    item = MenuItem(after, "picture.bmp - Graymill", "&Effects", 110);
    ASSERT_NE(nullptr, item);
    EXPECT_EQ("Convert to &Gray Scale", (*item)["text"]) << "the conversion has ended";
}

TEST_F(GraymillTest, WithoutAPictureTheConversionIsDisabled) {
    Run("idle\nkey Alt+E\ndump empty.json\nkey Esc\nquit\n");
    const Dump dump = Load("empty.json");
    const nlohmann::json* item = MenuItem(dump, "Untitled - Graymill", "&Effects", 110);
    ASSERT_NE(nullptr, item) << dump.json().dump();
    EXPECT_FALSE((*item)["enabled"]);
}

// A picture big enough that the conversion is still at its first rows when the next command
// arrives.
BmpSpec LargePicture() {
    return ColourPicture(1600, 1200, false);
}

TEST_F(GraymillTest, StopDuringTheConversionLeavesThePictureUnchanged) {
    const BmpSpec picture = LargePicture();
    Run("idle\nkey Alt+E\nkey G\nkey Alt+E\ndump running.json\nkey G\nidle\n"
        "key Alt+E\ndump stopped.json\nkey Esc\nshot stopped.png\nquit\n",
        {Write("large.bmp", picture)});

    const Dump running = Load("running.json");
    const nlohmann::json* item = MenuItem(running, "large.bmp - Graymill", "&Effects", 110);
    ASSERT_NE(nullptr, item);
    EXPECT_EQ("Stop &Gray Scale Conversion", (*item)["text"]);
    EXPECT_TRUE((*item)["enabled"]);

    const Dump stopped = Load("stopped.json");
    item = MenuItem(stopped, "large.bmp - Graymill", "&Effects", 110);
    ASSERT_NE(nullptr, item);
    EXPECT_EQ("Convert to &Gray Scale", (*item)["text"]);
    const DumpRect client = ViewClient(stopped, "large.bmp - Graymill");
    const PngImage shot = PngImage::load(m_run.file("stopped.png"));
    for (int y = 0; y < std::min(client.height(), 1200); ++y)
        for (int x = 0; x < std::min(client.width(), 1600); ++x)
            ASSERT_EQ(picture.pixels[size_t(y) * 1600 + size_t(x)],
                      shot.pixel(client.left + x, client.top + y))
                << "pixel " << x << ", " << y;
}

// A script's idle step gives up after two seconds; each further step returns as soon as the
// large picture's conversion has ended.
const std::string kUntilLargeConversionEnds = "idle\nidle\nidle\n";

// Starts the large picture's conversion, opens other.bmp with the steps given, and checks
// that the opening is refused and that the conversion goes on to its end.
void GraymillTest::ExpectRefusalWhileConverting(const std::string& openingSteps) {
    const BmpSpec picture = LargePicture();
    Write("other.bmp", ColourPicture(8, 8, false));
    Run("idle\nkey Alt+E\nkey G\n" + openingSteps + "wait-window Graymill\ndump refused.json\n" +
            "key Enter\n" + kUntilLargeConversionEnds + "dump after.json\nshot after.png\nquit\n",
        {Write("large.bmp", picture)});

    const Dump refused = Load("refused.json");
    const nlohmann::json* box = refused.top_level("Graymill");
    ASSERT_NE(nullptr, box) << refused.json().dump();
    EXPECT_TRUE(HasText(*box, kRefusal));
    ExpectLargePictureInGrays(picture, "after.json", "after.png");
}

TEST_F(GraymillTest, OpenIsRefusedWhileConvertingAndTheConversionGoesOn) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    // The sanitizer builds convert the large picture too slowly for the script's waits.
    GTEST_SKIP() << "the conversion outlasts the script's idle waits in this build";
#endif
    ExpectRefusalWhileConverting("key Ctrl+O\nwait-window Open\ntype other.bmp\nkey Enter\n");
}

TEST_F(GraymillTest, ADropIsRefusedWhileConvertingAndTheConversionGoesOn) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the conversion outlasts the script's idle waits in this build";
#endif
    ExpectRefusalWhileConverting("drop other.bmp \"large.bmp - Graymill\" 40 40\n");
}

TEST_F(GraymillTest, ADroppedFileOpensAsFileOpenOpensIt) {
    const BmpSpec picture = ColourPicture(20, 10, false);
    Write("dropped.bmp", picture);
    Run("idle\ndrop dropped.bmp \"Untitled - Graymill\" 60 60\ndump dropped.json\n"
        "shot dropped.png\nquit\n");
    const Dump dump = Load("dropped.json");
    const DumpRect client = ViewClient(dump, "dropped.bmp - Graymill");
    EXPECT_EQ(picture.pixels,
              ViewPixels(PngImage::load(m_run.file("dropped.png")), client, 20, 10));
}

TEST_F(GraymillTest, AFileOutsideEveryDriveIsNotDropped) {
    // Drive C: is a folder of the run's directory, and no drive holds the directory itself.
    std::filesystem::create_directories(m_run.file("c"));
    m_run.environment("MULLION_DRIVES", "C=" + m_run.file("c").string() + ";Z=");
    Write("outside.bmp", ColourPicture(6, 6, false));
    Write("c/inside.bmp", ColourPicture(6, 6, false));
    Run("idle\ndrop outside.bmp \"Untitled - Graymill\" 60 60\ndump ignored.json\n"
        "drop C:\\inside.bmp\ndump taken.json\nquit\n");
    const Dump ignored = Load("ignored.json");
    EXPECT_EQ("Untitled - Graymill", ignored.json()["windows"][0]["text"])
        << "no message, no document";
    EXPECT_NE(nullptr, Load("taken.json").top_level("inside.bmp - Graymill"))
        << "the program goes on taking drops";
}

TEST_F(GraymillTest, DamagedFileIsReportedAndTheProgramStaysUsable) {
    // A picture whose last row is cut short.
    std::string damaged = BmpBytes(ColourPicture(6, 6, false));
    damaged.resize(damaged.size() - 5);
    graymill_test::WriteFile(m_run.file("damaged.bmp").string(), damaged);
    const BmpSpec picture = ColourPicture(10, 10, false);
    Run("idle\nkey Ctrl+O\nwait-window Open\ntype damaged.bmp\nkey Enter\nwait-window Graymill\n"
        "dump report.json\nkey Enter\nidle\nkey Alt+E\ndump empty.json\nkey Esc\nkey Esc\n"
        "key Ctrl+O\nwait-window Open\ntype " +
        Write("good.bmp", picture) + "\nkey Enter\nidle\ndump good.json\nshot good.png\nquit\n");

    // A message box in front names the file; the document stays untitled.
    const Dump report = Load("report.json");
    const nlohmann::json& top = report.json()["windows"][0];
    EXPECT_EQ("#32770", top["class"]);
    EXPECT_EQ("Graymill", top["text"]);
    EXPECT_TRUE(Dump::any_text_contains(top, "damaged.bmp")) << top.dump();
    EXPECT_TRUE(Dump::any_text_contains(top, "ends before the whole picture")) << top.dump();
    EXPECT_NE(nullptr, report.top_level("Untitled - Graymill"));

    const Dump empty = Load("empty.json");
    const nlohmann::json* item = MenuItem(empty, "Untitled - Graymill", "&Effects", 110);
    ASSERT_NE(nullptr, item);
    EXPECT_FALSE((*item)["enabled"]);

    const Dump good = Load("good.json");
    const DumpRect client = ViewClient(good, "good.bmp - Graymill");
    EXPECT_EQ(picture.pixels, ViewPixels(PngImage::load(m_run.file("good.png")), client, 10, 10));
}

TEST_F(GraymillTest, OnAPaletteDisplayTheImageKeepsItsColoursAndGraysUseSixtyFourLevels) {
    BmpSpec indexed{12, 9, 8, true, 16, {}, {}};
    for (uint32_t i = 0; i < 16; ++i)
        indexed.palette.push_back(uint32_t(16 * i) << 16 | uint32_t(255 - 16 * i) << 8 |
                                  uint32_t((37 * i) % 256));
    for (int i = 0; i < 12 * 9; ++i)
        indexed.pixels.push_back(uint32_t(i % 16));
    const BmpSpec colour = ColourPicture(30, 10, false);

    m_run.environment("MULLION_SCREEN", "1024x768x8");
    for (const BmpSpec* spec : std::vector<const BmpSpec*>{&indexed, &colour}) {
        Run("idle\ndump shown.json\nshot before.png\nkey Alt+E\nkey G\nidle\nshot after.png\n"
            "quit\n",
            {Write("picture.bmp", *spec)});
        const DumpRect client = ViewClient(Load("shown.json"), "picture.bmp - Graymill");
        if (spec == &indexed) {
            EXPECT_EQ(ShownColors(indexed), ViewPixels(PngImage::load(m_run.file("before.png")),
                                                       client, spec->width, spec->height))
                << "the image's own palette is realized";
        }
        // The gray palette has the levels 0, 4, ... 252: each gray shows as its nearest level.
        const std::vector<uint32_t> shown =
            ViewPixels(PngImage::load(m_run.file("after.png")), client, spec->width, spec->height);
        const std::vector<uint32_t> colors = ShownColors(*spec);
        for (size_t i = 0; i < shown.size(); ++i) {
            const int level = int(shown[i] & 0xFF);
            EXPECT_EQ(uint32_t(level) * 0x010101u, shown[i]) << "pixel " << i << " is gray";
            EXPECT_EQ(0, level % 4) << "pixel " << i;
            EXPECT_LE(std::abs(level - ExpectedGray(colors[i])), 2) << "pixel " << i;
        }
    }
}

TEST_F(GraymillTest, ExitDuringAConversionStopsTheWorkerAndEndsCleanly) {
    m_run.arguments({Write("large.bmp", LargePicture())});
    const auto result = m_run.run_script("idle\nkey Alt+E\nkey G\nkey Alt+F\nkey X\n");
    EXPECT_FALSE(result.timed_out) << result.output;
    EXPECT_EQ(0, result.exit_status) << result.output;
}

} // namespace
