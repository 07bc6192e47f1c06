// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader and a keyboard user meet outside the charges picture:
// status panes that expose their values and announce changes, prompts of the
// pop-up menus, palette items as one exclusive choice, picture windows that take
// the focus and describe themselves, and dialogs that open where the user types.
#include <QAccessible>
#include <QActionGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>

#include "CNotebookView.h"
#include "CPointSettingsDlg.h"
#include "CSettingsDlg.h"
#include "CommandIds.h"
#include "GuiTestSupport.h"

using namespace kestrum;

namespace {

// Runs a dialog as the program would, answering through `answer` once it shows.
int ShowAndAnswer(QDialog& dialog, const std::function<void()>& answer) {
    dialog.show();
    if (!QTest::qWaitForWindowActive(&dialog)) return -1;
    answer();
    if (dialog.isVisible()) dialog.reject();
    return dialog.result();
}

}  // namespace

class ScreenReaderTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void panesExposeTheirValuesAndAnnounceRunStates();
    void popupMenusShowThePromptOfTheHighlightedItem();
    void palettesAreOneExclusiveChoice();
    void pictureWindowsTakeTheFocusAndDescribeThemselves();
    void pointSettingsOpensOnXWithItsTextSelected();
    void settingsOpensOnTheTopWallAndLabelsHaveAccessKeys();
    void fieldsAcceptTheLocalesDecimalSeparator();
};

void ScreenReaderTest::panesExposeTheirValuesAndAnnounceRunStates() {
    ProgramFixture program;
    QTRY_COMPARE(program.statusPane()->text(), QStringLiteral("Idle."));
    // The value is the name a screen reader reads; the description says what it is.
    for (int index : {int(RunStatePane), int(CountPane)}) {
        QLabel* pane = program.frame()->Pane(index);
        QVERIFY(pane->accessibleName().isEmpty());
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(pane);
        QCOMPARE(face->text(QAccessible::Name), pane->text());
        QVERIFY(!face->text(QAccessible::Description).isEmpty());
        // A sunken field of its own.
        QCOMPARE(pane->frameShadow(), QFrame::Sunken);
        QVERIFY(pane->frameWidth() > 0);
    }
    QCOMPARE(QAccessible::queryAccessibleInterface(program.statusPane())->text(QAccessible::Name),
             QStringLiteral("Idle."));
    QCOMPARE(program.countPane()->accessibleDescription(), QStringLiteral("Number of charges"));

    // Every value the run state takes reads as the pane's name. (That each new value is
    // announced needs a live accessibility bridge: the AT-SPI test checks it.)
    program.app->Run().Anneal();
    program.sim().runState = 1;
    program.frame()->UpdateStatusPanes();
    QCOMPARE(QAccessible::queryAccessibleInterface(program.statusPane())->text(QAccessible::Name),
             QStringLiteral("Annealing..."));
}

void ScreenReaderTest::popupMenusShowThePromptOfTheHighlightedItem() {
    ProgramFixture program;
    QVERIFY(program.activate());
    QStatusBar* bar = program.frame()->statusBar();
    QMenu* popup = program.frame()->PopupMenu(IDR_CHARGES_POPUP);
    popup->popup(program.frame()->mapToGlobal(QPoint(50, 50)));
    QTRY_VERIFY(popup->isVisible());
    // Keyed through: the first item's prompt, then the second's.
    QTest::keyClick(popup, Qt::Key_Down);
    QCOMPARE(bar->currentMessage(), QStringLiteral("Bring up Toolbox dialog box"));
    QTest::keyClick(popup, Qt::Key_Down);
    QCOMPARE(bar->currentMessage(), QStringLiteral("Bring up settings dialog box"));
    // Hovered by the pointer.
    QAction* anneal = MenuAction(popup, ID_POPUP_ANNEAL);
    QTest::mouseMove(popup, popup->actionGeometry(anneal).center());
    QTRY_COMPARE(bar->currentMessage(), QStringLiteral("Anneal charges"));
    // The pane reads "Ready" again when the menu goes.
    popup->hide();
    QCOMPARE(bar->currentMessage(), QString());
    QVERIFY(program.frame()->Pane(MessagePane)->isVisible());

    // The pictures' pop-up: an item without a prompt leaves the pane empty of prompts.
    QMenu* imagePopup = program.frame()->PopupMenu(IDR_IMAGE_POPUP);
    imagePopup->popup(program.frame()->mapToGlobal(QPoint(50, 50)));
    QTRY_VERIFY(imagePopup->isVisible());
    QTest::keyClick(imagePopup, Qt::Key_Down);
    QCOMPARE(bar->currentMessage(), QStringLiteral("Bring up settings dialog box"));
    QTest::keyClick(imagePopup, Qt::Key_Down);
    QCOMPARE(bar->currentMessage(), QString());
    imagePopup->hide();
}

