// Saving the arrangement to a simulation file and opening one (Ctrl+S, Ctrl+O).
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "CElectronChargesView.h"
#include "CMainFrame.h"
#include "CVelaApp.h"
#include "ModalPrompts.h"
#include "Simulation.h"
#include "SimulationFile.h"
#include "WindowGlobals.h"

namespace {

QString CouldNotCreate() {
    return CVelaApp::tr("Could Not Create");
}

QString FileNotFound() {
    return CVelaApp::tr("File not found");
}

// The reader's fixed reasons, for the translations (the reader speaks English); reasons that
// name a line or a count are shown as the reader gives them.
[[maybe_unused]] const char* const kReaderReasons[] = {
    QT_TRANSLATE_NOOP("CVelaApp", "it is larger than 1 MB"),
    QT_TRANSLATE_NOOP("CVelaApp", "its first line is not a number of charges"),
    QT_TRANSLATE_NOOP("CVelaApp", "the number of charges on its first line is outside 0 to 128"),
};

// What a chosen file turned out to be: read, refused with a reason, or not readable at all.
struct ChosenFile {
    enum class Outcome { Read, Refused, Unreadable } outcome = Outcome::Unreadable;
    SimulationFileReading reading;
    QString refusal;
};

// Reads a file the user chose. Only a plain file is read, and no more of it than a simulation
// file can be: reading a pipe or a device could wait or go on for ever.
ChosenFile ReadChosenFile(const QString& path) {
    ChosenFile chosen;
    const QFileInfo info(path);
    if (info.exists() && info.isDir()) {
        chosen.outcome = ChosenFile::Outcome::Refused;
        chosen.refusal = CVelaApp::tr("it is a folder");
        return chosen;
    }
    if (info.exists() && !info.isFile()) {
        chosen.outcome = ChosenFile::Outcome::Refused;
        chosen.refusal = CVelaApp::tr("it is not a plain file (a pipe or a device)");
        return chosen;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return chosen;
    const QByteArray bytes = file.read(static_cast<qint64>(MaxSimulationFileBytes) + 1);
    if (file.error() != QFileDevice::NoError) return chosen;
    chosen.reading =
        ReadSimulationFile(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
    chosen.outcome =
        chosen.reading.IsAccepted() ? ChosenFile::Outcome::Read : ChosenFile::Outcome::Refused;
    chosen.refusal = CVelaApp::tr(chosen.reading.refusal.c_str());
    return chosen;
}

}  // namespace

void CVelaApp::SaveThroughPrompt(const QString& initialName, const QString& filter,
                                 const QString& defaultSuffix, const std::string& bytes) {
    const QString path =
        Prompts().AskSaveFileName(m_pMainFrame.get(), initialName, filter, defaultSuffix);
    if (path.isEmpty()) return;
    // The bytes go to a temporary file that then replaces the target, so a save that fails
    // leaves whatever was there before. Unbuffered, so that a write the system cuts short (a
    // full disk, a file-size limit) shows in write()'s count: a buffered QSaveFile writes at
    // commit() and replaces the old file even when that last write failed.
    QSaveFile file(path);
    const bool saved = file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) &&
                       file.write(bytes.data(), static_cast<qint64>(bytes.size())) ==
                           static_cast<qint64>(bytes.size()) &&
                       file.error() == QFileDevice::NoError && file.commit();
    if (!saved)
        Prompts().ShowMessage(nullptr, QMessageBox::NoIcon, CouldNotCreate(), CouldNotCreate(),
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
            Prompts().ShowMessage(nullptr, QMessageBox::Warning, FileNotFound(), FileNotFound(),
                                  QMessageBox::Ok);
            Prompts().ShowMessage(m_pMainFrame.get(), QMessageBox::Warning, ApplicationTitle(),
                                  tr("Could not access file."), QMessageBox::Ok);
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
