// SPDX-License-Identifier: GPL-3.0-or-later
#include "SoakDriver.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

#include "CPointSettingsDlg.h"
#include "CSettingsDlg.h"
#include "CommandIds.h"
#include "GuiTestSupport.h"
#include "NotebookExport.h"
#include "ResidentMemory.h"
#include "SimulationFile.h"

using namespace kestrum;

namespace {

// Idle passes after a command or mouse action: mostly a few, sometimes enough for a relaxation
// to converge, now and then past the 1000 calls after which the idle calls pause.
int PassesAfterAction(int percentile, int spread) {
    // Below the 70th percentile 1 to 20 passes, up to the 95th 20 to 199, above it 200 to 1199;
    // for example percentile 80 with spread 537 gives 20 + 537 % 180 = 197 passes.
    if (percentile < 70) return 1 + spread % 20;
    if (percentile < 95) return 20 + spread % 180;
    return 200 + spread % 1000;
}
// The warm-up, after which resident memory is the baseline for the growth bound: fonts,
// caches and the first of every window are made by then.
constexpr long long kWarmUpShare = 10;
// Passes between two samples of the memory held.
constexpr long long kSamplePasses = 200;

const int kPalettes[] = {ID_PALETTE_GRAY_SCALE,  ID_PALETTE_GRAY_SCALE_INVERSE,
                         ID_PALETTE_RADIOACTIVE, ID_PALETTE_SPECTRUM,
                         ID_PALETTE_EARTH,       ID_PALETTE_DESERT,
                         ID_PALETTE_COSMIC};

// The pictures' optional extras of the View menu: the legend, scaling, read-out, the export
// commands, the overlays, the Annealing Plot window, Live Potential and Exact Potential; and Copy
// Picture and Copy Plot, which act only while an image window (with its switch on) or the plot is
// active.
const int kPictureCommands[] = {
    ID_VIEW_COLOUR_LEGEND,  ID_VIEW_SCALE_PICTURES,      ID_VIEW_POINTER_READOUT,
    ID_VIEW_PICTURE_EXPORT, ID_VIEW_EQUIPOTENTIAL_LINES, ID_VIEW_CONTOURS_5,
    ID_VIEW_CONTOURS_10,    ID_VIEW_CONTOURS_20,         ID_VIEW_FIELD_ARROWS,
    ID_VIEW_ANNEALING_PLOT, ID_VIEW_LIVE_POTENTIAL,      ID_POPUP_COPY_PICTURE,
    ID_POPUP_COPY_PLOT,     ID_VIEW_EXACT_POTENTIAL};

// Values the Settings dialog accepts, the extremes first: each field takes one of its first
// two half of the time.
struct SettingsField {
    // The object name of the dialog's line edit, looked up with findChild.
    const char* edit;
    QStringList values;
};

const SettingsField kSettingsFields[] = {
    {"wallTopEdit", {"10000", "0", "10", "2500.5"}},
    {"wallLeftEdit", {"10000", "0", "10", "0.001"}},
    {"wallRightEdit", {"10000", "0", "10", "-0"}},
    {"wallBottomEdit", {"10000", "0", "10", "7777"}},
    {"electronsEdit", {"128", "1", "9", "64"}},
    {"coolingFactorEdit", {"0", "1", "0.85", "0.999999"}},
    {"trialsEdit", {"1000", "0", "50", "1"}},
    {"tempToStepRatioEdit", {"0", "1000", "10", "1"}},
    {"toleranceEdit", {"1e-9", "1", "0.0005", "0.01"}},
};

// Text no numeric field accepts: each is refused with a message and the dialog stays open.
const QStringList kRefusedTexts = {"",    "   ",   "abc",    "1e400",
                                   "nan", "inf",   "0x10",   "99999999999999999999",
                                   "-1",  "1,2,3", "1e-400x"};

// Coordinates Point Settings accepts; the list below holds ones it refuses.
const QStringList kCoordinates = {"-100", "100", "0", "-0", "99.999", "-99.5", "50.25", "1e-9"};
const QStringList kRefusedCoordinates = {"100.5", "-101", "nan", "", "1e400", "abc"};

// A message without the file name it quotes, so that messages can be counted by kind.
QString MessageKind(const FakePrompts::Message& message) {
    // Only the first line is kept and every quoted part becomes "...", so a refusal quoting a.kst
    // and one quoting b.kst count as one kind.
    QString text = message.text.section(QLatin1Char('\n'), 0, 0);
    text.replace(QRegularExpression(QStringLiteral("\"[^\"]*\"")), QStringLiteral("\"...\""));
    return message.caption + QStringLiteral(": ") + text;
}

}  // namespace

