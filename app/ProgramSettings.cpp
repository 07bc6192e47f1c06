// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProgramSettings.h"

#include <QSettings>

#include "Contours.h"
#include "GridResolution.h"
#include "PictureComposer.h"

using namespace kestrum;

namespace {

// The picture keys are read inside this group through beginGroup. The keys below with a slash are
// used with an ungrouped QSettings, so their prefix acts as their own group.
const char* const kGroup = "Pictures";
const char* const kLivePotentialKey = "Simulation/LivePotential";
const char* const kExactPotentialKey = "Simulation/ExactPotential";
const char* const kGridResolutionKey = "Simulation/GridResolution";
const char* const kExtendedMenusKey = "View/ExtendedMenus";
const char* const kRunResultsKey = "View/RunResults";
const char* const kRecentFilesGroup = "Recent File List";
const char* const kMainWindowGeometryKey = "MainWindow/Geometry";

struct OptionKey {
    const char* key;
    bool PictureOptions::*option;
};

// All nine bool switches share the load and save loops. ContourLevels is an int and is handled
// outside the table.
const OptionKey kOptionKeys[] = {
    {"ColourLegend", &PictureOptions::showLegend},
    {"ScaleToWindow", &PictureOptions::scaleToWindow},
    {"PointerReadOut", &PictureOptions::readOut},
    {"ExportCommands", &PictureOptions::exportCommands},
    {"EquipotentialLines", &PictureOptions::equipotentialLines},
    {"FieldArrows", &PictureOptions::fieldArrows},
    {"AnnealingPlot", &PictureOptions::annealingPlot},
    {"UnitsInPictures", &PictureOptions::unitsInPictures},
    {"Probes", &PictureOptions::probes},
};

const char* const kContourLevelsKey = "ContourLevels";

}  // namespace

PictureOptions LoadPictureOptions() {
    QSettings settings;
    settings.beginGroup(kGroup);
    PictureOptions options;
    for (const OptionKey& entry : kOptionKeys) {
        options.*entry.option = settings.value(QString::fromLatin1(entry.key), false).toBool();
    }
    // A number of levels the program does not offer (a hand-edited file) gives the default.
    const int levels =
        settings.value(QString::fromLatin1(kContourLevelsKey), options.contourLevels).toInt();
    // Only a stored count found in ContourLevelChoices replaces that default. Any other count
    // leaves it unchanged.
    for (const int offered : ContourLevelChoices) {
        if (levels == offered) options.contourLevels = levels;
    }
    return options;
}

void SavePictureOptions(const PictureOptions& options) {
    QSettings settings;
    settings.beginGroup(kGroup);
    for (const OptionKey& entry : kOptionKeys)
        settings.setValue(QString::fromLatin1(entry.key), options.*entry.option);
    // Written after the switches so the pair is stored together; the check on the way back is
    // LoadPictureOptions' job.
    settings.setValue(QString::fromLatin1(kContourLevelsKey), options.contourLevels);
}

PictureExportChoice LoadPictureExportChoice(bool legendByDefault) {
    QSettings settings;
    settings.beginGroup(kGroup);
    PictureExportChoice choice;
    const int scale = settings.value(QStringLiteral("ExportScale"), 1).toInt();
    // A size the program does not offer (a hand-edited file) falls back to the smallest.
    for (const int offered : PictureScales) {
        if (scale == offered) choice.scale = scale;
    }
    choice.legend = settings.value(QStringLiteral("ExportLegend"), legendByDefault).toBool();
    return choice;
}

void SavePictureExportChoice(const PictureExportChoice& choice) {
    QSettings settings;
    settings.beginGroup(kGroup);
    settings.setValue(QStringLiteral("ExportScale"), choice.scale);
    settings.setValue(QStringLiteral("ExportLegend"), choice.legend);
}

