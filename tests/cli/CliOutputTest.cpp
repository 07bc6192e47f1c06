// SPDX-License-Identifier: GPL-3.0-or-later
// The files the tool writes: repeatable, byte for byte in the program's
// formats, pictures in the windows' colours, and never half-written.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "AnnealingPlot.h"
#include "AnnealingSeries.h"
#include "CliTestSupport.h"
#include "ColourLegend.h"
#include "ExactPotential.h"
#include "FieldProbe.h"
#include "FinerPotential.h"
#include "Palette.h"
#include "PictureComposer.h"
#include "Simulation.h"

using namespace kestrum;

namespace {

// Pixels of a PNG read back that differ from the composed picture (alpha aside).
int PixelsDifferingFrom(const RgbImage& image, const ComposedPicture& expected) {
    // Counts each pixel whose colour differs from the composed pixel with its top byte masked off
    // by 0xffffff, indexing the composed pixels row by row (y * width + x). The loops run over the
    // read image's size, so callers assert that its width and height match before calling.
    int mismatches = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x)
            mismatches +=
                image.Pixel(x, y) != (expected.pixels[y * expected.width + x] & 0xffffffu);
    }
    return mismatches;
}

// With None, each picture keeps whatever legend title the caller put in `look`; with WhatTheyShow,
// each picture gets its own title.
enum class Titles { None, WhatTheyShow };

// Checks p.png and f.png, written by a run of seed 9 with 15 charges and nothing annealed, to the
// pixel: `look` (palette, scale, legend) over the potential and the field, each picture
// `width` x `height`, each legend ending at its largest value and, with Titles::WhatTheyShow,
// titled with what it shows.
void ExpectPicturesWithLegend(const ScratchFolder& folder, PictureRequest look, Titles titles,
                              int width, int height) {
    // The same run the command line was given (seed 9, 15 charges, nothing annealed) is repeated
    // in process. UpdateField fills FieldStrength, which the field picture below reads.
    auto sim = std::make_unique<Simulation>();
    RunInProcess(*sim, 9, 15, 0, true);
    sim->UpdateField();
    // The grids point into `sim`'s arrays, which stay alive until the function returns.
    struct Picture {
        const char* file;
        const float* grid;
        double legendMaximum;
        const char* title;
    };
    // The field's legend ends at its largest strength, not at 1.
    const Picture pictures[] = {
        {"p.png", sim->FinePotential.data(), 1.0, PotentialLegendTitle},
        {"f.png", sim->FieldStrength.data(), FieldMaximum(sim->FinePotential.data()),
         FieldLegendTitle},
    };
    // `look` is a copy, so setting the grid, maximum and title for each picture never reaches the
    // caller. Size is asserted first because PixelsDifferingFrom indexes the expected pixels by
    // the read image's size.
    for (const Picture& picture : pictures) {
        const RgbImage image = ReadPng(folder.File(picture.file));
        ASSERT_EQ(image.width, width) << picture.file;
        ASSERT_EQ(image.height, height) << picture.file;
        look.grid = picture.grid;
        look.legendMaximum = picture.legendMaximum;
        if (titles == Titles::WhatTheyShow) look.legendTitle = picture.title;
        const ComposedPicture expected = ComposePicture(look);
        EXPECT_EQ(PixelsDifferingFrom(image, expected), 0) << picture.file;
    }
}

// Every output option with its file name. The names are read back below and listed in the expected
// folder contents.
const std::vector<std::string> kAllOutputs{"--notebook",      "run.txt", "--save",      "run.kst",
                                           "--potential-png", "p.png",   "--field-png", "f.png"};

// Takes `arguments` by value, so nested calls such as With(With(run, seed), kAllOutputs) build a
// new list and leave `run` as it was.
std::vector<std::string> With(std::vector<std::string> arguments,
                              const std::vector<std::string>& more) {
    arguments.insert(arguments.end(), more.begin(), more.end());
    return arguments;
}

