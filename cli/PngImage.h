// The potential and field pictures as PNG files, coloured exactly as the image
// windows colour them: one pixel per grid cell, or enlarged with the colour
// legend as the program's Export Picture makes them.
#pragma once

#include <string>

struct ComposedPicture;

// PNG bytes (8-bit RGB) of a composed picture. Returns an empty string and a
// reason if the encoder fails.
std::string EncodePicturePng(const ComposedPicture& picture, std::string& error);

// PNG bytes of a 202 x 202 x-major grid in the given palette (0..6), one pixel
// per cell and no legend.
std::string EncodeGridPng(const float* grid, int paletteIndex, std::string& error);
