// SPDX-License-Identifier: GPL-3.0-or-later
// The handbook: every page in every language, every link and picture found,
// the command and key lists made from the command table, the search, the
// window opened by F1 and the Help menu, and a lesson's example asked for by
// its link.
#include <QDirIterator>
#include <QFile>
#include <QListWidget>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTreeWidget>

#include <set>
#include <utility>

#include "CPotentialView.h"
#include "CommandIds.h"
#include "CommandTable.h"
#include "GuiTestSupport.h"
#include "HandbookCommands.h"
#include "HandbookWindow.h"
#include "Translations.h"

using namespace kestrum;

namespace {

// The lessons, each with a ready-made example of the same name.
const QStringList kLessons = {"two-charges",     "ring-of-charges", "lattice-30",
                              "strong-top-wall", "pressed-to-wall", "screening-128",
                              "cooling-fast",    "cooling-slow",    "relaxation-methods"};

// The page files of one language in the program's resources, by name.
QStringList PageFiles(const QString& language) {
    QStringList names;
    for (QDirIterator file(QStringLiteral(":/handbook/") + language); file.hasNext();) {
        const QString path = file.next();
        if (path.endsWith(QLatin1String(".html")))
            names << path.section(QLatin1Char('/'), -1).chopped(5);
    }
    names.sort();
    return names;
}

// The page as the program shows it, with its command and key lists filled in.
QString ShownPage(const QString& language, const QString& name) {
    HandbookInsertions insertions;
    insertions.Set(QStringLiteral("commands"), CommandListHtml());
    insertions.Set(QStringLiteral("keys"), KeyListHtml());
    return insertions.Apply(HandbookPageSource(language, name));
}

bool HasAnchor(const QString& html, const QString& anchor) {
    return html.contains(QStringLiteral("name=\"%1\"").arg(anchor)) ||
           html.contains(QStringLiteral("id=\"%1\"").arg(anchor));
}

HandbookWindow* OpenHandbookWindow(const ProgramFixture& program) {
    return program.frame()->findChild<HandbookWindow*>(QStringLiteral("handbookWindow"));
}

}  // namespace

class HandbookTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init() { QSettings().clear(); }
    void everyPageIsInTheContentsInEveryLanguage();
    void everyLinkAndPictureResolves_data();
    void everyLinkAndPictureResolves();
    void everyLessonOffersItsExample();
    void commandAndKeyListsFollowTheCommandTable();
    void languageFollowsTheLocale_data();
    void languageFollowsTheLocale();
    void searchFindsThePagesHoldingEveryWord();
    void keyboardAloneReachesContentsSearchAndPage();
    void closesFromTheKeyboard_data();
    void closesFromTheKeyboard();
    void exampleLinkAsksForTheExampleByName();
    void f1OpensThePageOfTheActiveWindow();
    void helpMenuItemShowsOnlyWithExtendedMenus();
    void germanProgramShowsTheGermanHandbook();
};

void HandbookTest::everyPageIsInTheContentsInEveryLanguage() {
    QStringList contents = HandbookPageNames();
    contents.sort();
    QCOMPARE(std::set<QString>(contents.begin(), contents.end()).size(),
             std::size_t(contents.size()));
    for (const QString& language : HandbookLanguages()) {
        // Not a page more or less than the contents, so the German pages match the English ones.
        QCOMPARE(PageFiles(language), contents);
        for (const QString& name : contents) {
            const QString html = HandbookPageSource(language, name);
            QVERIFY2(!HandbookPageTitle(html).isEmpty(), qPrintable(language + "/" + name));
            QVERIFY2(html.contains(QStringLiteral("<html lang=\"%1\">").arg(language)),
                     qPrintable(language + "/" + name));
        }
    }
    // The titles are the language's own, apart from names that read the same in both.
    QVERIFY(HandbookPageTitle(HandbookPageSource("de", "index")) !=
            HandbookPageTitle(HandbookPageSource("en", "index")));
}

void HandbookTest::everyLinkAndPictureResolves_data() {
    QTest::addColumn<QString>("language");
    for (const QString& language : HandbookLanguages())
        QTest::newRow(qPrintable(language)) << language;
}

