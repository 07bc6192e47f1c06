// SPDX-License-Identifier: GPL-3.0-or-later
#include "CommandTable.h"

#include <QCoreApplication>
#include <QStatusBar>

#include <algorithm>
#include <iterator>

#include "CMainFrame.h"
#include "CVelaApp.h"
#include "CommandIds.h"
#include "CommandRouter.h"

using namespace kestrum;

namespace {

using App = CVelaApp;

// Mask for rows that belong in the File menu of both menu bars. kMenuTitles gives the main frame's
// File menu the InFileOfMain bit and the child frame's File menu the InFileOfChild bit. A row
// carrying both, such as New, Open or Exit, therefore appears in either bar. Close and Save carry
// only InFileOfChild, so they appear only in the child frame's File menu. The scenario rows OR
// OnlyWithExtendedMenus onto this mask, which keeps both placements but shows them only while that
// switch is on.
constexpr unsigned kFileBoth = InFileOfMain | InFileOfChild;

// Prompts shared by the View menu's switches and their copies on the pictures' pop-up menu.
const char* const kEquipotentialPrompt = QT_TRANSLATE_NOOP(
    "CommandTable",
    "Draw lines of equal potential, labelled with their values, over the potential picture");
// Shared by six rows: the three level counts on the View menu and their three copies on the
// pictures' pop-up menu. Each View row and its pop-up copy pass the same count, 5, 10 or 20, to
// OnContourLevels, so one prompt fits them all. Like every text in this table it is stored
// untranslated and only marked for extraction. CommandText translates it under the same context
// when it is shown.
const char* const kLevelsPrompt = QT_TRANSLATE_NOOP(
    "CommandTable", "Draw the equipotential lines at this many evenly spaced levels");
// Shared by the View menu's Exact Potential row and its pop-up copy. Both rows call
// OnToggleExactPotential and OnUpdateExactPotential, so either switch changes the same setting and
// shows the same check mark. The wording must therefore describe the setting itself, not one
// menu's copy of it.
const char* const kExactPrompt = QT_TRANSLATE_NOOP(
    "CommandTable", "Show the exact potential of the charges instead of a relaxation toward it");
// Shared by the View menu's Field Arrows row and its pop-up copy. Both toggle
// PictureOptions::fieldArrows through OnTogglePictureOption and read it back through
// OnUpdatePictureOption, so the two check marks follow one member.
const char* const kArrowsPrompt =
    QT_TRANSLATE_NOOP("CommandTable", "Draw arrows along the field over the field picture");
// Shared by the View row and the pop-up row for PictureOptions::unitsInPictures. The source text
// is also the key under which Qt looks up its translation. Rewording it here changes both rows at
// once, and existing translations stop matching until they are brought up to date.
const char* const kUnitsPrompt = QT_TRANSLATE_NOOP(
    "CommandTable",
    "Name what the pictures show and in which units, in the legend and the read-out");
// Shared by the View and pop-up Probes rows. Unlike the other picture switches, these rows act
// through OnToggleProbes rather than OnTogglePictureOption. Their check state still comes from
// PictureOptions::probes through OnUpdatePictureOption, so a change to how probes switch on must
// keep that member in step.
const char* const kProbesPrompt = QT_TRANSLATE_NOOP(
    "CommandTable",
    "Drop numbered probes on the pictures with Ctrl+click, or with P at the keyboard cursor, "
    "and list their values in the Probes window");
// Shared by seven rows: the Grid Resolution submenu row, its three choices on the View menu, and
// the three choices on the pop-up menu. Each choice passes 101, 201 or 401 to OnGridResolution and
// the same number to OnUpdateGridResolution. The number in a label, its handler and its check test
// must therefore change together, or the mark will sit on a different grid than the one chosen.
const char* const kGridResolutionPrompt = QT_TRANSLATE_NOOP(
    "CommandTable",
    "Compute the potential on a finer grid for sharper pictures; on Fine and Finest the potential "
    "is always the exact solve, and the relaxation and its animation belong to the Standard grid");
// Shared by the View row and the pop-up row. Both call the same pair, OnToggleLivePotential and
// OnUpdateLivePotential, so the two menus read and write one setting and cannot show it
// differently.
const char* const kLivePotentialPrompt = QT_TRANSLATE_NOOP(
    "CommandTable", "Let the potential follow every change of the charges as it happens");

// Rows in menu order (the palettes follow the pop-up rows because pop-up 105 puts
// Settings first); rows reached only by a key (or from nowhere) carry no places.
// Commands without a handler are greyed wherever they show.
const CommandInfo kCommands[] = {
    {ID_FILE_NEW, "ID_FILE_NEW", QT_TRANSLATE_NOOP("CommandTable", "&New"),
     QT_TRANSLATE_NOOP("CommandTable", "Ctrl+N"),
     QT_TRANSLATE_NOOP("CommandTable", "Generate New Electron Charges"),
     QT_TRANSLATE_NOOP("CommandTable", "New"), kFileBoth, 0, [](App& a) { a.OnNewSimulation(); },
     nullptr},
    {ID_FILE_OPEN_MENU, "ID_FILE_OPEN_MENU", QT_TRANSLATE_NOOP("CommandTable", "&Open..."),
     QT_TRANSLATE_NOOP("CommandTable", "Ctrl+O"), nullptr, nullptr, kFileBoth, InFileOfMain,
     nullptr, nullptr},
    {ID_FILE_OPEN, "ID_FILE_OPEN", nullptr, nullptr,
     QT_TRANSLATE_NOOP("CommandTable", "Open previously saved electron charges and settings"),
     QT_TRANSLATE_NOOP("CommandTable", "Open"), 0, 0, [](App& a) { a.OnOpenSimulation(); },
     nullptr},
    {ID_FILE_OPEN_CHARGES, "ID_FILE_OPEN_CHARGES", nullptr, nullptr, nullptr, nullptr, 0, 0,
     [](App& a) { a.OnOpenSimulation(); }, nullptr},
    {ID_FILE_CLOSE, "ID_FILE_CLOSE", QT_TRANSLATE_NOOP("CommandTable", "&Close"), nullptr,
     QT_TRANSLATE_NOOP("CommandTable", "Close windows"), QT_TRANSLATE_NOOP("CommandTable", "Close"),
     InFileOfChild, 0, [](App& a) { a.MainFrame()->CloseActiveDocument(); }, nullptr},
    {ID_FILE_SAVE_MENU, "ID_FILE_SAVE_MENU", QT_TRANSLATE_NOOP("CommandTable", "&Save..."),
     QT_TRANSLATE_NOOP("CommandTable", "Ctrl+S"), nullptr, nullptr, InFileOfChild, 0, nullptr,
     nullptr},
    {ID_FILE_SAVE_CHARGES, "ID_FILE_SAVE_CHARGES", nullptr, nullptr, nullptr, nullptr, 0, 0,
     [](App& a) { a.OnSaveSimulation(); }, nullptr},
    {ID_FILE_SAVE_NOTEBOOK, "ID_FILE_SAVE_NOTEBOOK",
     QT_TRANSLATE_NOOP("CommandTable", "Sa&ve Notebook..."), nullptr, nullptr, nullptr,
     InFileOfChild, InFileOfChild, [](App& a) { a.OnSaveNotebook(); },
     [](App& a, CmdUI& s) { a.OnUpdateSaveNotebook(s); }},
    // Scenarios and the ready-made examples, shown only while Extended Menus is on.
    {ID_FILE_OPEN_SCENARIO, "ID_FILE_OPEN_SCENARIO",
     QT_TRANSLATE_NOOP("CommandTable", "Open Scenar&io..."), nullptr,
     QT_TRANSLATE_NOOP("CommandTable",
                       "Open a scenario: the charges with their pins, every setting, the palette "
                       "and the picture switches"),
     nullptr, kFileBoth | OnlyWithExtendedMenus, 0, [](App& a) { a.OnOpenScenario(); }, nullptr},
    {ID_FILE_SAVE_SCENARIO, "ID_FILE_SAVE_SCENARIO",
     QT_TRANSLATE_NOOP("CommandTable", "Save Scenario &As..."), nullptr,
     QT_TRANSLATE_NOOP("CommandTable",
                       "Save the charges with their pins, every setting, the palette and the "
                       "picture switches as a scenario"),
     nullptr, kFileBoth | OnlyWithExtendedMenus, 0, [](App& a) { a.OnSaveScenarioAs(); }, nullptr},
    // The submenu of the examples below.
    {ID_FILE_EXAMPLES, "ID_FILE_EXAMPLES", QT_TRANSLATE_NOOP("CommandTable", "Exa&mples"), nullptr,
     QT_TRANSLATE_NOOP("CommandTable", "Open a ready-made scenario that shows one lesson"), nullptr,
     kFileBoth | OnlyWithExtendedMenus, kFileBoth, nullptr, nullptr},
    {ID_FILE_EXAMPLE_FIRST, "ID_FILE_EXAMPLE_TWO_CHARGES",
     QT_TRANSLATE_NOOP("CommandTable", "Two Charges"), nullptr, nullptr, nullptr, InExamples, 0,
     [](App& a) { a.OpenExample(QStringLiteral("two-charges")); }, nullptr},
    {ID_FILE_EXAMPLE_FIRST + 1, "ID_FILE_EXAMPLE_RING_OF_CHARGES",
     QT_TRANSLATE_NOOP("CommandTable", "A Ring of Charges"), nullptr, nullptr, nullptr, InExamples,
     0, [](App& a) { a.OpenExample(QStringLiteral("ring-of-charges")); }, nullptr},
    {ID_FILE_EXAMPLE_FIRST + 2, "ID_FILE_EXAMPLE_LATTICE_30",
     QT_TRANSLATE_NOOP("CommandTable", "30 Charges Settle into a Lattice"), nullptr, nullptr,
     nullptr, InExamples, 0, [](App& a) { a.OpenExample(QStringLiteral("lattice-30")); }, nullptr},
    {ID_FILE_EXAMPLE_FIRST + 3, "ID_FILE_EXAMPLE_STRONG_TOP_WALL",
     QT_TRANSLATE_NOOP("CommandTable", "A Strong Top Wall"), nullptr, nullptr, nullptr, InExamples,
     0, [](App& a) { a.OpenExample(QStringLiteral("strong-top-wall")); }, nullptr},
    {ID_FILE_EXAMPLE_FIRST + 4, "ID_FILE_EXAMPLE_PRESSED_TO_WALL",
     QT_TRANSLATE_NOOP("CommandTable", "Charges Pressed against a Wall"), nullptr, nullptr, nullptr,
     InExamples, 0, [](App& a) { a.OpenExample(QStringLiteral("pressed-to-wall")); }, nullptr},
    {ID_FILE_EXAMPLE_FIRST + 5, "ID_FILE_EXAMPLE_SCREENING_128",
     QT_TRANSLATE_NOOP("CommandTable", "128 Charges Screen the Interior"), nullptr, nullptr,
     nullptr, InExamples, InExamples,
     [](App& a) { a.OpenExample(QStringLiteral("screening-128")); }, nullptr},
    {ID_FILE_EXAMPLE_FIRST + 6, "ID_FILE_EXAMPLE_COOLING_FAST",
     QT_TRANSLATE_NOOP("CommandTable", "Cooling Too Fast: a Glassy Arrangement"), nullptr, nullptr,
     nullptr, InExamples, 0, [](App& a) { a.OpenExample(QStringLiteral("cooling-fast")); },
     nullptr},
    {ID_FILE_EXAMPLE_FIRST + 7, "ID_FILE_EXAMPLE_COOLING_SLOW",
     QT_TRANSLATE_NOOP("CommandTable", "Cooling Slowly: a Settled Arrangement"), nullptr, nullptr,
     nullptr, InExamples, InExamples, [](App& a) { a.OpenExample(QStringLiteral("cooling-slow")); },
     nullptr},
    {ID_FILE_EXAMPLE_FIRST + 8, "ID_FILE_EXAMPLE_RELAXATION_METHODS",
     QT_TRANSLATE_NOOP("CommandTable", "Three Relaxation Methods against the Exact Potential"),
     nullptr, nullptr, nullptr, InExamples, 0,
     [](App& a) { a.OpenExample(QStringLiteral("relaxation-methods")); }, nullptr},
    {ID_FILE_MRU_FILE1, "ID_FILE_MRU_FILE1", QT_TRANSLATE_NOOP("CommandTable", "Recent File"),
     nullptr, QT_TRANSLATE_NOOP("CommandTable", "Open this document"), nullptr, kFileBoth,
     kFileBoth, [](App& a) { a.OnOpenRecentFile(0); },
     [](App& a, CmdUI& s) { a.OnUpdateRecentFile(s, 0); }},
    {ID_FILE_MRU_FILE1 + 1, "ID_FILE_MRU_FILE2", nullptr, nullptr,
     QT_TRANSLATE_NOOP("CommandTable", "Open this document"), nullptr, 0, 0,
     [](App& a) { a.OnOpenRecentFile(1); }, [](App& a, CmdUI& s) { a.OnUpdateRecentFile(s, 1); }},
    {ID_FILE_MRU_FILE1 + 2, "ID_FILE_MRU_FILE3", nullptr, nullptr,
     QT_TRANSLATE_NOOP("CommandTable", "Open this document"), nullptr, 0, 0,
     [](App& a) { a.OnOpenRecentFile(2); }, [](App& a, CmdUI& s) { a.OnUpdateRecentFile(s, 2); }},
    {ID_FILE_MRU_FILE1 + 3, "ID_FILE_MRU_FILE4", nullptr, nullptr,
     QT_TRANSLATE_NOOP("CommandTable", "Open this document"), nullptr, 0, 0,
     [](App& a) { a.OnOpenRecentFile(3); }, [](App& a, CmdUI& s) { a.OnUpdateRecentFile(s, 3); }},
    {ID_APP_EXIT, "ID_APP_EXIT", QT_TRANSLATE_NOOP("CommandTable", "E&xit"), nullptr,
     QT_TRANSLATE_NOOP("CommandTable", "Quit the application; prompts to save documents"),
     QT_TRANSLATE_NOOP("CommandTable", "Exit"), kFileBoth, 0,
     [](App& a) { a.MainFrame()->close(); }, nullptr},
    // Shown only while Extended Menus is on; their keys work always.
    {ID_EDIT_UNDO, "ID_EDIT_UNDO", QT_TRANSLATE_NOOP("CommandTable", "&Undo"),
     QT_TRANSLATE_NOOP("CommandTable", "Alt+Backspace"),
     QT_TRANSLATE_NOOP("CommandTable", "Take back the last change of the charges"), nullptr, InEdit,
     0, [](App& a) { a.OnEditUndo(); }, [](App& a, CmdUI& s) { a.OnUpdateEditUndo(s); }},
    {ID_EDIT_REDO, "ID_EDIT_REDO", QT_TRANSLATE_NOOP("CommandTable", "&Redo"),
     QT_TRANSLATE_NOOP("CommandTable", "Ctrl+Y"),
     QT_TRANSLATE_NOOP("CommandTable", "Make the change taken back again"), nullptr, InEdit, 0,
     [](App& a) { a.OnEditRedo(); }, [](App& a, CmdUI& s) { a.OnUpdateEditRedo(s); }},
    {ID_VIEW_STATUS_BAR, "ID_VIEW_STATUS_BAR", QT_TRANSLATE_NOOP("CommandTable", "&Status Bar"),
     nullptr, QT_TRANSLATE_NOOP("CommandTable", "Show or hide the status bar"),
     QT_TRANSLATE_NOOP("CommandTable", "Toggle StatusBar"), InView, InView,
     [](App& a) { a.MainFrame()->ToggleStatusBar(); },
     [](App& a, CmdUI& s) { s.SetCheck(!a.MainFrame()->statusBar()->isHidden()); }},
    // The pictures' optional extras, each off until switched on.
    {ID_VIEW_COLOUR_LEGEND, "ID_VIEW_COLOUR_LEGEND",
     QT_TRANSLATE_NOOP("CommandTable", "Colour Legend"), nullptr,
     QT_TRANSLATE_NOOP(
         "CommandTable",
         "Show the colours' values in a strip under the potential and field pictures"),
     nullptr, InView, 0, [](App& a) { a.OnTogglePictureOption(&PictureOptions::showLegend); },
     [](App& a, CmdUI& s) { a.OnUpdatePictureOption(s, &PictureOptions::showLegend); }},
    {ID_VIEW_UNITS_IN_PICTURES, "ID_VIEW_UNITS_IN_PICTURES",
     QT_TRANSLATE_NOOP("CommandTable", "Units in Pictures"), nullptr, kUnitsPrompt, nullptr, InView,
     0, [](App& a) { a.OnTogglePictureOption(&PictureOptions::unitsInPictures); },
     [](App& a, CmdUI& s) { a.OnUpdatePictureOption(s, &PictureOptions::unitsInPictures); }},
    {ID_VIEW_SCALE_PICTURES, "ID_VIEW_SCALE_PICTURES",
     QT_TRANSLATE_NOOP("CommandTable", "Scale Pictures to Window"), nullptr,
     QT_TRANSLATE_NOOP("CommandTable", "Let the pictures fill their windows"), nullptr, InView, 0,
     [](App& a) { a.OnTogglePictureOption(&PictureOptions::scaleToWindow); },
     [](App& a, CmdUI& s) { a.OnUpdatePictureOption(s, &PictureOptions::scaleToWindow); }},
    {ID_VIEW_POINTER_READOUT, "ID_VIEW_POINTER_READOUT",
     QT_TRANSLATE_NOOP("CommandTable", "Pointer Read-out"), nullptr,
     QT_TRANSLATE_NOOP("CommandTable",
                       "Show the position and the value under the pointer in the status bar"),
     nullptr, InView, 0, [](App& a) { a.OnTogglePictureOption(&PictureOptions::readOut); },
     [](App& a, CmdUI& s) { a.OnUpdatePictureOption(s, &PictureOptions::readOut); }},
    {ID_VIEW_PICTURE_EXPORT, "ID_VIEW_PICTURE_EXPORT",
     QT_TRANSLATE_NOOP("CommandTable", "Picture Export and Copy"), nullptr,
     QT_TRANSLATE_NOOP(
         "CommandTable",
         "Add Export Picture and Copy Picture to the pictures' pop-up menus, and copy with Ctrl+C"),
     nullptr, InView, InView,
     [](App& a) { a.OnTogglePictureOption(&PictureOptions::exportCommands); },
     [](App& a, CmdUI& s) { a.OnUpdatePictureOption(s, &PictureOptions::exportCommands); }},
    // The overlays and the annealing plot, each off until switched on.
    {ID_VIEW_EQUIPOTENTIAL_LINES, "ID_VIEW_EQUIPOTENTIAL_LINES",
     QT_TRANSLATE_NOOP("CommandTable", "Equipotential Lines"), nullptr, kEquipotentialPrompt,
     nullptr, InView, 0,
     [](App& a) { a.OnTogglePictureOption(&PictureOptions::equipotentialLines); },
     [](App& a, CmdUI& s) { a.OnUpdatePictureOption(s, &PictureOptions::equipotentialLines); }},
    {ID_VIEW_CONTOURS_5, "ID_VIEW_CONTOURS_5",
     QT_TRANSLATE_NOOP("CommandTable", "Lines at 5 Levels"), nullptr, kLevelsPrompt, nullptr,
     InView, 0, [](App& a) { a.OnContourLevels(5); },
     [](App& a, CmdUI& s) { a.OnUpdateContourLevels(s, 5); }},
    {ID_VIEW_CONTOURS_10, "ID_VIEW_CONTOURS_10",
     QT_TRANSLATE_NOOP("CommandTable", "Lines at 10 Levels"), nullptr, kLevelsPrompt, nullptr,
     InView, 0, [](App& a) { a.OnContourLevels(10); },
     [](App& a, CmdUI& s) { a.OnUpdateContourLevels(s, 10); }},
    {ID_VIEW_CONTOURS_20, "ID_VIEW_CONTOURS_20",
     QT_TRANSLATE_NOOP("CommandTable", "Lines at 20 Levels"), nullptr, kLevelsPrompt, nullptr,
     InView, 0, [](App& a) { a.OnContourLevels(20); },
     [](App& a, CmdUI& s) { a.OnUpdateContourLevels(s, 20); }},
    {ID_VIEW_FIELD_ARROWS, "ID_VIEW_FIELD_ARROWS",
     QT_TRANSLATE_NOOP("CommandTable", "Field Arrows"), nullptr, kArrowsPrompt, nullptr, InView,
     InView, [](App& a) { a.OnTogglePictureOption(&PictureOptions::fieldArrows); },
     [](App& a, CmdUI& s) { a.OnUpdatePictureOption(s, &PictureOptions::fieldArrows); }},
    {ID_VIEW_PROBES, "ID_VIEW_PROBES", QT_TRANSLATE_NOOP("CommandTable", "&Probes"), nullptr,
     kProbesPrompt, nullptr, InView, 0, [](App& a) { a.OnToggleProbes(); },
     [](App& a, CmdUI& s) { a.OnUpdatePictureOption(s, &PictureOptions::probes); }},
    {ID_VIEW_ANNEALING_PLOT, "ID_VIEW_ANNEALING_PLOT",
     QT_TRANSLATE_NOOP("CommandTable", "Annealing Plot"), nullptr,
     QT_TRANSLATE_NOOP("CommandTable",
                       "Show the energy and the temperature of the annealing run level by level"),
     nullptr, InView, InView, [](App& a) { a.OnAnnealingPlot(); },
     [](App& a, CmdUI& s) { a.OnUpdateAnnealingPlot(s); }},
    {ID_VIEW_RUN_RESULTS, "ID_VIEW_RUN_RESULTS", QT_TRANSLATE_NOOP("CommandTable", "Run Results"),
     nullptr,
     QT_TRANSLATE_NOOP("CommandTable",
                       "Show how each annealing and each potential ended in the status bar"),
     nullptr, InView, 0, [](App& a) { a.OnToggleRunResults(); },
     [](App& a, CmdUI& s) { s.SetCheck(a.RunResults()); }},
    // The menus beyond the original ones (the Edit menu), shown while this is on.
    {ID_VIEW_EXTENDED_MENUS, "ID_VIEW_EXTENDED_MENUS",
     QT_TRANSLATE_NOOP("CommandTable", "Extended Menus"), nullptr,
     QT_TRANSLATE_NOOP("CommandTable",
                       "Show the Edit menu with Undo and Redo, and the scenarios and examples in "
                       "the File menu"),
     nullptr, InView, InView, [](App& a) { a.OnToggleExtendedMenus(); },
     [](App& a, CmdUI& s) { s.SetCheck(a.ExtendedMenus()); }},
    {ID_SIMULATION_SETTINGS, "ID_SIMULATION_SETTINGS",
     QT_TRANSLATE_NOOP("CommandTable", "&Settings"), nullptr,
     QT_TRANSLATE_NOOP("CommandTable", "Wall charges, annealing and relaxing parameters, etc."),
     nullptr, InSimulation, 0, [](App& a) { a.OnSettings(); }, nullptr},
    {ID_SIMULATION_RESTORE_MINIMUM, "ID_SIMULATION_RESTORE_MINIMUM",
     QT_TRANSLATE_NOOP("CommandTable", "Restore &Minimum"), nullptr,
     QT_TRANSLATE_NOOP("CommandTable", "Restore Minimum"), nullptr, InSimulation, 0,
     [](App& a) { a.OnRestoreMinimum(); }, nullptr},
    {ID_SIMULATION_RANDOMIZE, "ID_SIMULATION_RANDOMIZE",
     QT_TRANSLATE_NOOP("CommandTable", "&Randomize Charges"),
     QT_TRANSLATE_NOOP("CommandTable", "Ctrl-R"),
     QT_TRANSLATE_NOOP("CommandTable", "Generate new charges"), nullptr, InSimulation, InSimulation,
     [](App& a) { a.OnRandomize(); }, nullptr},
    {ID_SIMULATION_ANNEAL, "ID_SIMULATION_ANNEAL", QT_TRANSLATE_NOOP("CommandTable", "&Anneal"),
     QT_TRANSLATE_NOOP("CommandTable", "Ctrl-A"),
     QT_TRANSLATE_NOOP("CommandTable", "Anneal the charges"), nullptr, InSimulation, 0,
     [](App& a) { a.OnAnneal(); }, nullptr},
    {ID_SIMULATION_CALC_POTENTIAL, "ID_SIMULATION_CALC_POTENTIAL",
     QT_TRANSLATE_NOOP("CommandTable", "Calculate &Potential"),
     QT_TRANSLATE_NOOP("CommandTable", "Ctrl-P"),
     QT_TRANSLATE_NOOP("CommandTable", "Calculate potential energy of electron charges"), nullptr,
     InSimulation, 0, [](App& a) { a.OnCalculatePotential(); }, nullptr},
    {ID_SIMULATION_CALC_FIELD, "ID_SIMULATION_CALC_FIELD",
     QT_TRANSLATE_NOOP("CommandTable", "Calculate &Field"), nullptr,
     QT_TRANSLATE_NOOP("CommandTable", "Calculate and graph energy field"), nullptr, InSimulation,
     InSimulation, [](App& a) { a.OnCalculateField(); },
     [](App& a, CmdUI& s) { a.OnUpdateCalculateField(s); }},
    {ID_SIMULATION_STOP, "ID_SIMULATION_STOP", QT_TRANSLATE_NOOP("CommandTable", "S&top"),
     QT_TRANSLATE_NOOP("CommandTable", "Ctrl-Z"), nullptr, nullptr, InSimulation, 0,
     [](App& a) { a.OnStop(); }, [](App& a, CmdUI& s) { a.OnUpdateStop(s); }},
    {ID_TOOLS_TOOLBOX, "ID_TOOLS_TOOLBOX", QT_TRANSLATE_NOOP("CommandTable", "&Toolbox"),
     QT_TRANSLATE_NOOP("CommandTable", "Ctrl-T"), nullptr, nullptr, InTools, 0,
     [](App& a) { a.OnToolbox(); }, nullptr},
    {ID_TOOLS_NOTEBOOK, "ID_TOOLS_NOTEBOOK", QT_TRANSLATE_NOOP("CommandTable", "&Notebook"),
     nullptr, nullptr, nullptr, InTools, 0, [](App& a) { a.OnNotebook(); }, nullptr},
    {ID_APP_ABOUT, "ID_APP_ABOUT", QT_TRANSLATE_NOOP("CommandTable", "&About Kestrum..."), nullptr,
     QT_TRANSLATE_NOOP("CommandTable", "Display program information, version number and copyright"),
     QT_TRANSLATE_NOOP("CommandTable", "About"), InHelp, InHelp, [](App& a) { a.OnAppAbout(); },
     nullptr},
    // Shown only while Extended Menus is on; F1 works always and opens the active window's page.
    {ID_HELP_HANDBOOK, "ID_HELP_HANDBOOK", QT_TRANSLATE_NOOP("CommandTable", "Kestrum &Handbook"),
     QT_TRANSLATE_NOOP("CommandTable", "F1"),
     QT_TRANSLATE_NOOP("CommandTable",
                       "Open the handbook: the windows, the physics, every command and lessons"),
     nullptr, InHelp | OnlyWithExtendedMenus, 0, [](App& a) { a.OnHandbook(); }, nullptr},
    {ID_HELP_CONTEXT, "ID_HELP_CONTEXT", nullptr, nullptr, nullptr, nullptr, 0, 0,
     [](App& a) { a.OnHandbookContext(); }, nullptr},
    {ID_POPUP_TOOLBOX, "ID_POPUP_TOOLBOX", QT_TRANSLATE_NOOP("CommandTable", "&Toolbox"), nullptr,
     QT_TRANSLATE_NOOP("CommandTable", "Bring up Toolbox dialog box"), nullptr, InChargesPopup, 0,
     [](App& a) { a.OnToolbox(); }, nullptr},
    {ID_POPUP_SETTINGS, "ID_POPUP_SETTINGS", QT_TRANSLATE_NOOP("CommandTable", "&Settings"),
     nullptr, QT_TRANSLATE_NOOP("CommandTable", "Bring up settings dialog box"), nullptr,
     InChargesPopup | InImagePopup, InImagePopup, [](App& a) { a.OnSettings(); }, nullptr},
    {ID_POPUP_NOTEBOOK, "ID_POPUP_NOTEBOOK", QT_TRANSLATE_NOOP("CommandTable", "&Notebook"),
     nullptr, QT_TRANSLATE_NOOP("CommandTable", "Bring up Notebook window"), nullptr,
     InChargesPopup, InChargesPopup, [](App& a) { a.OnNotebook(); }, nullptr},
    {ID_POPUP_RANDOMIZE, "ID_POPUP_RANDOMIZE", QT_TRANSLATE_NOOP("CommandTable", "&Randomize"),
     nullptr, QT_TRANSLATE_NOOP("CommandTable", "Randomize charges"), nullptr, InChargesPopup, 0,
     [](App& a) { a.OnRandomize(); }, nullptr},
    {ID_POPUP_ANNEAL, "ID_POPUP_ANNEAL", QT_TRANSLATE_NOOP("CommandTable", "&Anneal"), nullptr,
     QT_TRANSLATE_NOOP("CommandTable", "Anneal charges"), nullptr, InChargesPopup, 0,
     [](App& a) { a.OnAnneal(); }, nullptr},
    {ID_POPUP_CALC_POTENTIAL, "ID_POPUP_CALC_POTENTIAL",
     QT_TRANSLATE_NOOP("CommandTable", "Calculate &Potential"), nullptr,
     QT_TRANSLATE_NOOP("CommandTable", "Calculate Potential"), nullptr, InChargesPopup, 0,
     [](App& a) { a.OnCalculatePotential(); }, nullptr},
    {ID_POPUP_CALC_FIELD, "ID_POPUP_CALC_FIELD",
     QT_TRANSLATE_NOOP("CommandTable", "Calculate &Field"), nullptr,
     QT_TRANSLATE_NOOP("CommandTable", "Calculate field"), nullptr, InChargesPopup, 0,
     [](App& a) { a.OnCalculateField(); }, [](App& a, CmdUI& s) { a.OnUpdateCalculateField(s); }},
    {ID_PALETTE_GRAY_SCALE, "ID_PALETTE_GRAY_SCALE",
     QT_TRANSLATE_NOOP("CommandTable", "&Gray Scale"), nullptr, nullptr, nullptr,
     InPalette | InImagePopup, 0, [](App& a) { a.OnPalette(0); },
     [](App& a, CmdUI& s) { a.OnUpdatePalette(s, 0); }},
    {ID_PALETTE_GRAY_SCALE_INVERSE, "ID_PALETTE_GRAY_SCALE_INVERSE",
     QT_TRANSLATE_NOOP("CommandTable", "Gray Scale &Inverse"), nullptr, nullptr, nullptr,
     InPalette | InImagePopup, 0, [](App& a) { a.OnPalette(1); },
     [](App& a, CmdUI& s) { a.OnUpdatePalette(s, 1); }},
    {ID_PALETTE_RADIOACTIVE, "ID_PALETTE_RADIOACTIVE",
     QT_TRANSLATE_NOOP("CommandTable", "&Radioactive"), nullptr, nullptr, nullptr,
     InPalette | InImagePopup, 0, [](App& a) { a.OnPalette(2); },
     [](App& a, CmdUI& s) { a.OnUpdatePalette(s, 2); }},
    {ID_PALETTE_SPECTRUM, "ID_PALETTE_SPECTRUM", QT_TRANSLATE_NOOP("CommandTable", "&Spectrum"),
     nullptr, nullptr, nullptr, InPalette | InImagePopup, 0, [](App& a) { a.OnPalette(3); },
     [](App& a, CmdUI& s) { a.OnUpdatePalette(s, 3); }},
    {ID_PALETTE_EARTH, "ID_PALETTE_EARTH", QT_TRANSLATE_NOOP("CommandTable", "&Earth"), nullptr,
     nullptr, nullptr, InPalette | InImagePopup, 0, [](App& a) { a.OnPalette(4); },
     [](App& a, CmdUI& s) { a.OnUpdatePalette(s, 4); }},
    {ID_PALETTE_DESERT, "ID_PALETTE_DESERT", QT_TRANSLATE_NOOP("CommandTable", "&Desert"), nullptr,
     nullptr, nullptr, InPalette | InImagePopup, 0, [](App& a) { a.OnPalette(5); },
     [](App& a, CmdUI& s) { a.OnUpdatePalette(s, 5); }},
    {ID_PALETTE_COSMIC, "ID_PALETTE_COSMIC", QT_TRANSLATE_NOOP("CommandTable", "&Cosmic"), nullptr,
     nullptr, nullptr, InPalette | InImagePopup, InImagePopup, [](App& a) { a.OnPalette(6); },
     [](App& a, CmdUI& s) { a.OnUpdatePalette(s, 6); }},
    // In the View menu after the annealing plot, in a group with Grid Resolution before Live
    // Potential; in the pictures' pop-up menu after the palettes, and only while it is on.
    {ID_VIEW_EXACT_POTENTIAL, "ID_VIEW_EXACT_POTENTIAL",
     QT_TRANSLATE_NOOP("CommandTable", "Exact Potential"), nullptr, kExactPrompt, nullptr, InView,
     0, [](App& a) { a.OnToggleExactPotential(); },
     [](App& a, CmdUI& s) { a.OnUpdateExactPotential(s); }},
    {ID_POPUP_EXACT_POTENTIAL, "ID_POPUP_EXACT_POTENTIAL",
     QT_TRANSLATE_NOOP("CommandTable", "Exact Potential"), nullptr, kExactPrompt, nullptr,
     InImagePopup, InImagePopup, [](App& a) { a.OnToggleExactPotential(); },
     [](App& a, CmdUI& s) { a.OnUpdateExactPotential(s); }},
    // A submenu of the View menu after Exact Potential, its three choices in it; on the pictures'
    // pop-up menu after Exact Potential, the choices shown only while a finer grid is in force.
    // (Both change the potential the pictures show.)
    {ID_VIEW_GRID_RESOLUTION, "ID_VIEW_GRID_RESOLUTION",
     QT_TRANSLATE_NOOP("CommandTable", "&Grid Resolution"), nullptr, kGridResolutionPrompt, nullptr,
     InView, InView, nullptr, nullptr},
    {ID_VIEW_GRID_STANDARD, "ID_VIEW_GRID_STANDARD",
     QT_TRANSLATE_NOOP("CommandTable", "&Standard (101 × 101)"), nullptr, kGridResolutionPrompt,
     nullptr, InGridResolution, 0, [](App& a) { a.OnGridResolution(101); },
     [](App& a, CmdUI& s) { a.OnUpdateGridResolution(s, 101); }},
    {ID_VIEW_GRID_FINE, "ID_VIEW_GRID_FINE", QT_TRANSLATE_NOOP("CommandTable", "&Fine (201 × 201)"),
     nullptr, kGridResolutionPrompt, nullptr, InGridResolution, 0,
     [](App& a) { a.OnGridResolution(201); },
     [](App& a, CmdUI& s) { a.OnUpdateGridResolution(s, 201); }},
    {ID_VIEW_GRID_FINEST, "ID_VIEW_GRID_FINEST",
     QT_TRANSLATE_NOOP("CommandTable", "F&inest (401 × 401)"), nullptr, kGridResolutionPrompt,
     nullptr, InGridResolution, 0, [](App& a) { a.OnGridResolution(401); },
     [](App& a, CmdUI& s) { a.OnUpdateGridResolution(s, 401); }},
    {ID_POPUP_GRID_STANDARD, "ID_POPUP_GRID_STANDARD",
     QT_TRANSLATE_NOOP("CommandTable", "&Standard (101 × 101)"), nullptr, kGridResolutionPrompt,
     nullptr, InImagePopup, 0, [](App& a) { a.OnGridResolution(101); },
     [](App& a, CmdUI& s) { a.OnUpdateGridResolution(s, 101); }},
    {ID_POPUP_GRID_FINE, "ID_POPUP_GRID_FINE",
     QT_TRANSLATE_NOOP("CommandTable", "&Fine (201 × 201)"), nullptr, kGridResolutionPrompt,
     nullptr, InImagePopup, 0, [](App& a) { a.OnGridResolution(201); },
     [](App& a, CmdUI& s) { a.OnUpdateGridResolution(s, 201); }},
    {ID_POPUP_GRID_FINEST, "ID_POPUP_GRID_FINEST",
     QT_TRANSLATE_NOOP("CommandTable", "F&inest (401 × 401)"), nullptr, kGridResolutionPrompt,
     nullptr, InImagePopup, InImagePopup, [](App& a) { a.OnGridResolution(401); },
     [](App& a, CmdUI& s) { a.OnUpdateGridResolution(s, 401); }},
    // Last in the View menu; in the pictures' pop-up menu after the palettes, before the overlays,
    // shown only while it is on.
    {ID_VIEW_LIVE_POTENTIAL, "ID_VIEW_LIVE_POTENTIAL",
     QT_TRANSLATE_NOOP("CommandTable", "Live Potential"), nullptr, kLivePotentialPrompt, nullptr,
     InView, 0, [](App& a) { a.OnToggleLivePotential(); },
     [](App& a, CmdUI& s) { a.OnUpdateLivePotential(s); }},
    {ID_POPUP_LIVE_POTENTIAL, "ID_POPUP_LIVE_POTENTIAL",
     QT_TRANSLATE_NOOP("CommandTable", "Live Potential"), nullptr, kLivePotentialPrompt, nullptr,
     InImagePopup, InImagePopup, [](App& a) { a.OnToggleLivePotential(); },
     [](App& a, CmdUI& s) { a.OnUpdateLivePotential(s); }},
    // Shown only while it is switched on.
    {ID_POPUP_UNITS_IN_PICTURES, "ID_POPUP_UNITS_IN_PICTURES",
     QT_TRANSLATE_NOOP("CommandTable", "Units in Pictures"), nullptr, kUnitsPrompt, nullptr,
     InImagePopup, InImagePopup,
     [](App& a) { a.OnTogglePictureOption(&PictureOptions::unitsInPictures); },
     [](App& a, CmdUI& s) { a.OnUpdatePictureOption(s, &PictureOptions::unitsInPictures); }},
    // Shown only while their overlay is switched on.
    {ID_POPUP_EQUIPOTENTIAL_LINES, "ID_POPUP_EQUIPOTENTIAL_LINES",
     QT_TRANSLATE_NOOP("CommandTable", "Equipotential Lines"), nullptr, kEquipotentialPrompt,
     nullptr, InImagePopup, 0,
     [](App& a) { a.OnTogglePictureOption(&PictureOptions::equipotentialLines); },
     [](App& a, CmdUI& s) { a.OnUpdatePictureOption(s, &PictureOptions::equipotentialLines); }},
    {ID_POPUP_CONTOURS_5, "ID_POPUP_CONTOURS_5",
     QT_TRANSLATE_NOOP("CommandTable", "Lines at 5 Levels"), nullptr, kLevelsPrompt, nullptr,
     InImagePopup, 0, [](App& a) { a.OnContourLevels(5); },
     [](App& a, CmdUI& s) { a.OnUpdateContourLevels(s, 5); }},
    {ID_POPUP_CONTOURS_10, "ID_POPUP_CONTOURS_10",
     QT_TRANSLATE_NOOP("CommandTable", "Lines at 10 Levels"), nullptr, kLevelsPrompt, nullptr,
     InImagePopup, 0, [](App& a) { a.OnContourLevels(10); },
     [](App& a, CmdUI& s) { a.OnUpdateContourLevels(s, 10); }},
    {ID_POPUP_CONTOURS_20, "ID_POPUP_CONTOURS_20",
     QT_TRANSLATE_NOOP("CommandTable", "Lines at 20 Levels"), nullptr, kLevelsPrompt, nullptr,
     InImagePopup, 0, [](App& a) { a.OnContourLevels(20); },
     [](App& a, CmdUI& s) { a.OnUpdateContourLevels(s, 20); }},
    {ID_POPUP_PROBES, "ID_POPUP_PROBES", QT_TRANSLATE_NOOP("CommandTable", "&Probes"), nullptr,
     kProbesPrompt, nullptr, InImagePopup, 0, [](App& a) { a.OnToggleProbes(); },
     [](App& a, CmdUI& s) { a.OnUpdatePictureOption(s, &PictureOptions::probes); }},
    {ID_POPUP_FIELD_ARROWS, "ID_POPUP_FIELD_ARROWS",
     QT_TRANSLATE_NOOP("CommandTable", "Field Arrows"), nullptr, kArrowsPrompt, nullptr,
     InImagePopup, InImagePopup,
     [](App& a) { a.OnTogglePictureOption(&PictureOptions::fieldArrows); },
     [](App& a, CmdUI& s) { a.OnUpdatePictureOption(s, &PictureOptions::fieldArrows); }},
    // Shown only while Picture Export and Copy is switched on.
    {ID_POPUP_EXPORT_PICTURE, "ID_POPUP_EXPORT_PICTURE",
     QT_TRANSLATE_NOOP("CommandTable", "Export Picture..."), nullptr,
     QT_TRANSLATE_NOOP("CommandTable", "Save this picture as a PNG file"), nullptr, InImagePopup, 0,
     [](App& a) { a.Export().ExportPicture(); },
     [](App& a, CmdUI& s) { a.Export().UpdatePictureCommand(s); }},
    {ID_POPUP_COPY_PICTURE, "ID_POPUP_COPY_PICTURE",
     QT_TRANSLATE_NOOP("CommandTable", "Copy Picture"), QT_TRANSLATE_NOOP("CommandTable", "Ctrl+C"),
     QT_TRANSLATE_NOOP("CommandTable", "Copy this picture to the clipboard"), nullptr, InImagePopup,
     0, [](App& a) { a.Export().CopyPicture(); },
     [](App& a, CmdUI& s) { a.Export().UpdatePictureCommand(s); }},
    {ID_POPUP_EXPORT_PLOT, "ID_POPUP_EXPORT_PLOT",
     QT_TRANSLATE_NOOP("CommandTable", "Export Plot..."), nullptr,
     QT_TRANSLATE_NOOP("CommandTable", "Save the annealing plot as a PNG file"), nullptr,
     InPlotPopup, 0, [](App& a) { a.Export().ExportPlot(); },
     [](App& a, CmdUI& s) { a.Export().UpdatePlotCommand(s); }},
    {ID_POPUP_COPY_PLOT, "ID_POPUP_COPY_PLOT", QT_TRANSLATE_NOOP("CommandTable", "Copy Plot"),
     QT_TRANSLATE_NOOP("CommandTable", "Ctrl+C"),
     QT_TRANSLATE_NOOP("CommandTable", "Copy the annealing plot to the clipboard"), nullptr,
     InPlotPopup, 0, [](App& a) { a.Export().CopyPlot(); },
     [](App& a, CmdUI& s) { a.Export().UpdatePlotCommand(s); }},
    {ID_ACCEL_ANNEAL, "ID_ACCEL_ANNEAL", nullptr, nullptr, nullptr, nullptr, 0, 0,
     [](App& a) { a.OnAnneal(); }, nullptr},
    {ID_ACCEL_CALC_POTENTIAL, "ID_ACCEL_CALC_POTENTIAL", nullptr, nullptr, nullptr, nullptr, 0, 0,
     [](App& a) { a.OnCalculatePotential(); }, nullptr},
    {ID_ACCEL_STOP, "ID_ACCEL_STOP", nullptr, nullptr, nullptr, nullptr, 0, 0,
     [](App& a) { a.OnStop(); }, nullptr},
    {ID_ACCEL_TOOLBOX, "ID_ACCEL_TOOLBOX", nullptr, nullptr, nullptr, nullptr, 0, 0,
     [](App& a) { a.OnToolbox(); }, nullptr},
    {ID_EDIT_COPY, "ID_EDIT_COPY", nullptr, nullptr, nullptr, nullptr, 0, 0,
     [](App& a) { a.Export().Copy(); }, [](App& a, CmdUI& s) { a.Export().UpdateCopy(s); }},
};

// Keys send command numbers of their own, so a greyed menu item never blocks a key.
// Ctrl+Delete has a second entry (32782) in the old table that could never take effect; it is left
// out.
const AcceleratorInfo kAccelerators[] = {
    {"Ctrl+A", ID_ACCEL_ANNEAL},
    {"Ctrl+C", ID_EDIT_COPY},
    {"Ctrl+Ins", ID_EDIT_COPY},
    {"Ctrl+N", ID_FILE_NEW},
    {"Ctrl+O", ID_FILE_OPEN},
    {"Ctrl+P", ID_ACCEL_CALC_POTENTIAL},
    {"Ctrl+R", ID_SIMULATION_RANDOMIZE},
    {"Ctrl+S", ID_FILE_SAVE_CHARGES},
    {"Ctrl+T", ID_ACCEL_TOOLBOX},
    {"Ctrl+V", ID_EDIT_PASTE},
    {"Shift+Ins", ID_EDIT_PASTE},
    {"Alt+Backspace", ID_EDIT_UNDO},
    {"Ctrl+Shift+Z", ID_EDIT_UNDO},
    {"Ctrl+Y", ID_EDIT_REDO},
    {"Ctrl+Del", ID_EDIT_CLEAR},
    {"Shift+Del", ID_EDIT_CUT},
    {"Ctrl+X", ID_EDIT_CUT},
    {"F6", ID_NEXT_PANE},
    {"Shift+F6", ID_PREV_PANE},
    {"Ctrl+Z", ID_ACCEL_STOP},
    {"F1", ID_HELP_CONTEXT},
};

// Gives the top-level menus of each menu bar, in order, and ties each one to a places bit. Rows of
// kCommands whose places mask holds that bit belong in that menu. The main frame's bar has File,
// Edit, View and Help. The child frame's bar adds Simulation, Tools and Palette, and the two File
// menus use different bits. InExamples, InGridResolution, InChargesPopup, InImagePopup and
// InPlotPopup have no title row here; those bits mark submenus and pop-up menus rather than
// entries of a menu bar.
const MenuTitleInfo kMenuTitles[] = {
    {IDR_MAINFRAME, QT_TRANSLATE_NOOP("CommandTable", "&File"), InFileOfMain},
    {IDR_MAINFRAME, QT_TRANSLATE_NOOP("CommandTable", "&Edit"), InEdit},
    {IDR_MAINFRAME, QT_TRANSLATE_NOOP("CommandTable", "&View"), InView},
    {IDR_MAINFRAME, QT_TRANSLATE_NOOP("CommandTable", "&Help"), InHelp},
    {IDR_CHILDFRAME, QT_TRANSLATE_NOOP("CommandTable", "&File"), InFileOfChild},
    {IDR_CHILDFRAME, QT_TRANSLATE_NOOP("CommandTable", "&Edit"), InEdit},
    {IDR_CHILDFRAME, QT_TRANSLATE_NOOP("CommandTable", "&View"), InView},
    {IDR_CHILDFRAME, QT_TRANSLATE_NOOP("CommandTable", "&Simulation"), InSimulation},
    {IDR_CHILDFRAME, QT_TRANSLATE_NOOP("CommandTable", "&Tools"), InTools},
    {IDR_CHILDFRAME, QT_TRANSLATE_NOOP("CommandTable", "&Palette"), InPalette},
    {IDR_CHILDFRAME, QT_TRANSLATE_NOOP("CommandTable", "&Help"), InHelp},
};

// The palettes are one choice: exactly one is in force.
const int kPaletteChoice[] = {ID_PALETTE_GRAY_SCALE,  ID_PALETTE_GRAY_SCALE_INVERSE,
                              ID_PALETTE_RADIOACTIVE, ID_PALETTE_SPECTRUM,
                              ID_PALETTE_EARTH,       ID_PALETTE_DESERT,
                              ID_PALETTE_COSMIC};

// The numbers of equipotential levels are one choice, on the View menu and on the pop-up menu.
const int kContourChoice[] = {ID_VIEW_CONTOURS_5, ID_VIEW_CONTOURS_10, ID_VIEW_CONTOURS_20};
// Kept as a group of its own rather than merged with kContourChoice, so each menu's three rows
// form a separate exclusive set. Both sets get their marks from OnUpdateContourLevels with the
// same counts, 5, 10 and 20, so their marks come from one source. The order here matches
// kContourChoice row for row.
const int kPopupContourChoice[] = {ID_POPUP_CONTOURS_5, ID_POPUP_CONTOURS_10, ID_POPUP_CONTOURS_20};

// The grid resolutions, on the View menu's submenu and on the pop-up menu.
const int kGridChoice[] = {ID_VIEW_GRID_STANDARD, ID_VIEW_GRID_FINE, ID_VIEW_GRID_FINEST};
// The same split as the contour groups. The View choices carry InGridResolution and sit in the
// submenu, while these carry InImagePopup. Both sets ask OnUpdateGridResolution with 101, 201 and
// 401, so they mark the same grid. The order Standard, Fine, Finest matches kGridChoice.
const int kPopupGridChoice[] = {ID_POPUP_GRID_STANDARD, ID_POPUP_GRID_FINE, ID_POPUP_GRID_FINEST};

// Five groups of mutually exclusive commands, each recorded as an id array and its length.
// std::size computes each length at compile time, so adding an id to one of the arrays above
// updates its count here without further edits. A new exclusive choice needs both its own array
// and a row in this list; an id left out of every array is treated as an independent command.
const ChoiceGroupInfo kChoiceGroups[] = {
    {kPaletteChoice, std::size(kPaletteChoice)},
    {kContourChoice, std::size(kContourChoice)},
    {kPopupContourChoice, std::size(kPopupContourChoice)},
    {kGridChoice, std::size(kGridChoice)},
    {kPopupGridChoice, std::size(kPopupGridChoice)},
};

// Bundles the four arrays with their sizes in the order CommandTable declares its members. This is
// aggregate initialisation, so reordering either this list or that declaration would silently pair
// the wrong pointer with the wrong count. The table sits in the unnamed namespace with internal
// linkage, so other files reach it only through Commands().
const CommandTable kTable = {
    kCommands,   std::size(kCommands),   kAccelerators, std::size(kAccelerators),
    kMenuTitles, std::size(kMenuTitles), kChoiceGroups, std::size(kChoiceGroups)};

}  // namespace

