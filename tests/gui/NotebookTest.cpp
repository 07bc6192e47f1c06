// SPDX-License-Identifier: GPL-3.0-or-later
// The Notebook: the table it draws and when, columns that make room for wide
// numbers on a page that is white wherever it scrolls, and an export that
// holds every level of the run, however long it ran and whenever the window
// was opened.
#include <QClipboard>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QTemporaryDir>

#include <cmath>
#include <vector>

#include "CNotebookView.h"
#include "CommandIds.h"
#include "FileTestSupport.h"
#include "GuiTestSupport.h"
#include "NotebookExport.h"
#include "NotebookLog.h"
#include "NotebookTable.h"

using namespace kestrum;

namespace {

const QRgb kWhite = qRgb(255, 255, 255);

// Pixels in `area` of `image` that are neither white nor the page's plain background.
int InkIn(const QImage& image, const QRect& area) {
    int ink = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (qGray(image.pixel(x, y)) < 128) ++ink;
        }
    }
    return ink;
}

QImage PageImage(CNotebookView* view) {
    return view->Page()->grab().toImage();
}

// Runs idle passes as the program would, keeping what the simulation showed after each
// annealing level: the Notebook's row for that level.
std::vector<NotebookRow> RunLevels(ProgramFixture& program, int levels) {
    std::vector<NotebookRow> seen;
    const Simulation& simulation = program.sim();
    for (int pass = 0; pass < levels; ++pass) {
        const int before = simulation.GetAnnealLevel();
        program.app->Run().RunIdleSlices();
        if (simulation.GetAnnealLevel() != before)
            seen.push_back(
                {simulation.GetTemperature(), simulation.GetEnergy(), simulation.GetStepSize()});
    }
    return seen;
}

// What the screen shows of the Notebook's page, as the window system last painted it (grabbing
// the widget itself would paint it once more).
QImage PageOnScreen(ProgramFixture& program, CNotebookView* view) {
    const QPoint origin = view->Page()->mapTo(program.frame(), QPoint(0, 0));
    const QSize size = view->Page()->size().boundedTo(QSize(300, 200));
    return program.frame()
        ->screen()
        ->grabWindow(program.frame()->winId(), origin.x(), origin.y(), size.width(), size.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

QByteArray Expected(const std::vector<NotebookRow>& rows) {
    return QByteArray::fromStdString(NotebookExportText(rows));
}

// The texts of level `level`'s row as the window shows them, column by column.
QStringList RowTexts(int level, const NotebookRow& row) {
    return {QString::number(level), NotebookNumberText(row.temperature),
            NotebookNumberText(row.energy), NotebookNumberText(row.deltaX)};
}

const QStringList kHeaders = {"Iterations", "Temperature", "Energy", "Delta X"};

// The Notebook open over an annealing of `levels` levels, its table drawn and laid out.
CNotebookView* NotebookAfter(ProgramFixture& program, int levels, std::vector<NotebookRow>& seen) {
    program.app->Router().Execute(ID_TOOLS_NOTEBOOK);
    auto* view = static_cast<CNotebookView*>(g_pNotebookView.data());
    program.app->Router().Execute(ID_SIMULATION_ANNEAL);
    seen = RunLevels(program, levels);
    // Nothing runs behind the test's back; the table stays as a stopped run leaves it.
    program.app->Run().Stop();
    PageImage(view);
    PageImage(view);
    QCoreApplication::processEvents();
    return view;
}

}  // namespace

class NotebookTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void tableFollowsTheRunStateSeenAtThePreviousPaint();
    void notebookOpenedAfterARunShowsItsTable();
    void aFollowingPotentialLeavesEveryLevelInTheTable_data();
    void aFollowingPotentialLeavesEveryLevelInTheTable();
    void columnsMakeRoomAndThePageIsWhiteWhereverItScrolls();
    void exportAfterThreeLevelsHoldsTheTablesValues();
    void exportNeedsAnAnnealingOfThisRun();
    void longRunExportsEveryLevel();
    void notebookOpenedMidRunExportsTheWholeRun();
    void eachCellReadsWithItsColumnHeader();
    void keysSelectRowsAndCtrlCCopiesThem_data();
    void keysSelectRowsAndCtrlCCopiesThem();
    void theTableAddsNoPixelUntilItsCursorMoves();
    void keysScrollThePageWhileTheTableHasNoRows();
};

