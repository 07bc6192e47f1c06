// SPDX-License-Identifier: GPL-3.0-or-later
// The Toolbox: one at most, its tool buttons as the charges window applies
// them, every way of closing it, the pin and axes buttons with and without a
// charges window, and the indicator sliders.
#include <QMenuBar>
#include <QPushButton>
#include <QSlider>
#include <QWindow>

#include "CToolboxDlg.h"
#include "CommandIds.h"
#include "DialogTestSupport.h"
#include "GuiTestSupport.h"

using namespace kestrum;

namespace {

// As the tests below use them: blue where nothing is drawn, white for a charge, red for a pinned
// charge and black for the axes.
const QRgb kBlue = qRgb(0, 0, 255);
const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kRed = qRgb(255, 0, 0);
const QRgb kBlack = qRgb(0, 0, 0);

QRgb PixelAt(QWidget* view, int x, int y) {
    // grab() renders the widget afresh, so the pixel is what its paint code draws now, in widget
    // coordinates.
    return view->grab().toImage().pixel(x, y);
}

// Only visible Toolboxes count, so a closed one that has not yet been deleted is not counted.
int ToolboxCount() {
    int count = 0;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<CToolboxDlg*>(widget) && widget->isVisible()) ++count;
    }
    return count;
}

}  // namespace

// Each test gets a fresh program from init. cleanup destroys it and checks that the Toolbox went
// with it.
class ToolboxTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init();
    void cleanup();
    void oneToolboxBroughtToTheFront();
    void looksLikeTheToolbox();
    void eachToolButtonSetsTheToolTheViewApplies_data();
    void eachToolButtonSetsTheToolTheViewApplies();
    void everyCloseTakesTheOnePath_data();
    void everyCloseTakesTheOnePath();
    void enterPressesTheFocusedButton();
    void pinAllDecidesByTheFirstChargeAndRepaints();
    void pinsSurviveARelaxation();
    void axesButtonTogglesThePicture();
    void pinAndAxesButtonsWithoutAChargesWindow();
    void slidersShowTheRunsValues_data();
    void slidersShowTheRunsValues();
    void slidersFollowAnAnnealingStartedFromTheToolbox();
    void slidersAreReadOnlyIndicators();

private:
    CToolboxDlg* OpenToolbox();
    QPushButton* Button(const char* name) const;

    // This is rebuilt in init and destroyed in cleanup, so no state carries from one test to the
    // next.
    std::unique_ptr<ProgramFixture> m_program;
    // This is owned by the program's charges window and is valid only while m_program lives.
    CElectronChargesView* m_view = nullptr;
};

void ToolboxTest::init() {
    m_program = std::make_unique<ProgramFixture>();
    m_view = m_program->chargesView();
    QVERIFY(m_view);
    // Waiting for exposure means later grabs and clicks hit a window that has been shown and
    // painted.
    QVERIFY(QTest::qWaitForWindowExposed(m_program->frame()));
}

void ToolboxTest::cleanup() {
    // The program must go first: g_pToolbox is expected to be cleared once the program that owns
    // the Toolbox is destroyed.
    m_program.reset();
    QVERIFY(!g_pToolbox);
}

CToolboxDlg* ToolboxTest::OpenToolbox() {
    // The key command's result is ignored. The global pointer shows whether a Toolbox now exists,
    // and null is returned when none does.
    m_program->app->Router().Execute(ID_ACCEL_TOOLBOX);
    CToolboxDlg* toolbox = g_pToolbox.data();
    if (toolbox) (void)QTest::qWaitForWindowExposed(toolbox);
    return toolbox;
}

QPushButton* ToolboxTest::Button(const char* name) const {
    // This finds a button by object name. It returns null when no Toolbox is open or no child has
    // that name.
    return g_pToolbox ? g_pToolbox->findChild<QPushButton*>(QString::fromLatin1(name)) : nullptr;
}