// The single entry point to the whole table: commands, key bindings, menu titles and choice
// groups. Callers get the structure itself rather than a copy.
const CommandTable& Commands() {
    // kTable has static storage, so the returned reference and the pointers inside it stay valid
    // for the whole run. Callers may keep them without any ownership handling.
    return kTable;
}

// Turns a text pointer taken from a table row into a displayable string at the time of the call,
// so it follows whichever translator is installed then. It uses the context "CommandTable", the
// same context every QT_TRANSLATE_NOOP in this file uses. Marking a text under another context
// would leave it untranslated here.
QString CommandText(const char* text) {
    // A null pointer, which many rows use for an absent menu text, key or prompt, yields an empty
    // QString rather than a crash. Otherwise Qt's translate looks the text up and returns it
    // unchanged when no translation exists. For example, the ID_HELP_CONTEXT row has every text
    // null, so each of its texts comes back empty.
    return text ? QCoreApplication::translate("CommandTable", text) : QString();
}

// Maps a palette number, the same 0-based number the palette rows pass to OnPalette and
// OnUpdatePalette, to that row's command id by indexing kPaletteChoice, whose order matches those
// rows. For example, 3 gives ID_PALETTE_SPECTRUM and 6 gives ID_PALETTE_COSMIC. An index of -1 or
// 7 falls outside the seven entries and gives 0. The size is cast to int so the comparison stays
// signed, and the first test catches negative indices.
int PaletteCommand(int index) {
    return index >= 0 && index < static_cast<int>(std::size(kPaletteChoice)) ? kPaletteChoice[index]
                                                                             : 0;
}

