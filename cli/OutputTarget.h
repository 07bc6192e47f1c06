// SPDX-License-Identifier: GPL-3.0-or-later
// What an output path leads to, decided before anything is written.
#pragma once

#include <string>

#include <sys/types.h>

struct OutputTarget {
    enum class Kind {
        // Nothing there yet, or a regular file (possibly behind symbolic links):
        // written to a temporary file in `folder` and renamed to `name`.
        Replace,
        // A pipe or a device (/dev/stdout, a FIFO, a terminal): renaming over it
        // would replace the node itself and the bytes would never reach the
        // reader, so it is opened and written in place.
        InPlace,
        // The very file standard output or standard error goes to (/dev/stdout
        // with stdout redirected to a file, or that file by its name): replacing
        // it would leave the summary or the progress in the old, unlinked file,
        // and opening it anew would write over them from its start. It is written
        // through a copy of that descriptor, at its place in the file, as a pipe
        // or a terminal would be.
        Descriptor,
    };
    Kind kind = Kind::Replace;
    // Replace: the folder and the file's name in it, symbolic links resolved.
    std::string folder;
    std::string name;
    // InPlace: the path to open.
    std::string path;
    // Descriptor: STDOUT_FILENO or STDERR_FILENO.
    int descriptor = -1;
    // Replace over an existing file: its owner and mode.
    bool exists = false;
    uid_t owner = 0;
    mode_t mode = 0;
};

// Refuses with a reason: an empty name or one ending in '/', a folder, a
// socket, and a symbolic link that points to nothing or loops. A link to a
// missing file is refused rather than followed, so that a stray link never
// decides where a new file appears.
bool ResolveOutputTarget(const std::string& path, OutputTarget& target, std::string& error);

// Whether the folder lets this process rename a file over `target`: in a
// folder with the sticky bit (/tmp) only the file's owner, the folder's owner
// and root may replace a file.
bool StickyFolderAllowsReplacing(mode_t folderMode, uid_t folderOwner, uid_t fileOwner, uid_t user);
