/*
 * Draws short text into a pixel image with a small bitmap font of digits, signs and a few letters,
 * enough for numbers such as "-1.5e+3", "nan" or "inf". DrawText looks up each character's glyph
 * by linear search, paints every inked cell as a scale-by-scale block, and clips each pixel
 * against the image's width and height. Characters without a glyph are not drawn but still take
 * their place, since positions come from the character's index. TextWidth gives the span DrawText
 * covers for the same text and scale, unknown characters included.
 */
#include "PixelFont.h"

namespace {

// DrawText reads rows[row][column] for every column below GlyphWidth, so each row string needs at
// least GlyphWidth characters.
struct Glyph {
    char character;
    // One string per row, '#' for an inked pixel.
    const char* rows[GlyphHeight];
};

// clang-format off
constexpr Glyph kGlyphs[] = {
    {'0', {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."}},
    {'1', {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'2', {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}},
    {'3', {"#####", "...#.", "..#..", "...#.", "....#", "#...#", ".###."}},
    {'4', {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."}},
    {'5', {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."}},
    {'6', {"..##.", ".#...", "#....", "####.", "#...#", "#...#", ".###."}},
    {'7', {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."}},
    {'8', {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."}},
    {'9', {".###.", "#...#", "#...#", ".####", "....#", "...#.", ".##.."}},
    {'.', {".....", ".....", ".....", ".....", ".....", ".##..", ".##.."}},
    {'-', {".....", ".....", ".....", ".###.", ".....", ".....", "....."}},
    {'+', {".....", "..#..", "..#..", "#####", "..#..", "..#..", "....."}},
    {'e', {".....", ".....", ".###.", "#...#", "#####", "#....", ".###."}},
    {'n', {".....", ".....", "#.##.", "##..#", "#...#", "#...#", "#...#"}},
    {'a', {".....", ".....", ".###.", "....#", ".####", "#...#", ".####"}},
    {'i', {"..#..", ".....", ".##..", "..#..", "..#..", "..#..", ".###."}},
    {'f', {"..##.", ".#..#", ".#...", "###..", ".#...", ".#...", ".#..."}},
};
// clang-format on

const Glyph* GlyphOf(char character) {
    // The first entry with a matching character wins; a character absent from the table gives
    // nullptr and is skipped by DrawText.
    for (const Glyph& glyph : kGlyphs) {
        if (glyph.character == character) return &glyph;
    }
    return nullptr;
}

}  // namespace

// Each character takes GlyphAdvance columns, its gap included; dropping the final gap gives, for
// three characters at scale 2, (3 * GlyphAdvance - 1) * 2 pixels.
int TextWidth(std::string_view text, int scale) {
    if (text.empty()) return 0;
    // No spacing after the last character.
    return (static_cast<int>(text.size()) * GlyphAdvance - 1) * scale;
}

void DrawText(std::string_view text, int left, int top, int scale, std::uint32_t color,
              std::uint32_t* pixels, int pixelsPerRow, int width, int height) {
    for (std::size_t index = 0; index < text.size(); ++index) {
        const Glyph* glyph = GlyphOf(text[index]);
        if (glyph == nullptr) continue;
        // Computed from the index rather than a running position, so an unknown character still
        // leaves its gap.
        const int glyphLeft = left + static_cast<int>(index) * GlyphAdvance * scale;
        for (int row = 0; row < GlyphHeight; ++row) {
            for (int column = 0; column < GlyphWidth; ++column) {
                // Only '#' inks a pixel; any other character in a row leaves the image untouched.
                if (glyph->rows[row][column] != '#') continue;
                for (int dy = 0; dy < scale; ++dy) {
                    const int y = top + row * scale + dy;
                    // Pixels off the image are skipped one by one, so text with a negative left or
                    // top, or running past the edge, is clipped rather than shifted.
                    if (y < 0 || y >= height) continue;
                    for (int dx = 0; dx < scale; ++dx) {
                        const int x = glyphLeft + column * scale + dx;
                        // pixelsPerRow is the row stride of the buffer and may exceed width; width
                        // and height only bound the clipping.
                        if (x >= 0 && x < width) pixels[y * pixelsPerRow + x] = color;
                    }
                }
            }
        }
    }
}