void HandbookTest::everyLinkAndPictureResolves() {
    QFETCH(QString, language);
    int pictures = 0;
    int links = 0;
    for (const QString& name : HandbookPageNames()) {
        const QString html = ShownPage(language, name);
        const QUrl page = HandbookPageUrl(language, name);
        for (const QString& reference : HandbookReferences(html)) {
            const QString where = language + "/" + name + ": " + reference;
            const QUrl target = page.resolved(QUrl(reference));
            if (target.scheme() == ExampleScheme()) {
                QVERIFY2(kLessons.contains(target.path()), qPrintable(where));
                continue;
            }
            QCOMPARE(target.scheme(), QStringLiteral("qrc"));
            const QString file = QLatin1Char(':') + target.path();
            QVERIFY2(QFile::exists(file), qPrintable(where));
            if (file.endsWith(QLatin1String(".png"))) {
                // A picture the build made, readable as one.
                QVERIFY2(!QImage(file).isNull(), qPrintable(where));
                ++pictures;
                continue;
            }
            ++links;
            const QString targetName = HandbookPageName(target);
            QVERIFY2(!targetName.isEmpty(), qPrintable(where));
            if (target.hasFragment())
                QVERIFY2(HasAnchor(ShownPage(language, targetName), target.fragment()),
                         qPrintable(where));
        }
    }
    QVERIFY(pictures >= 14);
    QVERIFY(links >= 50);
}

void HandbookTest::everyLessonOffersItsExample() {
    for (const QString& language : HandbookLanguages()) {
        QStringList listed = HandbookReferences(HandbookPageSource(language, "lessons"));
        for (const QString& lesson : kLessons) {
            QVERIFY2(HandbookPageNames().contains(lesson), qPrintable(lesson));
            QVERIFY2(HandbookReferences(HandbookPageSource(language, lesson))
                         .contains(ExampleScheme() + QLatin1Char(':') + lesson),
                     qPrintable(language + "/" + lesson));
            QVERIFY2(listed.contains(lesson + ".html"), qPrintable(language + "/" + lesson));
        }
    }
}

void HandbookTest::commandAndKeyListsFollowTheCommandTable() {
    const QString commands = HandbookPlainText(CommandListHtml());
    const CommandTable& table = Commands();
    for (std::size_t i = 0; i < table.commandCount; ++i) {
        const CommandInfo& command = table.commands[i];
        if (!command.text || !command.places) continue;
        QVERIFY2(commands.contains(CommandText(command.text).remove(QLatin1Char('&'))),
                 command.name);
    }
    QVERIFY(commands.contains("Kestrum Handbook (while Extended Menus is on)"));
    QVERIFY(commands.contains("Units in Pictures"));

    const QString keys = HandbookPlainText(KeyListHtml());
    // A key-only command reads as the menu item that carries its key; a key without a handler
    // does nothing.
    const std::pair<const char*, const char*> expected[] = {{"Ctrl+A", "Anneal"},
                                                            {"Ctrl+Z", "Stop"},
                                                            {"F1", "Kestrum Handbook"},
                                                            {"Ctrl+Y", "Redo"},
                                                            {"Ctrl+V", "nothing"}};
    for (const auto& [key, meaning] : expected) {
        const QString line = QString::fromLatin1(key) + QLatin1Char('\n') + meaning;
        QVERIFY2(keys.contains(line), qPrintable(line + " in\n" + keys));
    }
    // Every key of the table is listed.
    for (std::size_t i = 0; i < table.acceleratorCount; ++i) {
        const QString key =
            QKeySequence::fromString(table.accelerators[i].key, QKeySequence::PortableText)
                .toString(QKeySequence::NativeText);
        QVERIFY2(keys.contains(key), table.accelerators[i].key);
    }
}

void HandbookTest::languageFollowsTheLocale_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("language");
    QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany) << "de";
    QTest::newRow("Austrian German") << QLocale(QLocale::German, QLocale::Austria) << "de";
    QTest::newRow("English") << QLocale(QLocale::English, QLocale::UnitedKingdom) << "en";
    QTest::newRow("French: not written, English") << QLocale(QLocale::French) << "en";
    QTest::newRow("C") << QLocale::c() << "en";
}

void HandbookTest::languageFollowsTheLocale() {
    QFETCH(QLocale, locale);
    QFETCH(QString, language);
    QCOMPARE(HandbookLanguage(locale), language);
}

