// SPDX-License-Identifier: GPL-3.0-or-later
#include "PngImage.h"

#include <cstdint>
#include <vector>

#include <png.h>

#include "PictureComposer.h"
#include "Simulation.h"

using namespace kestrum;

PngEffort PngEffortFor(const ComposedPicture& picture) {
    return picture.width <= FineGridSize ? PngEffort::Fast : PngEffort::Small;
}

std::string EncodePicturePng(const ComposedPicture& picture, std::string& error) {
    return EncodePicturePng(picture, error, PngEffortFor(picture));
}

std::string EncodePicturePng(const ComposedPicture& picture, std::string& error, PngEffort effort) {
    std::vector<unsigned char> rgb;
    rgb.reserve(3 * picture.pixels.size());
    for (const std::uint32_t word : picture.pixels) {
        rgb.push_back(static_cast<unsigned char>(word >> 16));
        rgb.push_back(static_cast<unsigned char>(word >> 8));
        rgb.push_back(static_cast<unsigned char>(word));
    }

    // The simplified API reports failure by its result instead of longjmp,
    // which would skip C++ destructors. A buffer of libpng's upper bound for
    // this image takes the stream in one compression pass.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(picture.width);
    image.height = static_cast<png_uint_32>(picture.height);
    image.format = PNG_FORMAT_RGB;
    // libpng's fast mode: no row filters and zlib level 3.
    if (effort == PngEffort::Fast) image.flags |= PNG_IMAGE_FLAG_FAST;
    std::string bytes(PNG_IMAGE_PNG_SIZE_MAX(image), '\0');
    png_alloc_size_t size = bytes.size();
    if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, rgb.data(), 0, nullptr)) {
        error = image.message[0] != '\0' ? image.message : "the picture did not fit its buffer";
        png_image_free(&image);
        return {};
    }
    bytes.resize(size);
    return bytes;
}

std::string EncodeGridPng(const float* grid, int paletteIndex, std::string& error) {
    // The windows' own pixel fill, so a picture and a window never disagree.
    PictureRequest request;
    request.grid = grid;
    request.palette = paletteIndex;
    return EncodePicturePng(ComposePicture(request), error);
}
