/*
 * Installs a shell script as the run's mail composer and reads back what it left behind. The
 * constructor must run before the ProgramRun starts, because it adds MULLION_MAIL_COMMAND and
 * TMPDIR to that run's environment. The script writes relative paths, so the accessors find its
 * files only when it runs in the run's directory.
 */
#include "testing/recording_composer.h"

#include <fstream>
#include <iterator>

#include <sys/stat.h>

namespace mullion::testing {

RecordingComposer::RecordingComposer(ProgramRun& run) : m_directory(run.directory()) {
    const std::string composer = run.file("composer").string();
    // The script writes each argument on its own line into "arguments", and copies the file named
    // by its second argument to "attachment".
    std::ofstream(composer) << "#!/bin/sh\nprintf '%s\\n' \"$@\" > arguments\n"
                               "cp \"$2\" attachment\n";
    ::chmod(composer.c_str(), 0755);
    run.environment("MULLION_MAIL_COMMAND", composer);
    run.environment("TMPDIR", m_directory.string());
}

std::string RecordingComposer::arguments() const {
    return contents(m_directory / "arguments");
}

std::string RecordingComposer::attachment() const {
    return contents(m_directory / "attachment");
}

std::filesystem::path RecordingComposer::copy_path(const std::string& application,
                                                   const std::string& name) const {
    return m_directory / (application + " Mail") / name;
}

// Reads the whole file as raw bytes. A missing file gives an empty string, because the stream that
// failed to open yields no characters.
std::string RecordingComposer::contents(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

} // namespace mullion::testing