// The weights sum to 76, and each action is picked with its weight over 76: Anneal 10 times in 76,
// Save once.
const SoakDriver::Action SoakDriver::kActions[] = {
    {"New", 3, &SoakDriver::New},
    {"Randomize", 4, &SoakDriver::Randomize},
    {"Anneal", 10, &SoakDriver::Anneal},
    {"Stop", 4, &SoakDriver::Stop},
    {"Calculate Potential", 6, &SoakDriver::CalculatePotential},
    {"Calculate Field", 4, &SoakDriver::CalculateField},
    {"Restore Minimum", 2, &SoakDriver::RestoreMinimum},
    {"Palette", 4, &SoakDriver::Palette},
    {"Picture switches", 4, &SoakDriver::PictureSwitch},
    {"Add charges", 4, &SoakDriver::AddCharges},
    {"Add up to 128 and one more", 1, &SoakDriver::FillTo128},
    {"Remove charges", 4, &SoakDriver::RemoveCharges},
    {"Remove down to 1", 1, &SoakDriver::DownToOne},
    {"Move a charge", 2, &SoakDriver::MoveACharge},
    {"Pins and axes", 2, &SoakDriver::PinCharges},
    {"Point Settings", 3, &SoakDriver::PointSettings},
    {"Settings", 4, &SoakDriver::Settings},
    {"Open", 3, &SoakDriver::OpenFile},
    {"Save", 1, &SoakDriver::SaveSimulation},
    {"Save Notebook", 1, &SoakDriver::SaveNotebook},
    {"Toolbox open or closed", 2, &SoakDriver::ToggleToolbox},
    {"Notebook open or closed", 2, &SoakDriver::ToggleNotebook},
    {"Close a window", 3, &SoakDriver::CloseAWindow},
    {"About", 1, &SoakDriver::About},
    {"Locale", 1, &SoakDriver::SwitchLocale},
};

SoakDriver::SoakDriver(const SoakOptions& options, const QString& folder)
    : m_options(options), m_folder(folder), m_random(options.seed) {
    m_files = std::make_unique<HostileFiles>(folder);
    m_program = std::make_unique<ProgramFixture>();
    // Every Randomize a new arrangement, the same ones for the same seed.
    m_program->sim().clockSeconds = [clock = 1000LL * options.seed]() mutable { return clock++; };
    // The mix decides when a pass runs; the host's timer would add passes of its own.
    m_program->app->Idle().SetCallSpacing(std::numeric_limits<int>::max());
    // Every modal dialog the program opens is answered here, and the returned value stands as that
    // dialog's result.
    m_program->prompts.onDialog = [this](QDialog& dialog) { return AnswerDialog(dialog); };

    CVelaApp* app = m_program->app.get();
    // Each annealing level is counted, optionally leaks a block of leakBytesPerLevel bytes that
    // m_leaked keeps alive, and has its notebook row checked when the log holds one for that
    // level.
    QObject::connect(&app->Run(), &RunController::annealLevelRan, app, [this] {
        ++m_result.levels;
        if (m_options.leakBytesPerLevel > 0)
            m_leaked.emplace_back(static_cast<std::size_t>(m_options.leakBytesPerLevel), '\1');
        const Simulation& simulation = m_program->sim();
        if (const NotebookRow* row = m_program->app->Notebook().Row(simulation.GetAnnealLevel()))
            m_values.CheckLevelRow(simulation, *row);
    });
    QObject::connect(&app->Run(), &RunController::relaxStepRan, app,
                     [this] { ++m_result.relaxSteps; });
}

SoakDriver::~SoakDriver() = default;

