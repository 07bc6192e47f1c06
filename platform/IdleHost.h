// SPDX-License-Identifier: GPL-3.0-or-later
// Idle-time calls on top of Qt's event loop, with the rhythm the program's
// driver is written for: while nothing else waits, the host calls the handler
// again and again with a count 0, 1, 2, ...; the count starts again at 0 after
// input (keys, mouse buttons, the wheel, a mouse move to a new point, a
// command, or a wake-up such as the status bar's one-second tick). When the
// handler returns false the host makes no more calls until the next input.
// Paint events and other internal events neither count nor end a pause.
// No call is made while a modal prompt or modal window is open.
#pragma once

#include <QObject>
#include <QPointF>
#include <QTimer>

#include <functional>

class IdleHost : public QObject {
    Q_OBJECT
public:
    using IdleHandler = std::function<bool(int count)>;

    explicit IdleHost(IdleHandler handler, QObject* parent = nullptr);
    ~IdleHost() override;
    IdleHost(const IdleHost&) = delete;
    IdleHost& operator=(const IdleHost&) = delete;

    // Watches the application's input and begins idle calls.
    void Start();
    // Input arrived: the count starts again at 0 and a pause ends.
    void NoteInput();
    // Milliseconds between two idle calls; 0 calls as soon as the event queue is empty.
    void SetCallSpacing(int milliseconds);
    int CallSpacing() const { return m_timer.interval(); }

    // Count that the next call will receive.
    int NextCount() const { return m_nCount; }
    // True after the handler asked for no more calls (or a modal prompt held them back).
    bool IsPaused() const { return !m_timer.isActive(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void RunOneCall();
    static bool ModalOpen();

    IdleHandler m_handler;
    QTimer m_timer;
    int m_nCount = 0;
    bool m_bStarted = false;
    bool m_bHasPointer = false;
    QPointF m_lastPointer;
};
