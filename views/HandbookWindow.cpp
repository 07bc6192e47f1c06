// SPDX-License-Identifier: GPL-3.0-or-later
#include "HandbookWindow.h"

#include <QAction>
#include <QDesktopServices>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSplitter>
#include <QTabWidget>
#include <QTextDocument>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <vector>

namespace {

// The role under which each contents item and each search result keeps its page name; ShowPage
// reads it back from there.
constexpr int kPageRole = Qt::UserRole;
// The window's first size: a page of text beside the contents.
constexpr QSize kFirstSize(980, 680);
// The contents pane's first width in pixels; the splitter gives the rest of the first window width
// to the page.
constexpr int kContentsWidth = 300;

}  // namespace

HandbookBrowser::HandbookBrowser(const HandbookInsertions& insertions, QWidget* parent)
    : QTextBrowser(parent), m_insertions(insertions) {}

QVariant HandbookBrowser::loadResource(int type, const QUrl& name) {
    // The base class reads the page or picture from the program's resources, using the address the
    // browser asks for.
    QVariant resource = QTextBrowser::loadResource(type, name);
    // The program's parts go into a page as it is read, so Back and Forward show them too.
    if (type == QTextDocument::HtmlResource && !HandbookPageName(name).isEmpty())
        return m_insertions.Apply(QString::fromUtf8(resource.toByteArray()));
    return resource;
}

HandbookWindow::HandbookWindow(const QString& language, QWidget* parent)
    : QWidget(parent, Qt::Window), m_language(language) {
    setObjectName(QStringLiteral("handbookWindow"));
    setWindowTitle(tr("Kestrum Handbook"));
    resize(kFirstSize);

    m_pBrowser = new HandbookBrowser(m_insertions, this);
    m_pBrowser->setObjectName(QStringLiteral("handbookPage"));
    m_pBrowser->setAccessibleName(tr("Page"));
    // Links are followed here: pages and pictures in the program, examples by signal.
    m_pBrowser->setOpenLinks(false);
    connect(m_pBrowser, &QTextBrowser::anchorClicked, this, &HandbookWindow::FollowLink);
    connect(m_pBrowser, &QTextBrowser::sourceChanged, this, &HandbookWindow::PageShown);

    auto* tools = new QToolBar(this);
    tools->setObjectName(QStringLiteral("handbookTools"));
    tools->setAccessibleName(tr("Handbook navigation"));
    QAction* back = tools->addAction(tr("&Back"), m_pBrowser, &QTextBrowser::backward);
    back->setShortcut(QKeySequence::Back);
    // Back and Forward start disabled and then follow the browser's history through its
    // availability signals.
    back->setEnabled(false);
    connect(m_pBrowser, &QTextBrowser::backwardAvailable, back, &QAction::setEnabled);
    QAction* forward = tools->addAction(tr("&Forward"), m_pBrowser, &QTextBrowser::forward);
    forward->setShortcut(QKeySequence::Forward);
    forward->setEnabled(false);
    connect(m_pBrowser, &QTextBrowser::forwardAvailable, forward, &QAction::setEnabled);
    // Contents goes to the first entry of HandbookContents, the top of the tree ("index").
    QAction* home = tools->addAction(tr("&Contents"), this, [this] {
        ShowPage(QString::fromLatin1(HandbookContents().front().name));
    });
    home->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Home));
    // Each tooltip is the action's text without its '&' plus its shortcut in the platform's
    // notation, e.g. "Back (" + shortcut + ")".
    for (QAction* action : {back, forward, home}) {
        action->setToolTip(action->text().remove(QLatin1Char('&')) + QStringLiteral(" (") +
                           action->shortcut().toString(QKeySequence::NativeText) +
                           QLatin1Char(')'));
        addAction(action);
    }

    m_pContents = new QTreeWidget(this);
    m_pContents->setObjectName(QStringLiteral("handbookContents"));
    m_pContents->setAccessibleName(tr("Contents"));
    m_pContents->setHeaderHidden(true);
    BuildContents();
    // The guard keeps a selection that PageShown made to follow the page from loading the same
    // page again.
    connect(m_pContents, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (item && !m_bSelectingFromPage) ShowPage(item->data(0, kPageRole).toString());
    });

    m_pSide = new QTabWidget(this);
    m_pSide->addTab(m_pContents, tr("C&ontents"));
    m_pSide->addTab(BuildSearch(), tr("&Search"));

    auto* splitter = new QSplitter(this);
    splitter->addWidget(m_pSide);
    splitter->addWidget(m_pBrowser);
    splitter->setStretchFactor(1, 1);
    // The splitter starts at kContentsWidth for the contents and the rest of the first width for
    // the page. The stretch factor gives any later growth to the page.
    splitter->setSizes({kContentsWidth, kFirstSize.width() - kContentsWidth});

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(tools);
    layout->addWidget(splitter, 1);

    auto* findAction = new QAction(this);
    findAction->setShortcut(QKeySequence::Find);
    connect(findAction, &QAction::triggered, this, [this] {
        // Index 1 is the Search tab, added second; its field gets focus with the old query
        // selected, ready to be typed over.
        m_pSide->setCurrentIndex(1);
        m_pSearchField->setFocus(Qt::ShortcutFocusReason);
        m_pSearchField->selectAll();
    });
    addAction(findAction);

    // A window of its own, so it closes from the keyboard as a dialog would.
    auto* closeAction = new QAction(this);
    // Ctrl+W and Escape both close the window, since it is a top-level window and not a dialog.
    closeAction->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_W), QKeySequence(Qt::Key_Escape)});
    connect(closeAction, &QAction::triggered, this, &QWidget::close);
    addAction(closeAction);

    // Tab moves from the side tabs into the contents tree and then to the page.
    setTabOrder(m_pSide, m_pContents);
    setTabOrder(m_pContents, m_pBrowser);
}

