// SPDX-License-Identifier: GPL-3.0-or-later
// A small bitmap font for the numbers of the colour legend, the labels of the
// equipotential lines and the annealing plot, so they can be drawn without a
// windowing library and look the same in the program and in the command-line
// tool's pictures. Each glyph is 5 x 7 pixels; a character advances 6 pixels.
// Digits, the small letters, '.', ',', '-', '+', '(' and ')' have glyphs; any
// other character (a space among them) is left blank.
#pragma once

#include <cstdint>
#include <string_view>

namespace kestrum {

constexpr int GlyphWidth = 5;
constexpr int GlyphHeight = 7;
constexpr int GlyphAdvance = 6;

// Width in pixels of `text` drawn with every font pixel a `scale` x `scale` block.
int TextWidth(std::string_view text, int scale);

// Draws `text` with its top-left corner at (left, top) in `color`, each font
// pixel a `scale` x `scale` block. Pixels outside `width` x `height` are not
// touched. `pixels` is row-major with `pixelsPerRow` words a row.
void DrawText(std::string_view text, int left, int top, int scale, std::uint32_t color,
              std::uint32_t* pixels, int pixelsPerRow, int width, int height);

}  // namespace kestrum
