// SPDX-License-Identifier: GPL-3.0-or-later
// The handbook in a window of its own: the contents as a tree and a search on
// the left, the page on the right, with Back, Forward and Contents. Links
// between pages and pictures are followed here; a link to a ready-made example
// ("example:NAME") is handed on by signal, since the window opens no files.
#pragma once

#include <QTextBrowser>
#include <QWidget>

#include "HandbookPages.h"

class QAction;
class QLineEdit;
class QListWidget;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

// The page area: reads the pages from the program's resources and fills in the program's parts.
class HandbookBrowser : public QTextBrowser {
    Q_OBJECT
public:
    HandbookBrowser(const HandbookInsertions& insertions, QWidget* parent = nullptr);
    QVariant loadResource(int type, const QUrl& name) override;

private:
    const HandbookInsertions& m_insertions;
};

class HandbookWindow : public QWidget {
    Q_OBJECT
public:
    // The pages in `language` ("en", "de"); `parent` only keeps the window with the program.
    explicit HandbookWindow(const QString& language, QWidget* parent = nullptr);

    // The program's parts of the pages (see HandbookInsertions); shown from the next page on.
    HandbookInsertions& Insertions() { return m_insertions; }
    const QString& Language() const { return m_language; }

    // Shows a page by name, with an optional anchor ("windows#potential").
    void ShowPage(const QString& name);
    // The name of the page shown ("annealing").
    QString CurrentPage() const;
    // The page's text with the program's parts filled in, as shown and searched.
    QString PageHtml(const QString& name) const;

    // Shows the pages holding every word of `query` in the search list; returns how many.
    int Search(const QString& query);

    HandbookBrowser* Browser() const { return m_pBrowser; }
    QTreeWidget* ContentsTree() const { return m_pContents; }
    QListWidget* SearchResults() const { return m_pResults; }

signals:
    // A link "example:NAME" was followed.
    void exampleRequested(const QString& name);

private slots:
    void FollowLink(const QUrl& url);
    void PageShown(const QUrl& url);

private:
    void BuildContents();
    QWidget* BuildSearch();

    QString m_language;
    HandbookInsertions m_insertions;
    HandbookBrowser* m_pBrowser = nullptr;
    QTabWidget* m_pSide = nullptr;
    QTreeWidget* m_pContents = nullptr;
    QLineEdit* m_pSearchField = nullptr;
    QListWidget* m_pResults = nullptr;
    bool m_bSelectingFromPage = false;
};
