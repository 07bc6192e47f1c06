// SPDX-License-Identifier: GPL-3.0-or-later
// Command numbers of the menus, pop-up menus and keys, and the numbers of the
// menu resources and status panes.
#pragma once

enum CommandId : int {
    ID_FILE_NEW = 57600,
    ID_FILE_OPEN_MENU = 32828,
    ID_FILE_OPEN = 57601,
    ID_FILE_OPEN_CHARGES = 32795,
    ID_FILE_CLOSE = 57602,
    ID_FILE_SAVE_MENU = 32827,
    ID_FILE_SAVE_CHARGES = 32794,
    ID_FILE_SAVE_NOTEBOOK = 32805,
    ID_FILE_MRU_FILE1 = 57616,
    ID_APP_EXIT = 57665,
    ID_VIEW_STATUS_BAR = 59393,
    ID_SIMULATION_SETTINGS = 32771,
    ID_SIMULATION_RESTORE_MINIMUM = 32773,
    ID_SIMULATION_RANDOMIZE = 32787,
    ID_SIMULATION_ANNEAL = 32776,
    ID_SIMULATION_CALC_POTENTIAL = 32777,
    ID_SIMULATION_CALC_FIELD = 32778,
    ID_SIMULATION_STOP = 32780,
    ID_TOOLS_TOOLBOX = 32802,
    ID_TOOLS_NOTEBOOK = 32803,
    ID_PALETTE_GRAY_SCALE = 32786,
    ID_PALETTE_GRAY_SCALE_INVERSE = 32796,
    ID_PALETTE_RADIOACTIVE = 32797,
    ID_PALETTE_SPECTRUM = 32798,
    ID_PALETTE_EARTH = 32799,
    ID_PALETTE_DESERT = 32800,
    ID_PALETTE_COSMIC = 32801,
    ID_APP_ABOUT = 57664,
    ID_POPUP_TOOLBOX = 32812,
    ID_POPUP_SETTINGS = 32813,
    ID_POPUP_NOTEBOOK = 32814,
    ID_POPUP_RANDOMIZE = 32817,
    ID_POPUP_ANNEAL = 32815,
    ID_POPUP_CALC_POTENTIAL = 32816,
    ID_POPUP_CALC_FIELD = 32818,
    ID_ACCEL_ANNEAL = 32806,
    ID_ACCEL_CALC_POTENTIAL = 32810,
    ID_ACCEL_STOP = 32811,
    ID_ACCEL_TOOLBOX = 134,
    // The pictures' optional extras: switches of the View menu, and the commands they add to the
    // image windows' pop-up menu.
    ID_VIEW_COLOUR_LEGEND = 32830,
    ID_VIEW_SCALE_PICTURES = 32831,
    ID_VIEW_POINTER_READOUT = 32832,
    ID_VIEW_PICTURE_EXPORT = 32833,
    ID_POPUP_EXPORT_PICTURE = 32834,
    ID_POPUP_COPY_PICTURE = 32835,
    // Live Potential: the potential follows every change of the arrangement.
    ID_VIEW_LIVE_POTENTIAL = 32850,
    // The same switch on the image windows' pop-up menu, shown while it is on.
    ID_POPUP_LIVE_POTENTIAL = 32851,
    // The overlays and the annealing plot: switches of the View menu, the same switches on the
    // image windows' pop-up menu (shown while their overlay is on), and the plot's own
    // pop-up menu.
    ID_VIEW_EQUIPOTENTIAL_LINES = 32860,
    ID_VIEW_CONTOURS_5 = 32861,
    ID_VIEW_CONTOURS_10 = 32862,
    ID_VIEW_CONTOURS_20 = 32863,
    ID_VIEW_FIELD_ARROWS = 32864,
    ID_VIEW_ANNEALING_PLOT = 32865,
    ID_POPUP_EQUIPOTENTIAL_LINES = 32866,
    ID_POPUP_CONTOURS_5 = 32867,
    ID_POPUP_CONTOURS_10 = 32868,
    ID_POPUP_CONTOURS_20 = 32869,
    ID_POPUP_FIELD_ARROWS = 32870,
    ID_POPUP_EXPORT_PLOT = 32871,
    ID_POPUP_COPY_PLOT = 32872,
    // The View menu's switch of the Edit menu.
    ID_VIEW_EXTENDED_MENUS = 32890,
    // Exact Potential: the potential solved exactly instead of relaxed; the View menu's switch
    // and the same switch on the image windows' pop-up menu (shown while it is on).
    ID_VIEW_EXACT_POTENTIAL = 32910,
    ID_POPUP_EXACT_POTENTIAL = 32911,
    // Grid Resolution: the View menu's submenu of the grids the potential is computed on, its
    // three choices, and the same choices on the image windows' pop-up menu (shown while a
    // finer grid is in force).
    ID_VIEW_GRID_RESOLUTION = 32970,
    ID_VIEW_GRID_STANDARD = 32971,
    ID_VIEW_GRID_FINE = 32972,
    ID_VIEW_GRID_FINEST = 32973,
    ID_POPUP_GRID_STANDARD = 32974,
    ID_POPUP_GRID_FINE = 32975,
    ID_POPUP_GRID_FINEST = 32976,
    // The handbook: its contents from the Help menu (shown while Extended Menus is on), and F1,
    // which opens the page of the active window.
    ID_HELP_HANDBOOK = 32920,
    ID_HELP_CONTEXT = 32921,
    // Units in Pictures: the legend's title and the read-out's units; the View menu's switch and
    // the same switch on the image windows' pop-up menu (shown while it is on).
    ID_VIEW_UNITS_IN_PICTURES = 32922,
    ID_POPUP_UNITS_IN_PICTURES = 32923,
    // Scenario files (the whole setup of a lesson) and the ready-made ones, shown while Extended
    // Menus is on. ID_FILE_EXAMPLES names the File menu's Examples submenu; its entries take
    // consecutive numbers from ID_FILE_EXAMPLE_FIRST.
    ID_FILE_OPEN_SCENARIO = 32940,
    ID_FILE_SAVE_SCENARIO = 32941,
    ID_FILE_EXAMPLES = 32942,
    ID_FILE_EXAMPLE_FIRST = 32950,
    // Run Results: the end of each annealing and potential shown in the message pane.
    ID_VIEW_RUN_RESULTS = 32930,
    // Probes: numbered probes on the pictures and the Probes window; the View menu's switch and
    // the same switch on the image windows' pop-up menu (shown while it is on).
    ID_VIEW_PROBES = 32924,
    ID_POPUP_PROBES = 32925,
    // Ctrl+C and Ctrl+Insert: Copy Plot while the Annealing Plot window is active, Copy Picture
    // while those commands are switched on and an image window is active; otherwise nothing,
    // like the keys below.
    ID_EDIT_COPY = 57634,
    // Undo (Alt+Backspace, Ctrl+Shift+Z) and Redo (Ctrl+Y): every edit of the arrangement.
    ID_EDIT_UNDO = 57643,
    ID_EDIT_REDO = 57644,
    // Keys whose commands nothing in the program handles.
    ID_EDIT_PASTE = 57637,
    ID_EDIT_CLEAR = 32781,
    ID_EDIT_CUT = 57635,
    ID_NEXT_PANE = 57680,
    ID_PREV_PANE = 57681,
};

// The recent-file entries use four consecutive numbers from ID_FILE_MRU_FILE1.
constexpr int RecentFileCount = 4;

enum MenuResource : int {
    IDR_MAINFRAME = 128,      // menu bar while no child window is open
    IDR_CHILDFRAME = 129,     // menu bar while a child window is open
    IDR_CHARGES_POPUP = 104,  // pop-up of the Electron Charges view
    IDR_IMAGE_POPUP = 105,    // pop-up of the Potential Energy and Energy Field views
    IDR_PLOT_POPUP = 106,     // pop-up of the Annealing Plot view
};

enum StatusPaneId : int {
    ID_INDICATOR_STATUS = 102,
    ID_INDICATOR_NUMELEC = 103,
};
