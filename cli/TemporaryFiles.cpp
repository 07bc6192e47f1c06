// SPDX-License-Identifier: GPL-3.0-or-later
#include "TemporaryFiles.h"

#include <cstring>
#include <iterator>

#include <fcntl.h>
#include <limits.h>
#include <unistd.h>

namespace {

// A handful of outputs at a time; the slots are fixed so that the signal
// handler reads plain memory and allocates nothing.
struct Slot {
    volatile std::sig_atomic_t used = 0;
    int folderFd = -1;
    char name[NAME_MAX + 1] = {};
};
Slot g_slots[8];

constexpr int kCleanupSignals[] = {SIGINT, SIGTERM, SIGHUP};

sigset_t CleanupSignalSet() {
    sigset_t set;
    sigemptyset(&set);
    for (const int signal : kCleanupSignals) sigaddset(&set, signal);
    return set;
}

extern "C" void RemoveTemporaryFilesAndDie(int signal) {
    // Only async-signal-safe calls here: unlinkat and raise.
    for (Slot& slot : g_slots) {
        if (slot.used) unlinkat(slot.folderFd, slot.name, 0);
    }
    // The handler was installed to reset itself: the signal, still blocked in
    // here, ends the process with its default action once the handler returns,
    // so the parent sees the real cause.
    raise(signal);
}

}  // namespace

void InstallTemporaryFileCleanup() {
    struct sigaction action {};
    action.sa_handler = RemoveTemporaryFilesAndDie;
    action.sa_mask = CleanupSignalSet();
    action.sa_flags = SA_RESETHAND;
    for (const int signal : kCleanupSignals) {
        // A signal ignored by whoever started us (nohup) stays ignored.
        struct sigaction previous {};
        if (sigaction(signal, nullptr, &previous) == 0 && previous.sa_handler == SIG_IGN) continue;
        sigaction(signal, &action, nullptr);
    }
    std::signal(SIGXFSZ, SIG_IGN);
    std::signal(SIGPIPE, SIG_IGN);
}

CleanupSignalsHeld::CleanupSignalsHeld() {
    const sigset_t set = CleanupSignalSet();
    sigprocmask(SIG_BLOCK, &set, &m_previous);
}

CleanupSignalsHeld::~CleanupSignalsHeld() {
    sigprocmask(SIG_SETMASK, &m_previous, nullptr);
}

int RegisterTemporaryFile(int folderFd, const char* name) {
    if (std::strlen(name) > NAME_MAX) return -1;
    for (int index = 0; index < static_cast<int>(std::size(g_slots)); ++index) {
        Slot& slot = g_slots[index];
        if (slot.used) continue;
        slot.folderFd = folderFd;
        std::strcpy(slot.name, name);
        slot.used = 1;
        return index;
    }
    return -1;
}

void ForgetTemporaryFile(int slot) {
    if (slot >= 0 && slot < static_cast<int>(std::size(g_slots))) g_slots[slot].used = 0;
}