void NotebookTest::tableFollowsTheRunStateSeenAtThePreviousPaint() {
    ProgramFixture program;
    program.app->Router().Execute(ID_TOOLS_NOTEBOOK);
    CNotebookView* view = g_pNotebookView;
    QVERIFY(view);
    QVERIFY(!view->accessibleDescription().isEmpty());
    const QRect header(0, 0, 90, 18);
    const QRect firstRow(0, 36, 90, 18);

    // Idle: nothing is drawn over the plain background.
    QVERIFY(PageImage(view).pixel(5, 5) != kWhite);

    program.app->Router().Execute(ID_SIMULATION_ANNEAL);
    RunLevels(program, 1);
    // The first paint of an annealing only whitens the page; the next draws the table.
    QImage image = PageImage(view);
    QCOMPARE(image.pixel(5, 5), kWhite);
    QCOMPARE(InkIn(image, header), 0);
    image = PageImage(view);
    QVERIFY(InkIn(image, header) > 0);
    QVERIFY(InkIn(image, firstRow) > 0);
    // Nine charges stand on lines 1 to 9 at the charge column.
    const QRect charges(view->ColumnX(ChargesColumn), 18, 100, 9 * 18);
    QVERIFY(InkIn(image, charges.adjusted(0, 8 * 18, 0, 0)) > 0);
    QCOMPARE(InkIn(image, charges.translated(0, 9 * 18)), 0);

    // A relaxation step leaves the run state at 0: the next paint draws nothing.
    program.convergeRelaxation();
    QVERIFY(PageImage(view).pixel(5, 5) != kWhite);
}

void NotebookTest::notebookOpenedAfterARunShowsItsTable() {
    ProgramFixture program;
    QVERIFY(QTest::qWaitForWindowExposed(program.frame()));
    CommandRouter& router = program.app->Router();
    router.Execute(ID_SIMULATION_ANNEAL);
    RunLevels(program, 3);
    // Stopped, nothing changes any more: only the window system paints the new window.
    router.Execute(ID_SIMULATION_STOP);
    QCOMPARE(program.sim().GetRunState(), 1);
    router.Execute(ID_TOOLS_NOTEBOOK);
    CNotebookView* view = g_pNotebookView;
    QVERIFY(view);
    QVERIFY(QTest::qWaitForWindowExposed(view));
    const QRect header(0, 0, 90, 18);
    const QRect thirdRow(0, 4 * 18, 90, 18);
    QTRY_VERIFY(InkIn(PageOnScreen(program, view), thirdRow) > 0);
    QVERIFY(InkIn(PageOnScreen(program, view), header) > 0);
}

void NotebookTest::aFollowingPotentialLeavesEveryLevelInTheTable_data() {
    QTest::addColumn<int>("switchCommand");
    QTest::addRow("Live Potential") << int(ID_VIEW_LIVE_POTENTIAL);
    QTest::addRow("Exact Potential") << int(ID_VIEW_EXACT_POTENTIAL);
}

// Live or Exact Potential: the potential that follows each level leaves the level's row in the
// table. The exact one is solved within each level's own idle pass.
void NotebookTest::aFollowingPotentialLeavesEveryLevelInTheTable() {
    QFETCH(int, switchCommand);
    const bool exact = switchCommand == ID_VIEW_EXACT_POTENTIAL;
    ProgramFixture program;
    CommandRouter& router = program.app->Router();
    QVERIFY(router.Execute(switchCommand));
    QCOMPARE(program.app->Run().LivePotential(), !exact);
    QCOMPARE(program.app->Run().ExactPotential(), exact);
    // The potential follows each level only while its window is open.
    QVERIFY(router.Execute(ID_ACCEL_CALC_POTENTIAL));
    router.Execute(ID_TOOLS_NOTEBOOK);
    CNotebookView* view = g_pNotebookView;
    QVERIFY(view);
    router.Execute(ID_SIMULATION_ANNEAL);
    PageImage(view);
    const Simulation& simulation = program.sim();
    int solvedLevels = 0;
    for (int pass = 0; pass < 3; ++pass) {
        const int before = simulation.GetAnnealLevel();
        program.app->Run().RunIdleSlices();
        QCOMPARE(simulation.GetAnnealLevel(), before + 1);
        if (program.app->Run().PotentialReady() && program.app->Results().PotentialIsExact() &&
            !program.app->Results().PotentialOutOfDate())
            ++solvedLevels;
    }
    QCOMPARE(solvedLevels, exact ? 3 : 0);
    // The potential that followed the last level has left the simulation idle.
    QCOMPARE(simulation.GetRunState(), 0);
    PageImage(view);
    const QImage image = PageImage(view);
    for (int level = 1; level <= 3; ++level)
        QVERIFY2(InkIn(image, QRect(0, (level + 1) * 18, 90, 18)) > 0,
                 qPrintable(QString::number(level)));

    // Calculate Potential asked for by hand is a relaxation like any other: the table goes.
    router.Execute(ID_ACCEL_STOP);
    router.Execute(ID_ACCEL_CALC_POTENTIAL);
    program.app->Run().RunIdleSlices();
    QVERIFY(PageImage(view).pixel(5, 5) != kWhite);
    QVERIFY(router.Execute(switchCommand));
    QSettings().remove(QStringLiteral("Simulation"));
}

