// SPDX-License-Identifier: GPL-3.0-or-later
#include "FramePacer.h"

FramePacer::FramePacer(QObject* owner, std::function<void()> work)
    : QObject(owner), m_work(std::move(work)) {
    m_endOfFrame.setSingleShot(true);
    connect(&m_endOfFrame, &QTimer::timeout, this, [this] {
        NoteRan();
        m_work();
    });
}

void FramePacer::RunSoon() {
    // Before the first run the elapsed timer is invalid, so it counts as a whole frame and the
    // first request runs at once.
    const qint64 elapsed =
        m_sinceLastRun.isValid() ? m_sinceLastRun.elapsed() : qint64{FrameMilliseconds};
    if (elapsed >= FrameMilliseconds) {
        m_endOfFrame.stop();
        NoteRan();
        m_work();
    } else if (!m_endOfFrame.isActive()) {
        m_endOfFrame.start(static_cast<int>(FrameMilliseconds - elapsed));
    }
}

void FramePacer::NoteRan() {
    m_sinceLastRun.start();
}
