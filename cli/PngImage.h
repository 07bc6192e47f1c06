// SPDX-License-Identifier: GPL-3.0-or-later
// The potential and field pictures as PNG files, coloured exactly as the image
// windows colour them: one pixel per grid cell, or enlarged with the colour
// legend as the program's Export Picture makes them.
#pragma once

#include <string>

namespace kestrum {
struct ComposedPicture;
}  // namespace kestrum

// How hard the encoder compresses: the same pixels either way, only the size and the time
// differ. Small is libpng's default (a filter chosen per row, zlib's default level); Fast is
// its fast mode (no filters, zlib level 3).
enum class PngEffort { Small, Fast };

// The effort a picture is written with. A one-to-one picture (202 pixels wide, with or
// without its legend) encodes 2.3 times as fast in fast mode for a file a tenth larger; an
// enlarged one would grow threefold without the filters, so it keeps the default.
PngEffort PngEffortFor(const kestrum::ComposedPicture& picture);

// PNG bytes (8-bit RGB) of a composed picture, with the effort PngEffortFor gives unless
// one is named. Returns an empty string and a reason if the encoder fails.
std::string EncodePicturePng(const kestrum::ComposedPicture& picture, std::string& error);
std::string EncodePicturePng(const kestrum::ComposedPicture& picture, std::string& error,
                             PngEffort effort);

// PNG bytes of a 202 x 202 x-major grid in the given palette (0..6), one pixel
// per cell and no legend.
std::string EncodeGridPng(const float* grid, int paletteIndex, std::string& error);