// The formats written with printf itself, as the program's text mode stores them.
std::string PrintfNotebook(const std::vector<NotebookRow>& rows) {
    // The header, then one line per row numbered from 1, with each float widened to double for %f
    // (six decimals) and each line ending in CR LF.
    std::string text = "Iterations\tTemperature\tEnergy\tDelta X\r\n";
    char line[256];
    for (std::size_t k = 0; k < rows.size(); ++k) {
        std::snprintf(line, sizeof line, "%d\t%f\t%f\t%f\r\n", static_cast<int>(k + 1),
                      static_cast<double>(rows[k].temperature), static_cast<double>(rows[k].energy),
                      static_cast<double>(rows[k].deltaX));
        text += line;
    }
    return text;
}

// The charge count followed by a space, then one "x y" line per charge. With 2 charges that is 3
// lines beginning "2 \r\n", which SavingAgainReplacesTheWholeFile checks.
std::string PrintfSimulationFile(const Simulation& sim) {
    char line[180];
    std::snprintf(line, sizeof line, "%d \r\n", sim.GetElectronCount());
    std::string text = line;
    for (int i = 0; i < sim.GetElectronCount(); ++i) {
        std::snprintf(line, sizeof line, "%lf %lf\r\n", static_cast<double>(sim.GetChargeX(i)),
                      static_cast<double>(sim.GetChargeY(i)));
        text += line;
    }
    return text;
}

// Packs a palette colour as 0xRRGGBB so it can be compared with a pixel read back from a PNG.
unsigned Rgb(ColorRef c) {
    return (static_cast<unsigned>(RedOf(c)) << 16) | (static_cast<unsigned>(GreenOf(c)) << 8) |
           static_cast<unsigned>(BlueOf(c));
}

// Three runs into separate folders: the same seed must give every file byte for byte, and seed 43
// must change each of the four.
TEST(CliOutput, SameSeedGivesIdenticalFilesAndAnotherSeedDoesNot) {
    const std::vector<std::string> run{"--charges", "20", "--anneal", "--field", "--quiet"};
    ScratchFolder first, second, other;
    ASSERT_EQ(RunCli(first, With(With(run, {"--seed", "42"}), kAllOutputs)).exitCode, 0);
    ASSERT_EQ(RunCli(second, With(With(run, {"--seed", "42"}), kAllOutputs)).exitCode, 0);
    ASSERT_EQ(RunCli(other, With(With(run, {"--seed", "43"}), kAllOutputs)).exitCode, 0);
    for (const char* name : {"run.txt", "run.kst", "p.png", "f.png"}) {
        const std::string bytes = ReadFile(first.File(name));
        EXPECT_FALSE(bytes.empty()) << name;
        EXPECT_EQ(bytes, ReadFile(second.File(name))) << name;
        EXPECT_NE(bytes, ReadFile(other.File(name))) << name;
    }
    EXPECT_EQ(first.Entries(), (std::vector<std::string>{"f.png", "p.png", "run.kst", "run.txt"}))
        << "no temporary file may remain";
}

// The in-process run repeats seed 7 with 12 charges. Its notebook rows and its final charge
// positions give the exact bytes each file must hold.
TEST(CliOutput, NotebookAndSimulationFileMatchTheProgramsFormatsByteForByte) {
    ScratchFolder folder;
    const CliResult result = RunCli(folder, {"--seed", "7", "--charges", "12", "--anneal",
                                             "--notebook", "nb.txt", "--save", "s.kst", "--quiet"});
    ASSERT_EQ(result.exitCode, 0) << result.err;

    auto sim = std::make_unique<Simulation>();
    const OracleRun oracle = RunInProcess(*sim, 7, 12, 100000, false);
    // More than one row, so the line numbering and line endings are checked across lines and not
    // on the first line alone.
    ASSERT_GT(oracle.notebook.size(), 1u);
    EXPECT_EQ(ReadFile(folder.File("nb.txt")), PrintfNotebook(oracle.notebook));
    EXPECT_EQ(ReadFile(folder.File("s.kst")), PrintfSimulationFile(*sim));
}

