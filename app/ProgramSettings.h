// SPDX-License-Identifier: GPL-3.0-or-later
// Every value the desktop program remembers between runs, and the one place
// that knows where each is kept in the platform's settings store: the View
// menu's switches, the last export's size, legend and folder, Live Potential,
// Extended Menus, the recent-file list and the main window's size and place.
// The keys are those the program has always used, so stored settings load.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "PictureOptions.h"

PictureOptions LoadPictureOptions();
void SavePictureOptions(const PictureOptions& options);

struct PictureExportChoice {
    int scale = 1;
    bool legend = false;
};
// Before the first export the legend follows the View menu's switch.
PictureExportChoice LoadPictureExportChoice(bool legendByDefault);
void SavePictureExportChoice(const PictureExportChoice& choice);

// The size of the last exported annealing plot: 1, 2 or 4.
int LoadPlotExportScale();
void SavePlotExportScale(int scale);

// The folder of the last exported picture or plot; empty before the first.
QString LoadPictureExportFolder();
void SavePictureExportFolder(const QString& folder);

// Live Potential as the View menu left it (off at first).
bool LoadLivePotential();
void SaveLivePotential(bool on);

// Exact Potential as the View menu left it (off at first).
bool LoadExactPotential();
void SaveExactPotential(bool on);

// Grid Resolution as the View menu left it: cells a side of the grid (101, 201 or 401; the
// standard 101 at first and for anything else stored).
int LoadGridResolution();
void SaveGridResolution(int side);

// The View menu's Run Results: how each run ended shows in the message pane (off at first).
bool LoadRunResults();
void SaveRunResults(bool on);

// The View menu's Extended Menus: the Edit menu shows while it is on (off at first).
bool LoadExtendedMenus();
void SaveExtendedMenus(bool on);

// The recent-file list, newest first, at most `capacity` entries.
QStringList LoadRecentFiles(int capacity);
void SaveRecentFiles(const QStringList& entries, int capacity);

// The main window's size and place as QWidget::saveGeometry gives them; empty before the first
// run that ended.
QByteArray LoadMainWindowGeometry();
void SaveMainWindowGeometry(const QByteArray& geometry);