void NotebookTest::columnsMakeRoomAndThePageIsWhiteWhereverItScrolls() {
    auto simulation = std::make_unique<Simulation>();
    NotebookLog log;
    CNotebookView view(*simulation, log);
    view.resize(690, 270);
    view.OnInitialUpdate();
    QCOMPARE(view.ScrollSize(), QSize(500, 500));
    // A serif whose character cell fits the 18-pixel line: Liberation Serif where the system
    // has it (the scripts install it).
    const QFontMetrics metrics(view.TableFont());
    QVERIFY(metrics.height() <= 18 && metrics.height() >= 15);
    if (QFontDatabase::families().contains(QStringLiteral("Liberation Serif")))
        QCOMPARE(QFontInfo(view.TableFont()).family(), QStringLiteral("Liberation Serif"));

    // Three levels with ordinary values keep the columns where they always were.
    simulation->runState = 1;
    simulation->annealLevel = 3;
    for (int level = 1; level <= 3; ++level) log.Record(level, {1.7f, 1768.02222f, 2.65f});
    PageImage(&view);
    PageImage(&view);
    QCOMPARE(view.ColumnX(TemperatureColumn), 100);
    QCOMPARE(view.ColumnX(EnergyColumn), 200);
    QCOMPARE(view.ColumnX(DeltaXColumn), 300);
    QCOMPARE(view.ColumnX(ChargesColumn), 400);

    // An energy of 38 digits pushes the columns after it to the right.
    log.Record(4, {1.7f, 3.0e37f, 2.65f});
    simulation->annealLevel = 4;
    PageImage(&view);
    QVERIFY(view.ColumnX(DeltaXColumn) > 300);
    QVERIFY(view.ColumnX(ChargesColumn) > view.ColumnX(DeltaXColumn) + 50);

    // 128 charges make the list longer than the table; all of it can be scrolled to, and the
    // page is white there.
    simulation->settings->SetElectronCount(MaxCharges);
    PageImage(&view);
    QCoreApplication::sendPostedEvents(&view, QEvent::MetaCall);
    QVERIFY(view.ScrollSize().height() >= (MaxCharges + 1) * 18);
    QVERIFY(view.ScrollSize().width() > view.ColumnX(ChargesColumn));
    view.Page()->resize(view.Page()->minimumSize().expandedTo(view.Page()->size()));
    const QImage whole = PageImage(&view);
    QCOMPARE(whole.pixel(whole.width() - 1, whole.height() - 1), kWhite);
    QVERIFY(InkIn(whole, QRect(view.ColumnX(ChargesColumn), 128 * 18, 100, 18)) > 0);
}

void NotebookTest::exportAfterThreeLevelsHoldsTheTablesValues() {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("run.txt"));
    ProgramFixture program;
    program.app->Router().Execute(ID_TOOLS_NOTEBOOK);
    program.app->Router().Execute(ID_SIMULATION_ANNEAL);
    const std::vector<NotebookRow> seen = RunLevels(program, 3);
    QCOMPARE(seen.size(), std::size_t(3));

    program.prompts.saveFileName = path;
    QVERIFY(program.app->Router().Execute(ID_FILE_SAVE_NOTEBOOK));
    QCOMPARE(program.prompts.fileDialogs.size(), 1);
    QCOMPARE(program.prompts.fileDialogs.first(),
             (QStringList{"*.txt", "Text File (*.txt)", "txt"}));
    QVERIFY(program.prompts.messages.isEmpty());
    const QByteArray bytes = ReadAll(path);
    QCOMPARE(bytes, Expected(seen));
    QVERIFY(bytes.startsWith("Iterations\tTemperature\tEnergy\tDelta X\r\n1\t"));
    QCOMPARE(bytes.count("\r\n"), 4);
}