// The smallest sample of the first fifth is compared with the smallest of the last fifth, so a
// brief peak at either end does not count; with 12 samples the fifth is 2, and with fewer than 5
// it is 1, comparing the first sample with the last.
long long SoakResult::LiveGrowthKiB() const {
    if (liveKiB.size() < 2) return 0;
    const auto fifth = std::max<std::ptrdiff_t>(1, std::ptrdiff_t(liveKiB.size()) / 5);
    const long long early = *std::min_element(liveKiB.begin(), liveKiB.begin() + fifth);
    const long long late = *std::min_element(liveKiB.end() - fifth, liveKiB.end());
    return late - early;
}

void SoakDriver::SampleLiveMemory() {
    // The notebook log grows by design, twelve bytes a level (up to twice that while its
    // vector has room to spare); it is not counted as growth.
    const std::vector<NotebookRow>& rows = m_program->app->Notebook().Rows();
    // Capacity rather than size, since the heap figure includes the vector's spare room.
    const long long logKiB = static_cast<long long>(rows.capacity() * sizeof(NotebookRow) / 1024);
    m_result.notebookLogKiB = std::max(m_result.notebookLogKiB, logKiB);
    m_result.longestLog =
        std::max<long long>(m_result.longestLog, static_cast<long long>(rows.size()));
    // The log's share is subtracted so that only growth outside the log is judged.
    m_result.liveKiB.push_back(HeapInUseKiB() - logKiB);
}

// Yields 0 to below − 1, and 0 whenever below is 1 or less.
int SoakDriver::Random(int below) {
    return below <= 1 ? 0 : static_cast<int>(m_random() % static_cast<unsigned>(below));
}

bool SoakDriver::Chance(int percent) {
    return Random(100) < percent;
}

SoakResult SoakDriver::Run() {
    QElapsedTimer clock;
    clock.start();
    m_result.residentAtStartKiB = ResidentKiB();
    // The warm-up is a tenth of the passes and at least one: 5000 passes give 500.
    m_result.warmUpPasses = std::max(1LL, m_options.passes / kWarmUpShare);
    while (m_result.passes < m_options.passes) {
        // A new action is chosen only once the passes allotted to the previous one are used up.
        if (m_nPassesLeftInAction <= 0) RunAction();
        RunPass();
        --m_nPassesLeftInAction;
        if (++m_result.passes == m_result.warmUpPasses)
            m_result.residentAfterWarmUpKiB = ResidentKiB();
        // Sampling starts on the last warm-up pass and repeats every 200: with a warm-up of 500 at
        // 500, 700, 900 and so on.
        if (m_result.passes >= m_result.warmUpPasses &&
            (m_result.passes - m_result.warmUpPasses) % kSamplePasses == 0)
            SampleLiveMemory();
    }
    // Pending events and deferred deletions are flushed so the final resident figure does not
    // include windows that are waiting to be deleted.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_result.residentAtEndKiB = ResidentKiB();
    m_result.peakResidentKiB = PeakResidentKiB();
    m_result.seconds = static_cast<double>(clock.elapsed()) / 1000.0;
    m_result.allowedNotANumbers = m_values.AllowedNotANumbers();
    m_result.rowsChecked = m_values.RowsChecked();
    m_result.fieldsChecked = m_values.FieldsChecked();
    m_result.faults += m_values.Faults();
    if (m_result.GrowthKiB() > m_options.growthBoundKiB)
        m_result.faults << QStringLiteral(
                               "resident memory grew by %1 KiB after the warm-up, "
                               "more than the bound of %2 KiB")
                               .arg(m_result.GrowthKiB())
                               .arg(m_options.growthBoundKiB);
    // The allowance grows with the time used: at 512 KiB an hour, half an hour adds 256 KiB to the
    // fixed noise allowance.
    const long long liveBound =
        kLiveMemoryNoiseKiB +
        static_cast<long long>(double(m_options.liveGrowthKiBPerHour) * m_result.HoursOfUse());
    if (m_result.LiveGrowthKiB() > liveBound)
        m_result.faults << QStringLiteral(
                               "the memory the program holds grew by %1 KiB in %2 minutes of "
                               "use, more than the bound of %3 KiB (%4 KiB an hour and %5 KiB "
                               "for the state of the moment)")
                               .arg(m_result.LiveGrowthKiB())
                               .arg(m_result.HoursOfUse() * 60.0, 0, 'f', 1)
                               .arg(liveBound)
                               .arg(m_options.liveGrowthKiBPerHour)
                               .arg(kLiveMemoryNoiseKiB);
    return m_result;
}

