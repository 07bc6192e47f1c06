// The pointers through which commands and the idle-time driver reach the
// windows, and the flag that enables Calculate Field. The pointers never own
// what they name and become null by themselves when that window is closed, so
// a command can never reach a window that is gone.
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

// Set when a relaxation converges; cleared by Randomize, Anneal and Restore Minimum.
extern int g_bPotentialReady;
