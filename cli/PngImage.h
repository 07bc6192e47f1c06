// The potential and field pictures as PNG files: 202 x 202 pixels, one pixel
// per grid cell, coloured exactly as the image windows colour them.
#pragma once

#include <string>

// PNG bytes of a 202 x 202 x-major grid in the given palette (0..6). Returns
// an empty string and a reason if the encoder fails.
std::string EncodeGridPng(const float* grid, int paletteIndex, std::string& error);
