// SPDX-License-Identifier: GPL-3.0-or-later
// Every modal prompt of the program (message boxes, file dialogs, modal
// dialogs) goes through one object. Tests install their own, so no test ever
// waits on a window, and the idle driver can tell when a prompt is open: the
// computation pauses while one is.
#pragma once

#include <QMessageBox>
#include <QString>

class QDialog;
class QWidget;

class ModalPrompts {
public:
    virtual ~ModalPrompts() = default;

    // A message box with the given icon, caption, text and buttons; returns the button pressed.
    virtual QMessageBox::StandardButton ShowMessage(QWidget* owner, QMessageBox::Icon icon,
                                                    const QString& caption, const QString& text,
                                                    QMessageBox::StandardButtons buttons);
    // A save-type file dialog; an empty result means the user cancelled.
    virtual QString AskSaveFileName(QWidget* owner, const QString& initialName,
                                    const QString& filter, const QString& defaultSuffix);
    // An open-type file dialog; an empty result means the user cancelled.
    virtual QString AskOpenFileName(QWidget* owner, const QString& initialName,
                                    const QString& filter);
    // Runs a dialog modally; returns QDialog::Accepted or QDialog::Rejected.
    virtual int RunDialog(QDialog& dialog);
};

// The application's title, the caption of its own message boxes. It is kept here rather than as
// Qt's application display name, which the window system would append to every window's caption.
const QString& ApplicationTitle();
void SetApplicationTitle(const QString& title);

// The prompts in force: the real ones unless a test installed others.
ModalPrompts& Prompts();
// Installs replacement prompts (not owned); nullptr restores the real ones.
void SetPrompts(ModalPrompts* prompts);
// Number of real modal prompts open at this moment.
int ModalDepth();
