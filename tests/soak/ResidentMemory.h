// The process's resident memory, as the kernel reports it.
#pragma once

// Resident set size now and at its peak, in KiB; -1 where the kernel does not say.
long long ResidentKiB();
long long PeakResidentKiB();
