// SPDX-License-Identifier: GPL-3.0-or-later
#include "IdleHost.h"

#include <QApplication>
#include <QMouseEvent>

#include <climits>

#include "ModalPrompts.h"

IdleHost::IdleHost(IdleHandler handler, QObject* parent)
    : QObject(parent), m_handler(std::move(handler)) {
    // With interval 0 the timer fires whenever the event queue has emptied, which gives the
    // back-to-back idle calls.
    m_timer.setInterval(0);
    connect(&m_timer, &QTimer::timeout, this, &IdleHost::RunOneCall);
}

IdleHost::~IdleHost() {
    // The filter is removed only if Start installed it, and only while the application object
    // still exists.
    if (m_bStarted && qApp) qApp->removeEventFilter(this);
}

void IdleHost::Start() {
    if (!m_bStarted) {
        qApp->installEventFilter(this);
        m_bStarted = true;
    }
    NoteInput();
}

void IdleHost::NoteInput() {
    m_nCount = 0;
    // Before Start only the count is reset; no calls begin.
    if (m_bStarted && !m_timer.isActive()) m_timer.start();
}

void IdleHost::SetCallSpacing(int milliseconds) {
    if (milliseconds == m_timer.interval()) return;
    const bool running = m_timer.isActive();
    m_timer.setInterval(milliseconds);
    // A running timer is restarted to take the new spacing; a paused one stays paused.
    if (running) m_timer.start();
}

bool IdleHost::ModalOpen() {
    return ModalDepth() > 0 || QApplication::activeModalWidget() != nullptr;
}

void IdleHost::RunOneCall() {
    // The computation pauses while a prompt is open; the input that closes it ends the pause.
    if (ModalOpen()) {
        // The timer stays stopped until NoteInput, so the input that closes the prompt restarts
        // the calls from count 0.
        m_timer.stop();
        return;
    }
    const int count = m_nCount;
    // The count stops at INT_MAX instead of overflowing; the handler gets the value from before
    // the increment.
    if (m_nCount < INT_MAX) ++m_nCount;
    if (!m_handler(count)) m_timer.stop();
}

bool IdleHost::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::NonClientAreaMouseButtonPress:
        case QEvent::NonClientAreaMouseButtonRelease:
        case QEvent::NonClientAreaMouseButtonDblClick:
        case QEvent::Wheel:
            NoteInput();
            break;
        case QEvent::MouseMove:
        case QEvent::NonClientAreaMouseMove: {
            // A move to the point the pointer already had is not input.
            const QPointF point = static_cast<QMouseEvent*>(event)->globalPosition();
            // The first move always counts, since there is no earlier point to compare with.
            if (!m_bHasPointer || point != m_lastPointer) {
                m_bHasPointer = true;
                m_lastPointer = point;
                NoteInput();
            }
            break;
        }
        default:
            break;
    }
    // The filter only watches and never consumes an event.
    return QObject::eventFilter(watched, event);
}
