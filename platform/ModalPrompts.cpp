#include "ModalPrompts.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QPointer>

namespace {

ModalPrompts g_realPrompts;
ModalPrompts* g_prompts = nullptr;
int g_modalDepth = 0;
QString g_applicationTitle;

// Counts a modal prompt as open for as long as it lives, and gives the keys back to the window
// that had them when it goes: a window manager would, but without one (a bare X display, a
// kiosk) the program's shortcuts would stay dead until a click.
class ModalScope {
public:
    ModalScope() : m_pPrevious(QApplication::activeWindow()) { ++g_modalDepth; }
    ~ModalScope() {
        --g_modalDepth;
        if (m_pPrevious && m_pPrevious->isVisible()) m_pPrevious->activateWindow();
    }
    ModalScope(const ModalScope&) = delete;
    ModalScope& operator=(const ModalScope&) = delete;

private:
    QPointer<QWidget> m_pPrevious;
};

}  // namespace

QMessageBox::StandardButton ModalPrompts::ShowMessage(QWidget* owner, QMessageBox::Icon icon,
                                                      const QString& caption, const QString& text,
                                                      QMessageBox::StandardButtons buttons) {
    ModalScope scope;
    QMessageBox box(icon, caption, text, buttons, owner);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

QString ModalPrompts::AskSaveFileName(QWidget* owner, const QString& initialName,
                                      const QString& filter, const QString& defaultSuffix) {
    ModalScope scope;
    QFileDialog dialog(owner, QString(), initialName, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(defaultSuffix);
    // Replacing an existing file is not asked about, as the program always did.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
    return dialog.selectedFiles().constFirst();
}

QString ModalPrompts::AskOpenFileName(QWidget* owner, const QString& initialName,
                                      const QString& filter) {
    ModalScope scope;
    QFileDialog dialog(owner, QString(), initialName, filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
    return dialog.selectedFiles().constFirst();
}

int ModalPrompts::RunDialog(QDialog& dialog) {
    ModalScope scope;
    return dialog.exec();
}

const QString& ApplicationTitle() {
    return g_applicationTitle;
}

void SetApplicationTitle(const QString& title) {
    g_applicationTitle = title;
}

ModalPrompts& Prompts() {
    return g_prompts ? *g_prompts : g_realPrompts;
}

void SetPrompts(ModalPrompts* prompts) {
    g_prompts = prompts;
}

int ModalDepth() {
    return g_modalDepth;
}