void NotebookTest::exportNeedsAnAnnealingOfThisRun() {
    QTemporaryDir folder;
    ProgramFixture program;
    program.prompts.saveFileName = folder.filePath(QStringLiteral("run.txt"));
    CommandRouter& router = program.app->Router();
    router.Execute(ID_TOOLS_NOTEBOOK);
    const auto refused = [&program] {
        return program.prompts.messages.size() == 1 &&
               program.prompts.messages.first().text == QStringLiteral("You must Anneal first!") &&
               program.prompts.messages.first().caption == QStringLiteral("Kestrum") &&
               program.prompts.fileDialogs.isEmpty();
    };

    QVERIFY(router.Execute(ID_FILE_SAVE_NOTEBOOK));
    QVERIFY(refused());

    program.prompts.messages.clear();
    router.Execute(ID_SIMULATION_ANNEAL);
    RunLevels(program, 2);
    router.Execute(ID_SIMULATION_RANDOMIZE);
    // The run's log went with its level count.
    QVERIFY(program.app->Notebook().IsEmpty());
    QVERIFY(router.Execute(ID_FILE_SAVE_NOTEBOOK));
    QVERIFY(refused());
    QVERIFY(!QFile::exists(program.prompts.saveFileName));

    // The next run is exported from its own first level.
    program.prompts.messages.clear();
    const std::vector<NotebookRow> seen = RunLevels(program, 2);
    QVERIFY(router.Execute(ID_FILE_SAVE_NOTEBOOK));
    QVERIFY(program.prompts.messages.isEmpty());
    QCOMPARE(ReadAll(program.prompts.saveFileName), Expected(seen));
}

void NotebookTest::longRunExportsEveryLevel() {
    QTemporaryDir folder;
    ProgramFixture program;
    // Without automatic cooling the run does not settle on its own.
    program.sim().settings->automaticCooling = 0;
    program.app->Router().Execute(ID_TOOLS_NOTEBOOK);
    program.app->Router().Execute(ID_SIMULATION_ANNEAL);
    const std::vector<NotebookRow> seen = RunLevels(program, 600);
    QCOMPARE(seen.size(), std::size_t(600));
    QCOMPARE(program.sim().annealStopped, 0);

    program.prompts.saveFileName = folder.filePath(QStringLiteral("long.txt"));
    program.app->Router().Execute(ID_FILE_SAVE_NOTEBOOK);
    const QByteArray bytes = ReadAll(program.prompts.saveFileName);
    QCOMPARE(bytes, Expected(seen));
    const QList<QByteArray> lines = bytes.split('\n');
    QCOMPARE(lines.size(), 602);  // the header, 600 levels, and the empty rest after the last
    for (int level = 1; level <= 600; ++level) {
        const QList<QByteArray> fields = lines[level].trimmed().split('\t');
        QCOMPARE(fields.size(), 4);
        QCOMPARE(fields[0].toInt(), level);
        for (int column = 1; column < 4; ++column)
            QVERIFY2(fields[column].toDouble() != 0.0, lines[level].constData());
    }
}

void NotebookTest::notebookOpenedMidRunExportsTheWholeRun() {
    QTemporaryDir folder;
    ProgramFixture program;
    program.sim().settings->automaticCooling = 0;
    CommandRouter& router = program.app->Router();
    router.Execute(ID_SIMULATION_ANNEAL);
    // A relaxation in the same passes sets the run state back to 0 after every level.
    router.Execute(ID_SIMULATION_CALC_POTENTIAL);
    std::vector<NotebookRow> seen = RunLevels(program, 5);
    QCOMPARE(program.sim().relaxStopped, 0);

    router.Execute(ID_TOOLS_NOTEBOOK);
    QVERIFY(g_pNotebookView);
    const std::vector<NotebookRow> later = RunLevels(program, 5);
    seen.insert(seen.end(), later.begin(), later.end());
    QCOMPARE(seen.size(), std::size_t(10));

    program.prompts.saveFileName = folder.filePath(QStringLiteral("mid.txt"));
    router.Execute(ID_FILE_SAVE_NOTEBOOK);
    QCOMPARE(ReadAll(program.prompts.saveFileName), Expected(seen));
}

