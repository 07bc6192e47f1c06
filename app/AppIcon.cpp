// SPDX-License-Identifier: GPL-3.0-or-later
#include "AppIcon.h"

#include <QDir>

namespace {

// The resources lay the pictures out as the hicolor theme does: <side>x<side>/apps/<id>.png.
const char* const kResourceTheme = ":/icons/hicolor";

}  // namespace

QIcon ResourceApplicationIcon() {
    QIcon icon;
    const QDir theme(QString::fromLatin1(kResourceTheme));
    for (const QString& size : theme.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        icon.addFile(theme.filePath(
            QStringLiteral("%1/apps/%2.png").arg(size, QStringLiteral(KESTRUM_APP_ID))));
    return icon;
}

QIcon MakeApplicationIcon() {
    return QIcon::fromTheme(QStringLiteral(KESTRUM_APP_ID), ResourceApplicationIcon());
}