// Weighted choice: subtract each weight until pick falls below one; pick 15 passes New (3) and
// Randomize (4), leaving 8, which is below Anneal's 10.
void SoakDriver::RunAction() {
    int total = 0;
    for (const Action& action : kActions) total += action.weight;
    int pick = Random(total);
    const Action* chosen = &kActions[0];
    for (const Action& action : kActions) {
        if (pick < action.weight) {
            chosen = &action;
            break;
        }
        pick -= action.weight;
    }
    m_pCurrentAction = chosen->name;
    // Faults recorded by the value checks from here on name this pass and action.
    m_values.SetContext(QStringLiteral("pass %1, %2").arg(m_result.passes).arg(chosen->name));
    const bool acted = (this->*chosen->perform)();
    ++m_result.actions;
    // An action that reported nothing to act on is counted under its own key, apart from those
    // that acted.
    ++m_result.actionCounts[QString::fromLatin1(chosen->name) +
                            (acted ? QString() : QStringLiteral(" (nothing to act on)"))];
    NoteMessages();
    // State is checked after each action as well as after each pass, so a bad value is traced to
    // the input that produced it.
    m_values.CheckState(m_program->sim());
    // Every action is input: the idle count starts again.
    m_nIdleCount = 0;
    const int percentile = Random(100);
    // Two separate draws: one picks the band of pass counts, the other the count within it.
    m_nPassesLeftInAction = PassesAfterAction(percentile, Random(1000));
}

void SoakDriver::RunPass() {
    QCoreApplication::processEvents();
    // Closed windows go as they would in the running event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The idle count rises while OnIdle asks for more and returns to 0 otherwise; it also returns
    // to 0 at the int maximum rather than overflowing.
    const bool more = m_program->app->OnIdle(m_nIdleCount);
    // A pause ends with the status bar's next tick, which counts as input.
    m_nIdleCount = more && m_nIdleCount < std::numeric_limits<int>::max() ? m_nIdleCount + 1 : 0;
    m_values.CheckState(m_program->sim());
}

// Every prompt since the last call is tallied by kind; a "Could Not Create" caption is recorded as
// a fault.
void SoakDriver::NoteMessages() {
    for (const FakePrompts::Message& message : m_program->prompts.messages) {
        ++m_result.messageCounts[MessageKind(message)];
        // Every save goes to a folder the soak owns.
        if (message.caption == QStringLiteral("Could Not Create"))
            m_result.faults << QStringLiteral("pass %1, %2: a save failed")
                                   .arg(m_result.passes)
                                   .arg(m_pCurrentAction);
    }
    // Both lists are emptied so that each message is counted only once and neither grows across
    // the soak.
    m_program->prompts.messages.clear();
    m_program->prompts.fileDialogs.clear();
}

bool SoakDriver::New() {
    return m_program->app->Router().Execute(ID_FILE_NEW);
}

bool SoakDriver::Randomize() {
    return m_program->app->Router().Execute(ID_SIMULATION_RANDOMIZE);
}

bool SoakDriver::Anneal() {
    // Anneal runs through either the accelerator or the menu command, each half of the time.
    return m_program->app->Router().Execute(Chance(50) ? ID_ACCEL_ANNEAL : ID_SIMULATION_ANNEAL);
}

bool SoakDriver::Stop() {
    return m_program->app->Router().Execute(ID_SIMULATION_STOP);
}

bool SoakDriver::CalculatePotential() {
    return m_program->app->Router().Execute(ID_SIMULATION_CALC_POTENTIAL);
}

bool SoakDriver::CalculateField() {
    // The field is checked only when the command ran.
    if (!m_program->app->Router().Execute(ID_SIMULATION_CALC_FIELD)) return false;
    m_values.CheckField(m_program->sim());
    return true;
}

bool SoakDriver::RestoreMinimum() {
    return m_program->app->Router().Execute(ID_SIMULATION_RESTORE_MINIMUM);
}

bool SoakDriver::Palette() {
    return m_program->app->Router().Execute(kPalettes[Random(int(std::size(kPalettes)))]);
}

