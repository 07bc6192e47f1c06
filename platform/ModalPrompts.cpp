// SPDX-License-Identifier: GPL-3.0-or-later
#include "ModalPrompts.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QFileIconProvider>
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

// Icons and type names of the file dialogs' entries by the kind of entry alone. Qt's own guess a
// file's type from its first bytes, and opening a pipe for that waits for a writer: one pipe in
// the folder held up the whole listing (and the dialog's close, which waits for the listing).
class KindOnlyIconProvider : public QFileIconProvider {
public:
    using QFileIconProvider::icon;
    QIcon icon(const QFileInfo& info) const override {
        return icon(info.isDir() ? QAbstractFileIconProvider::Folder
                                 : QAbstractFileIconProvider::File);
    }
    QString type(const QFileInfo& info) const override {
        if (info.isDir()) return QCoreApplication::translate("ModalPrompts", "Folder");
        if (info.suffix().isEmpty()) return QCoreApplication::translate("ModalPrompts", "File");
        return QCoreApplication::translate("ModalPrompts", "%1 File").arg(info.suffix());
    }
};

// What every file dialog of the program has: entries that are listed without being opened.
// The provider must outlive the dialog.
void ListWithoutOpening(QFileDialog& dialog, KindOnlyIconProvider& provider) {
    dialog.setIconProvider(&provider);
    // A folder's custom icon is read from a file inside it.
    dialog.setOption(QFileDialog::DontUseCustomDirectoryIcons, true);
}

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
    KindOnlyIconProvider icons;
    QFileDialog dialog(owner, QString(), initialName, filter);
    ListWithoutOpening(dialog, icons);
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
    KindOnlyIconProvider icons;
    QFileDialog dialog(owner, QString(), initialName, filter);
    ListWithoutOpening(dialog, icons);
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
