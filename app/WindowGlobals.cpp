// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowGlobals.h"

QPointer<CElectronChargesDoc> g_pChargesDoc;
QPointer<CElectronChargesView> g_pChargesView;
QPointer<CPotentialDoc> g_pPotentialDoc;
QPointer<CPotentialView> g_pPotentialView;
QPointer<CFieldDoc> g_pFieldDoc;
QPointer<CFieldView> g_pFieldView;
QPointer<CNotebookDoc> g_pNotebookDoc;
QPointer<CNotebookView> g_pNotebookView;
QPointer<CToolboxDlg> g_pToolbox;
