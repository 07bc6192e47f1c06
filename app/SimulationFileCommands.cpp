// SPDX-License-Identifier: GPL-3.0-or-later
// Saving the arrangement to a simulation file and opening one (Ctrl+S, Ctrl+O); Ctrl+O and
// Open Scenario open either kind of file, told apart by its first line.
#include <QDir>

#include <algorithm>
#include <cerrno>

#include "CMainFrame.h"
#include "CVelaApp.h"
#include "ModalPrompts.h"
#include "PlainFiles.h"
#include "ScenarioFile.h"
#include "ScenarioText.h"
#include "Simulation.h"
#include "SimulationFile.h"

using namespace kestrum;

namespace {

QString CouldNotCreate() {
    return CVelaApp::tr("Could Not Create");
}

QString FileNotFound() {
    return CVelaApp::tr("File not found");
}

// Why the reader refused a file, in the user's language: the end of the sentence "... is not a
// simulation file: %2.".
QString RefusalText(const SimulationFileRefusal& refusal) {
    switch (refusal.fault) {
        case SimulationFileFault::None:
            break;
        case SimulationFileFault::TooLarge:
            return CVelaApp::tr("it is larger than 1 MB");
        case SimulationFileFault::FirstLineNotACount:
            return CVelaApp::tr("its first line is not a number of charges");
        case SimulationFileFault::CountOutOfRange:
            return CVelaApp::tr("the number of charges on its first line is outside 0 to %1")
                .arg(MaxCharges);
        case SimulationFileFault::LineMissing:
            return CVelaApp::tr(
                       "line %1 is missing: the first line gives %2 charges and only %3 "
                       "positions follow")
                .arg(refusal.line)
                .arg(refusal.count)
                .arg(refusal.found);
        case SimulationFileFault::LineNotAPosition:
            return CVelaApp::tr("line %1 is not the x and y of a charge").arg(refusal.line);
        case SimulationFileFault::OutsideTheBox:
            return CVelaApp::tr("line %1 places a charge outside the box (0 to %2)")
                .arg(refusal.line)
                .arg(BoxSize);
    }
    return QString();
}

// A file that is not what the command opens: nothing has changed.
void ShowRefusal(QWidget* owner, const QString& shownName, const QString& reason,
                 bool scenarioExpected) {
    const QString text = scenarioExpected ? CVelaApp::tr(
                                                "\"%1\" is not a scenario: %2.\n\n"
                                                "The charges and settings are as they were.")
                                          : CVelaApp::tr(
                                                "\"%1\" is not a simulation file: %2.\n\n"
                                                "The charges and settings are as they were.");
    Prompts().ShowMessage(owner, QMessageBox::Warning, ApplicationTitle(),
                          text.arg(shownName, reason), QMessageBox::Ok);
}

}  // namespace

void CVelaApp::SaveThroughPrompt(const QString& initialName, const QString& filter,
                                 const QString& defaultSuffix, const std::string& bytes) {
    const QString path =
        Prompts().AskSaveFileName(m_pMainFrame.get(), initialName, filter, defaultSuffix);
    if (path.isEmpty()) return;
    QString reason;
    if (!SaveFileWhole(path, QByteArray::fromStdString(bytes), reason))
        Prompts().ShowMessage(
            nullptr, QMessageBox::NoIcon, CouldNotCreate(),
            tr("Could Not Create\n\n\"%1\": %2.").arg(QDir::toNativeSeparators(path), reason),
            QMessageBox::Ok);
}

void CVelaApp::OnSaveSimulation() {
    SaveThroughPrompt(QStringLiteral("*.kst"), tr("Kestrum (*.kst)"), QStringLiteral("kst"),
                      SimulationFileText(m_simulation));
}

void CVelaApp::OnOpenSimulation() {
    const QString path = Prompts().AskOpenFileName(m_pMainFrame.get(), QStringLiteral("*.kst"),
                                                   tr("Kestrum Files (*.kst)"));
    if (path.isEmpty()) return;
    OpenSimulationFile(path);
}

bool CVelaApp::OpenSimulationFile(const QString& path) {
    return OpenChosenFile(path, false);
}

bool CVelaApp::OpenChosenFile(const QString& path, bool scenarioExpected) {
    // Only a plain file is read, and no more of it than a simulation file or a scenario can
    // be: reading a pipe or a device could wait or go on for ever.
    const PlainFileReading file = ReadPlainFile(
        path,
        static_cast<qint64>(std::max(MaxSimulationFileBytes, kestrum::MaxScenarioFileBytes)) + 1);
    const QString shownName = QDir::toNativeSeparators(path);
    switch (file.outcome) {
        case PlainFileReading::Outcome::Folder:
            ShowRefusal(m_pMainFrame.get(), shownName, tr("it is a folder"), scenarioExpected);
            return false;
        case PlainFileReading::Outcome::NotPlain:
            ShowRefusal(m_pMainFrame.get(), shownName,
                        tr("it is not a plain file (a pipe or a device)"), scenarioExpected);
            return false;
        case PlainFileReading::Outcome::Failed:
            // "File not found" only where that is the reason; the next message gives the
            // system's own.
            if (file.errorNumber == ENOENT || file.errorNumber == ENOTDIR)
                Prompts().ShowMessage(nullptr, QMessageBox::Warning, FileNotFound(), FileNotFound(),
                                      QMessageBox::Ok);
            Prompts().ShowMessage(m_pMainFrame.get(), QMessageBox::Warning, ApplicationTitle(),
                                  tr("Could not access file.") + QStringLiteral("\n\n") +
                                      tr("\"%1\": %2.").arg(shownName, file.reason),
                                  QMessageBox::Ok);
            return false;
        case PlainFileReading::Outcome::Read:
            break;
    }
    return OpenFileBytes(shownName, file.bytes, scenarioExpected);
}

bool CVelaApp::OpenFileBytes(const QString& shownName, const QByteArray& bytes,
                             bool scenarioExpected) {
    const std::string_view text(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    if (kestrum::LooksLikeScenario(text)) {
        const kestrum::ScenarioReading reading = kestrum::ReadScenarioFile(text);
        if (!reading.IsAccepted()) {
            Prompts().ShowMessage(m_pMainFrame.get(), QMessageBox::Warning, ApplicationTitle(),
                                  tr("\"%1\" is not a scenario this program can read: %2.\n\n"
                                     "The charges and settings are as they were.")
                                      .arg(shownName, ScenarioRefusalMessage(reading.refusal)),
                                  QMessageBox::Ok);
            return false;
        }
        OpenScenario(reading.scenario);
        return true;
    }
    const SimulationFileReading reading = ReadSimulationFile(text);
    if (!reading.IsAccepted()) {
        kestrum::ScenarioRefusal notAScenario;
        notAScenario.fault = kestrum::ScenarioFault::NotAScenario;
        // Bytes that are neither a simulation file nor a scenario change nothing.
        ShowRefusal(
            m_pMainFrame.get(), shownName,
            scenarioExpected ? ScenarioRefusalMessage(notAScenario) : RefusalText(reading.refusal),
            scenarioExpected);
        return false;
    }
    m_run.OpenArrangement(reading.arrangement);
    // The charges window repaints through the controller's arrangementChanged; a new one paints
    // when it shows.
    m_windows.FindOrOpenView(WindowKind::Charges);
    return true;
}