void NotebookTest::eachCellReadsWithItsColumnHeader() {
    ProgramFixture program;
    QVERIFY(program.activate());
    std::vector<NotebookRow> seen;
    CNotebookView* view = NotebookAfter(program, 3, seen);
    QCOMPARE(seen.size(), std::size_t(3));
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(view->Table());
    QVERIFY(table && table->tableInterface());
    QCOMPARE(table->role(), QAccessible::Table);
    QCOMPARE(table->text(QAccessible::Name), QStringLiteral("Annealing table"));
    QCOMPARE(table->tableInterface()->rowCount(), 3);
    QCOMPARE(table->tableInterface()->columnCount(), 4);
    for (int row = 0; row < 3; ++row) {
        const QStringList texts = RowTexts(row + 1, seen[static_cast<std::size_t>(row)]);
        for (int column = 0; column < 4; ++column) {
            const QString where = QStringLiteral("row %1, column %2").arg(row).arg(column);
            QAccessibleInterface* cell = table->tableInterface()->cellAt(row, column);
            QVERIFY2(cell && cell->tableCellInterface(), qPrintable(where));
            QCOMPARE(cell->text(QAccessible::Name), texts[column]);
            const QList<QAccessibleInterface*> headers =
                cell->tableCellInterface()->columnHeaderCells();
            QCOMPARE(headers.size(), 1);
            QCOMPARE(headers.first()->text(QAccessible::Name), kHeaders[column]);
            // The cell lies where the page draws its text: level r + 1 on line r + 2.
            const QPoint drawn = view->Page()->mapToGlobal(
                QPoint(view->ColumnX(NotebookColumn(column)), (row + 2) * 18));
            QVERIFY2(cell->rect().topLeft() == drawn, qPrintable(where));
        }
    }

    // The level that ends the run is a row too, though the page does not repaint for it; a new
    // arrangement leaves no rows.
    program.app->Run().Anneal();
    for (int level = 0; level < 100000 && !program.sim().annealStopped; ++level)
        program.app->Run().AnnealSlice();
    QCOMPARE(table->tableInterface()->rowCount(), program.sim().GetAnnealLevel());
    const int last = program.sim().GetAnnealLevel();
    QCOMPARE(table->tableInterface()->cellAt(last - 1, 2)->text(QAccessible::Name),
             NotebookNumberText(program.app->Notebook().Row(last)->energy));
    program.app->Router().Execute(ID_SIMULATION_RANDOMIZE);
    QCOMPARE(table->tableInterface()->rowCount(), 0);
}

void NotebookTest::keysSelectRowsAndCtrlCCopiesThem_data() {
    QTest::addColumn<QList<QKeyCombination>>("keys");
    QTest::addColumn<QList<int>>("rows");
    using K = QKeyCombination;
    QTest::newRow("Home") << QList<K>{K(Qt::Key_Home)} << QList<int>{0};
    QTest::newRow("Home, Down, Down")
        << QList<K>{K(Qt::Key_Home), K(Qt::Key_Down), K(Qt::Key_Down)} << QList<int>{2};
    QTest::newRow("Shift+Down from the first")
        << QList<K>{K(Qt::Key_Home), K(Qt::ShiftModifier, Qt::Key_Down),
                    K(Qt::ShiftModifier, Qt::Key_Down)}
        << QList<int>{0, 1, 2};
    QTest::newRow("End, Shift+Up")
        << QList<K>{K(Qt::Key_End), K(Qt::ShiftModifier, Qt::Key_Up)} << QList<int>{3, 4};
    QTest::newRow("a cell to the right keeps its row")
        << QList<K>{K(Qt::Key_Home), K(Qt::Key_Down), K(Qt::Key_Right), K(Qt::Key_Right)}
        << QList<int>{1};
    QTest::newRow("Shift+End from the second")
        << QList<K>{K(Qt::Key_Home), K(Qt::Key_Down), K(Qt::ShiftModifier, Qt::Key_End)}
        << QList<int>{1, 2, 3, 4};
}

