/*
 * Reads and writes the picture windows' remembered choices through QSettings, all under the
 * "Pictures" group: the View switches, the last export's size and legend, and the export folder.
 * The switches come from a table that pairs each stored key with a pointer to a bool member of
 * PictureOptions, so loading and saving walk the same rows. Each function opens its own QSettings,
 * so no state is kept between calls and they can run in any order.
 */
#include "PictureSettings.h"

#include <QSettings>

#include "PictureComposer.h"

namespace {

const char* const kGroup = "Pictures";

// One row per switch: the name it is stored under and the bool member of PictureOptions it fills.
struct OptionKey {
    const char* key;
    bool PictureOptions::*option;
};

// A key that was never stored reads as false, so a new row starts off.
const OptionKey kOptionKeys[] = {
    {"ColourLegend", &PictureOptions::showLegend},
    {"ScaleToWindow", &PictureOptions::scaleToWindow},
    {"PointerReadOut", &PictureOptions::readOut},
    {"ExportCommands", &PictureOptions::exportCommands},
};

}  // namespace

PictureOptions LoadPictureOptions() {
    QSettings settings;
    settings.beginGroup(kGroup);
    PictureOptions options;
    for (const OptionKey& entry : kOptionKeys) {
        // `.*` sets whichever member the row points at.
        options.*entry.option = settings.value(QString::fromLatin1(entry.key), false).toBool();
    }
    return options;
}

void SavePictureOptions(const PictureOptions& options) {
    QSettings settings;
    settings.beginGroup(kGroup);
    for (const OptionKey& entry : kOptionKeys)
        settings.setValue(QString::fromLatin1(entry.key), options.*entry.option);
}

PictureExportChoice LoadPictureExportChoice(bool legendByDefault) {
    QSettings settings;
    settings.beginGroup(kGroup);
    PictureExportChoice choice;
    const int scale = settings.value(QStringLiteral("ExportScale"), 1).toInt();
    // A size the program does not offer (a hand-edited file) falls back to the smallest.
    for (const int offered : PictureScales) {
        // choice.scale already holds the struct's 1, and only a stored value found in
        // PictureScales replaces it.
        if (scale == offered) choice.scale = scale;
    }
    // legendByDefault counts only while no ExportLegend key has been stored.
    choice.legend = settings.value(QStringLiteral("ExportLegend"), legendByDefault).toBool();
    return choice;
}

void SavePictureExportChoice(const PictureExportChoice& choice) {
    QSettings settings;
    settings.beginGroup(kGroup);
    settings.setValue(QStringLiteral("ExportScale"), choice.scale);
    settings.setValue(QStringLiteral("ExportLegend"), choice.legend);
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
