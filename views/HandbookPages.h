// SPDX-License-Identifier: GPL-3.0-or-later
// The handbook's pages: their order in the contents, the language they are read
// in, where each lives in the program's resources, the parts the program fills
// in when a page is shown (the commands and keys, made from the command table),
// and a plain search over their text.
#pragma once

#include <QLocale>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <vector>

// A page of the contents, with its depth in the contents tree (0 for a top-level entry).
struct HandbookEntry {
    const char* name;
    int depth;
};

// Every page, in the order of the contents.
const std::vector<HandbookEntry>& HandbookContents();
// The names of every page, in the order of the contents.
QStringList HandbookPageNames();

// The languages the handbook is written in; the first is the one used when the user's is not.
QStringList HandbookLanguages();
// The handbook's language for `locale`: its own when the handbook is written in it, else English.
QString HandbookLanguage(const QLocale& locale);

// "qrc:/handbook/en/annealing.html"; an anchor ("#potential") may follow the name.
QUrl HandbookPageUrl(const QString& language, const QString& name);
// The page name of a handbook address ("annealing"), or empty for any other address.
QString HandbookPageName(const QUrl& url);

// The scheme of the links that ask for a ready-made example ("example:two-charges").
QString ExampleScheme();

// Parts of pages that the program writes when they are shown: an HTML comment
// "<!-- insert:NAME -->" in a page is replaced by the text given for NAME.
class HandbookInsertions {
public:
    void Set(const QString& name, const QString& html) { m_parts.insert(name, html); }
    // The page's text with every known insertion filled in.
    QString Apply(const QString& html) const;

private:
    QMap<QString, QString> m_parts;
};

// The text of a page as stored, or empty when there is no such page.
QString HandbookPageSource(const QString& language, const QString& name);
// The page's <title>.
QString HandbookPageTitle(const QString& html);
// The page's text without its markup, as a search reads it.
QString HandbookPlainText(const QString& html);
// Every link and picture a page names: the href of each <a> and the src of each <img>.
QStringList HandbookReferences(const QString& html);

struct HandbookHit {
    QString name;
    QString title;
    int matches = 0;
};

// The pages holding every word of `query` (case ignored), most matches first, then in the order
// given. `names`, `titles` and `texts` (plain text) describe the same pages in the same order.
std::vector<HandbookHit> SearchHandbook(const QString& query, const QStringList& names,
                                        const QStringList& titles, const QStringList& texts);