// Long enough that the notebook reaches its file in several blocks while the
// levels run: no line may be lost, doubled or cut at a block's edge.
TEST(CliOutput, NotebookKeepsEveryLevelInOrder) {
    ScratchFolder folder;
    // Two charges keep the levels cheap, also in the sanitizer build.
    const CliResult result =
        RunCli(folder, {"--seed", "3", "--no-auto-cooling", "--charges", "2", "--max-levels",
                        "8000", "--notebook", "nb.txt", "--quiet"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    ASSERT_NE(result.out.find("levels: 8000\n"), std::string::npos) << result.out;
    // More than 3 * 64 KiB of text, so the notebook cannot have reached its file in a single
    // block.
    const std::string text = ReadFile(folder.File("nb.txt"));
    ASSERT_GT(text.size(), 3u * 64 * 1024);
    const std::string header = "Iterations\tTemperature\tEnergy\tDelta X\r\n";
    ASSERT_EQ(text.substr(0, header.size()), header);
    int level = 0;
    // Walks the lines by their CR LF endings. Line k must start with the number k and hold exactly
    // three tabs. A line lost or doubled breaks the numbering, and a line cut at a block's edge
    // breaks the tab count or has no ending.
    for (std::size_t at = header.size(); at < text.size();) {
        const std::size_t end = text.find("\r\n", at);
        ASSERT_NE(end, std::string::npos) << "unfinished last line";
        const std::string line = text.substr(at, end - at);
        ++level;
        ASSERT_EQ(line.substr(0, line.find('\t')), std::to_string(level)) << line;
        ASSERT_EQ(std::count(line.begin(), line.end(), '\t'), 3) << line;
        at = end + 2;
    }
    EXPECT_EQ(level, 8000);
}

TEST(CliOutput, PicturesAreTheGridsInThePaletteOnePixelPerCell) {
    ScratchFolder folder;
    const CliResult result =
        RunCli(folder, {"--seed", "9", "--charges", "15", "--anneal", "--potential-png", "p.png",
                        "--field-png", "f.png", "--palette", "earth", "--quiet"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const RgbImage potential = ReadPng(folder.File("p.png"));
    const RgbImage field = ReadPng(folder.File("f.png"));
    // One pixel per cell, so both pictures are 202 by 202 at the default scale.
    ASSERT_EQ(potential.width, 202);
    ASSERT_EQ(potential.height, 202);
    ASSERT_EQ(field.width, 202);
    ASSERT_EQ(field.height, 202);

    const Palette earth(Earth);
    // The field's outer ring is zero: the first colour all round.
    for (int k = 0; k < 202; ++k) {
        for (const auto& [x, y] : {std::pair{k, 0}, {k, 201}, {0, k}, {201, k}}) {
            ASSERT_EQ(field.Pixel(x, y), Rgb(earth.colors[0])) << x << "," << y;
        }
    }
    // Walls of charge 10 hold 10/99, bucket 1 of the sixteen; charges hold 1.0, the last colour.
    EXPECT_EQ(potential.Pixel(100, 0), Rgb(earth.colors[1]));
    EXPECT_EQ(potential.Pixel(0, 100), Rgb(earth.colors[1]));

    // The in-process run gives the grids every pixel is checked against.
    auto sim = std::make_unique<Simulation>();
    RunInProcess(*sim, 9, 15, 100000, true);
    sim->UpdateField();
    // Every pixel (x, y) is cell x * 202 + y: a transposed or shifted picture fails here.
    int mismatches = 0;
    for (int x = 0; x < 202; ++x) {
        for (int y = 0; y < 202; ++y) {
            mismatches +=
                potential.Pixel(x, y) != Rgb(earth.ColorOf(sim->FinePotential[x * 202 + y]));
            mismatches += field.Pixel(x, y) != Rgb(earth.ColorOf(sim->FieldStrength[x * 202 + y]));
        }
    }
    EXPECT_EQ(mismatches, 0);
    // A charge position divided (truncating) by 2 gives its cell, drawn at pixel 2 * cell. For
    // example, x = 37.6 becomes 37, then cell 18, then pixel 36. Cells outside 1 to 99 are
    // skipped.
    for (int i = 0; i < sim->GetElectronCount(); ++i) {
        const int cellX = static_cast<int>(sim->GetChargeX(i)) / 2;
        const int cellY = static_cast<int>(sim->GetChargeY(i)) / 2;
        if (cellX < 1 || cellX > 99 || cellY < 1 || cellY > 99) continue;
        EXPECT_EQ(potential.Pixel(2 * cellX, 2 * cellY), Rgb(earth.colors[15])) << "charge " << i;
    }
}

// Two kinds of failure: a path whose folder does not exist, and a path that is itself a folder.
// Each exits 1 and names the path or the option. The folder must stay empty, with no temporary
// file left behind.
TEST(CliOutput, UnwritablePathsExitOneAndLeaveNothing) {
    ScratchFolder folder;
    const CliResult missingFolder =
        RunCli(folder, {"--seed", "1", "--anneal", "--save", "no/such/folder/run.kst", "--quiet"});
    EXPECT_EQ(missingFolder.exitCode, 1);
    EXPECT_NE(missingFolder.err.find("no/such/folder/run.kst"), std::string::npos)
        << missingFolder.err;

    const CliResult intoAFolder =
        RunCli(folder, {"--seed", "1", "--potential-png", ".", "--quiet"});
    EXPECT_EQ(intoAFolder.exitCode, 1);
    EXPECT_NE(intoAFolder.err.find("--potential-png"), std::string::npos) << intoAFolder.err;

    EXPECT_TRUE(folder.Entries().empty());
}

// The second file is much shorter (3 lines against 31). If it were written over the first in
// place, the first file's leftover lines would still follow, and the newline count would be above
// 3.
TEST(CliOutput, SavingAgainReplacesTheWholeFile) {
    ScratchFolder folder;
    ASSERT_EQ(
        RunCli(folder, {"--seed", "1", "--charges", "30", "--save", "s.kst", "--quiet"}).exitCode,
        0);
    ASSERT_EQ(
        RunCli(folder, {"--seed", "1", "--charges", "2", "--save", "s.kst", "--quiet"}).exitCode,
        0);
    const std::string text = ReadFile(folder.File("s.kst"));
    EXPECT_EQ(text.substr(0, 4), "2 \r\n");
    std::size_t lines = 0;
    for (const char c : text) lines += c == '\n';
    EXPECT_EQ(lines, 3u) << text;
}

}  // namespace

// Scale 2 doubles the side to 404, and the legend adds 56 rows, so the picture is 404 by 460.
// Titles::None leaves the legend without a title, as --units is not given.
TEST(CliOutput, EnlargedPicturesWithTheLegendAreTheProgramsExportPictures) {
    ScratchFolder folder;
    const CliResult result =
        RunCli(folder, {"--seed", "9", "--charges", "15", "--potential-png", "p.png", "--field-png",
                        "f.png", "--palette", "spectrum", "--scale", "2", "--legend", "--quiet"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    PictureRequest look;
    look.palette = Spectrum;
    look.scale = 2;
    look.legend = true;
    ExpectPicturesWithLegend(folder, look, Titles::None, 404, 404 + 56);
}

TEST(CliOutput, OverlaysAndThePlotAreTheProgramsExportPictures) {
    ScratchFolder folder;
    const CliResult result =
        RunCli(folder, {"--seed", "9", "--charges", "15", "--anneal", "--potential-png", "p.png",
                        "--field-png", "f.png", "--contours", "20", "--arrows", "--plot",
                        "plot.png", "--palette", "earth", "--scale", "2", "--quiet"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // The in-process run, with its notebook rows numbered from 1, gives the series the plot is
    // drawn from, at the same scale 2.
    auto sim = std::make_unique<Simulation>();
    const OracleRun run = RunInProcess(*sim, 9, 15, 100000, true);
    sim->UpdateField();

    PictureRequest potential;
    potential.grid = sim->FinePotential.data();
    potential.palette = Earth;
    potential.scale = 2;
    potential.contourLevels = 20;
    // The field request copies the potential request and then clears the contour levels and adds
    // arrows. So --contours reaches only the potential picture, and --arrows only the field
    // picture.
    PictureRequest field = potential;
    field.grid = sim->FieldStrength.data();
    field.contourLevels = 0;
    field.arrowPotential = sim->FinePotential.data();
    AnnealingSeries series;
    for (std::size_t k = 0; k < run.notebook.size(); ++k)
        series.Add(static_cast<int>(k + 1), run.notebook[k]);
    ASSERT_FALSE(series.IsEmpty());

    const struct {
        const char* file;
        ComposedPicture expected;
    } pictures[] = {
        {"p.png", ComposePicture(potential)},
        {"f.png", ComposePicture(field)},
        {"plot.png", ComposeAnnealingPlot(series, 2)},
    };
    for (const auto& picture : pictures) {
        const RgbImage image = ReadPng(folder.File(picture.file));
        ASSERT_EQ(image.width, picture.expected.width) << picture.file;
        ASSERT_EQ(image.height, picture.expected.height) << picture.file;
        EXPECT_EQ(PixelsDifferingFrom(image, picture.expected), 0) << picture.file;
    }
    // The overlays are there: the plain pictures differ.
    potential.contourLevels = 0;
    EXPECT_NE(ComposePicture(potential).pixels, pictures[0].expected.pixels);
}

// --units titles each legend with what it shows, as the program's Units in Pictures does for an
// export; the rest of the picture is the one --legend makes.
TEST(CliOutput, UnitsTitleTheLegendsAndImplyThem) {
    // Only --units is given, yet the expected picture has the legend. That shows --units implies
    // --legend, with the height grown by LegendHeightOf(true).
    ScratchFolder folder;
    const CliResult result =
        RunCli(folder, {"--seed", "9", "--charges", "15", "--potential-png", "p.png", "--field-png",
                        "f.png", "--units", "--quiet"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    PictureRequest look;
    look.legend = true;
    ExpectPicturesWithLegend(folder, look, Titles::WhatTheyShow, 202, 202 + LegendHeightOf(true));
}

// At --grid 401 the pictures are drawn from the finer grid at their usual size, with the lines,
// arrows and legend; the field's legend states the largest strength per 2 box pixels, as on
// the standard grid.
TEST(CliOutput, FinerGridPicturesAreDrawnFromTheFinerGrid) {
    ScratchFolder folder;
    const CliResult result = RunCli(
        folder, {"--seed", "9", "--charges", "15", "--grid", "401", "--potential-png", "p.png",
                 "--field-png", "f.png", "--contours", "10", "--arrows", "--legend", "--quiet"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    auto sim = std::make_unique<Simulation>();
    RunInProcess(*sim, 9, 15, 0, false);
    // The expected grids come from solving the same charges on a 401 grid, with its field computed
    // afterwards.
    FinerPotential finer(401);
    finer.Solve(*sim);
    finer.ComputeField();

    PictureRequest potential;
    potential.grid = finer.Potential();
    potential.gridSide = finer.FineSide();
    potential.legend = true;
    potential.contourLevels = 10;
    PictureRequest field = potential;
    field.grid = finer.Field();
    field.contourLevels = 0;
    field.arrowPotential = finer.Potential();
    // The field legend's maximum is the largest strength on the finer grid scaled by PerTwoPixels,
    // so it is stated in the same unit as on the standard grid.
    field.legendMaximum = static_cast<float>(finer.FieldMaximum() * finer.PerTwoPixels());
    const struct {
        const char* file;
        ComposedPicture expected;
    } pictures[] = {{"p.png", ComposePicture(potential)}, {"f.png", ComposePicture(field)}};
    for (const auto& picture : pictures) {
        const RgbImage image = ReadPng(folder.File(picture.file));
        // The width stays 202 even though the grid is 401. The height follows the composed
        // picture, which includes the legend.
        ASSERT_EQ(image.width, 202) << picture.file;
        ASSERT_EQ(image.height, picture.expected.height) << picture.file;
        EXPECT_EQ(PixelsDifferingFrom(image, picture.expected), 0) << picture.file;
    }
    // Not the standard grid's picture of the same charges.
    ApplyExactPotential(*sim, *std::make_unique<ExactSolver>());
    PictureRequest standard = potential;
    standard.grid = sim->FinePotential.data();
    standard.gridSide = FineGridSize;
    EXPECT_NE(ComposePicture(standard).pixels, pictures[0].expected.pixels);
}
