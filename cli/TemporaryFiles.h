// SPDX-License-Identifier: GPL-3.0-or-later
// Temporary files that must not outlive the process: the hidden files an
// output is written to before it is renamed into place. A SIGINT, SIGTERM or
// SIGHUP removes every registered file before the process ends by that signal.
// Only a SIGKILL (or a crash) can leave one behind.
#pragma once

#include <csignal>

// Installs the handlers for SIGINT, SIGTERM and SIGHUP, and ignores SIGXFSZ and
// SIGPIPE so that a write past the file-size limit or into a pipe nobody reads
// any more fails with an error (and exit code 1) instead of killing the process.
void InstallTemporaryFileCleanup();

// Holds SIGINT, SIGTERM and SIGHUP back for its lifetime, so that creating a
// file and registering it (or renaming it and forgetting it) is one step as
// far as the cleanup can tell.
class CleanupSignalsHeld {
public:
    CleanupSignalsHeld();
    ~CleanupSignalsHeld();
    CleanupSignalsHeld(const CleanupSignalsHeld&) = delete;
    CleanupSignalsHeld& operator=(const CleanupSignalsHeld&) = delete;

private:
    sigset_t m_previous;
};

// Registers `name` in the folder open as `folderFd` for removal on a signal.
// Returns the slot to forget it by, or -1 when every slot is taken (the file is
// then only removed by its owner).
int RegisterTemporaryFile(int folderFd, const char* name);
void ForgetTemporaryFile(int slot);
