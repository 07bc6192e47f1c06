// SPDX-License-Identifier: GPL-3.0-or-later
// The pictures' bytes, held to what the encoder wrote before it compressed
// each picture once: the same grids in every palette give the same streams.
// The fast mode that one-to-one pictures are written with gives other bytes
// for the very same pixels.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include <png.h>

#include "PictureComposer.h"
#include "PngImage.h"
#include "Simulation.h"

using namespace kestrum;

namespace {

std::uint64_t Fnv1a(const std::string& bytes) {
    std::uint64_t hash = 1469598103934665603ull;
    for (const unsigned char c : bytes) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

// A smooth ramp (long runs, small stream) and noise (every pixel different,
// the largest streams the palettes allow).
std::vector<float> TestGrid(bool noise) {
    std::vector<float> grid(FineCells);
    std::uint32_t state = 12345;
    for (int k = 0; k < FineCells; ++k) {
        const int x = k / FineGridSize;
        const int y = k % FineGridSize;
        state = state * 1664525u + 1013904223u;
        grid[k] = noise ? static_cast<float>(state >> 8) / 16777216.0f
                        : static_cast<float>(x + y) / 402.0f;
    }
    return grid;
}

struct Recorded {
    bool noise;
    int palette;
    std::size_t size;
    std::uint64_t digest;
};

// Sizes and FNV-1a digests of the streams the earlier two-pass encoder wrote
// (libpng 1.6 and zlib as packaged for Debian 12).
const Recorded kRecorded[] = {
    {false, 0, 1753, 0x75878750ca685db8ull}, {false, 1, 1826, 0x4301205fe205f182ull},
    {false, 2, 1635, 0xd1b1ecfde4bc55d9ull}, {false, 3, 1613, 0x51c5a26721ef4116ull},
    {false, 4, 1719, 0xaaa4a7bd9f086f8bull}, {false, 5, 1344, 0xbc320a8d82273508ull},
    {false, 6, 1771, 0x9396cbbf0d7f9d35ull}, {true, 0, 47198, 0xddd61295a274b250ull},
    {true, 1, 47239, 0xc147b7b13ab4d09dull}, {true, 2, 23353, 0x9ae4c637cc0f6119ull},
    {true, 3, 43365, 0x8a14cbbf08dcdc18ull}, {true, 4, 71540, 0x5040652f65bde6d7ull},
    {true, 5, 43132, 0x2f34fd375134cadbull}, {true, 6, 26182, 0x9aee6dff03473567ull},
};

// The decoded RGB bytes of a PNG stream; empty when it cannot be read.
std::vector<unsigned char> DecodedPixels(const std::string& bytes) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return {};
    image.format = PNG_FORMAT_RGB;
    std::vector<unsigned char> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return {};
    return pixels;
}

TEST(PngImage, EncodesTheSameBytesAsTheEarlierEncoderAndTheSamePixelsFast) {
    const std::vector<float> ramp = TestGrid(false);
    const std::vector<float> noise = TestGrid(true);
    for (const Recorded& r : kRecorded) {
        PictureRequest request;
        request.grid = r.noise ? noise.data() : ramp.data();
        request.palette = r.palette;
        const ComposedPicture picture = ComposePicture(request);
        std::string error;
        const std::string bytes = EncodePicturePng(picture, error, PngEffort::Small);
        EXPECT_EQ(error, "");
        const std::string fast = EncodePicturePng(picture, error, PngEffort::Fast);
        EXPECT_EQ(error, "");
        // The tool writes a one-to-one picture fast.
        EXPECT_EQ(EncodeGridPng(request.grid, r.palette, error), fast);
        const std::vector<unsigned char> pixels = DecodedPixels(bytes);
        ASSERT_EQ(pixels.size(), 3u * FineCells);
        EXPECT_EQ(DecodedPixels(fast), pixels)
            << "palette " << r.palette << (r.noise ? ", noise" : ", ramp");
        EXPECT_EQ(bytes.size(), r.size)
            << "palette " << r.palette << (r.noise ? ", noise" : ", ramp");
        EXPECT_EQ(Fnv1a(bytes), r.digest)
            << "palette " << r.palette << (r.noise ? ", noise" : ", ramp");
    }
}

}  // namespace