void ScreenReaderTest::palettesAreOneExclusiveChoice() {
    ProgramFixture program;
    const QList<int> palettes = {ID_PALETTE_GRAY_SCALE,  ID_PALETTE_GRAY_SCALE_INVERSE,
                                 ID_PALETTE_RADIOACTIVE, ID_PALETTE_SPECTRUM,
                                 ID_PALETTE_EARTH,       ID_PALETTE_DESERT,
                                 ID_PALETTE_COSMIC};
    QActionGroup* group = program.app->Router().Action(palettes.first())->actionGroup();
    QVERIFY(group);
    QCOMPARE(group->exclusionPolicy(), QActionGroup::ExclusionPolicy::Exclusive);
    for (int id : palettes) QCOMPARE(program.app->Router().Action(id)->actionGroup(), group);
    QCOMPARE(group->actions().size(), palettes.size());

    // Choosing from the pop-up menu checks that item alone, in both menus.
    QMenu* paletteMenu = program.frame()->MenuBarMenus(IDR_CHILDFRAME)[4];
    QMenu* imagePopup = program.frame()->PopupMenu(IDR_IMAGE_POPUP);
    MenuAction(imagePopup, ID_PALETTE_EARTH)->trigger();
    QCOMPARE(program.app->GetPalette(), 4);
    for (QMenu* menu : {paletteMenu, imagePopup}) {
        for (int id : palettes) QCOMPARE(MenuAction(menu, id)->isChecked(), id == ID_PALETTE_EARTH);
    }
    // Choosing the checked item again keeps it checked.
    MenuAction(paletteMenu, ID_PALETTE_EARTH)->trigger();
    QVERIFY(MenuAction(paletteMenu, ID_PALETTE_EARTH)->isChecked());
    // The texts stay as written.
    QCOMPARE(MenuTexts(paletteMenu),
             (QStringList{"&Gray Scale", "Gray Scale &Inverse", "&Radioactive", "&Spectrum",
                          "&Earth", "&Desert", "&Cosmic"}));
}

