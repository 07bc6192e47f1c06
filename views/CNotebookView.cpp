// SPDX-License-Identifier: GPL-3.0-or-later
#include "CNotebookView.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <utility>

#include "NotebookExport.h"
#include "NotebookLog.h"
#include "ShownNumber.h"
#include "Simulation.h"

using namespace kestrum;

namespace {

// Line pitch, and the height of the font's character cell.
constexpr int kLineHeight = 18;
// Where each column starts unless a wide number pushes it to the right.
constexpr std::array<int, NotebookColumnCount> kColumnX = {0, 100, 200, 300, 400};
const char* const kHeaders[] = {QT_TRANSLATE_NOOP("CNotebookView", "Iterations"),
                                QT_TRANSLATE_NOOP("CNotebookView", "Temperature"),
                                QT_TRANSLATE_NOOP("CNotebookView", "Energy"),
                                QT_TRANSLATE_NOOP("CNotebookView", "Delta X")};
// The page is white over at least this much, and over whatever more can be scrolled to.
constexpr QSize kWhiteArea(850, 8208);
constexpr QSize kInitialScrollSize(500, 500);
constexpr int kMinimumScrollWidth = 100;

// A Times-style serif whose character cell is one line high. Liberation Serif has the metrics
// of Times New Roman; without either, any serif the system has.
QFont NotebookFont() {
    QFont font;
    font.setFamilies({QStringLiteral("Liberation Serif"), QStringLiteral("Times New Roman")});
    font.setStyleHint(QFont::Serif, QFont::PreferQuality);
    font.setWeight(QFont::Normal);
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    for (int pixels = kLineHeight; pixels > 1; --pixels) {
        font.setPixelSize(pixels);
        if (QFontMetrics(font).height() <= kLineHeight) break;
    }
    return font;
}

// "%f" as the export writes it, with the user's decimal sign.
QString Fixed(float value) {
    return ShownCFormNumber(QString::fromStdString(FixedText(static_cast<double>(value))));
}

QString ChargeText(const Simulation& simulation, int index) {
    return QLatin1Char('(') + Fixed(simulation.GetDisplayX(index)) + QStringLiteral(", ") +
           Fixed(simulation.GetDisplayY(index)) + QLatin1Char(')');
}

// Top of line `line` of the page, limited to what a widget can reach.
int LineTop(qint64 line) {
    return static_cast<int>(std::min<qint64>(line * kLineHeight, INT_MAX / 2));
}

// The page the table is drawn on; its size is what can be scrolled to.
class NotebookPage : public QWidget {
public:
    explicit NotebookPage(CNotebookView& view) : QWidget(nullptr), m_view(view) {
        setObjectName(QStringLiteral("notebookPage"));
        setAccessibleName(CNotebookView::tr("Annealing table"));
        setAccessibleDescription(
            CNotebookView::tr("One row per annealing level with its temperature, energy and step "
                              "size, and the position of every charge"));
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        m_view.PaintPage(painter, event->rect());
    }

private:
    CNotebookView& m_view;
};

}  // namespace

CNotebookView::CNotebookView(const Simulation& simulation, const NotebookLog& log, QWidget* parent)
    : View(parent),
      m_simulation(simulation),
      m_log(log),
      m_runState([&simulation] { return simulation.GetRunState(); }),
      m_font(NotebookFont()) {
    setObjectName(QStringLiteral("notebookView"));
    setAccessibleName(tr("Notebook"));
    setAccessibleDescription(tr("The annealing run level by level, and the charges' coordinates"));

    m_pScroller = new QScrollArea(this);
    m_pScroller->setObjectName(QStringLiteral("notebookScroller"));
    m_pScroller->setFrameShape(QFrame::NoFrame);
    // While nothing is drawn the window shows its plain background.
    m_pScroller->viewport()->setBackgroundRole(QPalette::Window);
    m_pScroller->viewport()->setAutoFillBackground(true);
    m_pScroller->setWidgetResizable(true);
    m_pScroller->verticalScrollBar()->setSingleStep(kLineHeight);
    m_pPage = new NotebookPage(*this);
    m_pScroller->setWidget(m_pPage);
    // The view itself takes the focus, so a screen reader reads its name and row count; the
    // scrolling keys go on to the scroller.
    m_pScroller->setFocusPolicy(Qt::NoFocus);
    setFocusPolicy(Qt::StrongFocus);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pScroller);
    m_columnX = kColumnX;
}

