// SPDX-License-Identifier: GPL-3.0-or-later
#include "Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

namespace {

// Where the build puts the program's compiled translations, inside the program.
const char* const kTranslationsFolder = ":/i18n";

std::unique_ptr<QTranslator> g_programTranslator;
std::unique_ptr<QTranslator> g_qtTranslator;

}  // namespace

bool InstallTranslations(QCoreApplication& application, const QLocale& locale) {
    for (auto* translator : {g_programTranslator.get(), g_qtTranslator.get()}) {
        if (translator) application.removeTranslator(translator);
    }
    g_programTranslator = std::make_unique<QTranslator>();
    g_qtTranslator = std::make_unique<QTranslator>();
    const bool found =
        g_programTranslator->load(locale, QStringLiteral("kestrum"), QStringLiteral("_"),
                                  QString::fromLatin1(kTranslationsFolder));
    if (found) application.installTranslator(g_programTranslator.get());
    // Qt's own texts (the buttons of message boxes, the file dialogs) only where the program
    // speaks the same language, so a window never mixes two languages.
    if (found && g_qtTranslator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        application.installTranslator(g_qtTranslator.get());
    return found;
}
