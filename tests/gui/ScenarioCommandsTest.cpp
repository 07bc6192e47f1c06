// SPDX-License-Identifier: GPL-3.0-or-later
// Scenarios in the program: the File menu's commands while Extended Menus is on, a saved
// scenario opened back whole (charges, pins, settings, palette and switches) as one step of the
// history, Ctrl+O telling a scenario by its first line, damaged scenarios refused with nothing
// changed, and every ready-made example opening without a message.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "ArrangementSnapshot.h"
#include "CommandIds.h"
#include "FileTestSupport.h"
#include "GuiTestSupport.h"
#include "ProgramSettings.h"
#include "ScenarioFile.h"
#include "SimulationFile.h"

using namespace kestrum;

namespace {

// Everything a scenario sets, as the program holds it.
struct Shown {
    // Charges as TakeSnapshot records them from the simulation; the tests compare them through
    // SamePositions or SameSnapshot, and compare the pinned member directly.
    ArrangementSnapshot arrangement;
    PictureOptions options;
    // Read straight from the app's m_nPalette member, which the Palette commands change.
    int palette;
    // Whether Exact Potential is on in the run, as ExactPotential reports it.
    bool exact;

    // Takes all four parts at one moment, so a Shown taken before a command and one taken after it
    // show what that command changed.
    static Shown Of(const ProgramFixture& program) {
        return {TakeSnapshot(program.sim()), program.app->GetPictureOptions(),
                program.app->m_nPalette, program.app->Run().ExactPotential()};
    }
    // Compares the switches, the palette and Exact Potential, but not the arrangement. Undo
    // restores the charges but leaves these values as they are, so the two kinds of state are
    // checked apart.
    bool SameSwitches(const Shown& o) const {
        // Only these four PictureOptions fields count here; any other option, such as probes, is
        // left out of the comparison.
        return options.showLegend == o.options.showLegend &&
               options.equipotentialLines == o.options.equipotentialLines &&
               options.contourLevels == o.options.contourLevels &&
               options.fieldArrows == o.options.fieldArrows && palette == o.palette &&
               exact == o.exact;
    }
};

// The lesson of a teacher: 20 charges, a strong top wall, lines at 10 levels, some pins, and a
// palette and Exact Potential switched on.
void SetUpLesson(ProgramFixture& program) {
    CVelaApp& app = *program.app;
    // Copies the current settings, so only the fields changed below differ from what the program
    // already had when they are applied.
    SimulationSettings settings = *program.sim().settings;
    settings.SetWallCharges(100.0f, 10.0f, 10.0f, 10.0f);
    settings.electronCount = 20;
    settings.SetAnnealingParameters(0.75f, 123, 7);
    settings.SetRelaxationParameters(RelaxDirectional, 75, 2.5e-6f);
    // The settings are applied first, so the 20 charges exist before charge 3 is moved and charges
    // 3 and 7 are pinned.
    app.Run().ApplySettings(settings);
    // The position has fractions and lies next to the box edge, so a scenario saved and reopened
    // must keep such values for SamePositions to hold.
    program.sim().chargeX[3] = 0.1f;
    program.sim().chargeY[3] = 201.99f;
    // TogglePin flips a pin, so a second call on the same charge would take its pin away again.
    app.Run().TogglePin(3);
    app.Run().TogglePin(7);
    // These commands act as toggles or choices: the next test runs the legend and Exact Potential
    // commands again to turn them back off.
    app.Router().Execute(ID_VIEW_CONTOURS_10);
    app.Router().Execute(ID_VIEW_COLOUR_LEGEND);
    app.Router().Execute(ID_PALETTE_EARTH);
    app.Router().Execute(ID_VIEW_EXACT_POTENTIAL);
}

}  // namespace

class ScenarioCommandsTest : public QObject {
    Q_OBJECT
private slots:
    // Test mode points QStandardPaths at test locations, away from the user's own settings.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init() {
        // Clears the stored settings before each program starts, so a switch one test saved
        // (LoadPictureOptions reads it back) cannot carry into the next test.
        QSettings().clear();
        // A fresh program for every test function, built after the clear so it starts from the
        // defaults.
        m_program = std::make_unique<ProgramFixture>();
    }
    void cleanup() { m_program.reset(); }
    void commandsShowOnlyWithExtendedMenus();
    void savedScenarioOpensBackWholeAsOneStep();
    void ctrlOTellsAScenarioByItsFirstLine();
    void damagedScenarioChangesNothing_data();
    void damagedScenarioChangesNothing();
    void everyExampleOpensWithoutAMessage();
    void scenarioWithoutExactPotentialRelaxesFromZero();
    void probesTravelWithTheScenario();

