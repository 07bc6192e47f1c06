/*
 * Limits a widget's repaints to one per frame: RepaintSoon paints at once or arms a single-shot
 * timer for the rest of the frame, measured from the last NotePainted.
 */
#include "RepaintPacer.h"

#include <QWidget>

RepaintPacer::RepaintPacer(QWidget* view) : QObject(view), m_pView(view) {
    m_endOfFrame.setSingleShot(true);
    connect(&m_endOfFrame, &QTimer::timeout, this, [this] { m_pView->repaint(); });
}

void RepaintPacer::RepaintSoon() {
    const qint64 elapsed =
        m_sinceLastPaint.isValid() ? m_sinceLastPaint.elapsed() : FrameMilliseconds;
    if (elapsed >= FrameMilliseconds) {
        m_endOfFrame.stop();
        m_pView->repaint();
    } else if (!m_endOfFrame.isActive()) {
        // An armed timer is left running, so many requests within a frame become one paint.
        m_endOfFrame.start(static_cast<int>(FrameMilliseconds - elapsed));
    }
}

void RepaintPacer::NotePainted() {
    m_sinceLastPaint.start();
}
