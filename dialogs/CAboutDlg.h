// SPDX-License-Identifier: GPL-3.0-or-later
// The About box: the program's icon and name, who made it, a read-only,
// scrollable legal notice and the credits. Nothing is read back from it.
#pragma once

#include <QDialog>
#include <QString>

class QPlainTextEdit;

class CAboutDlg : public QDialog {
    Q_OBJECT
public:
    // The parent owns the box; it shows centred over it.
    explicit CAboutDlg(QWidget* parent = nullptr);

    QString m_strNotice;

private:
    QPlainTextEdit* m_pNotice;
};