void NotebookTest::keysSelectRowsAndCtrlCCopiesThem() {
    QFETCH(QList<QKeyCombination>, keys);
    QFETCH(QList<int>, rows);
    ProgramFixture program;
    QVERIFY(program.activate());
    std::vector<NotebookRow> seen;
    CNotebookView* view = NotebookAfter(program, 5, seen);
    QCOMPARE(seen.size(), std::size_t(5));
    view->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(view->Table()->hasFocus());
    for (const QKeyCombination& key : keys)
        QTest::keyClick(view->Table(), key.key(), key.keyboardModifiers());
    QApplication::clipboard()->setText(QStringLiteral("untouched"));
    // Ctrl+C reaches the table before the main window's own Ctrl+C.
    QTest::keyClick(view->Table(), Qt::Key_C, Qt::ControlModifier);
    QStringList lines = {kHeaders.join(QLatin1Char('\t'))};
    for (int row : rows)
        lines.append(
            RowTexts(row + 1, seen[static_cast<std::size_t>(row)]).join(QLatin1Char('\t')));
    QCOMPARE(QApplication::clipboard()->text(), lines.join(QLatin1Char('\n')) + QLatin1Char('\n'));
    // The cursor's row follows the keys into view.
    const QModelIndex current = view->Table()->currentIndex();
    const int bar = view->Scroller()->verticalScrollBar()->value();
    QVERIFY(bar <= (current.row() + 2) * 18);
    QVERIFY(bar + view->Scroller()->viewport()->height() >= (current.row() + 3) * 18);
}

void NotebookTest::theTableAddsNoPixelUntilItsCursorMoves() {
    ProgramFixture program;
    QVERIFY(program.activate());
    std::vector<NotebookRow> seen;
    CNotebookView* view = NotebookAfter(program, 4, seen);
    view->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(view->Table()->hasFocus());
    // The page with the table over it, and without: the same pixels, for the table draws
    // nothing of its own until the user moves its cursor.
    const QImage withTable = PageImage(view);
    view->Table()->hide();
    const QImage without = PageImage(view);
    view->Table()->show();
    view->Table()->setFocus(Qt::TabFocusReason);
    QCOMPARE(withTable, without);
    QVERIFY(InkIn(withTable, QRect(0, 2 * 18, 90, 4 * 18)) > 0);

    // A key shows the cursor's cell and its selected row; leaving the window hides the cursor,
    // the selection stays.
    QTest::keyClick(view->Table(), Qt::Key_Down);
    const QImage marked = PageImage(view);
    QVERIFY(marked != withTable);
    const QRect secondRow(0, 3 * 18, view->ColumnX(ChargesColumn), 18);
    const QRgb tint = marked.pixel(secondRow.left() + 60, secondRow.top() + 1);
    QVERIFY(tint != kWhite);
    QCOMPARE(marked.pixel(secondRow.left() + 60, secondRow.top() - 17), kWhite);
    view->Table()->clearFocus();
    const QImage unfocused = PageImage(view);
    QVERIFY(unfocused != marked);
    QCOMPARE(unfocused.pixel(secondRow.left() + 60, secondRow.top() + 1), tint);
}

void NotebookTest::keysScrollThePageWhileTheTableHasNoRows() {
    ProgramFixture program;
    QVERIFY(program.activate());
    program.app->Router().Execute(ID_TOOLS_NOTEBOOK);
    auto* view = static_cast<CNotebookView*>(g_pNotebookView.data());
    view->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(view->Table()->hasFocus());
    QCOMPARE(view->TableModel()->rowCount(), 0);
    view->Page()->setMinimumSize(1400, 5000);
    QScrollBar* bar = view->Scroller()->verticalScrollBar();
    QTRY_VERIFY(bar->maximum() > 0);
    // The keys reach the table, which has no cursor to move: they scroll the page.
    QTest::keyClick(view->Table(), Qt::Key_End);
    QCOMPARE(bar->value(), bar->maximum());
    QTest::keyClick(view->Table(), Qt::Key_Up);
    QCOMPARE(bar->value(), bar->maximum() - 18);
    QTest::keyClick(view->Table(), Qt::Key_Home);
    QCOMPARE(bar->value(), 0);
    QTest::keyClick(view->Table(), Qt::Key_Right);
    QVERIFY(view->Scroller()->horizontalScrollBar()->value() > 0);
}

QTEST_MAIN(NotebookTest)
#include "NotebookTest.moc"