void CNotebookView::OnInitialUpdate() {
    SetScrollSizes(kInitialScrollSize);
    if (QMdiSubWindow* frame = ParentFrame()) frame->setWindowTitle(tr("Notebook"));
}

void CNotebookView::FollowRunState(std::function<int()> runState) {
    m_runState = std::move(runState);
}

void CNotebookView::Invalidate() {
    m_pPage->update();
}

void CNotebookView::PaintPage(QPainter& painter, const QRect& exposed) {
    // The run state has always been compared in its low 16 bits.
    const int runState = static_cast<std::int16_t>(m_runState());
    if (runState == 0) return;
    const QSize white = kWhiteArea.expandedTo(m_scrollSize);
    painter.fillRect(QRect(QPoint(0, 0), white).intersected(exposed), Qt::white);
    painter.setFont(m_font);
    painter.setPen(Qt::black);
    // The table follows the state seen by the previous paint that drew, so the first paint of
    // an annealing on a new window draws none.
    if (m_nLastRunState == 1) {
        DrawTable(painter, exposed);
    } else if (runState == 1) {
        // The window system paints again only when something changes, which after a finished
        // run may be never: the next paint, which draws the table, is asked for here.
        QMetaObject::invokeMethod(m_pPage, qOverload<>(&QWidget::update), Qt::QueuedConnection);
    }
    m_nLastRunState = runState;
}

void CNotebookView::DrawTable(QPainter& painter, const QRect& exposed) {
    const int levelCount = m_simulation.GetAnnealLevel();
    m_nLines = static_cast<int>(std::min<qint64>(qint64(levelCount) + 2, INT_MAX));
    m_nLineHeight = kLineHeight;
    MeasureColumns(levelCount);
    LayOutColumns();

    const int ascent = QFontMetrics(m_font).ascent();
    const auto drawAt = [&](NotebookColumn column, int top, const QString& text) {
        painter.drawText(QPoint(m_columnX[column], top + ascent), text);
    };
    for (int column = IterationsColumn; column < ChargesColumn; ++column)
        drawAt(NotebookColumn(column), 0, tr(kHeaders[column]));

    // Only the lines in the exposed part are drawn (with one more above for the glyphs that
    // reach up into it): a long run has many thousands.
    const qint64 firstLine = std::max(0, exposed.top() / kLineHeight - 1);
    const qint64 lastLine = exposed.bottom() / kLineHeight;
    // Level i stands on line i + 1.
    for (qint64 level = std::max<qint64>(1, firstLine - 1);
         level <= std::min<qint64>(levelCount, lastLine - 1); ++level) {
        const int top = LineTop(level + 1);
        drawAt(IterationsColumn, top, QString::number(level));
        if (const NotebookRow* row = m_log.Row(static_cast<int>(level))) {
            drawAt(TemperatureColumn, top, Fixed(row->temperature));
            drawAt(EnergyColumn, top, Fixed(row->energy));
            drawAt(DeltaXColumn, top, Fixed(row->deltaX));
        }
    }
    // Charge k stands on line k + 1, beside the table.
    const int charges = m_simulation.GetElectronCount();
    for (qint64 k = std::max<qint64>(0, firstLine - 1); k < std::min<qint64>(charges, lastLine);
         ++k) {
        drawAt(ChargesColumn, LineTop(k + 1), ChargeText(m_simulation, static_cast<int>(k)));
    }

    // Everything drawn can be scrolled to: the table, and the charge list when it is longer.
    int right = kMinimumScrollWidth;
    for (int column = 0; column < NotebookColumnCount; ++column)
        right = std::max(right, m_columnX[column] + m_columnWidth[column]);
    const qint64 lines = std::max<qint64>(m_nLines, qint64(charges) + 1) + 1;
    const QSize total(right,
                      static_cast<int>(std::min<qint64>(lines * kLineHeight, QWIDGETSIZE_MAX)));
    // The page is not resized inside its own paint.
    if (total != m_scrollSize)
        QMetaObject::invokeMethod(
            this, [this, total] { SetScrollSizes(total); }, Qt::QueuedConnection);
}