bool SoakDriver::PictureSwitch() {
    const int command = kPictureCommands[Random(int(std::size(kPictureCommands)))];
    return m_program->app->Router().Execute(command);
}

// Null while the view is missing or hidden, so no clicks are sent to a window that is not shown.
QWidget* SoakDriver::ChargesView() const {
    QWidget* view = g_pChargesView;
    return view && view->isVisible() ? view : nullptr;
}

// Coordinates are truncated toward zero, so a charge at (12.9, 40.2) is clicked at (12, 40).
QPoint SoakDriver::ChargePoint(int index) const {
    const Simulation& simulation = m_program->sim();
    return QPoint(static_cast<int>(std::trunc(simulation.chargeX[index])),
                  static_cast<int>(std::trunc(simulation.chargeY[index])));
}

bool SoakDriver::ClickInChargesView(const QPoint& point) {
    QWidget* view = ChargesView();
    if (!view) return false;
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, point);
    return true;
}

// The toolbox is opened if it is closed; false if it still does not exist or lacks the named
// button.
bool SoakDriver::ChooseTool(const char* button) {
    if (!g_pToolbox) m_program->app->Router().Execute(ID_TOOLS_TOOLBOX);
    if (!g_pToolbox) return false;
    auto* pushButton = g_pToolbox->findChild<QPushButton*>(QString::fromLatin1(button));
    if (!pushButton) return false;
    pushButton->click();
    return true;
}

bool SoakDriver::AddCharges() {
    if (!ChargesView() || !ChooseTool("addButton")) return false;
    // One to twenty clicks at points from 0 to BoxSize − 1 on each axis.
    for (int clicks = 1 + Random(20); clicks > 0; --clicks)
        ClickInChargesView(QPoint(Random(BoxSize), Random(BoxSize)));
    return true;
}

bool SoakDriver::FillTo128() {
    if (!ChargesView() || !ChooseTool("addButton")) return false;
    // One click more than the slots hold: that one is refused with a message.
    for (int guard = 0; guard <= MaxCharges; ++guard) {
        const bool full = m_program->sim().GetElectronCount() >= MaxCharges;
        ClickInChargesView(QPoint(Random(BoxSize), Random(BoxSize)));
        if (full) break;
    }
    return true;
}

bool SoakDriver::RemoveCharges() {
    if (!ChargesView() || !ChooseTool("removeButton")) return false;
    for (int clicks = 1 + Random(20); clicks > 0; --clicks) {
        // The count is read again for each click because removals shrink it, and the loop stops at
        // zero.
        const int count = m_program->sim().GetElectronCount();
        if (count == 0) break;
        ClickInChargesView(ChargePoint(Random(count)));
    }
    return true;
}

bool SoakDriver::DownToOne() {
    if (!ChargesView() || !ChooseTool("removeButton")) return false;
    // The last charge is clicked each time; the guard of twice MaxCharges ends the loop even if
    // clicks miss.
    for (int guard = 0; guard < 2 * MaxCharges && m_program->sim().GetElectronCount() > 1; ++guard)
        ClickInChargesView(ChargePoint(m_program->sim().GetElectronCount() - 1));
    return true;
}

bool SoakDriver::MoveACharge() {
    QWidget* view = ChargesView();
    const int count = m_program->sim().GetElectronCount();
    // Short-circuit order means the move tool is chosen only when a view and a charge exist.
    if (!view || count == 0 || !ChooseTool("moveButton")) return false;
    QPoint point = ChargePoint(Random(count));
    // A drag starting on a charge, then one to five moves to random points, released at the last
    // of them.
    QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, point);
    for (int moves = 1 + Random(5); moves > 0; --moves) {
        point = QPoint(Random(BoxSize), Random(BoxSize));
        QTest::mouseMove(view, point);
    }
    QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, point);
    return true;
}

bool SoakDriver::PinCharges() {
    const int count = m_program->sim().GetElectronCount();
    // Three times in ten, pin-all or axes, which need no view and no charges.
    if (Chance(30)) return ChooseTool(Chance(50) ? "pinAllButton" : "axesButton");
    if (!ChargesView() || count == 0 || !ChooseTool("pinButton")) return false;
    for (int clicks = 1 + Random(4); clicks > 0; --clicks)
        ClickInChargesView(ChargePoint(Random(count)));
    return true;
}