private:
    std::unique_ptr<ProgramFixture> m_program;
    // One temporary folder for the whole class; each test writes under its own file name, and each
    // row of the damaged test overwrites "damaged".
    QTemporaryDir m_folder;
};

void ScenarioCommandsTest::commandsShowOnlyWithExtendedMenus() {
    ProgramFixture& program = *m_program;
    // The first menu that the menu bar builds for a resource is its File menu.
    const auto fileMenu = [&program](int resource) {
        return program.frame()->MenuBarMenus(resource).front();
    };
    const QStringList childFile{"&New\tCtrl+N",
                                "&Open...\tCtrl+O",
                                "&Close",
                                "&Save...\tCtrl+S",
                                "Sa&ve Notebook...",
                                "-",
                                "Recent File",
                                "-",
                                "E&xit"};
    const QStringList mainFile{"&New\tCtrl+N", "&Open...\tCtrl+O", "-", "Recent File", "-",
                               "E&xit"};
    // With Extended Menus off, neither File menu has any scenario item.
    QCOMPARE(MenuTexts(fileMenu(IDR_CHILDFRAME)), childFile);
    QCOMPARE(MenuTexts(fileMenu(IDR_MAINFRAME)), mainFile);

    program.app->Router().Execute(ID_VIEW_EXTENDED_MENUS);
    const QStringList scenarioItems{"Open Scenar&io...", "Save Scenario &As...", "Exa&mples", "-"};
    // childFile.mid(0, 6) runs from New through the first "-", then the four scenario items
    // follow, then Recent File, "-" and Exit: 13 entries in all. For the main frame, mid(0, 3)
    // ends at its first "-".
    QCOMPARE(MenuTexts(fileMenu(IDR_CHILDFRAME)),
             childFile.mid(0, 6) + scenarioItems + childFile.mid(6));
    QCOMPARE(MenuTexts(fileMenu(IDR_MAINFRAME)),
             mainFile.mid(0, 3) + scenarioItems + mainFile.mid(3));

    auto* examples = program.frame()->findChild<QMenu*>(QStringLiteral("examplesMenu"));
    QVERIFY(examples);
    QCOMPARE(MenuTexts(examples),
             (QStringList{"Two Charges", "A Ring of Charges", "30 Charges Settle into a Lattice",
                          "A Strong Top Wall", "Charges Pressed against a Wall",
                          "128 Charges Screen the Interior", "-",
                          "Cooling Too Fast: a Glassy Arrangement",
                          "Cooling Slowly: a Settled Arrangement", "-",
                          "Three Relaxation Methods against the Exact Potential"}));

    // Running the same command a second time turns Extended Menus off and gives back the child
    // File menu exactly.
    program.app->Router().Execute(ID_VIEW_EXTENDED_MENUS);
    QCOMPARE(MenuTexts(fileMenu(IDR_CHILDFRAME)), childFile);
}

