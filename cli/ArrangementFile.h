// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the file named by --open, as the desktop program's Open reads the file the user
// chose: a folder, a pipe or a device is refused before it is opened (reading a pipe could
// wait for ever), no more of the file is read than a simulation file can hold, and the
// bytes go to the engine's reader, whose reason is given for a file it refuses.
#pragma once

#include <string>

#include "SimulationFile.h"

struct ArrangementFile {
    enum class Outcome { Read, Refused, Unreadable };
    Outcome outcome = Outcome::Unreadable;
    // Set when the outcome is Read.
    kestrum::SavedArrangement arrangement;
    // Why the file is not a simulation file (Refused), or why it could not be read
    // (Unreadable): the end of a sentence, in the reader's words.
    std::string reason;
    // The system's error number when the outcome is Unreadable.
    int errorNumber = 0;
};

ArrangementFile ReadArrangementFile(const std::string& path);

// One line for the refusal: the file, quoted and escaped, and the reason.
std::string ArrangementFileMessage(const std::string& path, const ArrangementFile& file);
