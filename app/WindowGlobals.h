// SPDX-License-Identifier: GPL-3.0-or-later
// The shared pointers through which the windows are named: the Electron
// Charges, Potential Energy, Energy Field and Notebook windows' document and
// view, and the Toolbox. They own nothing and store nothing: each asks the
// program's window directory at the moment it is read, so it names the live
// window of its kind or is null, and a command can never reach a window that
// is gone. They can be read, never set.
#pragma once

#include "CElectronChargesDoc.h"
#include "CElectronChargesView.h"
#include "CFieldDoc.h"
#include "CFieldView.h"
#include "CNotebookDoc.h"
#include "CNotebookView.h"
#include "CPotentialDoc.h"
#include "CPotentialView.h"
#include "CToolboxDlg.h"
#include "WindowDirectory.h"

// Reads like a plain pointer to `Target`: null while the program or the window does not exist.
template <class Target>
class WindowPointer {
public:
    using Finder = Target* (*)(const WindowDirectory& windows);
    constexpr explicit WindowPointer(Finder find) : m_find(find) {}
    WindowPointer(const WindowPointer&) = delete;
    WindowPointer& operator=(const WindowPointer&) = delete;

    Target* data() const {
        const WindowDirectory* windows = WindowDirectory::Current();
        return windows ? m_find(*windows) : nullptr;
    }
    operator Target*() const { return data(); }
    Target* operator->() const { return data(); }

private:
    Finder m_find;
};

extern const WindowPointer<CElectronChargesDoc> g_pChargesDoc;
extern const WindowPointer<CElectronChargesView> g_pChargesView;
extern const WindowPointer<CPotentialDoc> g_pPotentialDoc;
extern const WindowPointer<CPotentialView> g_pPotentialView;
extern const WindowPointer<CFieldDoc> g_pFieldDoc;
extern const WindowPointer<CFieldView> g_pFieldView;
extern const WindowPointer<CNotebookDoc> g_pNotebookDoc;
extern const WindowPointer<CNotebookView> g_pNotebookView;
extern const WindowPointer<CToolboxDlg> g_pToolbox;
