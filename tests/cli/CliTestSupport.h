// SPDX-License-Identifier: GPL-3.0-or-later
// Running the built kestrum-cli in a scratch folder and reading what it wrote.
#pragma once

#include <string>
#include <vector>

#include <sys/types.h>

#include "NotebookExport.h"

namespace kestrum {
class Simulation;
}  // namespace kestrum

struct CliResult {
    int exitCode = -1;
    // The signal that ended the tool, 0 when it exited.
    int signal = 0;
    std::string out;
    std::string err;
};

// How the tool is started, beyond its arguments.
struct CliLaunch {
    // Standard output goes to this existing file (such as /dev/full) instead of
    // being captured.
    std::string stdoutPath;
    // That file is opened for appending (">>"), not at its start.
    bool stdoutAppends = false;
    // A session of its own, so there is no controlling terminal (/dev/tty).
    bool newSession = false;
    // RLIMIT_FSIZE in bytes; negative leaves it alone.
    long fileSizeLimit = -1;
    // Runs as this user and group id (needs root); negative keeps ours.
    long user = -1;
};

class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& path() const { return m_path; }
    std::string File(const std::string& name) const { return m_path + "/" + name; }
    // Names of the entries in the folder, hidden ones included, sorted.
    std::vector<std::string> Entries() const;

private:
    std::string m_path;
};

// Runs the tool with `arguments` in `folder`, stdout and stderr captured
// (stderr is therefore not a terminal).
CliResult RunCli(const ScratchFolder& folder, const std::vector<std::string>& arguments,
                 const CliLaunch& launch = {});

// The same, started in the background and waited for by FinishCli.
struct CliProcess {
    pid_t pid = -1;
    std::string outPath;
    std::string errPath;
    bool ownsOut = true;
};
CliProcess StartCli(const ScratchFolder& folder, const std::vector<std::string>& arguments,
                    const CliLaunch& launch = {});
CliResult FinishCli(const CliProcess& process);

std::string ReadFile(const std::string& path);
bool FileExists(const std::string& path);

// The same start and runs the tool performs, done in this process with the
// engine, as an oracle for the tool's files: New's settings with the clock
// fixed at `seed`, then `charges` (placed again like the Settings dialog's OK
// when it differs from New's count), annealing for at most maxLevels levels when asked,
// then relaxation by the tool's default method when asked.
struct OracleRun {
    std::vector<kestrum::NotebookRow> notebook;
};
OracleRun RunInProcess(kestrum::Simulation& sim, long long seed, int charges, int maxLevels,
                       bool relax);

struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;      // row-major, 3 bytes a pixel
    unsigned Pixel(int x, int y) const;  // 0xRRGGBB
};
// Decodes a PNG file; width 0 when it cannot be read.
RgbImage ReadPng(const std::string& path);
