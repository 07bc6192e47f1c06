// The picture windows' choices as the program remembers them between runs:
// the View menu's switches and the last export's size and legend.
#pragma once

#include <QString>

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
