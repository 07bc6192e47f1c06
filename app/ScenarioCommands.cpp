// SPDX-License-Identifier: GPL-3.0-or-later
// Scenarios: Open Scenario, Save Scenario As and the ready-made examples of the File menu. A
// scenario brings back the charges with their pins, every setting, the palette and the picture
// switches; its Open is one step of the history, which takes back the charges, the pins and the
// settings (the palette and the switches stay, as after a change from the View menu).
#include <QAction>
#include <QFile>
#include <QRegularExpression>
#include <cmath>

#include "CFieldView.h"
#include "CMainFrame.h"
#include "CVelaApp.h"
#include "CommandIds.h"
#include "ModalPrompts.h"
#include "Palette.h"
#include "ProgramSettings.h"
#include "ScenarioFile.h"
#include "Simulation.h"

using namespace kestrum;

namespace {

const QString kScenarioSuffix = QStringLiteral("kscenario");

// The numbers of levels the View menu offers; another stored number is written as the default.
int OfferedLevels(int levels) {
    return levels == 5 || levels == 10 || levels == 20 ? levels : 10;
}

}  // namespace

void CVelaApp::OnOpenScenario() {
    const QString path =
        Prompts().AskOpenFileName(m_pMainFrame.get(), QStringLiteral("*.") + kScenarioSuffix,
                                  tr("Kestrum Scenarios (*.kscenario)"));
    if (path.isEmpty()) return;
    OpenChosenFile(path, true);
}

void CVelaApp::OnSaveScenarioAs() {
    const Scenario scenario = CaptureScenario(m_simulation, CurrentScenarioPicture());
    SaveThroughPrompt(QStringLiteral("*.") + kScenarioSuffix, tr("Kestrum Scenarios (*.kscenario)"),
                      kScenarioSuffix, ScenarioFileText(scenario));
}

void CVelaApp::OpenExample(const QString& name) {
    // A name is a resource's base name, never a path into other resources.
    static const QRegularExpression kName(QStringLiteral("^[a-z0-9-]{1,64}$"));
    QFile file(QStringLiteral(":/examples/%1.%2").arg(name, kScenarioSuffix));
    if (!kName.match(name).hasMatch() || !file.open(QIODevice::ReadOnly)) {
        Prompts().ShowMessage(m_pMainFrame.get(), QMessageBox::Warning, ApplicationTitle(),
                              tr("There is no example named \"%1\".\n\n"
                                 "The charges and settings are as they were.")
                                  .arg(name),
                              QMessageBox::Ok);
        return;
    }
    OpenFileBytes(tr("Example \"%1\"").arg(name), file.readAll(), true);
}

ScenarioPicture CVelaApp::CurrentScenarioPicture() const {
    ScenarioPicture picture;
    picture.palette = m_nPalette;
    picture.legend = m_pictureOptions.showLegend;
    picture.equipotentialLines = m_pictureOptions.equipotentialLines;
    picture.lineLevels = OfferedLevels(m_pictureOptions.contourLevels);
    picture.fieldArrows = m_pictureOptions.fieldArrows;
    picture.exactPotential = m_run.ExactPotential();
    picture.gridPoints = m_run.GridSide();
    for (const Probe& probe : m_probes.Probes())
        picture.probes.push_back({static_cast<float>(probe.x), static_cast<float>(probe.y)});
    return picture;
}

void CVelaApp::OpenScenario(const Scenario& scenario) {
    const ScenarioPicture& picture = scenario.picture;
    // Exact Potential before the charges: switched on, an open potential is solved for the new
    // ones; switched off, the next Calculate Potential relaxes them from zero, not from the
    // exact potential of the old ones.
    if (picture.exactPotential != m_run.ExactPotential()) OnToggleExactPotential();
    // The grid too, remembered as the View menu remembers it; an open potential is solved on it
    // for the new charges below.
    OnGridResolution(picture.gridPoints);
    m_run.OpenScenario(scenario);
    // The other switches as the View menu would set them, remembered as it remembers them.
    m_pictureOptions.showLegend = picture.legend;
    m_pictureOptions.equipotentialLines = picture.equipotentialLines;
    m_pictureOptions.contourLevels = picture.lineLevels;
    m_pictureOptions.fieldArrows = picture.fieldArrows;
    SavePictureOptions(m_pictureOptions);
    ApplyPictureOptions();
    OnPalette(picture.palette);
    if (CFieldView* field = m_windows.FieldView()) field->update();
    // The probes the scenario names take the place of those dropped before, in its order (so with
    // its numbers); the Probes window shows them.
    m_probes.Clear();
    for (const ChargePosition& place : picture.probes)
        m_probes.Add(static_cast<int>(std::lround(place.x)),
                     static_cast<int>(std::lround(place.y)));
    if (!m_probes.Empty() && !m_pictureOptions.probes) OnToggleProbes();
    ProbesChanged();
    // The charges window repaints through the controller's arrangementChanged; a new one paints
    // when it shows.
    m_windows.FindOrOpenView(WindowKind::Charges);
}
