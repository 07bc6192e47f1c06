// SPDX-License-Identifier: GPL-3.0-or-later
// The ways a change of the arrangement reaches the run controller, each made
// as the user makes it, for the tests of what follows a change (the live and
// the exact potential).
#pragma once

#include <QDialog>
#include <QLineEdit>
#include <QMetaType>

#include "CommandIds.h"
#include "GuiTestSupport.h"

// The changes start from two charges at (60, 60) and (140, 140) in the charges window.
enum class Change {
    Drag,
    KeyboardMove,
    Add,
    Remove,
    PointSettings,
    Randomize,
    // The Settings dialog's OK with the settings as they were.
    SettingsOk,
    // The Settings dialog's OK with the top wall at 60: new walls change the potential as much
    // as new charges do.
    SettingsNewTopWall,
    // Anneal and one level, the run left going.
    AnnealLevel,
    // Ctrl+A and one level from the idle pass, then Stop.
    AnnealLevelThenStop,
    New
};

Q_DECLARE_METATYPE(Change)

// Types a position into Point Settings and presses OK.
inline void AnswerPointSettings(FakePrompts& prompts, const QString& x, const QString& y) {
    prompts.onDialog = [x, y](QDialog& dialog) {
        dialog.show();
        dialog.findChild<QLineEdit*>(QStringLiteral("xCoordEdit"))->setText(x);
        dialog.findChild<QLineEdit*>(QStringLiteral("yCoordEdit"))->setText(y);
        dialog.accept();
        return dialog.result();
    };
}

inline void MakeChange(ProgramFixture& program, Change change) {
    kestrum::Simulation& simulation = program.sim();
    CElectronChargesView* view = program.chargesView();
    CommandRouter& router = program.app->Router();
    switch (change) {
        case Change::Drag:
            simulation.SetToolMode(kestrum::ToolMove);
            QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, QPoint(140, 140));
            QTest::mouseMove(view, QPoint(110, 90));
            QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, QPoint(110, 90));
            QCOMPARE(simulation.chargeX[1], 110.0f);
            break;
        case Change::KeyboardMove:
            // Ctrl+Shift+Left moves the keyboard's charge 10 pixels, one edit per key.
            view->SelectKeyboardCharge(1);
            for (int key = 0; key < 3; ++key)
                QTest::keyClick(view, Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier);
            QCOMPARE(simulation.chargeX[1], 110.0f);
            break;
        case Change::Add:
            simulation.SetToolMode(kestrum::ToolAdd);
            QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, QPoint(100, 160));
            QCOMPARE(simulation.GetElectronCount(), 3);
            break;
        case Change::Remove:
            simulation.SetToolMode(kestrum::ToolRemove);
            QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, QPoint(140, 140));
            QCOMPARE(simulation.GetElectronCount(), 1);
            break;
        case Change::PointSettings:
            AnswerPointSettings(program.prompts, QStringLiteral("0"), QStringLiteral("60"));
            SystemDoubleClick(view, QPoint(140, 140));
            QCOMPARE(simulation.chargeY[1], 40.0f);
            break;
        case Change::Randomize:
            QVERIFY(router.Execute(ID_SIMULATION_RANDOMIZE));
            break;
        case Change::SettingsOk:
            program.prompts.onDialog = [](QDialog& dialog) {
                dialog.show();
                dialog.accept();
                return dialog.result();
            };
            QVERIFY(router.Execute(ID_SIMULATION_SETTINGS));
            QCOMPARE(program.prompts.dialogsRun, 1);
            break;
        case Change::SettingsNewTopWall:
            program.prompts.onDialog = [](QDialog& dialog) {
                dialog.show();
                dialog.findChild<QLineEdit*>(QStringLiteral("wallTopEdit"))->setText("60");
                dialog.accept();
                return dialog.result();
            };
            QVERIFY(router.Execute(ID_SIMULATION_SETTINGS));
            QCOMPARE(simulation.settings->wallTop, 60.0f);
            break;
        case Change::AnnealLevel:
            program.app->Run().Anneal();
            program.app->Run().AnnealSlice();
            QCOMPARE(simulation.annealLevel, 1);
            break;
        case Change::AnnealLevelThenStop:
            // The level runs from the idle pass, as the program runs it.
            QVERIFY(router.Execute(ID_ACCEL_ANNEAL));
            QVERIFY(!program.app->Run().PotentialReady());
            program.app->Run().RunIdleSlices();
            QCOMPARE(simulation.annealLevel, 1);
            program.app->Run().Stop();
            break;
        case Change::New:
            QVERIFY(router.Execute(ID_FILE_NEW));
            break;
    }
}