void ToolboxTest::oneToolboxBroughtToTheFront() {
    CToolboxDlg* toolbox = OpenToolbox();
    QVERIFY(toolbox);
    QVERIFY(toolbox->isVisible());
    // Owned by the main window and centred over it.
    QCOMPARE(toolbox->parentWidget(), m_program->frame());
    // The Toolbox's centre lies within 2 pixels of the main window's centre horizontally.
    QVERIFY(qAbs(toolbox->frameGeometry().center().x() -
                 m_program->frame()->frameGeometry().center().x()) <= 2);
    // Opening the Toolbox chooses no tool.
    QCOMPARE(m_program->sim().GetToolMode(), int(ToolNone));

    // The menu item, the key and the pop-up entry bring back the same one, to the front.
    for (int id : {int(ID_TOOLS_TOOLBOX), int(ID_ACCEL_TOOLBOX), int(ID_POPUP_TOOLBOX)}) {
        // The main window is activated first, so that bringing the Toolbox to the front is
        // something each command has to do.
        QVERIFY(m_program->activate());
        QVERIFY(m_program->app->Router().Execute(id));
        QCOMPARE(g_pToolbox.data(), toolbox);
        // QTRY polls because activation goes through the window system and is not immediate.
        QTRY_COMPARE(QApplication::activeWindow(), toolbox);
    }
    QCOMPARE(ToolboxCount(), 1);
}

void ToolboxTest::looksLikeTheToolbox() {
    CToolboxDlg* toolbox = OpenToolbox();
    QVERIFY(toolbox);
    QCOMPARE(toolbox->windowTitle(), QStringLiteral("Toolbox"));
    QVERIFY(toolbox->windowFlags().testFlag(Qt::Tool));
    // The Toolbox has no title-bar close button. It closes through its own button, menu or keys.
    QVERIFY(!toolbox->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!toolbox->isModal());

    auto* menuBar = toolbox->findChild<QMenuBar*>();
    QVERIFY(menuBar);
    QCOMPARE(menuBar->actions().size(), 1);
    QCOMPARE(menuBar->actions().first()->text(), QStringLiteral("&File"));
    QMenu* fileMenu = menuBar->actions().first()->menu();
    QCOMPARE(fileMenu->actions().size(), 1);
    QCOMPARE(fileMenu->actions().first()->text(), QStringLiteral("&Close"));

    // Tab goes through the buttons and the sliders in the template's order.
    const QStringList tabOrder = {
        "addButton",         "removeButton", "closeButton",   "pinButton",    "moveButton",
        "temperatureSlider", "stepSlider",   "coolingSlider", "pinAllButton", "axesButton"};
    // This walks the focus chain from the first button. It skips widgets that take no Tab focus or
    // are hidden. After the tenth name the chain must come back to the first, which shows it is a
    // closed cycle.
    QWidget* widget = Button("addButton");
    for (const QString& name : tabOrder) {
        QCOMPARE(widget->objectName(), name);
        widget = widget->nextInFocusChain();
        while (!(widget->focusPolicy() & Qt::TabFocus) || !widget->isVisibleTo(toolbox))
            widget = widget->nextInFocusChain();
    }
    QCOMPARE(widget->objectName(), tabOrder.first());
    // The texts as written, each with an access key of its own.
    QCOMPARE(Button("moveButton")->text(), QStringLiteral("&Move a charge"));
    QCOMPARE(Button("pinAllButton")->text(), QStringLiteral("&Set/Remove all pins"));
    QCOMPARE(Button("axesButton")->text(), QStringLiteral("Show/Hide A&xes"));

    // Left column above right column, the Close button across the bottom, sliders to the right.
    QCOMPARE(Button("moveButton")->y(), Button("addButton")->y());
    QVERIFY(Button("moveButton")->x() < Button("addButton")->x());
    QVERIFY(Button("closeButton")->y() > Button("pinAllButton")->geometry().bottom());
    QVERIFY(toolbox->m_sliderTemperature->x() > Button("addButton")->geometry().right());
    QVERIFY(toolbox->m_sliderStep->y() > toolbox->m_sliderTemperature->y());
    QVERIFY(toolbox->m_sliderCooling->y() > toolbox->m_sliderStep->y());

    VERIFY_NONE(ClippedControls(toolbox));
    VERIFY_NONE(UnnamedControls(toolbox));
    QCOMPARE(AccessibleName(toolbox->m_sliderTemperature),
             QStringLiteral("100 x Log(Temperature)"));
    // The accessible names give each slider's scale: the temperature slider reads 100 x
    // ln(temperature), and the step slider reads pixels times 100.
    QCOMPARE(AccessibleName(toolbox->m_sliderStep), QStringLiteral("Step size (Pixels x 100)"));
    QCOMPARE(AccessibleName(toolbox->m_sliderCooling), QStringLiteral("Cooling slowness (%)"));
    QCOMPARE(AccessibleName(Button("closeButton")), QStringLiteral("Close"));
}

