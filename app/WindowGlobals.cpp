#include "WindowGlobals.h"

#include "CElectronChargesDoc.h"
#include "CElectronChargesView.h"
#include "CFieldDoc.h"
#include "CFieldView.h"
#include "CNotebookDoc.h"
#include "CNotebookView.h"
#include "CPotentialDoc.h"
#include "CPotentialView.h"
#include "CToolboxDlg.h"

QPointer<CElectronChargesDoc> g_pChargesDoc;
QPointer<CElectronChargesView> g_pChargesView;
QPointer<CPotentialDoc> g_pPotentialDoc;
QPointer<CPotentialView> g_pPotentialView;
QPointer<CFieldDoc> g_pFieldDoc;
QPointer<CFieldView> g_pFieldView;
QPointer<CNotebookDoc> g_pNotebookDoc;
QPointer<CNotebookView> g_pNotebookView;
QPointer<CToolboxDlg> g_pToolbox;

int g_bPotentialReady = 0;
