// SPDX-License-Identifier: GPL-3.0-or-later
// The process's resident memory, as the kernel reports it.
#pragma once

// Resident set size now and at its peak, in KiB; -1 where the kernel does not say.
long long ResidentKiB();
long long PeakResidentKiB();

// Bytes the C library's allocator has handed out and not taken back (its own small and large
// blocks), in KiB: what the program holds, without the freed memory the allocator keeps for
// later, which resident memory counts.
long long HeapInUseKiB();