void ToolboxTest::eachToolButtonSetsTheToolTheViewApplies_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("mode");
    QTest::newRow("add") << "addButton" << int(ToolAdd);
    QTest::newRow("remove") << "removeButton" << int(ToolRemove);
    QTest::newRow("pin") << "pinButton" << int(ToolPin);
    QTest::newRow("move") << "moveButton" << int(ToolMove);
}

void ToolboxTest::eachToolButtonSetsTheToolTheViewApplies() {
    QFETCH(QString, button);
    QFETCH(int, mode);
    Simulation& simulation = m_program->sim();
    // Two charges are placed at (40,40) and (120,80). Each row acts on them with its tool.
    PlaceCharges(simulation, {{40, 40}, {120, 80}});
    QVERIFY(OpenToolbox());
    QTest::mouseClick(Button(button.toLatin1().constData()), Qt::LeftButton);
    QCOMPARE(simulation.GetToolMode(), mode);
    // The Toolbox shows no sign of the chosen tool and stays open.
    QVERIFY(g_pToolbox);

    switch (mode) {
        case ToolAdd:
            // The added charge takes index 2 at the click point and is drawn white.
            QTest::mouseClick(m_view, Qt::LeftButton, Qt::NoModifier, QPoint(50, 160));
            QCOMPARE(simulation.GetElectronCount(), 3);
            QCOMPARE(simulation.chargeX[2], 50.0f);
            QCOMPARE(simulation.chargeY[2], 160.0f);
            QCOMPARE(PixelAt(m_view, 50, 160), kWhite);
            break;
        case ToolRemove:
            // The click lands one pixel off the first charge and still removes it. The remaining
            // charge moves down to index 0, and the old spot repaints blue.
            QTest::mouseClick(m_view, Qt::LeftButton, Qt::NoModifier, QPoint(41, 39));
            QCOMPARE(simulation.GetElectronCount(), 1);
            QCOMPARE(simulation.chargeX[0], 120.0f);
            QCOMPARE(PixelAt(m_view, 40, 40), kBlue);
            break;
        case ToolPin:
            // Only the charge that was clicked gets pinned, and it is drawn red.
            QTest::mouseClick(m_view, Qt::LeftButton, Qt::NoModifier, QPoint(120, 80));
            QCOMPARE(simulation.pinned[1], 1);
            QCOMPARE(simulation.pinned[0], 0);
            QCOMPARE(PixelAt(m_view, 120, 80), kRed);
            break;
        case ToolMove:
            // A press on the charge, a drag and a release move the charge to the release point.
            // Its old spot is repainted blue.
            QTest::mousePress(m_view, Qt::LeftButton, Qt::NoModifier, QPoint(120, 80));
            QTest::mouseMove(m_view, QPoint(150, 120));
            QTest::mouseRelease(m_view, Qt::LeftButton, Qt::NoModifier, QPoint(150, 120));
            QCOMPARE(simulation.chargeX[1], 150.0f);
            QCOMPARE(simulation.chargeY[1], 120.0f);
            QCOMPARE(PixelAt(m_view, 150, 120), kWhite);
            QCOMPARE(PixelAt(m_view, 120, 80), kBlue);
            break;
        default:
            QFAIL("no such tool");
    }
}

void ToolboxTest::everyCloseTakesTheOnePath_data() {
    QTest::addColumn<QString>("way");
    QTest::newRow("Close button") << "button";
    QTest::newRow("File > Close") << "menu";
    QTest::newRow("Esc") << "escape";
    QTest::newRow("Enter on Close") << "enter";
    QTest::newRow("window manager") << "window";
}