void HandbookWindow::BuildContents() {
    // parents[d] holds the latest item at depth d. Resizing to the entry's depth drops deeper
    // items, so the last item left is the parent. Example: "physics" (depth 0) empties the list
    // and becomes top-level; "annealing" (depth 1) then hangs under it.
    std::vector<QTreeWidgetItem*> parents;
    for (const HandbookEntry& entry : HandbookContents()) {
        const QString name = QString::fromLatin1(entry.name);
        // The title comes from the stored page in the window's language, without insertions; a
        // page that cannot be read shows its name instead.
        QString title = HandbookPageTitle(HandbookPageSource(m_language, name));
        if (title.isEmpty()) title = name;
        parents.resize(static_cast<std::size_t>(entry.depth));
        auto* item = parents.empty() ? new QTreeWidgetItem(m_pContents)
                                     : new QTreeWidgetItem(parents.back());
        item->setText(0, title);
        item->setData(0, kPageRole, name);
        parents.push_back(item);
    }
    m_pContents->expandAll();
}

QWidget* HandbookWindow::BuildSearch() {
    auto* page = new QWidget(this);
    m_pSearchField = new QLineEdit(page);
    m_pSearchField->setObjectName(QStringLiteral("handbookSearchField"));
    m_pSearchField->setClearButtonEnabled(true);
    m_pSearchField->setPlaceholderText(tr("Words to find"));
    auto* label = new QLabel(tr("Find &pages with:"), page);
    label->setBuddy(m_pSearchField);
    m_pResults = new QListWidget(page);
    m_pResults->setObjectName(QStringLiteral("handbookSearchResults"));
    m_pResults->setAccessibleName(tr("Pages found"));
    // Return runs the search. When there are hits, the first row is selected and focused, so Enter
    // opens it at once.
    connect(m_pSearchField, &QLineEdit::returnPressed, this, [this] {
        if (Search(m_pSearchField->text()) > 0) {
            m_pResults->setCurrentRow(0);
            m_pResults->setFocus(Qt::OtherFocusReason);
        }
    });
    connect(m_pResults, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        ShowPage(item->data(kPageRole).toString());
        // The first place of the words on the page.
        const QStringList words = m_pSearchField->text().simplified().split(QLatin1Char(' '));
        if (!words.isEmpty()) m_pBrowser->find(words.first());
        m_pBrowser->setFocus(Qt::OtherFocusReason);
    });
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(label);
    layout->addWidget(m_pSearchField);
    layout->addWidget(m_pResults, 1);
    return page;
}

int HandbookWindow::Search(const QString& query) {
    QStringList titles;
    QStringList texts;
    const QStringList names = HandbookPageNames();
    for (const QString& name : names) {
        // Every search reads and converts each page anew, with the insertions filled in, so the
        // hits match the text actually shown.
        const QString html = PageHtml(name);
        titles << HandbookPageTitle(html);
        texts << HandbookPlainText(html);
    }
    m_pResults->clear();
    const std::vector<HandbookHit> hits = SearchHandbook(query, names, titles, texts);
    for (const HandbookHit& hit : hits) {
        auto* item = new QListWidgetItem(hit.title, m_pResults);
        item->setData(kPageRole, hit.name);
    }
    if (hits.empty()) {
        // The placeholder has no flags, so it cannot be selected or activated. itemActivated
        // therefore only ever sees items that carry a page name.
        auto* none = new QListWidgetItem(tr("No page holds these words."), m_pResults);
        none->setFlags(Qt::NoItemFlags);
    }
    return static_cast<int>(hits.size());
}

QString HandbookWindow::PageHtml(const QString& name) const {
    return m_insertions.Apply(HandbookPageSource(m_language, name));
}

void HandbookWindow::ShowPage(const QString& name) {
    m_pBrowser->setSource(HandbookPageUrl(m_language, name));
}

QString HandbookWindow::CurrentPage() const {
    return HandbookPageName(m_pBrowser->source());
}

void HandbookWindow::FollowLink(const QUrl& url) {
    if (url.scheme() == ExampleScheme()) {
        // For "example:two-charges" the path is "two-charges", the name handed on.
        emit exampleRequested(url.path());
        return;
    }
    // Relative links are resolved against the page shown, e.g. "annealing.html" on
    // qrc:/handbook/en/index.html becomes qrc:/handbook/en/annealing.html.
    const QUrl target = m_pBrowser->source().resolved(url);
    if (target.scheme() == QLatin1String("qrc")) {
        m_pBrowser->setSource(target);
        return;
    }
    // Addresses outside the program go to the desktop's browser.
    QDesktopServices::openUrl(target);
}

void HandbookWindow::PageShown(const QUrl& url) {
    const QString name = HandbookPageName(url);
    // An address that is not a handbook page gives an empty name. PageHtml then yields empty text,
    // and the title part stays empty.
    setWindowTitle(tr("Kestrum Handbook") + QStringLiteral(" - ") +
                   HandbookPageTitle(PageHtml(name)));
    // The contents follow the page without showing it again.
    m_bSelectingFromPage = true;
    for (QTreeWidgetItemIterator item(m_pContents); *item; ++item) {
        if ((*item)->data(0, kPageRole).toString() == name) {
            m_pContents->setCurrentItem(*item);
            break;
        }
    }
    m_bSelectingFromPage = false;
}
