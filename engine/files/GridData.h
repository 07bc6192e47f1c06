// SPDX-License-Identifier: GPL-3.0-or-later
// A fine grid as numbers for other programs (202 x 202, or 402 or 802 cells a side at the
// finer resolutions): comma-separated text or a NumPy array. Both are laid out as the
// pictures show the grid, one row per Y from the top and one column per X from the left.
#pragma once

#include <string>

#include "Simulation.h"

namespace kestrum {

enum class GridDataFormat { Unknown, Csv, Npy };

// The format a file name asks for by its ending, .csv or .npy in any letter case;
// Unknown for every other name.
GridDataFormat GridDataFormatOf(const std::string& path);

// One line per Y, the values of X = 0 .. side - 1 separated by commas, each in the shortest
// C-locale form that reads back to the same float ("nan", "inf" and "-inf" where they occur).
// `grid` holds side x side values, x-major.
std::string GridDataCsv(const float* grid, int side);

// A NumPy .npy file (format 1.0) of little-endian float32, shape (side, side), indexed [Y][X].
std::string GridDataNpy(const float* grid, int side);

// The bytes of `grid` (side x side values, x-major) in `format`; empty for Unknown.
std::string GridDataBytes(const float* grid, int side, GridDataFormat format);

// The same for the standard grid's 202 x 202.
std::string GridDataCsv(const FineGrid& grid);
std::string GridDataNpy(const FineGrid& grid);
std::string GridDataBytes(const FineGrid& grid, GridDataFormat format);

}  // namespace kestrum