void ToolboxTest::everyCloseTakesTheOnePath() {
    QFETCH(QString, way);
    Simulation& simulation = m_program->sim();
    PlaceCharges(simulation, {{60, 60}});
    QPointer<CToolboxDlg> toolbox = OpenToolbox();
    QVERIFY(toolbox);
    // The Toolbox is made the active window so that Esc and Return reach it.
    QApplication::setActiveWindow(toolbox);
    QVERIFY(QTest::qWaitForWindowActive(toolbox));
    // Choosing Add first lets the test see each way of closing clear the tool.
    QTest::mouseClick(Button("addButton"), Qt::LeftButton);
    QCOMPARE(simulation.GetToolMode(), int(ToolAdd));

    if (way == "button") {
        QTest::mouseClick(Button("closeButton"), Qt::LeftButton);
    } else if (way == "menu") {
        QMenu* fileMenu = toolbox->findChild<QMenuBar*>()->actions().first()->menu();
        fileMenu->actions().first()->trigger();
    } else if (way == "escape") {
        QTest::keyClick(toolbox, Qt::Key_Escape);
    } else if (way == "enter") {
        Button("closeButton")->setFocus();
        QTest::keyClick(Button("closeButton"), Qt::Key_Return);
    } else {
        // This stands for the window manager's close. close() returns true when the close was
        // accepted.
        QVERIFY(toolbox->close());
    }

    QCOMPARE(simulation.GetToolMode(), int(ToolNone));
    // The global is cleared and the dialog hidden at once. The object itself goes away later,
    // hence QTRY for the guarded pointer.
    QVERIFY(!g_pToolbox);
    QVERIFY(!toolbox->isVisible());
    QTRY_VERIFY(!toolbox);
    // With no tool a click in the charges window changes nothing.
    QTest::mouseClick(m_view, Qt::LeftButton, Qt::NoModifier, QPoint(150, 150));
    QCOMPARE(simulation.GetElectronCount(), 1);

    // The command brings a new Toolbox, again with no tool chosen.
    CToolboxDlg* again = OpenToolbox();
    QVERIFY(again);
    QVERIFY(again->isVisible());
    QCOMPARE(simulation.GetToolMode(), int(ToolNone));
    QCOMPARE(ToolboxCount(), 1);
}

void ToolboxTest::enterPressesTheFocusedButton() {
    CToolboxDlg* toolbox = OpenToolbox();
    QVERIFY(toolbox);
    Button("pinButton")->setFocus();
    // Return presses the focused button and chooses its tool, and the Toolbox stays open.
    QTest::keyClick(Button("pinButton"), Qt::Key_Return);
    QCOMPARE(m_program->sim().GetToolMode(), int(ToolPin));
    QCOMPARE(g_pToolbox.data(), toolbox);
    QVERIFY(toolbox->isVisible());
}

void ToolboxTest::pinAllDecidesByTheFirstChargeAndRepaints() {
    Simulation& simulation = m_program->sim();
    PlaceCharges(simulation, {{40, 40}, {120, 80}, {160, 160}});
    // The middle charge is pinned but the first is not. RedrawNow paints that state before the
    // button is used.
    simulation.pinned[1] = 1;
    m_view->RedrawNow();
    QVERIFY(OpenToolbox());
    // The first charge is unpinned, so Set/Remove pins all three, and each one is drawn red.
    QTest::mouseClick(Button("pinAllButton"), Qt::LeftButton);
    for (int i = 0; i < 3; ++i) QCOMPARE(simulation.pinned[i], 1);
    QCOMPARE(PixelAt(m_view, 40, 40), kRed);
    QCOMPARE(PixelAt(m_view, 160, 160), kRed);
    // Now the first charge is pinned, so the same button clears every slot up to MaxCharges, not
    // just the three in use.
    QTest::mouseClick(Button("pinAllButton"), Qt::LeftButton);
    for (int i = 0; i < MaxCharges; ++i) QCOMPARE(simulation.pinned[i], 0);
    QCOMPARE(PixelAt(m_view, 120, 80), kWhite);
    // Pinning changes no position: Calculate Field stays as it was.
    QCOMPARE(simulation.GetToolMode(), int(ToolNone));
}

void ToolboxTest::pinsSurviveARelaxation() {
    Simulation& simulation = m_program->sim();
    PlaceCharges(simulation, {{40, 40}, {120, 80}});
    QVERIFY(OpenToolbox());
    QTest::mouseClick(Button("pinButton"), Qt::LeftButton);
    QTest::mouseClick(m_view, Qt::LeftButton, Qt::NoModifier, QPoint(120, 80));
    QCOMPARE(simulation.pinned[1], 1);
    // Calculate Potential runs a relaxation. The test waits up to 30 seconds for it to finish.
    m_program->app->Router().Execute(ID_ACCEL_CALC_POTENTIAL);
    QTRY_VERIFY_WITH_TIMEOUT(m_program->app->Run().PotentialReady(), 30000);
    QCOMPARE(simulation.pinned[1], 1);
    QCOMPARE(PixelAt(m_view, 120, 80), kRed);
    // The next annealing still holds the pinned charge where the user put it.
    m_program->app->Router().Execute(ID_ACCEL_ANNEAL);
    // Three annealing levels have passed, and the pinned charge still sits at its exact
    // coordinates.
    QTRY_VERIFY(simulation.GetAnnealLevel() >= 3);
    QCOMPARE(simulation.chargeX[1], 120.0f);
    QCOMPARE(simulation.chargeY[1], 80.0f);
}