void HandbookTest::searchFindsThePagesHoldingEveryWord() {
    HandbookWindow english(QStringLiteral("en"));
    QVERIFY(english.Search(QStringLiteral("Metropolis")) >= 1);
    QCOMPARE(english.SearchResults()->item(0)->data(Qt::UserRole).toString(),
             QStringLiteral("annealing"));
    // Every word must be on the page, in any case.
    const int both = english.Search(QStringLiteral("held TOLERANCE"));
    QVERIFY(both >= 1);
    QVERIFY(both < english.Search(QStringLiteral("held")));
    // The program's lists are searched too.
    QCOMPARE(english.Search(QStringLiteral("Shift+F6")), 0);
    english.Insertions().Set(QStringLiteral("keys"), KeyListHtml());
    QCOMPARE(english.Search(QStringLiteral("Shift+F6")), 1);
    QCOMPARE(english.Search(QStringLiteral("zyxwvut")), 0);
    QCOMPARE(english.SearchResults()->count(), 1);
    QCOMPARE(english.SearchResults()->item(0)->flags(), Qt::NoItemFlags);

    HandbookWindow german(QStringLiteral("de"));
    QVERIFY(german.Search(QStringLiteral("Laplace-Gleichung")) >= 1);
    QCOMPARE(german.Search(QStringLiteral("Metropolis-Regel")), 1);
    QCOMPARE(german.SearchResults()->item(0)->text(),
             HandbookPageTitle(HandbookPageSource("de", "annealing")));
}

void HandbookTest::keyboardAloneReachesContentsSearchAndPage() {
    HandbookWindow window(QStringLiteral("en"));
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    window.ShowPage(QStringLiteral("index"));
    // The parts carry names a screen reader reads; the page is a text to read.
    QCOMPARE(window.ContentsTree()->accessibleName(), QStringLiteral("Contents"));
    QCOMPARE(window.Browser()->accessibleName(), QStringLiteral("Page"));
    QCOMPARE(window.SearchResults()->accessibleName(), QStringLiteral("Pages found"));
    QVERIFY(window.Browser()->isReadOnly());

    // Down the contents to the next page, which is shown.
    window.ContentsTree()->setFocus();
    QTest::keyClick(window.ContentsTree(), Qt::Key_Down);
    QCOMPARE(window.CurrentPage(), QStringLiteral("windows"));
    // Ctrl+F, a word and Enter: the first page found; Enter opens it.
    QTest::keyClick(&window, Qt::Key_F, Qt::ControlModifier);
    QLineEdit* field = window.findChild<QLineEdit*>(QStringLiteral("handbookSearchField"));
    QVERIFY(field->hasFocus());
    QTest::keyClicks(field, QStringLiteral("Metropolis"));
    QTest::keyClick(field, Qt::Key_Return);
    QVERIFY(window.SearchResults()->hasFocus());
    QTest::keyClick(window.SearchResults(), Qt::Key_Return);
    QCOMPARE(window.CurrentPage(), QStringLiteral("annealing"));
    QVERIFY(window.Browser()->hasFocus());
    QCOMPARE(window.Browser()->textCursor().selectedText(), QStringLiteral("Metropolis"));
    // Back and Forward with Alt+Left and Alt+Right, Alt+Home to the first page.
    QTest::keyClick(&window, Qt::Key_Left, Qt::AltModifier);
    QCOMPARE(window.CurrentPage(), QStringLiteral("windows"));
    QTest::keyClick(&window, Qt::Key_Right, Qt::AltModifier);
    QCOMPARE(window.CurrentPage(), QStringLiteral("annealing"));
    QTest::keyClick(&window, Qt::Key_Home, Qt::AltModifier);
    QCOMPARE(window.CurrentPage(), QStringLiteral("index"));
    // The contents follow the page shown.
    QCOMPARE(window.ContentsTree()->currentItem()->data(0, Qt::UserRole).toString(),
             QStringLiteral("index"));
}

void HandbookTest::closesFromTheKeyboard_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Ctrl+W") << int(Qt::Key_W) << int(Qt::ControlModifier);
    QTest::newRow("Escape") << int(Qt::Key_Escape) << int(Qt::NoModifier);
}