// Tells whether a command is tied to the Extended Menus switch. The answer is read only from the
// OnlyWithExtendedMenus bit of its row's places mask, not from the menu it sits in.
bool ShownOnlyWithExtendedMenus(int id) {
    // An id that has no row gives null here. Such ids include the paste, cut and clear ids that
    // only the key table sends.
    const CommandInfo* command = FindCommand(id);
    // Both tests are needed: the null check keeps the mask from being read through a null pointer
    // for an unknown id. In this table the bit is set on Open Scenario, Save Scenario As, the
    // Examples submenu row and the Handbook. Undo and Redo carry only InEdit, so they answer
    // false.
    return command && (command->places & OnlyWithExtendedMenus);
}

// Linear lookup of a row by command id, returning a pointer into the static array that stays valid
// for the whole run. It returns the first match in table order. If an id were entered twice, the
// later row could never be found, and its texts and handlers would go unused.
const CommandInfo* FindCommand(int id) {
    // The rows follow menu order, and nothing here keeps them sorted by id, so a full scan is what
    // the lookup relies on. Each call costs one pass over the table.
    for (const CommandInfo& command : kCommands) {
        // Returns the address of the array element itself, not of a copy. Callers may therefore
        // compare pointers or keep them.
        if (command.id == id) return &command;
    }
    // Keys with no row end here with null: ID_EDIT_PASTE, ID_EDIT_CUT, ID_EDIT_CLEAR, ID_NEXT_PANE
    // and ID_PREV_PANE from kAccelerators. Every caller must check the result, as
    // ShownOnlyWithExtendedMenus does.
    return nullptr;
}
