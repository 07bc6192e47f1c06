// SPDX-License-Identifier: GPL-3.0-or-later
// Probes: the View menu's switch (and its copy on the pictures' pop-up menu),
// which shows their marks on the pictures and opens the Probes window; probes
// dropped from the pictures and removed from that window. The probes are a
// way of looking at the box, not an edit of the arrangement: no undo step.
#include <QAction>
#include <QLabel>

#include "CMainFrame.h"
#include "CProbesView.h"
#include "CVelaApp.h"
#include "CommandIds.h"
#include "ImagePictureView.h"
#include "ProgramSettings.h"
#include "ReadOutText.h"

void CVelaApp::OnToggleProbes() {
    m_pictureOptions.probes = !m_pictureOptions.probes;
    SavePictureOptions(m_pictureOptions);
    ApplyPictureOptions();
    if (m_pictureOptions.probes) {
        m_windows.FindOrOpenView(WindowKind::Probes);
    } else {
        m_windows.CloseWindow(WindowKind::Probes);
    }
}

void CVelaApp::ShowProbesInPopup() {
    m_router.Action(ID_POPUP_PROBES)->setVisible(m_pictureOptions.probes);
}

void CVelaApp::DropProbe(const QPoint& cell) {
    if (!m_pictureOptions.probes) return;
    QLabel* pane = m_pMainFrame->Pane(MessagePane);
    const int number = m_probes.Add(cell.x(), cell.y());
    if (number == 0) {
        CMainFrame::ShowReadOut(*pane,
                                tr("All %1 probes are out: delete one in the Probes window first.")
                                    .arg(kestrum::ProbeSet::MaxProbes));
        return;
    }
    const kestrum::Probe* probe = m_probes.Find(number);
    CMainFrame::ShowReadOut(
        *pane,
        tr("Probe %1 dropped at %2.").arg(number).arg(PositionText(QPoint(probe->x, probe->y))));
    ProbesChanged(number);
}

void CVelaApp::RemoveProbe(int number) {
    if (!m_probes.Remove(number)) return;
    CMainFrame::ShowReadOut(*m_pMainFrame->Pane(MessagePane), tr("Probe %1 removed.").arg(number));
    ProbesChanged();
}

void CVelaApp::ProbesChanged(int select) {
    for (const WindowKind kind : {WindowKind::Potential, WindowKind::Field}) {
        if (View* view = m_windows.FindView(kind)) view->update();
    }
    if (CProbesView* view = m_windows.ProbesView()) view->ProbesChanged(select);
}
