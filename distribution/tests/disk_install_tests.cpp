// Each disk installed through Setup's dialogs into a scratch drive C:: the installed tree is the
// disk's samples folder (names converted as Setup.ini entry 8 asks, contents expanded), its
// programs are executable and load their libraries from beside them, the shortcut opens the
// install directory, and two installed samples open the installed documents. A second run over
// the installation asks before each replace.
#include "disk_session.h"

#include "testing/png_image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <sys/stat.h>

namespace disk_tests {
namespace {

using mullion::testing::DumpRect;
using mullion::testing::PngImage;
using nlohmann::json;

constexpr int kFirstPane = 0xE900; // a view's id, and a splitter's first pane

template <typename T> T ReadValue(const std::string& bytes, size_t offset) {
    T value{};
    if (offset + sizeof value > bytes.size())
        throw std::runtime_error("the file ends early");
    std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}

// The lines of a ".pnt" drawing, read as the archive format describes them: the count, then
// each line's record, the first naming its class ("CLine") in full and the others referring to
// it by a two-byte index, each followed by the two points, the width and the colour.
struct DrawnLine {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    uint32_t colorref = 0;
    std::string Description() const {
        return "Line (" + std::to_string(x1) + "," + std::to_string(y1) + ")-(" +
               std::to_string(x2) + "," + std::to_string(y2) + ")\r\n";
    }
};

std::vector<DrawnLine> ReadDrawing(const std::filesystem::path& path) {
    const std::string bytes = ReadFile(path);
    const int count = ReadValue<uint16_t>(bytes, 0);
    EXPECT_EQ(0xFFFF, ReadValue<uint16_t>(bytes, 2)) << "the first record names its class";
    size_t data = 8 + ReadValue<uint16_t>(bytes, 6);
    std::vector<DrawnLine> lines;
    for (int i = 0; i < count; ++i) {
        lines.push_back({ReadValue<int32_t>(bytes, data), ReadValue<int32_t>(bytes, data + 4),
                         ReadValue<int32_t>(bytes, data + 8), ReadValue<int32_t>(bytes, data + 12),
                         ReadValue<uint32_t>(bytes, data + 20)});
        data += 24 + 2;
    }
    return lines;
}

// A ".bmp" file's header fields and the colour of a pixel of a 24-bit bottom-up picture.
struct Picture {
    std::string bytes;
    int width() const { return ReadValue<int32_t>(bytes, 18); }
    int height() const { return ReadValue<int32_t>(bytes, 22); }
    uint32_t pixel(int x, int y) const {
        const size_t stride = size_t(width() * 3 + 3) / 4 * 4;
        const size_t at =
            ReadValue<uint32_t>(bytes, 10) + size_t(height() - 1 - y) * stride + size_t(x) * 3;
        const auto byte = [&](size_t i) { return uint32_t(uint8_t(bytes.at(at + i))); };
        return byte(2) << 16 | byte(1) << 8 | byte(0);
    }
};

const json* WindowTitled(const Dump& dump, const std::string& suffix) {
    for (const json& window : dump.json()["windows"])
        if (window["text"].get<std::string>().ends_with(suffix))
            return &window;
    return nullptr;
}

std::string WindowsPath(const std::string& directory, const std::filesystem::path& relative) {
    std::string path = directory;
    for (const auto& part : relative)
        path += "\\" + part.string();
    return path;
}

// What an installed program shows once it is idle after opening an installed document: its
// windows, the screen, and its main window, titled after the document.
struct OpenedDocument {
    Dump dump;
    PngImage shot;
    json frame;
};

OpenedDocument OpenInstalled(const InstallSession& session, const std::string& program,
                             const std::filesystem::path& document) {
    ProgramRun run = session.InstalledProgram(program);
    run.arguments({WindowsPath(session.Ini()[2], document)});
    const ProgramResult result =
        run.run_script("idle\ndump " + run.file("opened.json").string() + "\nshot " +
                       run.file("opened.png").string() + "\nquit\n");
    if (result.timed_out)
        throw std::runtime_error(program + " did not end: " + result.output);
    OpenedDocument opened{
        Dump::load(run.file("opened.json")), PngImage::load(run.file("opened.png")), {}};
    const json* frame = WindowTitled(opened.dump, document.filename().string() + " - " + program);
    if (!frame)
        throw std::runtime_error(program + " shows no window for the document: " + result.output);
    opened.frame = *frame;
    return opened;
}

class DiskInstallTest : public testing::TestWithParam<DiskKind> {
protected:
    // Each disk is installed once, with every default, for all the checks of its installation.
    static InstallSession& Installed() {
        static std::map<DiskKind, std::unique_ptr<InstallSession>> sessions;
        auto& session = sessions[GetParam()];
        if (!session) {
            session = std::make_unique<InstallSession>(GetParam());
            session->InstallWithDefaults();
        }
        return *session;
    }
};

TEST_P(DiskInstallTest, InstalledTreeIsTheDisksSamplesFolder) {
    const InstallSession& session = Installed();
    const std::filesystem::path plain =
        DiskDirectory(DiskKind::Plain) / ConfigEntries::Load(session.Disk() / "Setup.ini")[1];
    const std::filesystem::path target = session.InstallDirectory();

    std::vector<std::filesystem::path> expected;
    for (const auto& relative : FilesBelow(plain))
        expected.push_back(session.InstalledName(relative));
    std::sort(expected.begin(), expected.end());
    ASSERT_EQ(expected, FilesBelow(target));
    long long total = 0;
    // The contents are those of the files before any compression.
    for (const auto& relative : FilesBelow(plain)) {
        EXPECT_EQ(ReadFile(plain / relative), ReadFile(target / session.InstalledName(relative)))
            << relative;
        total += static_cast<long long>(std::filesystem::file_size(plain / relative));
    }
    for (const auto& relative : EntriesBelow(target))
        EXPECT_FALSE(relative.filename().string().starts_with(".")) << relative;
    EXPECT_EQ(std::to_string(total), session.Ini()[6]) << "entry 6 is the installed size";
}

TEST_P(DiskInstallTest, InstalledProgramsRunAndLoadTheirLibrariesFromBesideThem) {
    const InstallSession& session = Installed();
    const std::filesystem::path target = session.InstallDirectory();
    int programs = 0;
    for (const auto& relative : FilesBelow(target)) {
        const std::filesystem::path path = target / relative;
        struct stat status {};
        ASSERT_EQ(0, stat(path.c_str(), &status));
        const bool executable = status.st_mode & S_IXUSR;
        EXPECT_EQ(IsHostExecutable(path), executable) << relative;
        if (!IsHostExecutable(path))
            continue;
        // Every library of ours that the file loads is the one beside it.
        const std::string libraries = CommandOutput("ldd '" + path.string() + "'");
        for (const char* library : {"Mullion.so", "Mullionframework.so"}) {
            const std::string needed = std::string(library) + " => ";
            const size_t found = libraries.find(needed);
            if (found != std::string::npos) {
                EXPECT_EQ(0, libraries.compare(found + needed.size(),
                                               (target / library).string().size(),
                                               (target / library).string()))
                    << relative << ":\n"
                    << libraries;
            }
        }
        if (libraries.find("Mullionframework.so") != std::string::npos)
            ++programs;
    }
    EXPECT_GT(programs, 0) << "the samples load the framework";
}

TEST_P(DiskInstallTest, ShortcutInTheFolderOfEntryFourOpensTheInstallDirectory) {
    const InstallSession& session = Installed();
    ASSERT_EQ("Favorites", session.Ini()[4]);
    // Favorites is the classic folder on drive C:.
    const std::filesystem::path link =
        session.DriveC() / "Windows" / "Favorites" / (session.Ini()[5] + ".Lnk");
    ASSERT_TRUE(std::filesystem::is_regular_file(link)) << link;
    const std::string info = CommandOutput("lnkinfo '" + link.string() + "'");
    EXPECT_NE(std::string::npos, info.find("Local path\t\t\t: " + session.Ini()[2] + "\n")) << info;
}

TEST_P(DiskInstallTest, InstalledTracery6ShowsTheInstalledDrawing) {
    const InstallSession& session = Installed();
    const std::filesystem::path relative = session.InstalledName("Drawings/Mullioned_window.pnt");
    const std::vector<DrawnLine> drawing = ReadDrawing(session.InstallDirectory() / relative);
    ASSERT_FALSE(drawing.empty());
    const OpenedDocument opened = OpenInstalled(session, "Tracery6", relative);
    const json* splitter = Dump::child_with_id(opened.frame, kFirstPane);
    ASSERT_NE(nullptr, splitter);
    const json* textPane = Dump::child_with_id(*splitter, kFirstPane);
    const json* paintSplitter = Dump::child_with_id(*splitter, kFirstPane + 1);
    ASSERT_TRUE(textPane && paintSplitter);
    std::string listing;
    for (const DrawnLine& line : drawing)
        listing += line.Description();
    EXPECT_EQ(listing, (*textPane)["text"].get<std::string>());

    // The last line is drawn over the others: the middle of it has its colour, in the drawing
    // pane scrolled to the origin.
    const json* paintPane = Dump::child_with_id(*paintSplitter, kFirstPane);
    ASSERT_NE(nullptr, paintPane);
    const DumpRect pane = Dump::client(*paintPane);
    const DrawnLine& last = drawing.back();
    const uint32_t colour =
        (last.colorref & 0xFF) << 16 | (last.colorref & 0xFF00) | (last.colorref >> 16 & 0xFF);
    EXPECT_EQ(colour, opened.shot.pixel(pane.left + (last.x1 + last.x2) / 2,
                                        pane.top + (last.y1 + last.y2) / 2));
}

TEST_P(DiskInstallTest, InstalledGraymillShowsTheInstalledPicture) {
    const InstallSession& session = Installed();
    // A 24-bit picture, stored bottom-up.
    const std::filesystem::path relative = session.InstalledName("Pictures/Tulips_24bit.bmp");
    const Picture picture{ReadFile(session.InstallDirectory() / relative)};
    const OpenedDocument opened = OpenInstalled(session, "Graymill", relative);
    const json* view = Dump::child_with_id(opened.frame, kFirstPane);
    ASSERT_NE(nullptr, view);
    const DumpRect client = Dump::client(*view);
    for (const auto& [x, y] : {std::pair{0, 0},
                               {picture.width() / 2, picture.height() / 2},
                               {picture.width() - 1, picture.height() - 1}})
        EXPECT_EQ(picture.pixel(x, y), opened.shot.pixel(client.left + x, client.top + y))
            << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(Disks, DiskInstallTest,
                         testing::Values(DiskKind::Plain, DiskKind::Compressed),
                         [](const auto& instance) { return KindName(instance.param); });

TEST(DiskReinstall, EachReplaceIsAskedNoKeepsTheFileAndYesToAllReplacesTheRest) {
    InstallSession session(DiskKind::Plain);
    session.InstallWithDefaults();
    const std::filesystem::path target = session.InstallDirectory();
    const std::filesystem::path source = session.Disk() / session.Ini()[1];
    const std::string localChange = "\nchanged here";
    for (const auto& relative : FilesBelow(target))
        std::ofstream(target / relative, std::ios::binary | std::ios::app) << localChange;

    const std::string replaceTitle = session.Texts()[18], progressTitle = session.Texts()[11];
    const std::string finishTitle = session.Texts()[14];
    constexpr int kNo = 1006, kYesToAll = 1001, kSourceName = 1007;
    session.StartCopy().Step("wait-window " + replaceTitle).Capture("first");
    session.Step("click \"" + replaceTitle + "\"#" + std::to_string(kNo));
    // The copying thread counts as idle once it waits for the next answer.
    session.Step("idle").Capture("second");
    session.Step("click \"" + replaceTitle + "\"#" + std::to_string(kYesToAll));
    session.WaitAfterCopy(finishTitle).Capture("finish").Step("key Enter");
    session.RunSetup();

    auto askedAbout = [&](const std::string& capture) {
        const Dump dump = session.DumpOf(capture);
        EXPECT_NE(nullptr, dump.top_level(replaceTitle)) << capture;
        const json* progress = dump.top_level(progressTitle);
        const json* name = progress ? Dump::child_with_id(*progress, kSourceName) : nullptr;
        return name ? (*name)["text"].get<std::string>() : std::string();
    };
    const std::string kept = askedAbout("first");
    const std::string replacedFirst = askedAbout("second");
    ASSERT_FALSE(kept.empty());
    EXPECT_NE(kept, replacedFirst) << "the second question is about the next file";
    EXPECT_EQ(nullptr, session.DumpOf("finish").top_level(replaceTitle));

    int keptFiles = 0;
    for (const auto& relative : FilesBelow(source)) {
        const std::string installed = ReadFile(target / session.InstalledName(relative));
        if (relative.filename() == kept) {
            ++keptFiles;
            EXPECT_EQ(ReadFile(source / relative) + localChange, installed) << "No keeps it";
        } else {
            EXPECT_EQ(ReadFile(source / relative), installed) << relative << " is replaced";
        }
    }
    EXPECT_EQ(1, keptFiles);
}

} // namespace
} // namespace disk_tests