void ScenarioCommandsTest::savedScenarioOpensBackWholeAsOneStep() {
    ProgramFixture& program = *m_program;
    CVelaApp& app = *program.app;
    SetUpLesson(program);
    const Shown lesson = Shown::Of(program);
    const QString path = m_folder.filePath(QStringLiteral("lesson.kscenario"));
    // The fake prompts answer the save dialog with this path instead of asking the user.
    program.prompts.saveFileName = path;
    app.Router().Execute(ID_FILE_SAVE_SCENARIO);
    // The dialog receives the filter, the description and the default extension.
    QCOMPARE(program.prompts.fileDialogs.last(),
             (QStringList{"*.kscenario", "Kestrum Scenarios (*.kscenario)", "kscenario"}));
    // The first line names the format and version 1; Ctrl+O tells a scenario apart by this line.
    QVERIFY(ReadAll(path).startsWith("Kestrum scenario 1\n"));

    // New and the switches turned back: a different picture.
    app.Router().Execute(ID_FILE_NEW);
    app.Router().Execute(ID_VIEW_EQUIPOTENTIAL_LINES);
    app.Router().Execute(ID_VIEW_COLOUR_LEGEND);
    app.Router().Execute(ID_PALETTE_GRAY_SCALE);
    app.Router().Execute(ID_VIEW_EXACT_POTENTIAL);
    const Shown before = Shown::Of(program);
    // Without a difference here, the later check that opening restores the switches would prove
    // nothing.
    QVERIFY(!before.SameSwitches(lesson));

    program.prompts.openFileName = path;
    app.Router().Execute(ID_FILE_OPEN_SCENARIO);
    // No message means the open succeeded without complaint.
    QCOMPARE(program.prompts.messages.size(), 0);
    const Shown opened = Shown::Of(program);
    QVERIFY(SamePositions(opened.arrangement, lesson.arrangement));
    QVERIFY(opened.arrangement.pinned == lesson.arrangement.pinned);
    QVERIFY(opened.SameSwitches(lesson));
    // The opened switches are also written to the stored settings, where LoadPictureOptions and
    // LoadExactPotential read them back.
    QCOMPARE(LoadPictureOptions().contourLevels, 10);
    QVERIFY(LoadExactPotential());

    // One step: Undo takes back the charges, pins and settings; the switches stay.
    QCOMPARE(app.Run().UndoText(), QStringLiteral("Open Scenario"));
    app.Router().Execute(ID_EDIT_UNDO);
    // Undo returns the simulation to the exact state taken before the open, while the switches
    // keep the lesson's values.
    QVERIFY(SameSnapshot(TakeSnapshot(program.sim()), before.arrangement));
    QVERIFY(Shown::Of(program).SameSwitches(lesson));
    app.Router().Execute(ID_EDIT_REDO);
    QVERIFY(SamePositions(TakeSnapshot(program.sim()), lesson.arrangement));

    // Saved again, the same bytes.
    const QString again = m_folder.filePath(QStringLiteral("again.kscenario"));
    program.prompts.saveFileName = again;
    app.Router().Execute(ID_FILE_SAVE_SCENARIO);
    // Writing the reopened scenario gives identical bytes, so reading and writing round-trip.
    QCOMPARE(ReadAll(again), ReadAll(path));
}

void ScenarioCommandsTest::ctrlOTellsAScenarioByItsFirstLine() {
    ProgramFixture& program = *m_program;
    CVelaApp& app = *program.app;
    Scenario scenario;
    scenario.settings.SetWallCharges(5.5f, 6.5f, 7.5f, 8.5f);
    // Each charge is given as x, y and a pin flag; electronCount is set to match the two charges.
    scenario.charges = {{50.25f, 60.5f, true}, {150.0f, 140.0f, false}};
    scenario.settings.electronCount = 2;
    scenario.picture.fieldArrows = true;
    // Named like a simulation file: the first line decides.
    const QString path = m_folder.filePath(QStringLiteral("looks-like.kst"));
    QVERIFY(WriteAll(path, QByteArray::fromStdString(ScenarioFileText(scenario))));
    program.prompts.openFileName = path;
    // Plain Open with a .kst name: the scenario's first line, not the name, makes it read as a
    // scenario.
    app.Router().Execute(ID_FILE_OPEN);
    QCOMPARE(program.prompts.messages.size(), 0);
    // CaptureScenario builds a Scenario from the simulation and the given picture options;
    // matching it with the one written shows every part was read.
    QVERIFY(SameScenario(CaptureScenario(program.sim(), scenario.picture), scenario));
    QVERIFY(app.GetPictureOptions().fieldArrows);

    // Ctrl+S still writes the simulation file, byte for byte.
    const QString saved = m_folder.filePath(QStringLiteral("saved.kst"));
    program.prompts.saveFileName = saved;
    app.Router().Execute(ID_FILE_SAVE_CHARGES);
    QCOMPARE(ReadAll(saved), QByteArray::fromStdString(SimulationFileText(program.sim())));
    // The simulation format is a count line "2 ", then x and y with six decimals per charge and
    // CRLF endings, so 50.25 becomes "50.250000"; pins and settings are not written.
    QCOMPARE(ReadAll(saved), QByteArray("2 \r\n50.250000 60.500000\r\n150.000000 140.000000\r\n"));
}

