#pragma once

#include "testing/program_run.h"

#include <filesystem>
#include <string>

namespace mullion::testing {

// A mail composer for a program's Send: a script in the run's directory, named by
// MULLION_MAIL_COMMAND, that records its arguments and keeps a copy of the attachment. The
// copies Send makes land in the run's directory too (TMPDIR).
class RecordingComposer {
public:
    explicit RecordingComposer(ProgramRun& run);

    // The arguments the composer was given, one a line.
    std::string arguments() const;
    // The attachment's bytes as the composer found them.
    std::string attachment() const;
    // Where Send writes the copy of a document: its application's mail folder.
    std::filesystem::path copy_path(const std::string& application, const std::string& name) const;

    static std::string contents(const std::filesystem::path& path);

private:
    std::filesystem::path m_directory;
};

} // namespace mullion::testing