// Unlike LoadPictureExportChoice, this returns at the first match and 1 otherwise. For example,
// stored text "abc" turns into 0 through toInt, matches nothing and gives 1.
int LoadPlotExportScale() {
    QSettings settings;
    settings.beginGroup(kGroup);
    const int scale = settings.value(QStringLiteral("PlotExportScale"), 1).toInt();
    for (const int offered : PictureScales) {
        if (scale == offered) return scale;
    }
    return 1;
}

void SavePlotExportScale(int scale) {
    QSettings settings;
    settings.beginGroup(kGroup);
    // Stored without a check; LoadPlotExportScale rejects any size that is not offered.
    settings.setValue(QStringLiteral("PlotExportScale"), scale);
}

QString LoadPictureExportFolder() {
    QSettings settings;
    settings.beginGroup(kGroup);
    return settings.value(QStringLiteral("ExportFolder")).toString();
}

void SavePictureExportFolder(const QString& folder) {
    QSettings settings;
    settings.beginGroup(kGroup);
    settings.setValue(QStringLiteral("ExportFolder"), folder);
}

bool LoadLivePotential() {
    // A missing key reads as false, which is the "off at first" state.
    return QSettings().value(QString::fromLatin1(kLivePotentialKey), false).toBool();
}

void SaveLivePotential(bool on) {
    QSettings().setValue(QString::fromLatin1(kLivePotentialKey), on);
}

bool LoadExactPotential() {
    return QSettings().value(QString::fromLatin1(kExactPotentialKey), false).toBool();
}

void SaveExactPotential(bool on) {
    QSettings().setValue(QString::fromLatin1(kExactPotentialKey), on);
}

int LoadGridResolution() {
    bool ok = false;
    // toInt(&ok) rejects a stored non-number, and IsGridSide rejects a number that is not a grid
    // side. For example, a stored 150 (if IsGridSide rejects it) or "x" both give
    // kStandardGridSide.
    const int side =
        QSettings().value(QString::fromLatin1(kGridResolutionKey), kStandardGridSide).toInt(&ok);
    return ok && IsGridSide(side) ? side : kStandardGridSide;
}

void SaveGridResolution(int side) {
    QSettings().setValue(QString::fromLatin1(kGridResolutionKey), side);
}

bool LoadRunResults() {
    return QSettings().value(QString::fromLatin1(kRunResultsKey), false).toBool();
}

void SaveRunResults(bool on) {
    QSettings().setValue(QString::fromLatin1(kRunResultsKey), on);
}

bool LoadExtendedMenus() {
    return QSettings().value(QString::fromLatin1(kExtendedMenusKey), false).toBool();
}

void SaveExtendedMenus(bool on) {
    QSettings().setValue(QString::fromLatin1(kExtendedMenusKey), on);
}

QStringList LoadRecentFiles(int capacity) {
    QSettings settings;
    settings.beginGroup(kRecentFilesGroup);
    QStringList entries;
    // Reads File1 up to File<capacity> in order and skips empty values, so a gap in the stored
    // keys closes up and the order is kept.
    for (int i = 1; i <= capacity; ++i) {
        const QString path = settings.value(QStringLiteral("File%1").arg(i)).toString();
        if (!path.isEmpty()) entries.append(path);
    }
    return entries;
}

void SaveRecentFiles(const QStringList& entries, int capacity) {
    QSettings settings;
    settings.beginGroup(kRecentFilesGroup);
    // Entries beyond capacity are never written, and keys past the list's end are removed. So a
    // shorter list leaves no old paths behind: saving 2 entries with capacity 4 writes File1 and
    // File2 and removes File3 and File4.
    for (int i = 1; i <= capacity; ++i) {
        const QString key = QStringLiteral("File%1").arg(i);
        if (i <= entries.size())
            settings.setValue(key, entries.at(i - 1));
        else
            settings.remove(key);
    }
}

QByteArray LoadMainWindowGeometry() {
    // An empty QByteArray when nothing has been stored.
    return QSettings().value(QString::fromLatin1(kMainWindowGeometryKey)).toByteArray();
}

void SaveMainWindowGeometry(const QByteArray& geometry) {
    QSettings().setValue(QString::fromLatin1(kMainWindowGeometryKey), geometry);
}