void ScenarioCommandsTest::damagedScenarioChangesNothing_data() {
    QTest::addColumn<QByteArray>("bytes");
    // Chooses Open Scenario or plain Open, so both paths reject damaged files the same way.
    QTest::addColumn<bool>("throughOpenScenario");
    QTest::addColumn<QString>("message");
    // A valid first line, so the rows that use it fail only on what follows.
    const QByteArray head = "Kestrum scenario 1\n";
    QTest::newRow("cut short")
        << head + "wall-top = 100\ncharge = 10 2" << false
        << "it ends before its last line \"end\": it may have been cut short";
    QTest::newRow("newer version") << QByteArray("Kestrum scenario 3\nmagnets = on\nend\n") << true
                                   << "it is a scenario of version 3, and this program reads "
                                      "version 1 only";
    QTest::newRow("unknown key") << head + "legend = on\nmagnets = on\nend\n"
                                 << true
                                 << "line 3: the key \"magnets\" is unknown to this version";
    // 1e39 lies beyond the float range, and the reader reports the allowed range rather than an
    // overflow.
    QTest::newRow("huge number") << head + "wall-top = 1e39\nend\n"
                                 << false << "line 2: wall-top must be a number from 0 to 10000";
    QTest::newRow("not a number") << head + "tolerance = nan\nend\n"
                                  << true << "line 2: tolerance must be a number from 1e-09 to 1";
    QTest::newRow("binary") << head + QByteArray("charge = 1 1\n\0\x01\x02", 16) + "\nend\n"
                            << false
                            << "line 3 holds a control character or a byte of a binary file";
    QTest::newRow("too many charges")
        << head + QByteArray("charge = 5 5\n").repeated(MaxCharges + 1) + "end\n"
        << true << "line 130 is one charge too many: at most 128 fit in the box";
    // "# " plus 5000 x's makes a 5002-byte comment line, past the 1000-byte limit.
    QTest::newRow("overlong line") << head + "# " + QByteArray(5000, 'x') + "\nend\n"
                                   << true << "line 2 is longer than 1000 bytes";
    QTest::newRow("neither kind through Open Scenario")
        << QByteArray("hello\n") << true << "is not a scenario: its first line";
}

void ScenarioCommandsTest::damagedScenarioChangesNothing() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, throughOpenScenario);
    QFETCH(QString, message);
    ProgramFixture& program = *m_program;
    // The lesson is set first, so any change the damaged file made would show against it.
    SetUpLesson(program);
    const Shown before = Shown::Of(program);
    const QString path = m_folder.filePath(QStringLiteral("damaged"));
    QVERIFY(WriteAll(path, bytes));
    program.prompts.openFileName = path;
    program.app->Router().Execute(throughOpenScenario ? ID_FILE_OPEN_SCENARIO : ID_FILE_OPEN);
    QCOMPARE(program.prompts.messages.size(), 1);
    // QVERIFY2 prints the actual message when the fragment is missing.
    QVERIFY2(program.prompts.messages.first().text.contains(message),
             qPrintable(program.prompts.messages.first().text));
    QVERIFY(program.prompts.messages.first().text.contains(
        QStringLiteral("The charges and settings are as they were.")));
    const Shown after = Shown::Of(program);
    // SameSnapshot compares the whole arrangement, not just the positions.
    QVERIFY(SameSnapshot(after.arrangement, before.arrangement));
    QVERIFY(after.SameSwitches(before));
}

void ScenarioCommandsTest::everyExampleOpensWithoutAMessage() {
    ProgramFixture& program = *m_program;
    // The examples live in the Qt resource folder; any further file found there is also opened
    // below.
    const QStringList shipped = QDir(QStringLiteral(":/examples")).entryList(QDir::Files);
    for (const char* name :
         {"two-charges", "ring-of-charges", "lattice-30", "strong-top-wall", "pressed-to-wall",
          "screening-128", "cooling-fast", "cooling-slow", "relaxation-methods"})
        QVERIFY2(shipped.contains(QString::fromLatin1(name) + ".kscenario"), name);

    // Each through the handbook's function, and each entry of the Examples menu.
    for (const QString& file : shipped) {
        // The part before the first dot, so "lattice-30.kscenario" gives "lattice-30", the name
        // OpenExample takes.
        const QString name = file.section(QLatin1Char('.'), 0, 0);
        program.app->OpenExample(name);
        QVERIFY2(program.prompts.messages.isEmpty(), qPrintable(name));
        // Parses the resource file apart from the program, so the program's state is checked
        // against what the reader accepts.
        const ScenarioReading reading =
            ReadScenarioFile(ReadAll(QStringLiteral(":/examples/") + file).toStdString());
        QVERIFY2(reading.IsAccepted(), qPrintable(name));
        QVERIFY2(SameScenario(CaptureScenario(program.sim(), reading.scenario.picture),
                              reading.scenario),
                 qPrintable(name));
        // Each example opens as one step that Undo can take back.
        QCOMPARE(program.app->Run().UndoText(), QStringLiteral("Open Scenario"));
    }
    program.app->Router().Execute(ID_VIEW_EXTENDED_MENUS);
    auto* examples = program.frame()->findChild<QMenu*>(QStringLiteral("examplesMenu"));
    int entries = 0;
    // Separators are skipped; the count must match the files, so the menu has one entry per file.
    for (QAction* action : examples->actions()) {
        if (action->isSeparator()) continue;
        action->trigger();
        ++entries;
    }
    QCOMPARE(entries, shipped.size());
    QCOMPARE(program.prompts.messages.size(), 0);

    // A name without an example says so and changes nothing.
    const ArrangementSnapshot before = TakeSnapshot(program.sim());
    // An unknown name and a path containing ".." both get the same refusal, and the simulation
    // stays unchanged.
    for (const QString& name : {QStringLiteral("no-such-lesson"), QStringLiteral("../i18n/x")}) {
        program.app->OpenExample(name);
        QVERIFY(program.prompts.messages.last().text.contains(
            QStringLiteral("There is no example named \"%1\".").arg(name)));
    }
    QVERIFY(SameSnapshot(TakeSnapshot(program.sim()), before));
}

