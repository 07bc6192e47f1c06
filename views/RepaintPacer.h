// Paints an enlarged picture at most once a frame. A relaxation asks for a
// repaint every second step, thousands of times a second; at a small size a
// paint costs less than a step, but a picture filling a large window costs
// several steps' time and would hold the run back. A request made within a
// frame of the last paint is kept for the end of that frame, so the newest
// state is always painted and the run keeps its pace.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

class QWidget;

class RepaintPacer : public QObject {
    Q_OBJECT
public:
    // Paces `view` and lives as long as it does.
    explicit RepaintPacer(QWidget* view);

    // Paints now, or at the end of the frame when the last paint was less than a frame ago.
    void RepaintSoon();
    // The view painted (for whatever reason); call from its paint event.
    void NotePainted();

    static constexpr int FrameMilliseconds = 16;

private:
    QWidget* m_pView;
    QElapsedTimer m_sinceLastPaint;
    QTimer m_endOfFrame;
};
