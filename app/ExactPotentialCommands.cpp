// Exact Potential: the View menu's switch, and its copy on the pictures' pop-up menu while it
// is on, remembered from run to run.
#include <QAction>
#include <QSettings>

#include "CVelaApp.h"
#include "CommandIds.h"

namespace {

const char* const kExactPotentialKey = "Simulation/ExactPotential";

}  // namespace

void CVelaApp::StartExactPotential() {
    const bool on = QSettings().value(QString::fromLatin1(kExactPotentialKey)).toBool();
    m_run.SetExactPotential(on);
    m_router.Action(ID_POPUP_EXACT_POTENTIAL)->setVisible(on);
}

void CVelaApp::OnToggleExactPotential() {
    const bool on = !m_run.ExactPotential();
    m_run.SetExactPotential(on);
    m_router.Action(ID_POPUP_EXACT_POTENTIAL)->setVisible(on);
    QSettings().setValue(QString::fromLatin1(kExactPotentialKey), on);
}

void CVelaApp::OnUpdateExactPotential(CmdUI& state) {
    state.SetCheck(m_run.ExactPotential());
}