// After an exact potential, a scenario that switches Exact Potential off leaves the relaxation to
// start from zero: its lesson is how far a relaxation stops from the exact potential.
void ScenarioCommandsTest::scenarioWithoutExactPotentialRelaxesFromZero() {
    ProgramFixture& program = *m_program;
    program.app->OpenExample(QStringLiteral("ring-of-charges"));
    // Computes the potential exactly on the ring example first.
    program.app->Router().Execute(ID_SIMULATION_CALC_POTENTIAL);
    QVERIFY(program.app->Run().PotentialIsExact());
    program.app->OpenExample(QStringLiteral("relaxation-methods"));
    QVERIFY(!program.app->Run().ExactPotential());
    // Opening the next example turns Exact Potential off and marks the potential invalid, so
    // relaxation does not start from the exact result.
    QCOMPARE(program.sim().potentialValid, 0);
    program.app->Router().Execute(ID_SIMULATION_CALC_POTENTIAL);
    // After one slice the potential is not exact, and relaxStopped of 0 shows the relaxation has
    // not stopped.
    program.app->Run().RelaxSlice();
    QVERIFY(!program.app->Run().PotentialIsExact());
    QCOMPARE(program.sim().relaxStopped, 0);
}

void ScenarioCommandsTest::probesTravelWithTheScenario() {
    ProgramFixture& program = *m_program;
    CVelaApp& app = *program.app;
    app.Router().Execute(ID_VIEW_PROBES);
    app.DropProbe(QPoint(50, 60));
    // (0, 202) lies past the box; on reopening it comes back held at (0, 201).
    app.DropProbe(QPoint(0, 202));
    const QString path = m_folder.filePath(QStringLiteral("probes.kscenario"));
    program.prompts.saveFileName = path;
    app.Router().Execute(ID_FILE_SAVE_SCENARIO);
    // Each probe is saved as a "probe = x y" line.
    QVERIFY(ReadAll(path).contains("probe = 50 60\n"));

    // Probes gone and the switch off: opening the scenario brings both back, with their numbers,
    // and shows them.
    app.RemoveProbe(1);
    app.RemoveProbe(2);
    // Turns the Probes switch off, so the open must turn it back on.
    app.Router().Execute(ID_VIEW_PROBES);
    QVERIFY(app.Probes().Empty());
    program.prompts.openFileName = path;
    app.Router().Execute(ID_FILE_OPEN_SCENARIO);
    QCOMPARE(program.prompts.messages.size(), 0);
    const std::vector<Probe>& probes = app.Probes().Probes();
    QCOMPARE(probes.size(), std::size_t{2});
    QCOMPARE(QPoint(probes[0].x, probes[0].y), QPoint(50, 60));
    // Probes come back numbered 1 and 2 in file order.
    QCOMPARE(probes[0].number, 1);
    // Held in the box: the last box pixel is 201.
    QCOMPARE(QPoint(probes[1].x, probes[1].y), QPoint(0, 201));
    QCOMPARE(probes[1].number, 2);
    // The switch that opening turned on is also stored in the settings.
    QVERIFY(LoadPictureOptions().probes);
}
QTEST_MAIN(ScenarioCommandsTest)
#include "ScenarioCommandsTest.moc"
