// SPDX-License-Identifier: GPL-3.0-or-later
#include "HandbookPages.h"

#include <QFile>
#include <QRegularExpression>
#include <QTextDocument>

#include <algorithm>

namespace {

// HandbookPageSource builds ":/handbook/<language>/<name>.html" from this root; HandbookPageUrl
// spells the same path with the qrc scheme.
const char* const kResourceRoot = ":/handbook";

// Listed in contents order. BuildContents nests each depth-1 entry under the nearest depth-0 entry
// before it, e.g. "units" under "windows". Names must fit HandbookPageName's pattern (lowercase
// letters, digits, hyphens), or a page shown from here would not be recognised.
const std::vector<HandbookEntry> kContents = {
    {"index", 0},
    {"windows", 0},
    {"units", 1},
    {"physics", 0},
    {"annealing", 1},
    {"relaxation", 1},
    {"commands", 0},
    {"switches", 1},
    {"keys", 1},
    {"files", 0},
    {"scenario-format", 1},
    {"command-line", 0},
    {"lessons", 0},
    {"two-charges", 1},
    {"ring-of-charges", 1},
    {"lattice-30", 1},
    {"strong-top-wall", 1},
    {"pressed-to-wall", 1},
    {"screening-128", 1},
    {"cooling-fast", 1},
    {"cooling-slow", 1},
    {"relaxation-methods", 1},
};

}  // namespace

const std::vector<HandbookEntry>& HandbookContents() {
    return kContents;
}

QStringList HandbookPageNames() {
    QStringList names;
    for (const HandbookEntry& entry : kContents) names << QString::fromLatin1(entry.name);
    return names;
}

QStringList HandbookLanguages() {
    return {QStringLiteral("en"), QStringLiteral("de")};
}

QString HandbookLanguage(const QLocale& locale) {
    // The language alone decides, as it does for the program's translation: de_AT reads German.
    const QString code = QLocale::languageToCode(locale.language());
    return HandbookLanguages().contains(code) ? code : HandbookLanguages().first();
}

QUrl HandbookPageUrl(const QString& language, const QString& name) {
    // indexOf gives -1 when there is no '#', and left(-1) then keeps the whole name. Example:
    // "windows#potential" gives the path windows.html and the fragment "potential".
    const qsizetype hash = name.indexOf(QLatin1Char('#'));
    QUrl url(QStringLiteral("qrc:/handbook/%1/%2.html").arg(language, name.left(hash)));
    if (hash >= 0) url.setFragment(name.mid(hash + 1));
    return url;
}

QString HandbookPageName(const QUrl& url) {
    // Only qrc addresses whose path has exactly this shape yield a name. The anchor sits in the
    // fragment, not in the path, so it does not stop the match.
    static const QRegularExpression kPath(QStringLiteral("^/handbook/[a-z]+/([a-z0-9-]+)\\.html$"));
    if (url.scheme() != QLatin1String("qrc")) return QString();
    const QRegularExpressionMatch match = kPath.match(url.path());
    return match.hasMatch() ? match.captured(1) : QString();
}

QString ExampleScheme() {
    return QStringLiteral("example");
}

QString HandbookInsertions::Apply(const QString& html) const {
    QString result = html;
    // Each marker is replaced wherever it occurs; a marker with no entry stays as an HTML comment
    // and shows nothing. Keys are visited in QMap's ascending order. So a marker inside an
    // inserted text is filled only if its key comes after the key that inserted it.
    for (auto part = m_parts.cbegin(); part != m_parts.cend(); ++part)
        result.replace(QStringLiteral("<!-- insert:%1 -->").arg(part.key()), part.value());
    return result;
}

QString HandbookPageSource(const QString& language, const QString& name) {
    QFile file(QStringLiteral("%1/%2/%3.html").arg(QLatin1String(kResourceRoot), language, name));
    // A page that is missing or cannot be opened gives an empty string. BuildContents then falls
    // back to the page name as its title.
    if (!file.open(QIODevice::ReadOnly)) return QString();
    return QString::fromUtf8(file.readAll());
}

QString HandbookPageTitle(const QString& html) {
    // The lazy .*? with DotMatchesEverything takes the first title, even across line breaks. The
    // match is put through QTextDocument to drop markup and turn entities into characters, and
    // simplified() collapses the whitespace.
    static const QRegularExpression kTitle(QStringLiteral("<title>(.*?)</title>"),
                                           QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = kTitle.match(html);
    if (!match.hasMatch()) return QString();
    QTextDocument document;
    document.setHtml(match.captured(1));
    return document.toPlainText().simplified();
}

QString HandbookPlainText(const QString& html) {
    QTextDocument document;
    document.setHtml(html);
    return document.toPlainText();
}

QStringList HandbookReferences(const QString& html) {
    // Only double-quoted href and src values are captured, in any letter case. Values in single
    // quotes or without quotes are not found.
    static const QRegularExpression kReference(
        QStringLiteral("<(?:a\\s[^>]*href|img\\s[^>]*src)\\s*=\\s*\"([^\"]*)\""),
        QRegularExpression::CaseInsensitiveOption);
    QStringList references;
    for (auto match = kReference.globalMatch(html); match.hasNext();)
        references << match.next().captured(1);
    return references;
}

std::vector<HandbookHit> SearchHandbook(const QString& query, const QStringList& names,
                                        const QStringList& titles, const QStringList& texts) {
    // simplified() collapses runs of whitespace, so the split on single spaces yields the bare
    // words; an empty or blank query finds no page.
    const QStringList words = query.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    std::vector<HandbookHit> hits;
    if (words.isEmpty()) return hits;
    // The loop stops at the shorter of names and texts. titles.value() gives an empty title when
    // titles is the shorter list.
    for (qsizetype page = 0; page < names.size() && page < texts.size(); ++page) {
        const QString haystack = titles.value(page) + QLatin1Char('\n') + texts[page];
        int matches = 0;
        bool everyWord = true;
        for (const QString& word : words) {
            // Every word must occur at least once, and matches adds up all occurrences. Example:
            // for "field charge", a page with "field" three times and "charge" once scores 4; a
            // page without "charge" is left out.
            const int count = static_cast<int>(haystack.count(word, Qt::CaseInsensitive));
            everyWord = everyWord && count > 0;
            matches += count;
        }
        if (everyWord) hits.push_back({names[page], titles.value(page), matches});
    }
    // stable_sort keeps the contents order among pages with equal counts.
    std::stable_sort(hits.begin(), hits.end(), [](const HandbookHit& a, const HandbookHit& b) {
        return a.matches > b.matches;
    });
    return hits;
}
