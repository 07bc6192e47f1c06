// What the export and copy commands of the pictures and the plot share: a
// composed picture as a Qt image, and a PNG file written whole or not at all.
#pragma once

#include <QImage>
#include <QString>

struct ComposedPicture;

QImage ImageOfPicture(const ComposedPicture& picture);

// Written to a temporary file beside the target and renamed over it once complete, so a
// failure never leaves a half-written picture or spoils the one that was there. On failure
// `reason` says why.
bool SavePngAtomically(const QImage& image, const QString& path, QString& reason);