void CNotebookView::MeasureColumns(int levelCount) {
    const QFontMetrics metrics(m_font);
    // A new run, or the first measure: start from the headers.
    if (m_nMeasuredLevel < 0 || m_log.Restarts() != m_nMeasuredRestarts ||
        levelCount < m_nMeasuredLevel) {
        for (int column = IterationsColumn; column < ChargesColumn; ++column)
            m_columnWidth[column] = metrics.horizontalAdvance(tr(kHeaders[column]));
        m_nMeasuredLevel = 0;
        m_nMeasuredRestarts = m_log.Restarts();
    }
    auto widen = [&](NotebookColumn column, const QString& text) {
        m_columnWidth[column] = std::max(m_columnWidth[column], metrics.horizontalAdvance(text));
    };
    widen(IterationsColumn, QString::number(levelCount));
    // Each recorded row is measured once.
    const int last = std::min(levelCount, m_log.LastLevel());
    for (int level = std::max(m_nMeasuredLevel + 1, m_log.FirstLevel()); level <= last; ++level) {
        const NotebookRow& row = *m_log.Row(level);
        widen(TemperatureColumn, Fixed(row.temperature));
        widen(EnergyColumn, Fixed(row.energy));
        widen(DeltaXColumn, Fixed(row.deltaX));
    }
    m_nMeasuredLevel = std::max(m_nMeasuredLevel, last);
    // The charges move all the time; there are at most 128 of them.
    m_columnWidth[ChargesColumn] = 0;
    for (int k = 0; k < m_simulation.GetElectronCount(); ++k)
        widen(ChargesColumn, ChargeText(m_simulation, k));
}

void CNotebookView::LayOutColumns() {
    // A column starts where it always has, or just past the widest text of the one before.
    const int gap = QFontMetrics(m_font).horizontalAdvance(QLatin1Char(' '));
    m_columnX[IterationsColumn] = kColumnX[IterationsColumn];
    for (int column = TemperatureColumn; column < NotebookColumnCount; ++column) {
        m_columnX[column] =
            std::max(kColumnX[column], m_columnX[column - 1] + m_columnWidth[column - 1] + gap);
    }
}

void CNotebookView::SetScrollSizes(const QSize& total) {
    m_scrollSize = total;
    m_pPage->setMinimumSize(total);
}

QString CNotebookView::AccessibleSummary() const {
    return tr("Rows: %1.").arg(m_simulation.GetAnnealLevel());
}

void CNotebookView::keyPressEvent(QKeyEvent* event) {
    struct ScrollKey {
        int key;
        bool vertical;
        QAbstractSlider::SliderAction action;
    };
    static const ScrollKey kScrollKeys[] = {
        {Qt::Key_Up, true, QAbstractSlider::SliderSingleStepSub},
        {Qt::Key_Down, true, QAbstractSlider::SliderSingleStepAdd},
        {Qt::Key_PageUp, true, QAbstractSlider::SliderPageStepSub},
        {Qt::Key_PageDown, true, QAbstractSlider::SliderPageStepAdd},
        {Qt::Key_Home, true, QAbstractSlider::SliderToMinimum},
        {Qt::Key_End, true, QAbstractSlider::SliderToMaximum},
        {Qt::Key_Left, false, QAbstractSlider::SliderSingleStepSub},
        {Qt::Key_Right, false, QAbstractSlider::SliderSingleStepAdd},
    };
    if (event->modifiers() == Qt::NoModifier) {
        for (const ScrollKey& scroll : kScrollKeys) {
            if (scroll.key != event->key()) continue;
            QScrollBar* bar = scroll.vertical ? m_pScroller->verticalScrollBar()
                                              : m_pScroller->horizontalScrollBar();
            bar->triggerAction(scroll.action);
            event->accept();
            return;
        }
    }
    View::keyPressEvent(event);
}
