// SPDX-License-Identifier: GPL-3.0-or-later
// The Annealing Plot window: opened and closed from the View menu and
// remembered for the next start, growing with every annealing level from the
// notebook log, starting again with a new arrangement, and exported or copied
// as the same plot picture the command-line tool writes.
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLineSeries>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QValueAxis>

#include <cstring>

#include "AnnealingPlot.h"
#include "CAnnealingPlotView.h"
#include "CExportPictureDlg.h"
#include "PictureTestSupport.h"

using namespace kestrum;

namespace {

CAnnealingPlotView* PlotView(const ProgramFixture& program) {
    return program.frame()->findChild<CAnnealingPlotView*>(QStringLiteral("annealingPlotView"));
}

// Runs `levels` annealing levels at once, then stops, so no idle call adds more.
void AnnealLevels(ProgramFixture& program, int levels) {
    RunController& run = program.app->Run();
    run.Anneal();
    for (int level = 0; level < levels && program.sim().annealStopped == 0; ++level)
        run.AnnealSlice();
    run.Stop();
}

QImage PlotOfTheLog(const ProgramFixture& program, int scale) {
    AnnealingSeries series;
    series.Fill(program.app->Notebook());
    const ComposedPicture picture = ComposeAnnealingPlot(series, scale);
    QImage image(picture.width, picture.height, QImage::Format_RGB32);
    for (int y = 0; y < picture.height; ++y)
        std::memcpy(image.scanLine(y), picture.pixels.data() + y * picture.width,
                    4 * static_cast<std::size_t>(picture.width));
    return image;
}

}  // namespace

class AnnealingPlotWindowTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init() { ForgetPictureChoices(); }
    void opensFromTheViewMenuAndIsRememberedWhileOpen();
    void growsWithEveryLevelOfTheNotebookLog();
    void followsAnEnergyThatJumpsByMillions();
    void exportAndCopyGiveTheCommandLinePlot();
};

void AnnealingPlotWindowTest::opensFromTheViewMenuAndIsRememberedWhileOpen() {
    {
        ProgramFixture program;
        QVERIFY(!PlotView(program));
        QCOMPARE(program.app->Router().Query(ID_VIEW_ANNEALING_PLOT).CheckState(), 0);
        QVERIFY(program.app->Router().Execute(ID_VIEW_ANNEALING_PLOT));
        CAnnealingPlotView* view = PlotView(program);
        QVERIFY(view);
        QCOMPARE(program.app->Router().Query(ID_VIEW_ANNEALING_PLOT).CheckState(), 1);
        QCOMPARE(view->ParentFrame()->windowTitle(), QStringLiteral("Annealing Plot"));
        QCOMPARE(view->ParentFrame()->geometry(), QRect(440, 0, 440, 300));
        QCOMPARE(view->accessibleName(), QStringLiteral("Annealing Plot"));
        QCOMPARE(view->accessibleDescription(),
                 QStringLiteral("Energy and temperature against the annealing level: no annealing "
                                "levels yet"));
        QVERIFY(!view->Chart()->title().isEmpty());
        QVERIFY(view->Series().IsEmpty());

        // Its pop-up menu opens on the chart.
        QMenu* popup = program.frame()->PopupMenu(IDR_PLOT_POPUP);
        QCOMPARE(MenuTexts(popup), (QStringList{"Export Plot...", "Copy Plot\tCtrl+C"}));
        const QPoint inside(100, 100);
        QContextMenuEvent rightClick(QContextMenuEvent::Mouse, inside,
                                     view->ChartView()->mapToGlobal(inside));
        QApplication::sendEvent(view->ChartView(), &rightClick);
        QTRY_VERIFY(popup->isVisible());
        popup->hide();
    }
    CAnnealingPlotView* reopened = nullptr;
    {
        // Open at the end of the last run: open again, behind the charges window.
        ProgramFixture program;
        reopened = PlotView(program);
        QVERIFY(reopened);
        QCOMPARE(program.client()->currentSubWindow(), program.chargesView()->ParentFrame());
        // Closed by the user: the View menu's item clears, and the next start leaves it closed.
        reopened->ParentFrame()->close();
        QTRY_VERIFY(!PlotView(program));
        QCOMPARE(program.app->Router().Query(ID_VIEW_ANNEALING_PLOT).CheckState(), 0);
    }
    ProgramFixture program;
    QVERIFY(!PlotView(program));
    // The View menu's item closes it too.
    QVERIFY(program.app->Router().Execute(ID_VIEW_ANNEALING_PLOT));
    QVERIFY(PlotView(program));
    QVERIFY(program.app->Router().Execute(ID_VIEW_ANNEALING_PLOT));
    QTRY_VERIFY(!PlotView(program));
}

