// SPDX-License-Identifier: GPL-3.0-or-later
// The German translation: it is built into the program, loads for a German
// locale, and leaves no text of the menus, the status bar, the windows and the
// dialogs in English. Each text is compared with the same text in the English
// program, so a text that never went through tr() shows up as much as one that
// was not translated.
#include <QAbstractButton>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QTemporaryDir>

#include <QAbstractAxis>
#include <QAbstractSeries>
#include <QChart>

#include "CAboutDlg.h"
#include "CAnnealingPlotView.h"
#include "CExportPictureDlg.h"
#include "CPointSettingsDlg.h"
#include "CSettingsDlg.h"
#include "CToolboxDlg.h"
#include "CommandIds.h"
#include "DialogTestSupport.h"
#include "GuiTestSupport.h"
#include "PictureTestSupport.h"
#include "Translations.h"

using namespace kestrum;

namespace {

// Texts that read the same in German.
const QStringList kSameInGerman = {
    "Kestrum", "&Simulation", "&Palette", "OK", "&OK", "Normal", "Kestrum (*.kst)",
    "0",       "25",          "50",       "75", "100", "9",      "\u00A9 2026",
};

// Every text of a window's labels, buttons, group boxes, drop-down lists and menus, and its
// title, in a fixed order.
QStringList TextsOf(QWidget* window) {
    QStringList texts = {window->windowTitle()};
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (auto* label = qobject_cast<QLabel*>(widget)) texts << label->text();
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) texts << button->text();
        if (auto* group = qobject_cast<QGroupBox*>(widget)) texts << group->title();
        if (auto* list = qobject_cast<QComboBox*>(widget)) {
            for (int i = 0; i < list->count(); ++i) texts << list->itemText(i);
        }
        if (auto* menuBar = qobject_cast<QMenuBar*>(widget)) {
            for (QAction* action : menuBar->actions()) {
                texts << action->text();
                if (action->menu()) texts << MenuTexts(action->menu());
            }
        }
        if (!widget->accessibleName().isEmpty()) texts << widget->accessibleName();
        if (!widget->accessibleDescription().isEmpty()) texts << widget->accessibleDescription();
    }
    texts.removeAll(QString());
    return texts;
}

QStringList DialogTexts(QDialog& dialog) {
    dialog.show();
    const QStringList texts = TextsOf(&dialog);
    dialog.reject();
    return texts;
}

// The titles, axis titles and line names the plot's chart draws.
QStringList ChartTexts(QChart* chart) {
    QStringList texts = {chart->title()};
    for (QAbstractAxis* axis : chart->axes()) texts << axis->titleText();
    for (QAbstractSeries* series : chart->series()) texts << series->name();
    return texts;
}

// What a user of the program can read: menus with their prompts, the status bar, the windows'
// titles, the Toolbox and every dialog; the pictures with their overlays on, and the Annealing
// Plot window.
QStringList ProgramTexts() {
    ForgetPictureChoices();
    ProgramFixture program;
    QStringList texts;
    for (int resource : {int(IDR_MAINFRAME), int(IDR_CHILDFRAME)}) {
        for (QMenu* menu : program.frame()->MenuBarMenus(resource)) {
            texts << menu->title() << MenuTexts(menu);
            for (QAction* action : menu->actions()) texts << action->statusTip();
        }
    }
    for (int id : {ID_VIEW_CONTOURS_10, ID_VIEW_FIELD_ARROWS, ID_VIEW_ANNEALING_PLOT})
        program.app->Router().Execute(id);
    for (int resource : {int(IDR_CHARGES_POPUP), int(IDR_IMAGE_POPUP), int(IDR_PLOT_POPUP)}) {
        QMenu* popup = program.frame()->PopupMenu(resource);
        texts << popup->accessibleName() << MenuTexts(popup);
        for (QAction* action : popup->actions()) texts << action->statusTip();
    }
    program.frame()->UpdateStatusPanes();
    texts << TextsOf(program.frame()->statusBar());
    program.sim().annealStopped = 0;
    program.sim().runState = 1;
    texts << program.frame()->RunStateText();
    program.sim().relaxStopped = 0;
    program.sim().runState = 2;
    texts << program.frame()->RunStateText();
    program.sim().relaxStopped = 1;
    texts << program.frame()->RunStateText();

    program.convergeRelaxation();
    for (int id : {ID_SIMULATION_CALC_POTENTIAL, ID_SIMULATION_CALC_FIELD, ID_TOOLS_NOTEBOOK})
        program.app->Router().Execute(id);
    program.app->Run().Stop();
    for (QMdiSubWindow* window : program.openWindows()) {
        texts << window->windowTitle() << window->widget()->accessibleName()
              << window->widget()->accessibleDescription();
        if (auto* plot = qobject_cast<CAnnealingPlotView*>(window->widget()))
            texts << ChartTexts(plot->Chart());
    }

    program.app->Router().Execute(ID_ACCEL_TOOLBOX);
    texts << TextsOf(g_pToolbox);
    g_pToolbox->OnClose();

    CSettingsDlg settings;
    texts << DialogTexts(settings);
    CPointSettingsDlg point;
    texts << DialogTexts(point);
    CAboutDlg about;
    texts << DialogTexts(about);
    CExportPictureDlg exportPicture;
    texts << DialogTexts(exportPicture);
    texts.removeAll(QString());
    texts.removeAll(QStringLiteral("-"));
    ForgetPictureChoices();
    return texts;
}

}  // namespace

class TranslationTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void cleanup() { InstallTranslations(*qApp, QLocale::c()); }
    void loadsForGermanOnly();
    void leavesNoTextInEnglish();
    void fileRefusalsNameTheirValuesInGerman();
};

void TranslationTest::loadsForGermanOnly() {
    QVERIFY(InstallTranslations(*qApp, QLocale(QLocale::German, QLocale::Germany)));
    QCOMPARE(QCoreApplication::translate("CMainFrame", "Annealing..."),
             QStringLiteral("Abkühlung läuft..."));
    // Austria speaks German too.
    QVERIFY(InstallTranslations(*qApp, QLocale(QLocale::German, QLocale::Austria)));
    // No French translation: the English texts stay, and none of the German ones.
    QVERIFY(!InstallTranslations(*qApp, QLocale(QLocale::French, QLocale::France)));
    QCOMPARE(QCoreApplication::translate("CMainFrame", "Annealing..."),
             QStringLiteral("Annealing..."));
}

void TranslationTest::leavesNoTextInEnglish() {
    InstallTranslations(*qApp, QLocale::c());
    const QStringList english = ProgramTexts();
    QVERIFY(english.contains(QStringLiteral("&Randomize Charges\tCtrl-R")));
    QVERIFY(InstallTranslations(*qApp, QLocale(QLocale::German, QLocale::Germany)));
    const QStringList german = ProgramTexts();
    QCOMPARE(german.size(), english.size());
    QStringList untranslated;
    for (int i = 0; i < english.size(); ++i) {
        const bool versionLine = english[i].startsWith(QStringLiteral("Version "));
        if (german[i] == english[i] && !kSameInGerman.contains(english[i]) && !versionLine)
            untranslated << english[i];
    }
    VERIFY_NONE(untranslated);
    // The physics reads as a German physicist would write it.
    for (const char* term :
         {"&Abkühlen", "&Potential berechnen\tStrg-P", "&Feld berechnen", "Elektronenladungen",
          "&Wandladungen", "Abkühlung läuft...", "Potential wird berechnet..."})
        QVERIFY2(german.contains(QString::fromUtf8(term)), term);
}

// Open's refusals come from the reader as codes with values and are worded in the user's language.
void TranslationTest::fileRefusalsNameTheirValuesInGerman() {
    QVERIFY(InstallTranslations(*qApp, QLocale(QLocale::German, QLocale::Germany)));
    const struct {
        QByteArray bytes;
        const char* reason;
    } cases[] = {
        {"x\r\n", "ihre erste Zeile ist keine Anzahl von Ladungen"},
        {"129\r\n", "die Anzahl der Ladungen in ihrer ersten Zeile liegt nicht zwischen 0 und 128"},
        {"3\r1 1\r2 2\r",
         "Zeile 4 fehlt: Die erste Zeile nennt 3 Ladungen, es folgen aber nur 2 Positionen"},
        {"2\n1 1\n2\n", "Zeile 3 enthält nicht x und y einer Ladung"},
        {"1\n1 203\n", "Zeile 2 setzt eine Ladung außerhalb des Kastens (0 bis 202)"},
    };
    QTemporaryDir folder;
    ProgramFixture program;
    for (const auto& c : cases) {
        const QString path = folder.filePath(QStringLiteral("foreign.kst"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.bytes);
        file.close();
        program.prompts.messages.clear();
        program.prompts.openFileName = path;
        QVERIFY(program.app->Router().Execute(ID_FILE_OPEN));
        QCOMPARE(program.prompts.messages.size(), 1);
        const QString text = program.prompts.messages.first().text;
        QVERIFY2(text.contains(QString::fromUtf8(c.reason) + QLatin1Char('.')), qPrintable(text));
    }
}

QTEST_MAIN(TranslationTest)
#include "TranslationTest.moc"
