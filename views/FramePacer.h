// SPDX-License-Identifier: GPL-3.0-or-later
// Does a piece of work at most once a frame. A relaxation asks for a repaint
// every second step, thousands of times a second; at a small size a paint
// costs less than a step, but a picture filling a large window, or a read-out
// set into the status bar, costs several steps' time and would hold the run
// back. A request made within a frame of the last run is kept for the end of
// that frame, so the newest state is always shown and the run keeps its pace.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <functional>

class FramePacer : public QObject {
    Q_OBJECT
public:
    // `work` runs on the owner's behalf; the pacer lives as long as `owner`.
    FramePacer(QObject* owner, std::function<void()> work);

    // Runs the work now, or at the end of the frame when it last ran less than a frame ago.
    void RunSoon();
    // The work was done some other way just now (a paint the system asked for).
    void NoteRan();

    static constexpr int FrameMilliseconds = 16;

private:
    std::function<void()> m_work;
    QElapsedTimer m_sinceLastRun;
    QTimer m_endOfFrame;
};