void AnnealingPlotWindowTest::growsWithEveryLevelOfTheNotebookLog() {
    ProgramFixture program;
    // Levels that ran before the window opened are in the log, so in the plot.
    AnnealLevels(program, 5);
    QCOMPARE(program.app->Notebook().LastLevel(), 5);
    QVERIFY(program.app->Router().Execute(ID_VIEW_ANNEALING_PLOT));
    CAnnealingPlotView* view = PlotView(program);
    QCOMPARE(view->Series().FirstLevel(), 1);
    QCOMPARE(view->Series().LastLevel(), 5);
    QCOMPARE(view->EnergyLine()->count(), 5);
    QCOMPARE(view->TemperatureLine()->count(), 5);
    QVERIFY(view->Chart()->title().isEmpty());

    // Every further level joins the plot as it runs.
    for (int more = 1; more <= 3; ++more) {
        AnnealLevels(program, 1);
        QTRY_COMPARE(view->Series().LastLevel(), 5 + more);
    }
    QCOMPARE(view->EnergyLine()->count(), 8);
    const NotebookRow& last = *program.app->Notebook().Row(8);
    QCOMPARE(view->EnergyLine()->at(7), QPointF(8, last.energy));
    QCOMPARE(view->TemperatureLine()->at(7), QPointF(8, last.temperature));
    QVERIFY(view->accessibleDescription().startsWith(
        QStringLiteral("Energy and temperature against the annealing level: levels 1 to 8, "
                       "energy from ")));

    // A new arrangement starts a new run: the plot empties with the log.
    QVERIFY(program.app->Router().Execute(ID_SIMULATION_RANDOMIZE));
    QTRY_VERIFY(view->Series().IsEmpty());
    QCOMPARE(view->EnergyLine()->count(), 0);
    QVERIFY(!view->Chart()->title().isEmpty());
    AnnealLevels(program, 2);
    QTRY_COMPARE(view->Series().LastLevel(), 2);
    QCOMPARE(view->EnergyLine()->count(), 2);
}

void AnnealingPlotWindowTest::followsAnEnergyThatJumpsByMillions() {
    ProgramFixture program;
    QVERIFY(program.app->Router().Execute(ID_VIEW_ANNEALING_PLOT));
    CAnnealingPlotView* view = PlotView(program);
    AnnealLevels(program, 3);
    QTRY_COMPARE(view->Series().LastLevel(), 3);
    const double before = view->EnergyLine()->at(2).y();
    // Walls of 10000 in the middle of a run: the energy axis goes from a few units wide to
    // millions wide, and its ticks must follow without one item per old step.
    program.sim().settings->SetWallCharges(10000.0f, 10000.0f, 10000.0f, 10000.0f);
    AnnealLevels(program, 1);
    QTRY_COMPARE(view->Series().LastLevel(), 4);
    QVERIFY(view->EnergyLine()->at(3).y() > 100.0 * before);
    const auto axes = view->Chart()->axes(Qt::Vertical, view->EnergyLine());
    QCOMPARE(axes.size(), 1);
    const auto* energyAxis = qobject_cast<const QValueAxis*>(axes.front());
    QVERIFY(energyAxis);
    QVERIFY(energyAxis->max() >= view->EnergyLine()->at(3).y());
    QVERIFY(energyAxis->tickInterval() * 50.0 >= energyAxis->max() - energyAxis->min());
}

