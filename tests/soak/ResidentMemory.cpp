// SPDX-License-Identifier: GPL-3.0-or-later
#include "ResidentMemory.h"

#include <cstddef>
#include <cstdio>
#include <cstring>

#include <malloc.h>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer runtime exports its allocator's count; GCC ships no header that declares it.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

// A "Name:   1234 kB" line of /proc/self/status.
long long StatusKiB(const char* name) {
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (!status) return -1;
    long long value = -1;
    char line[256];
    const std::size_t length = std::strlen(name);
    while (std::fgets(line, sizeof line, status)) {
        if (std::strncmp(line, name, length) == 0 && line[length] == ':') {
            std::sscanf(line + length + 1, "%lld", &value);
            break;
        }
    }
    std::fclose(status);
    return value;
}

}  // namespace

long long ResidentKiB() {
    return StatusKiB("VmRSS");
}

long long PeakResidentKiB() {
    return StatusKiB("VmHWM");
}

long long HeapInUseKiB() {
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizer's allocator replaces the C library's and keeps its own count.
    return static_cast<long long>(__sanitizer_get_current_allocated_bytes() / 1024);
#else
    const struct mallinfo2 info = mallinfo2();
    return static_cast<long long>((info.uordblks + info.hblkhd) / 1024);
#endif
}
