// Writing an output file so that a reader never sees half of it: the bytes go
// to a temporary file in the same folder, which is then renamed over the
// target in one step. A failed write leaves neither file behind. A symbolic
// link is written through (the file it points to is replaced, the link stays),
// and a device or pipe such as /dev/stdout is written in place.
#pragma once

#include <string>
#include <string_view>

// Returns false and a reason when the file could not be written; the target
// is then untouched and no temporary file remains.
bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string& error);

// Whether a file can be created in the target's folder, tried by creating and
// removing a temporary file there. Lets a long run fail before it starts.
bool CanCreateFileBeside(const std::string& path, std::string& error);