void AnnealingPlotWindowTest::exportAndCopyGiveTheCommandLinePlot() {
    ProgramFixture program;
    QVERIFY(program.activate());
    AnnealLevels(program, 1000);
    QVERIFY(program.sim().annealStopped);
    QVERIFY(program.app->Router().Execute(ID_VIEW_ANNEALING_PLOT));
    CAnnealingPlotView* view = PlotView(program);

    QString caption;
    QString twiceText;
    bool legendOffered = true;
    program.prompts.onDialog = [&](QDialog& dialog) {
        auto* exportDialog = qobject_cast<CExportPictureDlg*>(&dialog);
        if (!exportDialog) return int(QDialog::Rejected);
        dialog.show();
        caption = dialog.windowTitle();
        twiceText = dialog.findChild<QRadioButton*>(QStringLiteral("scale2Button"))->text();
        legendOffered = dialog.findChild<QCheckBox*>(QStringLiteral("legendBox"))->isVisible();
        dialog.hide();
        exportDialog->m_nScale = 2;
        return int(QDialog::Accepted);
    };
    const QTemporaryDir folder;
    program.prompts.saveFileName = folder.filePath(QStringLiteral("plot.png"));
    QVERIFY(program.app->Router().Execute(ID_POPUP_EXPORT_PLOT));
    QCOMPARE(caption, QStringLiteral("Export Plot"));
    QCOMPARE(twiceText, QStringLiteral("&2x (960 x 600 pixels)"));
    QVERIFY(!legendOffered);
    QVERIFY(
        program.prompts.fileDialogs.last().first().endsWith(QStringLiteral("Annealing Plot.png")));
    const QImage expected = PlotOfTheLog(program, 2);
    QCOMPARE(QImage(program.prompts.saveFileName).convertToFormat(QImage::Format_RGB32), expected);

    // Copy Plot, and Ctrl+C while the plot's window is active, copy the same picture.
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    MenuAction(program.frame()->PopupMenu(IDR_PLOT_POPUP), ID_POPUP_COPY_PLOT)->trigger();
    QCOMPARE(clipboard->image().convertToFormat(QImage::Format_RGB32), expected);
    clipboard->clear();
    program.client()->setActiveSubWindow(view->ParentFrame());
    QVERIFY(program.app->Router().Query(ID_EDIT_COPY).IsEnabled());
    QTest::keyClick(view->ChartView(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(clipboard->image().convertToFormat(QImage::Format_RGB32), expected);
    // With the charges window active, and the picture commands off, Ctrl+C copies nothing.
    program.client()->setActiveSubWindow(program.chargesView()->ParentFrame());
    QVERIFY(!program.app->Router().Query(ID_EDIT_COPY).IsEnabled());

    // A file that cannot be written: the message says where, and nothing is left behind.
    QFile blocker(folder.filePath(QStringLiteral("not-a-folder")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    program.prompts.saveFileName = folder.filePath(QStringLiteral("not-a-folder/plot.png"));
    QVERIFY(program.app->Router().Execute(ID_POPUP_EXPORT_PLOT));
    QCOMPARE(program.prompts.messages.size(), 1);
    QVERIFY(program.prompts.messages.first().text.startsWith(
        QStringLiteral("Could not save the plot as ") +
        QDir::toNativeSeparators(program.prompts.saveFileName)));
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
             (QStringList{"not-a-folder", "plot.png"}));

    // Without the window there is no plot to export.
    view->ParentFrame()->close();
    QTRY_VERIFY(!PlotView(program));
    QVERIFY(!program.app->Router().Query(ID_POPUP_EXPORT_PLOT).IsEnabled());
}

QTEST_MAIN(AnnealingPlotWindowTest)
#include "AnnealingPlotWindowTest.moc"
