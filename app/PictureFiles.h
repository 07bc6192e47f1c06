// SPDX-License-Identifier: GPL-3.0-or-later
// What the export and copy commands of the pictures and the plot share: a
// composed picture as a Qt image, and its PNG bytes.
#pragma once

#include <QByteArray>
#include <QImage>

struct ComposedPicture;

QImage ImageOfPicture(const ComposedPicture& picture);

// The PNG file of `image`; empty when it could not be encoded.
QByteArray PngBytes(const QImage& image);