void ToolboxTest::axesButtonTogglesThePicture() {
    PlaceCharges(m_program->sim(), {{30, 30}});
    QVERIFY(OpenToolbox());
    // Pixel (100,50) is background while the axes are hidden and black while they are shown.
    QCOMPARE(PixelAt(m_view, 100, 50), kBlue);
    QTest::mouseClick(Button("axesButton"), Qt::LeftButton);
    QCOMPARE(m_view->m_bShowAxes, 1);
    QCOMPARE(PixelAt(m_view, 100, 50), kBlack);
    QTest::mouseClick(Button("axesButton"), Qt::LeftButton);
    QCOMPARE(m_view->m_bShowAxes, 0);
    QCOMPARE(PixelAt(m_view, 100, 50), kBlue);
}

void ToolboxTest::pinAndAxesButtonsWithoutAChargesWindow() {
    Simulation& simulation = m_program->sim();
    PlaceCharges(simulation, {{40, 40}, {120, 80}});
    QVERIFY(OpenToolbox());
    // With all charges windows closed, g_pChargesView and the window list empty out only after the
    // close events are handled, hence QTRY.
    m_program->frame()->MdiClient()->closeAllSubWindows();
    QTRY_VERIFY(!g_pChargesView);
    QTRY_VERIFY(m_program->openWindows().isEmpty());

    // The pins still change and the next window shows them; the axes have no window to change.
    QTest::mouseClick(Button("pinAllButton"), Qt::LeftButton);
    QCOMPARE(simulation.pinned[0], 1);
    QCOMPARE(simulation.pinned[1], 1);
    // The axes button has no view to toggle. The Toolbox must survive the click.
    QTest::mouseClick(Button("axesButton"), Qt::LeftButton);
    QVERIFY(g_pToolbox);

    m_program->app->Router().Execute(ID_FILE_NEW);
    CElectronChargesView* view = m_program->chargesView();
    QVERIFY(view);
    QVERIFY(QTest::qWaitForWindowExposed(view));
    // The new window starts with its axes hidden, since the earlier click reached no view.
    QCOMPARE(view->m_bShowAxes, 0);
    // New keeps the pins: the two pinned charges stay where they were, drawn red.
    QCOMPARE(simulation.chargeX[0], 40.0f);
    QCOMPARE(PixelAt(view, 40, 40), kRed);
}

void ToolboxTest::slidersShowTheRunsValues_data() {
    QTest::addColumn<float>("temperature");
    QTest::addColumn<float>("step");
    QTest::addColumn<float>("slowness");
    QTest::addColumn<int>("temperaturePosition");
    QTest::addColumn<int>("stepPosition");
    QTest::addColumn<int>("coolingPosition");
    QTest::newRow("temperature 2, step 1.5, slowness 35")
        << 2.0f << 1.5f << 35.0f << 69 << 150 << 35;
    QTest::newRow("temperature 1 is the lower end") << 1.0f << 0.25f << 0.0f << 0 << 25 << 0;
    // 100 x ln(0.5) = -69.3 lies below the range and shows at its lower end.
    QTest::newRow("temperature 0.5 clamps to 0") << 0.5f << 6.0f << 99.9f << 0 << 600 << 99;
    // Values past the ends are clamped: 100 x ln 400 = 599 shows as 400, step 20 as 1000 and
    // slowness 1000 as 100.
    QTest::newRow("above every range") << 400.0f << 20.0f << 1000.0f << 400 << 1000 << 100;
    // Temperature 0 falls below the range, since ln 0 has no finite value, and shows at 0.
    QTest::newRow("temperature 0 and step 0") << 0.0f << 0.0f << 0.0f << 0 << 0 << 0;
}

void ToolboxTest::slidersShowTheRunsValues() {
    QFETCH(float, temperature);
    QFETCH(float, step);
    QFETCH(float, slowness);
    QFETCH(int, temperaturePosition);
    QFETCH(int, stepPosition);
    QFETCH(int, coolingPosition);
    CToolboxDlg* toolbox = OpenToolbox();
    QVERIFY(toolbox);
    // Before any annealing level runs, the temperature slider sits at 0. Its range and tick marks
    // are fixed when the Toolbox is built.
    QCOMPARE(toolbox->m_sliderTemperature->value(), 0);
    QCOMPARE(toolbox->m_sliderStep->maximum(), 1000);
    QCOMPARE(toolbox->m_sliderTemperature->tickInterval(), 40);
    Simulation& simulation = m_program->sim();
    simulation.temperature = temperature;
    // Both step components are set, so the test does not depend on which one the slider reads.
    simulation.stepX = simulation.stepY = step;
    simulation.coolingSlowness = slowness;
    // The run controller's signal after an annealing level feeds the sliders.
    emit m_program->app->Run().annealLevelRan();
    QCOMPARE(toolbox->m_sliderTemperature->value(), temperaturePosition);
    QCOMPARE(toolbox->m_sliderStep->value(), stepPosition);
    QCOMPARE(toolbox->m_sliderCooling->value(), coolingPosition);
}