bool SoakDriver::PointSettings() {
    QWidget* view = ChargesView();
    const int count = m_program->sim().GetElectronCount();
    if (!view || count == 0) return false;
    // A double-click as the window system delivers it: its first click applies the tool.
    SystemDoubleClick(view, ChargePoint(Random(count)));
    return true;
}

bool SoakDriver::Settings() {
    return m_program->app->Router().Execute(Chance(50) ? ID_SIMULATION_SETTINGS
                                                       : ID_POPUP_SETTINGS);
}

bool SoakDriver::OpenFile() {
    const QStringList& paths = m_files->Paths();
    // Any of the prepared files, good or bad, can be chosen.
    m_program->prompts.openFileName = paths.at(Random(int(paths.size())));
    return m_program->app->Router().Execute(ID_FILE_OPEN);
}

bool SoakDriver::SaveSimulation() {
    // The same file every time, overwritten by each save.
    const QString path = QDir(m_folder).filePath(QStringLiteral("saved.kst"));
    m_program->prompts.saveFileName = path;
    if (!m_program->app->Router().Execute(ID_FILE_SAVE_CHARGES)) return false;
    QFile file(path);
    const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    // The saved bytes are read back with the program's own reader, and a fault is recorded if they
    // are refused or the count differs from the simulation's.
    const SimulationFileReading reading =
        ReadSimulationFile(std::string_view(bytes.constData(), std::size_t(bytes.size())));
    if (!reading.IsAccepted() || reading.arrangement.count != m_program->sim().GetElectronCount())
        m_result.faults << QStringLiteral("pass %1: the saved arrangement does not open again: %2")
                               .arg(m_result.passes)
                               .arg(QString::fromStdString(
                                   SimulationFileRefusalText(reading.refusal)));
    return true;
}

bool SoakDriver::SaveNotebook() {
    const QString path = QDir(m_folder).filePath(QStringLiteral("notebook.txt"));
    // The old file is removed first so that a copy from an earlier save cannot pass for this one.
    QFile::remove(path);
    m_program->prompts.saveFileName = path;
    if (!m_program->app->Router().Execute(ID_FILE_SAVE_NOTEBOOK)) return false;
    const NotebookLog& log = m_program->app->Notebook();
    // Before the first level, or with an empty log, no comparison is made.
    if (m_program->sim().GetAnnealLevel() < 1 || log.IsEmpty()) return true;
    QFile file(path);
    const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    if (bytes.toStdString() != NotebookLogText(log))
        m_result.faults
            << QStringLiteral("pass %1: the saved notebook is not the log").arg(m_result.passes);
    return true;
}

bool SoakDriver::ToggleToolbox() {
    if (g_pToolbox) {
        // The open toolbox is closed by its own button; false if it has none.
        auto* close = g_pToolbox->findChild<QPushButton*>(QStringLiteral("closeButton"));
        if (close) close->click();
        return close != nullptr;
    }
    return m_program->app->Router().Execute(Chance(50) ? ID_TOOLS_TOOLBOX : ID_ACCEL_TOOLBOX);
}

bool SoakDriver::ToggleNotebook() {
    if (g_pNotebookView) {
        // True even when the view has no frame to close.
        if (QMdiSubWindow* frame = g_pNotebookView->ParentFrame()) frame->close();
        return true;
    }
    return m_program->app->Router().Execute(Chance(50) ? ID_TOOLS_NOTEBOOK : ID_POPUP_NOTEBOOK);
}

bool SoakDriver::CloseAWindow() {
    const QList<QMdiSubWindow*> open = m_program->openWindows();
    if (open.isEmpty()) return false;
    // Half the time the window is closed directly; otherwise it is made active and File Close is
    // sent.
    QMdiSubWindow* window = open.at(Random(int(open.size())));
    if (Chance(50)) {
        window->close();
        return true;
    }
    m_program->client()->setActiveSubWindow(window);
    return m_program->app->Router().Execute(ID_FILE_CLOSE);
}

bool SoakDriver::About() {
    return m_program->app->Router().Execute(ID_APP_ABOUT);
}

