// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowGlobals.h"

namespace {

// Supplies the finder functions behind the global window pointers. Each template instance asks the
// window directory for the document or view of one window kind and narrows it with qobject_cast,
// so a missing window or one of another class reads as null. The Toolbox finder passes the
// directory's answer straight through.
template <class Doc, WindowKind kind>
Doc* DocumentOf(const WindowDirectory& windows) {
    return qobject_cast<Doc*>(windows.FindDocument(kind));
}

template <class ViewClass, WindowKind kind>
ViewClass* ViewOf(const WindowDirectory& windows) {
    return qobject_cast<ViewClass*>(windows.FindView(kind));
}

CToolboxDlg* ToolboxOf(const WindowDirectory& windows) {
    return windows.Toolbox();
}

}  // namespace

// Each global keeps only the address of one finder instance, so every read repeats the lookup
// instead of caching a window.
const WindowPointer<CElectronChargesDoc> g_pChargesDoc(
    &DocumentOf<CElectronChargesDoc, WindowKind::Charges>);
const WindowPointer<CElectronChargesView> g_pChargesView(
    &ViewOf<CElectronChargesView, WindowKind::Charges>);
const WindowPointer<CPotentialDoc> g_pPotentialDoc(
    &DocumentOf<CPotentialDoc, WindowKind::Potential>);
const WindowPointer<CPotentialView> g_pPotentialView(
    &ViewOf<CPotentialView, WindowKind::Potential>);
const WindowPointer<CFieldDoc> g_pFieldDoc(&DocumentOf<CFieldDoc, WindowKind::Field>);
const WindowPointer<CFieldView> g_pFieldView(&ViewOf<CFieldView, WindowKind::Field>);
const WindowPointer<CNotebookDoc> g_pNotebookDoc(&DocumentOf<CNotebookDoc, WindowKind::Notebook>);
const WindowPointer<CNotebookView> g_pNotebookView(&ViewOf<CNotebookView, WindowKind::Notebook>);
const WindowPointer<CToolboxDlg> g_pToolbox(&ToolboxOf);
