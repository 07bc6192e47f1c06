// SPDX-License-Identifier: GPL-3.0-or-later
// The pointers through which commands and the idle-time driver reach the
// windows. They never own what they name. CVelaApp sets a pair when it finds or
// opens its window and clears it when that window's document closes; being
// guarded pointers, they are null by themselves once the window is gone, so a
// command can never reach a window that is gone.
#pragma once

#include <QPointer>

#include "CElectronChargesDoc.h"
#include "CElectronChargesView.h"
#include "CFieldDoc.h"
#include "CFieldView.h"
#include "CNotebookDoc.h"
#include "CNotebookView.h"
#include "CPotentialDoc.h"
#include "CPotentialView.h"
#include "CToolboxDlg.h"

extern QPointer<CElectronChargesDoc> g_pChargesDoc;
extern QPointer<CElectronChargesView> g_pChargesView;
extern QPointer<CPotentialDoc> g_pPotentialDoc;
extern QPointer<CPotentialView> g_pPotentialView;
extern QPointer<CFieldDoc> g_pFieldDoc;
extern QPointer<CFieldView> g_pFieldView;
extern QPointer<CNotebookDoc> g_pNotebookDoc;
extern QPointer<CNotebookView> g_pNotebookView;
extern QPointer<CToolboxDlg> g_pToolbox;
