// SPDX-License-Identifier: GPL-3.0-or-later
#include "GridData.h"

#include <cctype>
#include <charconv>
#include <cstdint>
#include <cstring>

namespace kestrum {

namespace {

// Only the text is lowercased, so `ending` must be written in lower case; a text shorter than the
// ending never matches.
bool EndsWithIgnoringCase(const std::string& text, const char* ending) {
    const size_t length = std::strlen(ending);
    if (text.size() < length) return false;
    for (size_t k = 0; k < length; ++k) {
        const unsigned char c = static_cast<unsigned char>(text[text.size() - length + k]);
        if (std::tolower(c) != ending[k]) return false;
    }
    return true;
}

}  // namespace

// "grid.CSV" and "out.Npy" match; a bare "csv" without the dot does not.
GridDataFormat GridDataFormatOf(const std::string& path) {
    if (EndsWithIgnoringCase(path, ".csv")) return GridDataFormat::Csv;
    if (EndsWithIgnoringCase(path, ".npy")) return GridDataFormat::Npy;
    return GridDataFormat::Unknown;
}

std::string GridDataCsv(const float* grid, int side) {
    const size_t cells = static_cast<size_t>(side) * static_cast<size_t>(side);
    std::string text;
    // About 12 characters per value as a first reservation; longer values just let the string
    // grow.
    text.reserve(cells * 12);
    char number[32];
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            if (x > 0) text += ',';
            // The shortest form that reads back to the same float, whatever the locale.
            const auto result = std::to_chars(number, number + sizeof number,
                                              grid[static_cast<size_t>(x) * side + y]);
            text.append(number, result.ptr);
        }
        text += '\n';
    }
    return text;
}

std::string GridDataNpy(const float* grid, int side) {
    const std::string shape = std::to_string(side);
    std::string header =
        "{'descr': '<f4', 'fortran_order': False, 'shape': (" + shape + ", " + shape + "), }";
    // Magic, version and length take 10 bytes; the header ends in a line feed and pads the
    // whole preamble to a multiple of 64 bytes.
    const size_t preamble = 10 + header.size() + 1;
    header.append((64 - preamble % 64) % 64, ' ');
    header += '\n';
    // The explicit length keeps the embedded zero byte, the minor version.
    std::string bytes("\x93NUMPY\x01\x00", 8);
    // The header length is a two-byte little-endian field, low byte first.
    bytes += static_cast<char>(header.size() & 0xff);
    bytes += static_cast<char>(header.size() >> 8);
    bytes += header;
    const size_t cells = static_cast<size_t>(side) * static_cast<size_t>(side);
    bytes.reserve(bytes.size() + 4 * cells);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            std::uint32_t bits;
            // memcpy takes the float's bit pattern, and the shifts emit its least significant byte
            // first, so the data is little-endian whatever the host's byte order.
            std::memcpy(&bits, &grid[static_cast<size_t>(x) * side + y], sizeof bits);
            for (int shift = 0; shift < 32; shift += 8) {
                bytes += static_cast<char>((bits >> shift) & 0xff);
            }
        }
    }
    return bytes;
}

std::string GridDataBytes(const float* grid, int side, GridDataFormat format) {
    switch (format) {
        case GridDataFormat::Csv:
            return GridDataCsv(grid, side);
        case GridDataFormat::Npy:
            return GridDataNpy(grid, side);
        case GridDataFormat::Unknown:
            break;
    }
    // Unknown gives an empty string, which callers can tell apart from any real file.
    return {};
}

std::string GridDataCsv(const FineGrid& grid) {
    return GridDataCsv(grid.data(), FineGridSize);
}

std::string GridDataNpy(const FineGrid& grid) {
    return GridDataNpy(grid.data(), FineGridSize);
}

std::string GridDataBytes(const FineGrid& grid, GridDataFormat format) {
    return GridDataBytes(grid.data(), FineGridSize, format);
}

}  // namespace kestrum
