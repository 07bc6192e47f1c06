// SPDX-License-Identifier: GPL-3.0-or-later
// Which file an output path names, so that two outputs that would write the
// same file are refused before the run: one would silently replace the other.
#pragma once

#include <string>

#include <sys/types.h>

// A pipe or a device (a terminal, /dev/null) is not a clash: each output is
// written to it in place, in turn, and the reader gets them all.
struct OutputIdentity {
    // An existing file (links followed): its device and inode, so that a
    // second name for it (another link, a hard link, /dev/stdout for the file
    // standard output goes to) is recognised.
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    bool pipeOrDevice = false;
    // A file still to be made: its absolute path, with the links of the
    // folders that exist resolved and "." and ".." taken out.
    std::string path;
};

OutputIdentity IdentityOf(const std::string& path);

bool SameFile(const OutputIdentity& a, const OutputIdentity& b);

// The absolute form of `path` with "." and ".." and repeated slashes taken out
// by their text alone.
std::string LexicallyNormal(const std::string& path);
