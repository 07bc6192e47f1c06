// SPDX-License-Identifier: GPL-3.0-or-later
// What the export and copy commands of the pictures and the plot share: a
// composed picture as a Qt image, and its PNG bytes.
#pragma once

#include <QByteArray>
#include <QImage>

namespace kestrum {
struct ComposedPicture;
}  // namespace kestrum

QImage ImageOfPicture(const kestrum::ComposedPicture& picture);

// The PNG file of `image`; empty when it could not be encoded.
QByteArray PngBytes(const QImage& image);
