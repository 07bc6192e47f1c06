// SPDX-License-Identifier: GPL-3.0-or-later
// A 202 x 202 grid as numbers for other programs: comma-separated text or a NumPy array.
// Both are laid out as the pictures show the grid, one row per Y from the top and one
// column per X from the left.
#pragma once

#include <string>

#include "Simulation.h"

namespace kestrum {

enum class GridDataFormat { Unknown, Csv, Npy };

// The format a file name asks for by its ending, .csv or .npy in any letter case;
// Unknown for every other name.
GridDataFormat GridDataFormatOf(const std::string& path);

// One line per Y, the values of X = 0 .. 201 separated by commas, each in the shortest
// C-locale form that reads back to the same float ("nan", "inf" and "-inf" where they occur).
std::string GridDataCsv(const FineGrid& grid);

// A NumPy .npy file (format 1.0) of little-endian float32, shape (202, 202), indexed [Y][X].
std::string GridDataNpy(const FineGrid& grid);

// The bytes of `grid` in `format`; empty for Unknown.
std::string GridDataBytes(const FineGrid& grid, GridDataFormat format);

}  // namespace kestrum
