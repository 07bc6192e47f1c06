// SPDX-License-Identifier: GPL-3.0-or-later
#include "CNotebookView.h"

#include <QFontMetrics>
#include <QHeaderView>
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
#include "NotebookTable.h"
#include "ShownNumber.h"
#include "Simulation.h"

using namespace kestrum;

namespace {

// Line pitch, and the height of the font's character cell.
constexpr int kLineHeight = 18;
// Where each column starts unless a wide number pushes it to the right.
constexpr std::array<int, NotebookColumnCount> kColumnX = {0, 100, 200, 300, 400};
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

QString ChargeText(const Simulation& simulation, int index) {
    return QLatin1Char('(') + NotebookNumberText(simulation.GetDisplayX(index)) +
           QStringLiteral(", ") + NotebookNumberText(simulation.GetDisplayY(index)) +
           QLatin1Char(')');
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
        // The table over it holds the rows; the page also draws the charges beside them.
        setAccessibleName(CNotebookView::tr("Notebook page"));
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
    m_pModel = new NotebookTableModel(simulation, log, this);
    m_pTable = new NotebookTable(*m_pModel, m_pPage);
    m_pTable->SetPageRows([this] { return m_pScroller->viewport()->height() / kLineHeight; });
    m_pTable->installEventFilter(this);
    connect(m_pTable, &NotebookTable::cursorMoved, this, &CNotebookView::ScrollToCursor);
    connect(m_pTable, &NotebookTable::marksChanged, m_pPage, qOverload<>(&QWidget::update));
    // The view takes the focus through its table: a screen reader reads the view's name and
    // row count, then the cell under the cursor.
    m_pScroller->setFocusPolicy(Qt::NoFocus);
    setFocusPolicy(Qt::StrongFocus);
    setFocusProxy(m_pTable);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pScroller);
    m_columnX = kColumnX;
    LayOutTable();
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

void CNotebookView::RefreshTable() {
    m_pModel->Refresh();
    LayOutTable();
}

void CNotebookView::LayOutTable() {
    const int left = m_columnX[IterationsColumn];
    for (int column = IterationsColumn; column < ChargesColumn; ++column) {
        const int width = m_columnX[column + 1] - m_columnX[column];
        if (m_pTable->columnWidth(column) != width) m_pTable->setColumnWidth(column, width);
    }
    if (m_pTable->verticalHeader()->defaultSectionSize() != kLineHeight)
        m_pTable->verticalHeader()->setDefaultSectionSize(kLineHeight);
    // Level 1 stands on line 2, under the header line and the line of the first charge.
    const int top = LineTop(2);
    const qint64 height = qint64(m_pModel->rowCount()) * kLineHeight;
    const QRect place(left, top, m_columnX[ChargesColumn] - left,
                      static_cast<int>(std::min<qint64>(height, QWIDGETSIZE_MAX - top)));
    if (m_pTable->geometry() != place) m_pTable->setGeometry(place);
}

void CNotebookView::ScrollToCursor() {
    const QModelIndex current = m_pTable->currentIndex();
    if (!current.isValid()) return;
    QRect cell = m_pTable->visualRect(current).translated(m_pTable->geometry().topLeft());
    // The first level brings the header line into view with it.
    if (current.row() == 0) cell.setTop(0);
    m_pScroller->ensureVisible(cell.right(), cell.bottom(), 0, 0);
    m_pScroller->ensureVisible(cell.left(), cell.top(), 0, 0);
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

    // Only the lines in the exposed part are drawn (with one more above for the glyphs that
    // reach up into it): a long run has many thousands.
    const qint64 firstLine = std::max(0, exposed.top() / kLineHeight - 1);
    const qint64 lastLine = exposed.bottom() / kLineHeight;
    DrawMarks(painter, firstLine, lastLine);

    const int ascent = QFontMetrics(m_font).ascent();
    const auto drawAt = [&](int column, int top, const QString& text) {
        if (!text.isEmpty()) painter.drawText(QPoint(m_columnX[column], top + ascent), text);
    };
    for (int column = IterationsColumn; column < ChargesColumn; ++column)
        drawAt(column, 0, NotebookHeaderText(column));

    // Level i stands on line i + 1.
    for (qint64 level = std::max<qint64>(1, firstLine - 1);
         level <= std::min<qint64>(levelCount, lastLine - 1); ++level) {
        const int top = LineTop(level + 1);
        for (int column = IterationsColumn; column < ChargesColumn; ++column)
            drawAt(column, top, NotebookCellText(m_log, static_cast<int>(level), column));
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
    // The page is not resized inside its own paint, nor the table moved.
    if (total != m_scrollSize)
        QMetaObject::invokeMethod(
            this, [this, total] { SetScrollSizes(total); }, Qt::QueuedConnection);
    QMetaObject::invokeMethod(this, &CNotebookView::LayOutTable, Qt::QueuedConnection);
}

void CNotebookView::DrawMarks(QPainter& painter, qint64 firstLine, qint64 lastLine) {
    const int right = m_columnX[ChargesColumn];
    // A light tint of the selection colour under the black text.
    const QColor highlight = palette().color(QPalette::Active, QPalette::Highlight);
    const QColor tint =
        QColor::fromRgbF(0.35f * highlight.redF() + 0.65f, 0.35f * highlight.greenF() + 0.65f,
                         0.35f * highlight.blueF() + 0.65f);
    // Row r (level r + 1) stands on line r + 2.
    const qint64 firstRow = std::max<qint64>(0, firstLine - 2);
    const qint64 lastRow = lastLine - 2;
    for (const QItemSelectionRange& range : m_pTable->selectionModel()->selection()) {
        const qint64 top = std::max<qint64>(range.top(), firstRow);
        const qint64 bottom = std::min<qint64>(range.bottom(), lastRow);
        if (top > bottom) continue;
        painter.fillRect(
            QRect(0, LineTop(top + 2), right, static_cast<int>((bottom - top + 1) * kLineHeight)),
            tint);
    }
    const QModelIndex current = m_pTable->currentIndex();
    if (!current.isValid() || !m_pTable->hasFocus() || !m_pTable->CursorShown()) return;
    const int column = current.column();
    const QRect cell(m_columnX[column], LineTop(current.row() + 2),
                     m_columnX[column + 1] - m_columnX[column], kLineHeight);
    painter.save();
    painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(cell.adjusted(0, 0, -1, -1));
    painter.restore();
}

void CNotebookView::MeasureColumns(int levelCount) {
    const QFontMetrics metrics(m_font);
    // A new run, or the first measure: start from the headers.
    if (m_nMeasuredLevel < 0 || m_log.Restarts() != m_nMeasuredRestarts ||
        levelCount < m_nMeasuredLevel) {
        for (int column = IterationsColumn; column < ChargesColumn; ++column)
            m_columnWidth[column] = metrics.horizontalAdvance(NotebookHeaderText(column));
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
        widen(TemperatureColumn, NotebookNumberText(row.temperature));
        widen(EnergyColumn, NotebookNumberText(row.energy));
        widen(DeltaXColumn, NotebookNumberText(row.deltaX));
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

bool CNotebookView::eventFilter(QObject* watched, QEvent* event) {
    // A table without rows has no cursor to move: its keys scroll the page.
    if (watched == m_pTable && event->type() == QEvent::KeyPress && m_pModel->rowCount() == 0 &&
        ScrollByKey(static_cast<QKeyEvent*>(event)))
        return true;
    return View::eventFilter(watched, event);
}

void CNotebookView::keyPressEvent(QKeyEvent* event) {
    if (!ScrollByKey(event)) View::keyPressEvent(event);
}

bool CNotebookView::ScrollByKey(QKeyEvent* event) {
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
            return true;
        }
    }
    return false;
}