bool SoakDriver::SwitchLocale() {
    // Fields show numbers in the user's locale and read that or the C form; files keep the C
    // form whatever the locale.
    const bool german = QLocale().language() == QLocale::German;
    // Each call swaps between German and US English as the default locale.
    QLocale::setDefault(german ? QLocale(QLocale::English, QLocale::UnitedStates)
                               : QLocale(QLocale::German, QLocale::Germany));
    return true;
}

int SoakDriver::AnswerDialog(QDialog& dialog) {
    // The dialog is identified by its type with qobject_cast; every other dialog is handled as the
    // About box.
    if (auto* settings = qobject_cast<CSettingsDlg*>(&dialog)) return AnswerSettings(*settings);
    if (auto* point = qobject_cast<CPointSettingsDlg*>(&dialog)) return AnswerPointSettings(*point);
    // The About box: shown, painted, closed.
    dialog.show();
    QCoreApplication::processEvents();
    dialog.reject();
    return dialog.result();
}

int SoakDriver::AnswerSettings(CSettingsDlg& dialog) {
    dialog.show();
    for (const SettingsField& field : kSettingsFields) {
        auto* edit = dialog.findChild<QLineEdit*>(QString::fromLatin1(field.edit));
        // Half the time one of the first two values, the extremes, otherwise any of the four, so
        // each extreme comes up 0.5 × 0.5 + 0.5 × 0.25 = 0.375 of the time.
        const int pick = Chance(50) ? Random(2) : Random(int(field.values.size()));
        if (edit) edit->setText(field.values.at(pick));
    }
    for (const char* name : {"animateRelaxationCheck", "automaticCoolingCheck"}) {
        if (auto* box = dialog.findChild<QCheckBox*>(QString::fromLatin1(name)))
            box->setChecked(Chance(50));
    }
    for (const char* name : {"methodList", "finishupList"}) {
        if (auto* list = dialog.findChild<QComboBox*>(QString::fromLatin1(name)))
            list->setCurrentIndex(Random(list->count()));
    }
    auto* ok = dialog.findChild<QPushButton*>(QStringLiteral("okButton"));
    if (Chance(25)) {
        // A refused text first: the dialog stays open, then the value is put right.
        const SettingsField& field = kSettingsFields[Random(int(std::size(kSettingsFields)))];
        auto* edit = dialog.findChild<QLineEdit*>(QString::fromLatin1(field.edit));
        // The valid text is kept so that it can be put back once the refusal has been seen.
        const QString before = edit->text();
        edit->setText(kRefusedTexts.at(Random(int(kRefusedTexts.size()))));
        ok->click();
        // A dialog that closed on a refused text took it, and that is recorded as a fault.
        if (!dialog.isVisible())
            m_result.faults << QStringLiteral("pass %1: Settings took \"%2\" in %3")
                                   .arg(m_result.passes)
                                   .arg(edit->text(), QString::fromLatin1(field.edit));
        edit->setText(before);
    }
    // Only when the dialog is still open: it is cancelled one time in ten, otherwise OK is
    // clicked.
    if (dialog.isVisible()) {
        if (Chance(10))
            dialog.reject();
        else
            ok->click();
    }
    return dialog.result();
}

int SoakDriver::AnswerPointSettings(CPointSettingsDlg& dialog) {
    dialog.show();
    auto* x = dialog.findChild<QLineEdit*>(QStringLiteral("xCoordEdit"));
    auto* y = dialog.findChild<QLineEdit*>(QStringLiteral("yCoordEdit"));
    auto* ok = dialog.findChild<QPushButton*>(QStringLiteral("okButton"));
    // One time in five, x gets a refused value first, and the dialog is expected to stay open.
    if (Chance(20)) {
        x->setText(kRefusedCoordinates.at(Random(int(kRefusedCoordinates.size()))));
        ok->click();
        if (!dialog.isVisible())
            m_result.faults << QStringLiteral("pass %1: Point Settings took \"%2\"")
                                   .arg(m_result.passes)
                                   .arg(x->text());
    }
    // Already closed if the refused value was taken; its result is returned as it stands.
    if (!dialog.isVisible()) return dialog.result();
    x->setText(kCoordinates.at(Random(int(kCoordinates.size()))));
    y->setText(kCoordinates.at(Random(int(kCoordinates.size()))));
    if (Chance(10))
        dialog.reject();
    else
        ok->click();
    return dialog.result();
}
