// CWinApp::ParseCommandLine with CCommandLineInfo: only the flags the framework knows are flags;
// every other parameter, whatever it begins with, is a file name.
#include "framework.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Holds the four CCommandLineInfo results as plain values. The defaulted == compares field by
// field, and operator<< lets gtest print both sides when they differ.
struct Parsed {
    int shellCommand;
    std::string fileName;
    std::string printerName;
    BOOL runEmbedded;
    bool operator==(const Parsed&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Parsed& parsed) {
    return out << "{" << parsed.shellCommand << ", \"" << parsed.fileName << "\", \""
               << parsed.printerName << "\", " << parsed.runEmbedded << "}";
}

// commandLine is taken by value, so the buffer that m_lpCmdLine points at lives until
// ParseCommandLine returns. Each call builds its own app and info.
Parsed Parse(std::string commandLine) {
    CWinApp app("CommandLineTest");
    app.m_lpCmdLine = commandLine.data();
    CCommandLineInfo info;
    app.ParseCommandLine(info);
    return Parsed{info.m_nShellCommand, std::string(info.m_strFileName),
                  std::string(info.m_strPrinterName), info.m_bRunEmbedded};
}

TEST(CommandLineTest, OnlyKnownFlagsAreFlags) {
    constexpr int open = CCommandLineInfo::FileOpen;
    // A leading '/' or '-' does not make a flag on its own. "/p.bmp" and "-draft.pnt" are file
    // names, and quotes keep a name with a space together.
    EXPECT_EQ((Parsed{open, "/home/me/picture.bmp", "", FALSE}), Parse("/home/me/picture.bmp"));
    EXPECT_EQ((Parsed{open, "/tmp/a b.bmp", "", FALSE}), Parse("\"/tmp/a b.bmp\""));
    EXPECT_EQ((Parsed{open, "-draft.pnt", "", FALSE}), Parse("-draft.pnt"));
    EXPECT_EQ((Parsed{open, "/p.bmp", "", FALSE}), Parse("/p.bmp"));

    // Known flags work with either prefix and in either case ("/P", "-pt"). Print-to takes the
    // file and then the printer name.
    EXPECT_EQ((Parsed{CCommandLineInfo::FilePrint, "C:\\a.pnt", "", FALSE}), Parse("/P C:\\a.pnt"));
    EXPECT_EQ((Parsed{CCommandLineInfo::FilePrintTo, "a.pnt", "Laser", FALSE}),
              Parse("-pt a.pnt Laser"));
    EXPECT_EQ((Parsed{CCommandLineInfo::FileDDE, "", "", FALSE}), Parse("/dde"));
    // -embedding only sets the embedded flag; the following parameter is still opened as a file.
    EXPECT_EQ((Parsed{open, "/srv/x.bmp", "", TRUE}), Parse("-embedding /srv/x.bmp"));
    // An empty command line means FileNew.
    EXPECT_EQ((Parsed{CCommandLineInfo::FileNew, "", "", FALSE}), Parse(""));
}

} // namespace
