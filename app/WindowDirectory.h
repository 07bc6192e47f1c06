// SPDX-License-Identifier: GPL-3.0-or-later
// The child windows of the simulation and the Toolbox: the document templates
// of the five window kinds, the factories that make each kind's view and wire
// it to the run controller, and the one way to find a window. A window is
// found through its template at the moment it is asked for, so a window that
// was closed is never found, and nothing has to be told when one closes.
#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>

#include <functional>
#include <utility>

#include "DocTemplate.h"

class CAnnealingPlotView;
class CElectronChargesView;
class CFieldView;
class CMainFrame;
class CNotebookView;
class CPotentialView;
class CProbesView;
class ImagePictureView;
class CToolboxDlg;
class PaletteSource;
class ResultTracker;
class RunController;
struct PictureOptions;
namespace kestrum {
class NotebookLog;
class ProbeSet;
class Simulation;
}  // namespace kestrum

// The kinds of child window, in the order their templates are made.
enum class WindowKind { Charges, Potential, Field, Notebook, Plot, Probes };

class WindowDirectory : public QObject {
    Q_OBJECT
public:
    // What the windows show and whom they tell; all of it outlives the directory.
    struct Sources {
        kestrum::Simulation& simulation;
        RunController& run;
        ResultTracker& results;
        const kestrum::NotebookLog& notebookLog;
        const PictureOptions& pictureOptions;
        const PaletteSource& palette;
        const kestrum::ProbeSet& probes;
    };

    explicit WindowDirectory(Sources sources, QObject* parent = nullptr);
    ~WindowDirectory() override;
    WindowDirectory(const WindowDirectory&) = delete;
    WindowDirectory& operator=(const WindowDirectory&) = delete;

    // The directory of the running program, or null before it exists and after it is gone.
    static WindowDirectory* Current();

    // The frame the windows open in; the views are made only once it exists. Null detaches it
    // (at shutdown, before the frame goes).
    void AttachMainFrame(CMainFrame* frame) { m_pMainFrame = frame; }
    CMainFrame* MainFrame() const { return m_pMainFrame; }

    DocTemplate* Template(WindowKind kind) const;
    // The window's document and its first view, or null: nothing is created.
    Document* FindDocument(WindowKind kind) const;
    View* FindView(WindowKind kind) const;
    CElectronChargesView* ChargesView() const;
    CPotentialView* PotentialView() const;
    CFieldView* FieldView() const;
    CNotebookView* NotebookView() const;
    CAnnealingPlotView* PlotView() const;
    CProbesView* ProbesView() const;
    // The view of the active child window, or null when none is active or it is hidden.
    View* ActiveView() const;

    // Document and view of a window kind, creating whatever is missing. An existing window is
    // neither activated nor raised; a new one shows.
    std::pair<Document*, View*> FindOrOpenView(WindowKind kind);
    // Closes the window of that kind, if one is open.
    void CloseWindow(WindowKind kind);

    // The one Toolbox while it exists.
    CToolboxDlg* Toolbox() const;
    // Brings the Toolbox to the front, making it first when there is none.
    void OpenToolbox();

    // Hands the picture options to every open picture window.
    void ApplyPictureOptions();
    // The part of the client area that the four kinds of window take at their places.
    static QRect ChildWindowsArea();

signals:
    // The user closed the Annealing Plot window (or the program closed it).
    void plotClosed();
    // The Toolbox closed; it is no longer found.
    void toolboxClosed();
    // The user closed the Probes window (or the program closed it).
    void probesClosed();
    // A picture asks for a probe at a box pixel.
    void probeRequested(const QPoint& cell);
    // The Probes window asks for a probe to be taken away.
    void removeProbeRequested(int number);

private:
    void RegisterTemplates();
    void DocumentClosed(Document* document);

    // Each window is made with what it shows and is wired to the run controller here
    // (WindowFactories.cpp).
    View* MakeChargesView();
    View* MakePotentialView();
    View* MakeFieldView();
    View* MakeNotebookView();
    View* MakePlotView();
    View* MakeProbesView();
    // A picture view marks the probes and asks for new ones through the directory.
    void ShowProbesOn(ImagePictureView* view);
    // The view's read-out goes to the status bar's message pane.
    template <class ViewClass>
    void ShowReadOutOf(ViewClass* view);

    template <class ViewClass>
    ViewClass* ViewAs(WindowKind kind) const {
        return qobject_cast<ViewClass*>(FindView(kind));
    }

    Sources m_sources;
    CMainFrame* m_pMainFrame = nullptr;
    QPointer<CToolboxDlg> m_pToolbox;
    DocTemplate* m_pChargesTemplate = nullptr;
    DocTemplate* m_pPotentialTemplate = nullptr;
    DocTemplate* m_pFieldTemplate = nullptr;
    DocTemplate* m_pNotebookTemplate = nullptr;
    DocTemplate* m_pPlotTemplate = nullptr;
    DocTemplate* m_pProbesTemplate = nullptr;
};
