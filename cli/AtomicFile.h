// SPDX-License-Identifier: GPL-3.0-or-later
// Writing an output file so that a reader never sees half of it: the bytes go
// to a hidden temporary file in the same folder, which is renamed over the
// target in one step once complete. A failed or abandoned write leaves neither
// file behind. A symbolic link is written through (the file it points to is
// replaced, the link stays); a link that points to nothing or loops is refused.
// A pipe or device such as /dev/stdout is written in place; a pipe is opened
// without waiting, so one that nobody reads is refused at once. The file that
// standard output or standard error goes to is written through that descriptor.
#pragma once

#include <string>
#include <string_view>

#include "OutputTarget.h"

class OutputFile {
public:
    OutputFile() = default;
    // Abandons a file that was not committed.
    ~OutputFile();
    OutputFile(OutputFile&& other) noexcept;
    OutputFile& operator=(OutputFile&& other) noexcept;
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Everything the final write needs, tried now: the temporary file is
    // created and kept open (or the pipe or device opened), and a file that
    // the folder would not let us replace is refused. So a long run never ends
    // in a write that could have been known to fail.
    bool Open(const std::string& path, std::string& error);

    // Buffered; the first failure is kept and returned here and by Commit.
    bool Write(std::string_view bytes, std::string& error);

    // Writes what is buffered, makes it durable and renames the temporary file
    // over the target (or closes the pipe or device).
    bool Commit(std::string& error);

    // Removes the temporary file; the target stays as it was.
    void Abandon();

private:
    bool Flush();
    void Fail(int errorNumber);
    void Release();

    OutputTarget m_target;
    int m_fd = -1;
    int m_folderFd = -1;
    std::string m_temporaryName;
    int m_cleanupSlot = -1;
    std::string m_buffer;
    std::string m_error;
};

// Open, Write and Commit in one: false and a reason when the file could not be
// written; the target is then untouched and no temporary file remains.
bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string& error);
