// SPDX-License-Identifier: GPL-3.0-or-later
// Saving the arrangement to a simulation file and opening one (Ctrl+S, Ctrl+O).
#include <QDir>

#include <cerrno>

#include "CElectronChargesView.h"
#include "CMainFrame.h"
#include "CVelaApp.h"
#include "ModalPrompts.h"
#include "PlainFiles.h"
#include "Simulation.h"
#include "SimulationFile.h"
#include "WindowGlobals.h"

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

// What a chosen file turned out to be: read, refused with a reason, or not readable at all.
struct ChosenFile {
    enum class Outcome { Read, Refused, Unreadable } outcome = Outcome::Unreadable;
    SimulationFileReading reading;
    QString refusal;
    // Unreadable: the system's reason, and whether the file is simply not there.
    QString failure;
    bool missing = false;
};

// Reads a file the user chose. Only a plain file is read, and no more of it than a simulation
// file can be: reading a pipe or a device could wait or go on for ever.
ChosenFile ReadChosenFile(const QString& path) {
    ChosenFile chosen;
    const PlainFileReading file =
        ReadPlainFile(path, static_cast<qint64>(MaxSimulationFileBytes) + 1);
    switch (file.outcome) {
        case PlainFileReading::Outcome::Folder:
            chosen.outcome = ChosenFile::Outcome::Refused;
            chosen.refusal = CVelaApp::tr("it is a folder");
            return chosen;
        case PlainFileReading::Outcome::NotPlain:
            chosen.outcome = ChosenFile::Outcome::Refused;
            chosen.refusal = CVelaApp::tr("it is not a plain file (a pipe or a device)");
            return chosen;
        case PlainFileReading::Outcome::Failed:
            chosen.failure = file.reason;
            chosen.missing = file.errorNumber == ENOENT || file.errorNumber == ENOTDIR;
            return chosen;
        case PlainFileReading::Outcome::Read:
            break;
    }
    chosen.reading = ReadSimulationFile(
        std::string_view(file.bytes.constData(), static_cast<size_t>(file.bytes.size())));
    chosen.outcome =
        chosen.reading.IsAccepted() ? ChosenFile::Outcome::Read : ChosenFile::Outcome::Refused;
    chosen.refusal = RefusalText(chosen.reading.refusal);
    return chosen;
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
    const ChosenFile chosen = ReadChosenFile(path);
    switch (chosen.outcome) {
        case ChosenFile::Outcome::Unreadable:
            // "File not found" only where that is the reason; the next message gives the
            // system's own.
            if (chosen.missing)
                Prompts().ShowMessage(nullptr, QMessageBox::Warning, FileNotFound(), FileNotFound(),
                                      QMessageBox::Ok);
            Prompts().ShowMessage(
                m_pMainFrame.get(), QMessageBox::Warning, ApplicationTitle(),
                tr("Could not access file.") + QStringLiteral("\n\n") +
                    tr("\"%1\": %2.").arg(QDir::toNativeSeparators(path), chosen.failure),
                QMessageBox::Ok);
            return false;
        case ChosenFile::Outcome::Refused:
            // A file that is not a simulation file changes nothing.
            Prompts().ShowMessage(m_pMainFrame.get(), QMessageBox::Warning, ApplicationTitle(),
                                  tr("\"%1\" is not a simulation file: %2.\n\n"
                                     "The charges and settings are as they were.")
                                      .arg(QDir::toNativeSeparators(path), chosen.refusal),
                                  QMessageBox::Ok);
            return false;
        case ChosenFile::Outcome::Read:
            break;
    }
    m_run.OpenArrangement(chosen.reading.arrangement);
    // The charges window repaints through the controller's arrangementChanged; a new one paints
    // when it shows.
    OpenWindow(m_pChargesTemplate, g_pChargesDoc, g_pChargesView);
    return true;
}