void ScreenReaderTest::pictureWindowsTakeTheFocusAndDescribeThemselves() {
    ProgramFixture program;
    QVERIFY(program.activate());
    program.convergeRelaxation();
    program.app->Router().Execute(ID_SIMULATION_CALC_POTENTIAL);
    program.app->Router().Execute(ID_SIMULATION_CALC_FIELD);
    program.app->Router().Execute(ID_TOOLS_NOTEBOOK);
    // Nothing runs behind the test's back.
    program.app->Run().Stop();
    QList<QWidget*> views = {g_pPotentialView, g_pFieldView, g_pNotebookView};
    for (QWidget* view : views) {
        QVERIFY(view);
        QVERIFY(view->focusPolicy() & Qt::TabFocus);
        QVERIFY(view->focusPolicy() & Qt::ClickFocus);
        view->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY2(view->hasFocus(), qPrintable(view->objectName()));
    }

    // The pictures give the palette and the range of what they show.
    program.app->OnPalette(6);
    program.sim().FinePotential.fill(0.25f);
    program.sim().FinePotential[5] = 0.75f;
    QAccessibleInterface* potential = QAccessible::queryAccessibleInterface(g_pPotentialView);
    QCOMPARE(potential->role(), QAccessible::Graphic);
    QCOMPARE(potential->text(QAccessible::Name), QStringLiteral("Potential Energy"));
    QVERIFY(potential->text(QAccessible::Description)
                .startsWith(QStringLiteral(
                    "Palette: Cosmic. Values from 0.25 to 0.75; the colours span 0 to 1. ")));
    // Cells that are not numbers have no value to report; a grid of them, none at all.
    program.sim().FieldStrength.fill(std::numeric_limits<float>::quiet_NaN());
    QVERIFY(QAccessible::queryAccessibleInterface(g_pFieldView)
                ->text(QAccessible::Description)
                .startsWith(QStringLiteral("Palette: Cosmic. No values computed yet. ")));
    program.sim().FieldStrength[7] = 1.0f;
    QVERIFY(QAccessible::queryAccessibleInterface(g_pFieldView)
                ->text(QAccessible::Description)
                .startsWith(QStringLiteral(
                    "Palette: Cosmic. Values from 1 to 1; the colours span 0 to 1. ")));

    // The Notebook gives its number of rows, one per annealing level.
    QAccessibleInterface* notebook = QAccessible::queryAccessibleInterface(g_pNotebookView);
    QCOMPARE(notebook->text(QAccessible::Description), QStringLiteral("Rows: 0."));
    program.app->Run().Anneal();
    for (int level = 0; level < 3; ++level) program.app->Run().AnnealSlice();
    QCOMPARE(notebook->text(QAccessible::Description),
             QStringLiteral("Rows: %1.").arg(program.sim().GetAnnealLevel()));
    QCOMPARE(program.sim().GetAnnealLevel(), 3);

    // The focused Notebook scrolls by keys; other keys go on to the window unharmed.
    auto* notebookView = static_cast<CNotebookView*>(g_pNotebookView.data());
    notebookView->Page()->setMinimumSize(400, 5000);
    QScrollBar* bar = notebookView->Scroller()->verticalScrollBar();
    QTRY_VERIFY(bar->maximum() > 0);
    QTest::keyClick(notebookView, Qt::Key_End);
    QCOMPARE(bar->value(), bar->maximum());
    QTest::keyClick(notebookView, Qt::Key_PageUp);
    QVERIFY(bar->value() < bar->maximum());
    QTest::keyClick(notebookView, Qt::Key_Home);
    QCOMPARE(bar->value(), 0);
    for (Qt::Key key : {Qt::Key_A, Qt::Key_F, Qt::Key_Escape}) {
        QTest::keyClick(notebookView, key);
        QTest::keyClick(notebookView, key, Qt::AltModifier);
    }
    QCOMPARE(bar->value(), 0);
}

void ScreenReaderTest::pointSettingsOpensOnXWithItsTextSelected() {
    FakePrompts prompts;
    SetPrompts(&prompts);
    CPointSettingsDlg dialog;
    dialog.m_fX = 12.5f;
    dialog.m_fY = -40.0f;
    auto* editX = dialog.findChild<QLineEdit*>(QStringLiteral("xCoordEdit"));
    auto* editY = dialog.findChild<QLineEdit*>(QStringLiteral("yCoordEdit"));
    const int result = ShowAndAnswer(dialog, [&] {
        QCOMPARE(QApplication::focusWidget(), editX);
        QCOMPARE(editX->selectedText(), QStringLiteral("12.5"));
        // Typing replaces the value; Alt+Y reaches Y; Enter still means OK.
        QTest::keyClicks(editX, QStringLiteral("-3"));
        QTest::keyClick(&dialog, Qt::Key_Y, Qt::AltModifier);
        QCOMPARE(QApplication::focusWidget(), editY);
        QTest::keyClick(editY, Qt::Key_Return);
    });
    QCOMPARE(result, int(QDialog::Accepted));
    QCOMPARE(dialog.m_fX, -3.0f);
    QCOMPARE(dialog.m_fY, -40.0f);
    // The focus order of the template: OK, Cancel, X, Y.
    QWidget* widget = editX;
    QStringList order;
    for (int step = 0; step < 4; ++step) {
        order.append(widget->objectName());
        do {
            widget = widget->nextInFocusChain();
        } while (!(widget->focusPolicy() & Qt::TabFocus));
    }
    QCOMPARE(order, (QStringList{"xCoordEdit", "yCoordEdit", "okButton", "cancelButton"}));
    SetPrompts(nullptr);
}