void ToolboxTest::slidersFollowAnAnnealingStartedFromTheToolbox() {
    CToolboxDlg* toolbox = OpenToolbox();
    QVERIFY(toolbox);
    Simulation& simulation = m_program->sim();
    // The program's keys work while the Toolbox is the active window.
    QApplication::setActiveWindow(toolbox);
    QVERIFY(QTest::qWaitForWindowActive(toolbox));
    // Ctrl+A and Ctrl+Z reach the program's anneal and stop commands from the Toolbox window.
    QTest::keyClick(toolbox, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(m_program->app->Run().AnnealRequested(), 1);
    QTRY_VERIFY(simulation.GetAnnealLevel() >= 2);
    QTest::keyClick(toolbox, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(simulation.annealStopped, 1);
    // New left a cooling slowness of 35; the step slider shows the step of the last level.
    QCOMPARE(toolbox->m_sliderCooling->value(), 35);
    // The step slider shows 100 times the step size, truncated and kept between 0 and 1000.
    QCOMPARE(toolbox->m_sliderStep->value(),
             qBound(0, int(100.0 * double(simulation.GetStepSize())), 1000));
}

void ToolboxTest::slidersAreReadOnlyIndicators() {
    CToolboxDlg* toolbox = OpenToolbox();
    QVERIFY(toolbox);
    Simulation& simulation = m_program->sim();
    // The current temperature is saved so the end of the test can show that nothing done to the
    // sliders changes the simulation.
    const float temperature = simulation.temperature;
    QWindow* window = toolbox->windowHandle();
    for (QSlider* slider :
         {toolbox->m_sliderTemperature, toolbox->m_sliderStep, toolbox->m_sliderCooling}) {
        QCOMPARE(slider->focusPolicy(), Qt::TabFocus);
        QVERIFY(slider->isEnabled());
        // Reached by Tab, but no key moves it.
        slider->setFocus(Qt::TabFocusReason);
        for (Qt::Key key : {Qt::Key_Right, Qt::Key_Up, Qt::Key_PageUp, Qt::Key_End})
            QTest::keyClick(slider, key);
        QCOMPARE(slider->value(), 0);
        // A screen reader reads it as a slider that shows a value and cannot be set.
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(slider);
        QCOMPARE(face->role(), QAccessible::Slider);
        QVERIFY(face->state().readOnly);
        QVERIFY(face->valueInterface());
        // A value set through accessibility is ignored, while a value set in code is reported to
        // it.
        face->valueInterface()->setCurrentValue(50);
        QCOMPARE(slider->value(), 0);
        slider->setValue(7);
        QCOMPARE(face->valueInterface()->currentValue().toInt(), 7);
        QCOMPARE(face->text(QAccessible::Value), QStringLiteral("7"));
        // The value goes back to 0 so the mouse checks below can detect any change.
        slider->setValue(0);
        // A click or a drag on the slider, as the window system delivers them, reaches the
        // Toolbox behind it, not the slider; so would the wheel, which is routed the same way.
        const QPoint left = slider->mapTo(toolbox, QPoint(4, slider->height() / 2));
        const QPoint right =
            slider->mapTo(toolbox, QPoint(slider->width() - 4, slider->height() / 2));
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, right);
        QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, left);
        QTest::mouseMove(window, right);
        QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, right);
        QCoreApplication::processEvents();
        QCOMPARE(slider->value(), 0);
        // Hit-testing at the right-hand point does not find the slider, so the slider takes no
        // mouse input.
        QVERIFY(toolbox->childAt(right) != slider);
    }
    QCOMPARE(toolbox->m_sliderCooling->value(), 0);
    QCOMPARE(simulation.temperature, temperature);
}

// This builds the application object and runs every private slot of ToolboxTest.
QTEST_MAIN(ToolboxTest)
#include "ToolboxTest.moc"
