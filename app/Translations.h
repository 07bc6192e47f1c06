// SPDX-License-Identifier: GPL-3.0-or-later
// The program's texts in the user's language: the translations that match the
// system's locale (the program's own and Qt's, for the standard buttons and file
// dialogs) are installed before any window is made. The English texts are the
// program's own and need no translation.
#pragma once

#include <QLocale>

class QCoreApplication;

// Installs the translators for `locale` into `application`; returns whether the program's own
// translation was found. Safe to call again: the earlier ones are removed first.
bool InstallTranslations(QCoreApplication& application, const QLocale& locale);