void ScreenReaderTest::settingsOpensOnTheTopWallAndLabelsHaveAccessKeys() {
    FakePrompts prompts;
    SetPrompts(&prompts);
    CSettingsDlg dialog;
    dialog.Preset(NewSimulationSettings());
    auto* top = dialog.findChild<QLineEdit*>(QStringLiteral("wallTopEdit"));
    ShowAndAnswer(dialog, [&] {
        QCOMPARE(QApplication::focusWidget(), top);
        QCOMPARE(top->selectedText(), QStringLiteral("10"));
        // Each text that names a field takes the focus to it with Alt and its letter.
        const QList<QPair<Qt::Key, const char*>> keys = {{Qt::Key_N, "electronsEdit"},
                                                         {Qt::Key_F, "coolingFactorEdit"},
                                                         {Qt::Key_T, "trialsEdit"},
                                                         {Qt::Key_S, "tempToStepRatioEdit"},
                                                         {Qt::Key_M, "methodList"},
                                                         {Qt::Key_I, "finishupList"},
                                                         {Qt::Key_L, "toleranceEdit"},
                                                         {Qt::Key_E, "animateRelaxationCheck"},
                                                         {Qt::Key_U, "automaticCoolingCheck"},
                                                         {Qt::Key_W, "wallTopEdit"}};
        for (const auto& [key, name] : keys) {
            QTest::keyClick(&dialog, key, Qt::AltModifier);
            QVERIFY2(QApplication::focusWidget() &&
                         QApplication::focusWidget()->objectName() == QLatin1String(name),
                     name);
        }
    });
    // Only the underline is new: the texts read as written.
    QStringList texts;
    for (const QLabel* label : dialog.findChildren<QLabel*>()) {
        QString text = label->text();
        texts.append(text.remove(QLatin1Char('&')));
    }
    QVERIFY(texts.contains(QStringLiteral("Number of electrons")));
    QVERIFY(texts.contains(QStringLiteral("Temp to step ratio")));
    SetPrompts(nullptr);
}

void ScreenReaderTest::fieldsAcceptTheLocalesDecimalSeparator() {
    FakePrompts prompts;
    SetPrompts(&prompts);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    {
        CSettingsDlg dialog;
        dialog.Preset(NewSimulationSettings());
        dialog.show();
        auto* cooling = dialog.findChild<QLineEdit*>(QStringLiteral("coolingFactorEdit"));
        auto* tolerance = dialog.findChild<QLineEdit*>(QStringLiteral("toleranceEdit"));
        // Shown the German way, without group separators.
        QCOMPARE(cooling->text(), QStringLiteral("0,85"));
        QCOMPARE(tolerance->text(), QStringLiteral("0,0005"));
        // Read the German way and the C way alike.
        cooling->setText(QStringLiteral("0,5"));
        tolerance->setText(QStringLiteral("0.001"));
        dialog.OnOK();
        QVERIFY(prompts.messages.isEmpty());
        QCOMPARE(dialog.m_fCoolingFactor, 0.5f);
        QCOMPARE(dialog.m_fTolerance, 0.001f);
    }
    {
        // A German group separator is no decimal point and is not read as one.
        CSettingsDlg dialog;
        dialog.Preset(NewSimulationSettings());
        dialog.show();
        dialog.findChild<QLineEdit*>(QStringLiteral("wallTopEdit"))->setText("1.000,5");
        dialog.OnOK();
        QCOMPARE(prompts.messages.size(), 1);
        QCOMPARE(prompts.messages.first().text,
                 QStringLiteral("Top wall charge: please enter a number."));
    }
    QLocale::setDefault(QLocale::c());
    {
        // In the C locale a comma is no decimal separator.
        CPointSettingsDlg dialog;
        dialog.show();
        dialog.findChild<QLineEdit*>(QStringLiteral("xCoordEdit"))->setText("0,5");
        dialog.accept();
        QCOMPARE(prompts.messages.last().text, QStringLiteral("X Coord: please enter a number."));
    }
    SetPrompts(nullptr);
}

QTEST_MAIN(ScreenReaderTest)
#include "ScreenReaderTest.moc"
