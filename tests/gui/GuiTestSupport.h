// SPDX-License-Identifier: GPL-3.0-or-later
// Shared pieces of the GUI tests: prompts that never block, a fresh program
// per test, and small look-ups into its widgets.
#pragma once

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QStandardPaths>
#include <QStringList>
#include <QTest>

#include <functional>
#include <memory>

#include "CElectronChargesView.h"
#include "CMainFrame.h"
#include "CVelaApp.h"
#include "ModalPrompts.h"
#include "Simulation.h"
#include "WindowGlobals.h"

// Records every message and answers every dialog through a test's own function.
class FakePrompts : public ModalPrompts {
public:
    struct Message {
        QString caption;
        QString text;
    };

    QMessageBox::StandardButton ShowMessage(QWidget*, QMessageBox::Icon, const QString& caption,
                                            const QString& text,
                                            QMessageBox::StandardButtons) override {
        messages.append({caption, text});
        return QMessageBox::Ok;
    }
    // The file dialogs answer with these names (empty: cancelled) and remember what they were
    // asked with.
    QString AskSaveFileName(QWidget*, const QString& initialName, const QString& filter,
                            const QString& defaultSuffix) override {
        fileDialogs.append({initialName, filter, defaultSuffix});
        return saveFileName;
    }
    QString AskOpenFileName(QWidget*, const QString& initialName, const QString& filter) override {
        fileDialogs.append({initialName, filter});
        return openFileName;
    }
    int RunDialog(QDialog& dialog) override {
        ++dialogsRun;
        return onDialog ? onDialog(dialog) : int(QDialog::Rejected);
    }

    QList<Message> messages;
    QString saveFileName;
    QString openFileName;
    QList<QStringList> fileDialogs;
    int dialogsRun = 0;
    std::function<int(QDialog&)> onDialog;
};

// The program as it stands after start-up, on a simulation of its own, with fake
// prompts and a fixed clock so every Randomize gives the same arrangement.
class ProgramFixture {
public:
    explicit ProgramFixture(const QStringList& arguments = {})
        : simulation(std::make_unique<kestrum::Simulation>()) {
        SetPrompts(&prompts);
        simulation->clockSeconds = [] { return 1234567LL; };
        app = std::make_unique<CVelaApp>(*simulation);
        started = app->InitInstance(arguments);
    }
    ~ProgramFixture() {
        app.reset();
        // Frames closed during the test are deleted on the next pass of the loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SetPrompts(nullptr);
    }
    ProgramFixture(const ProgramFixture&) = delete;
    ProgramFixture& operator=(const ProgramFixture&) = delete;

    kestrum::Simulation& sim() const { return *simulation; }
    CMainFrame* frame() const { return app->MainFrame(); }
    QMdiArea* client() const { return frame()->MdiClient(); }
    QLabel* statusPane() const { return frame()->Pane(RunStatePane); }
    QLabel* countPane() const { return frame()->Pane(CountPane); }
    CElectronChargesView* chargesView() const {
        return frame()->findChild<CElectronChargesView*>(QStringLiteral("chargesView"));
    }
    QList<QMdiSubWindow*> openWindows() const {
        QList<QMdiSubWindow*> open;
        for (QMdiSubWindow* window : client()->subWindowList()) {
            if (!window->isHidden()) open.append(window);
        }
        return open;
    }
    bool activate() const {
        frame()->activateWindow();
        return QTest::qWaitForWindowActive(frame());
    }

    // A relaxation that converged, as far as the program can tell: one step at a tolerance
    // every step meets, without the Potential Energy window.
    void convergeRelaxation() const {
        const float tolerance = simulation->settings->tolerance;
        simulation->settings->tolerance = 1.0f;
        app->Run().StartRelaxation();
        app->Run().RelaxSlice();
        simulation->settings->tolerance = tolerance;
    }

    FakePrompts prompts;
    // Made before the program and gone after it, as in the real program.
    std::unique_ptr<kestrum::Simulation> simulation;
    std::unique_ptr<CVelaApp> app;
    bool started = false;
};

// Item texts of a menu after its update rules ran; "-" for a separator.
inline QStringList MenuTexts(QMenu* menu) {
    emit menu->aboutToShow();
    QStringList texts;
    for (QAction* action : menu->actions()) {
        if (!action->isVisible()) continue;
        texts.append(action->isSeparator() ? QStringLiteral("-") : action->text());
    }
    return texts;
}

inline QAction* MenuAction(QMenu* menu, int id) {
    emit menu->aboutToShow();
    for (QAction* action : menu->actions()) {
        if (CommandRouter::CommandOf(action) == id) return action;
    }
    return nullptr;
}

// A handful of charges at exact places, nothing pinned.
inline void PlaceCharges(kestrum::Simulation& simulation, const QList<QPointF>& positions) {
    simulation.settings->SetElectronCount(static_cast<int>(positions.size()));
    simulation.ClearPins();
    for (int i = 0; i < positions.size(); ++i) {
        simulation.chargeX[i] = static_cast<float>(positions[i].x());
        simulation.chargeY[i] = static_cast<float>(positions[i].y());
    }
}

// A double-click as the window system delivers it: press, release, double-click, release.
inline void SystemDoubleClick(QWidget* view, const QPoint& point) {
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, point);
    QMouseEvent doubleClick(QEvent::MouseButtonDblClick, point, view->mapToGlobal(point),
                            Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view, &doubleClick);
    QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, point);
}