void HandbookTest::closesFromTheKeyboard() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    HandbookWindow window(QStringLiteral("en"));
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    window.ShowPage(QStringLiteral("index"));
    // From the page, where a reader's focus is.
    window.Browser()->setFocus();
    QTest::keyClick(window.Browser(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QVERIFY(!window.isVisible());
}

void HandbookTest::exampleLinkAsksForTheExampleByName() {
    HandbookWindow window(QStringLiteral("de"));
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QSignalSpy asked(&window, &HandbookWindow::exampleRequested);
    window.ShowPage(QStringLiteral("ring-of-charges"));
    // The example link is the page's first: Tab to it, Enter follows it.
    window.Browser()->setFocus();
    QTest::keyClick(window.Browser(), Qt::Key_Tab);
    QTest::keyClick(window.Browser(), Qt::Key_Return);
    QCOMPARE(asked.count(), 1);
    QCOMPARE(asked.first().first().toString(), QStringLiteral("ring-of-charges"));
    // The window opens nothing itself: the page stays.
    QCOMPARE(window.CurrentPage(), QStringLiteral("ring-of-charges"));

    // In the program the request reaches the application, which opens the example as one step.
    ProgramFixture program;
    HandbookWindow* handbook = program.app->OpenHandbook(QStringLiteral("two-charges"));
    handbook->Browser()->setFocus();
    QTest::keyClick(handbook->Browser(), Qt::Key_Tab);
    QTest::keyClick(handbook->Browser(), Qt::Key_Return);
    QVERIFY(program.prompts.messages.isEmpty());
    QCOMPARE(program.sim().settings->electronCount, 2);
    QCOMPARE(program.app->Run().UndoText(), QStringLiteral("Open Scenario"));
}

void HandbookTest::f1OpensThePageOfTheActiveWindow() {
    ProgramFixture program;
    QVERIFY(program.activate());
    QVERIFY(!OpenHandbookWindow(program));
    // F1 works while the menu item is hidden (Extended Menus off).
    QTest::keyClick(program.frame(), Qt::Key_F1);
    HandbookWindow* handbook = OpenHandbookWindow(program);
    QVERIFY(handbook);
    QVERIFY(handbook->isVisible());
    QCOMPARE(handbook->CurrentPage(), QStringLiteral("windows"));
    QCOMPARE(handbook->Browser()->source().fragment(), QStringLiteral("charges"));

    program.convergeRelaxation();
    QVERIFY(program.app->Router().Execute(ID_SIMULATION_CALC_POTENTIAL));
    QVERIFY(program.app->Router().Execute(ID_ACCEL_STOP));
    program.client()->setActiveSubWindow(g_pPotentialView->ParentFrame());
    QVERIFY(program.app->Router().Execute(ID_HELP_CONTEXT));
    // One handbook window, now at the Potential Energy window's part of the same page.
    QCOMPARE(program.frame()->findChildren<HandbookWindow*>().size(), 1);
    QCOMPARE(handbook->Browser()->source().fragment(), QStringLiteral("potential"));

    // With no window open, the contents.
    for (QMdiSubWindow* frame : program.openWindows()) frame->close();
    QCoreApplication::processEvents();
    QCOMPARE(program.app->HandbookPageOfActiveWindow(), QStringLiteral("index"));
}

void HandbookTest::helpMenuItemShowsOnlyWithExtendedMenus() {
    ProgramFixture program;
    QAction* item = program.app->Router().Action(ID_HELP_HANDBOOK);
    QVERIFY(!item->isVisible());
    QCOMPARE(item->text(), QStringLiteral("Kestrum &Handbook\tF1"));
    QVERIFY(program.app->Router().Execute(ID_VIEW_EXTENDED_MENUS));
    QVERIFY(item->isVisible());
    QVERIFY(program.app->Router().Execute(ID_HELP_HANDBOOK));
    QCOMPARE(OpenHandbookWindow(program)->CurrentPage(), QStringLiteral("index"));
    QVERIFY(program.app->Router().Execute(ID_VIEW_EXTENDED_MENUS));
    QVERIFY(!item->isVisible());
}

void HandbookTest::germanProgramShowsTheGermanHandbook() {
    const QLocale german(QLocale::German, QLocale::Germany);
    QVERIFY(InstallTranslations(*qApp, german));
    QLocale::setDefault(german);
    {
        ProgramFixture program;
        HandbookWindow* handbook = program.app->OpenHandbook(QStringLiteral("commands"));
        QCOMPARE(handbook->Language(), QStringLiteral("de"));
        QCOMPARE(handbook->windowTitle(), QStringLiteral("Kestrum-Handbuch - Befehle"));
        // The lists the program writes are in the program's language too.
        const QString page = handbook->Browser()->toPlainText();
        for (const char* text : {"Menü Ansicht", "Abkühlen", "Einheiten in Bildern", "Was er tut"})
            QVERIFY2(page.contains(QString::fromUtf8(text)), text);
        QCOMPARE(handbook->ContentsTree()->topLevelItem(0)->text(0),
                 QStringLiteral("Kestrum-Handbuch"));
    }
    QLocale::setDefault(QLocale::c());
    InstallTranslations(*qApp, QLocale::c());
}

QTEST_MAIN(HandbookTest)
#include "HandbookTest.moc"
