// SPDX-License-Identifier: GPL-3.0-or-later
// Grid Resolution: a remembered radio choice in the View menu (and on the pictures' pop-up menu
// while a finer grid is on); the Standard grid exactly as the program always was; on a finer
// grid the pictures, read-outs and exports show the finer grid's exact potential and field;
// scenarios carry the grid.
#include <QActionGroup>
#include <QSettings>
#include <QTemporaryDir>

#include <cstring>
#include <memory>
#include <vector>

#include "CExportPictureDlg.h"
#include "CFieldView.h"
#include "CPotentialView.h"
#include "FinerPotential.h"
#include "PictureComposer.h"
#include "PictureTestSupport.h"
#include "ProgramSettings.h"
#include "ReadOutText.h"

using namespace kestrum;

namespace {

void ForgetChoices() {
    QSettings().remove(QStringLiteral("Simulation"));
    ForgetPictureChoices();
}

QMenu* GridMenu(ProgramFixture& program) {
    return program.frame()->findChild<QMenu*>(QStringLiteral("gridResolutionMenu"));
}

int CheckedSide(ProgramFixture& program) {
    const int ids[] = {ID_VIEW_GRID_STANDARD, ID_VIEW_GRID_FINE, ID_VIEW_GRID_FINEST};
    const int sides[] = {101, 201, 401};
    int checked = 0;
    for (int k = 0; k < 3; ++k) {
        if (program.app->Router().Query(ids[k]).CheckState() != 0) {
            if (checked != 0) return -1;
            checked = sides[k];
        }
    }
    return checked;
}

// The finer potential of the charges as they stand, solved apart from the program.
std::unique_ptr<FinerPotential> SolvedApart(const Simulation& simulation, int gridSide) {
    auto finer = std::make_unique<FinerPotential>(gridSide);
    finer->Solve(simulation);
    finer->ComputeField();
    return finer;
}

bool SameGrid(const float* a, const float* b, int side) {
    return std::memcmp(a, b, sizeof(float) * static_cast<std::size_t>(side) * side) == 0;
}

// What the windows of a program on the Standard grid show after a relaxed potential and its
// field, for comparing two programs.
struct StandardPictures {
    // Whether the windows show the simulation's own 202 x 202 grids.
    bool ownGrids = false;
    std::vector<float> potential;
    std::vector<float> field;
    QStringList readOuts;
    std::vector<std::uint32_t> exported;
};

StandardPictures RelaxAndLook(ProgramFixture& program) {
    CVelaApp& app = *program.app;
    app.Router().Execute(ID_VIEW_EQUIPOTENTIAL_LINES);
    app.Router().Execute(ID_ACCEL_CALC_POTENTIAL);
    for (int step = 0; step < 100000 && program.sim().relaxStopped == 0; ++step)
        app.Run().RelaxSlice();
    app.Router().Execute(ID_SIMULATION_CALC_FIELD);
    StandardPictures shown;
    const Simulation& sim = program.sim();
    CPotentialView* potential = g_pPotentialView;
    CFieldView* field = g_pFieldView;
    shown.ownGrids = potential->Grid() == sim.FinePotential.data() &&
                     potential->GridSide() == FineGridSize &&
                     field->Grid() == sim.FieldStrength.data() && field->GridSide() == FineGridSize;
    shown.potential.assign(sim.FinePotential.begin(), sim.FinePotential.end());
    shown.field.assign(sim.FieldStrength.begin(), sim.FieldStrength.end());
    for (const QPoint cell : {QPoint(0, 0), QPoint(57, 150), QPoint(101, 101), QPoint(201, 3)}) {
        shown.readOuts << potential->CellText(cell) << field->CellText(cell);
    }
    shown.readOuts << potential->AccessibleSummary() << field->AccessibleSummary();
    PictureRequest request;
    request.grid = potential->Grid();
    request.gridSide = potential->GridSide();
    request.scale = 2;
    potential->AddOverlayTo(request);
    shown.exported = ComposePicture(request).pixels;
    return shown;
}

// The export dialog answered with 4x and no legend, the file dialog with `path`.
class ExportPrompts : public FakePrompts {
public:
    explicit ExportPrompts(const QString& path) {
        saveFileName = path;
        onDialog = [](QDialog& dialog) {
            auto* exportDialog = qobject_cast<CExportPictureDlg*>(&dialog);
            if (!exportDialog) return int(QDialog::Rejected);
            exportDialog->m_nScale = 4;
            exportDialog->m_bLegend = 1;
            return int(QDialog::Accepted);
        };
    }
};

}  // namespace

class GridResolutionTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init() { ForgetChoices(); }
    void choiceIsARememberedRadioGroupWithItsPrompt();
    void standardGridIsAsItAlwaysWas();
    void finerGridShowsItsOwnExactPotentialAndField();
    void exportAtFinestIsDrawnFromTheFinerGrid();
    void scenarioCarriesTheGrid();
};

void GridResolutionTest::choiceIsARememberedRadioGroupWithItsPrompt() {
    {
        ProgramFixture program;
        QCOMPARE(CheckedSide(program), 101);
        QCOMPARE(program.app->Run().GridSide(), 101);
        QMenu* grid = GridMenu(program);
        QVERIFY(grid);
        QCOMPARE(MenuTexts(grid), (QStringList{"&Standard (101 × 101)", "&Fine (201 × 201)",
                                               "F&inest (401 × 401)"}));
        for (QAction* action : grid->actions()) {
            QVERIFY(action->isCheckable());
            QVERIFY(action->actionGroup() && action->actionGroup()->isExclusive());
            QVERIFY(action->statusTip().contains(QStringLiteral("always the exact solve")));
            QVERIFY(action->statusTip().contains(
                QStringLiteral("the relaxation and its animation belong to the Standard grid")));
        }
        // The pop-up menu has the choices only while a finer grid is on.
        QMenu* popup = program.frame()->PopupMenu(IDR_IMAGE_POPUP);
        QVERIFY(!MenuTexts(popup).contains(QStringLiteral("F&inest (401 × 401)")));
        MenuAction(grid, ID_VIEW_GRID_FINEST)->trigger();
        QCOMPARE(CheckedSide(program), 401);
        QCOMPARE(program.app->Run().GridSide(), 401);
        QVERIFY(program.app->Run().SolvesExactly());
        const QStringList popupTexts = MenuTexts(popup);
        QVERIFY(popupTexts.contains(QStringLiteral("&Standard (101 × 101)")));
        QVERIFY(MenuAction(popup, ID_POPUP_GRID_FINEST)->isChecked());
        QVERIFY(!MenuAction(popup, ID_POPUP_GRID_FINE)->isChecked());
    }
    {
        // Remembered; chosen from the pop-up menu, it is remembered too.
        ProgramFixture program;
        QCOMPARE(CheckedSide(program), 401);
        QCOMPARE(program.app->Run().GridSide(), 401);
        MenuAction(program.frame()->PopupMenu(IDR_IMAGE_POPUP), ID_POPUP_GRID_FINE)->trigger();
        QCOMPARE(program.app->Run().GridSide(), 201);
    }
    {
        ProgramFixture program;
        QCOMPARE(CheckedSide(program), 201);
        program.app->Router().Execute(ID_VIEW_GRID_STANDARD);
        QVERIFY(!program.app->Run().SolvesExactly());
        QVERIFY(!MenuTexts(program.frame()->PopupMenu(IDR_IMAGE_POPUP))
                     .contains(QStringLiteral("&Fine (201 × 201)")));
    }
    // A setting that is no grid side is the Standard grid.
    QSettings().setValue(QStringLiteral("Simulation/GridResolution"), 300);
    ProgramFixture program;
    QCOMPARE(CheckedSide(program), 101);
    QCOMPARE(program.app->Run().Finer(), nullptr);
}

// On the Standard grid, whether or not a finer grid was ever chosen, the program relaxes, shows,
// reads out and exports exactly what it always did.
void GridResolutionTest::standardGridIsAsItAlwaysWas() {
    StandardPictures never;
    {
        ProgramFixture program;
        never = RelaxAndLook(program);
        QVERIFY(never.ownGrids);
        QVERIFY(!program.app->Results().PotentialIsExact());
    }
    ForgetChoices();
    ProgramFixture program;
    program.app->Router().Execute(ID_VIEW_GRID_FINEST);
    program.app->Router().Execute(ID_VIEW_GRID_STANDARD);
    const StandardPictures back = RelaxAndLook(program);
    QVERIFY(back.ownGrids);
    QVERIFY(!program.app->Results().PotentialIsExact());
    QVERIFY(never.potential == back.potential);
    QVERIFY(never.field == back.field);
    QCOMPARE(back.readOuts, never.readOuts);
    QVERIFY(back.readOuts.first().contains(QStringLiteral("(relaxed; exact ")));
    QVERIFY(never.exported == back.exported);
}

void GridResolutionTest::finerGridShowsItsOwnExactPotentialAndField() {
    ProgramFixture program;
    CVelaApp& app = *program.app;
    app.Router().Execute(ID_VIEW_GRID_FINEST);
    PlaceCharges(program.sim(), {{60, 60}, {140, 140}, {1, 201}, {100, 30}});
    app.Router().Execute(ID_ACCEL_CALC_POTENTIAL);
    // At once, without an idle pass: the finer grid's exact potential, and the standard grid's
    // exact potential kept in step beneath it.
    CPotentialView* view = g_pPotentialView;
    QVERIFY(view);
    QCOMPARE(view->GridSide(), 802);
    auto apart = SolvedApart(program.sim(), 401);
    QVERIFY(SameGrid(view->Grid(), apart->Potential(), 802));
    QVERIFY(program.sim().FinePotential == *EngineExactSolve(program.sim()));
    QVERIFY(app.Results().PotentialIsExact());
    QVERIFY(!app.Results().PotentialOutOfDate());
    QVERIFY(app.Router().Query(ID_SIMULATION_CALC_FIELD).IsEnabled());

    // The read-out at box pixel (57, 150) is cell (228, 600) of the 802 x 802 grid, four cells a
    // box pixel.
    const QPoint place(57, 150);
    const double value = apart->Potential()[228 * 802 + 600];
    QCOMPARE(view->CellText(place), PositionText(place) + QStringLiteral(": potential ") +
                                        ValueText(value) + QStringLiteral(" (exact)"));
    QVERIFY(view->AccessibleSummary().contains(QStringLiteral("This is the exact potential.")));

    // The field at that side, its actual strength per 2 box pixels: four times the difference
    // of two cells a quarter pixel apart on either side.
    app.Router().Execute(ID_SIMULATION_CALC_FIELD);
    CFieldView* field = g_pFieldView;
    QVERIFY(field);
    QCOMPARE(field->GridSide(), 802);
    QVERIFY(SameGrid(field->Grid(), apart->Field(), 802));
    const double strength = apart->Field()[228 * 802 + 600];
    const double actual = strength * apart->FieldMaximum() * 4.0;
    QVERIFY(field->CellText(place).startsWith(
        PositionText(place) +
        QStringLiteral(": field strength %1 (normalised; actual %2), direction ")
            .arg(ValueText(strength), ValueText(actual))));
    QVERIFY(field->CellText(place).endsWith(QStringLiteral(" (exact)")));
    QCOMPARE(field->LegendMaximum(), apart->FieldMaximum() * 4.0);

    // An edit brings both up to date at once.
    app.Run().MoveCharge(0, 80, 70);
    apart = SolvedApart(program.sim(), 401);
    QVERIFY(SameGrid(view->Grid(), apart->Potential(), 802));
    QVERIFY(SameGrid(field->Grid(), apart->Field(), 802));
    QVERIFY(!app.Results().PotentialOutOfDate());

    // Another resolution solves the open potential again on its grid.
    app.Router().Execute(ID_VIEW_GRID_FINE);
    QCOMPARE(view->GridSide(), 402);
    QVERIFY(SameGrid(view->Grid(), SolvedApart(program.sim(), 201)->Potential(), 402));
    QCOMPARE(view->CellText(place),
             PositionText(place) + QStringLiteral(": potential ") +
                 ValueText(SolvedApart(program.sim(), 201)->Potential()[114 * 402 + 300]) +
                 QStringLiteral(" (exact)"));
    // Back on the Standard grid the window shows the standard grid's exact potential.
    app.Router().Execute(ID_VIEW_GRID_STANDARD);
    QCOMPARE(view->GridSide(), 202);
    QCOMPARE(view->Grid(), program.sim().FinePotential.data());
    QVERIFY(program.sim().FinePotential == *EngineExactSolve(program.sim()));
    QVERIFY(view->CellText(place).endsWith(QStringLiteral(" (exact)")));
}

void GridResolutionTest::exportAtFinestIsDrawnFromTheFinerGrid() {
    ProgramFixture program;
    CVelaApp& app = *program.app;
    app.Router().Execute(ID_VIEW_GRID_FINEST);
    app.Router().Execute(ID_VIEW_PICTURE_EXPORT);
    app.Router().Execute(ID_VIEW_EQUIPOTENTIAL_LINES);
    app.OnPalette(Earth);
    PlaceCharges(program.sim(), {{50, 50}, {150, 60}, {100, 160}});
    app.Router().Execute(ID_ACCEL_CALC_POTENTIAL);
    CPotentialView* view = g_pPotentialView;
    program.client()->setActiveSubWindow(view->ParentFrame());

    const QTemporaryDir folder;
    ExportPrompts prompts(folder.filePath(QStringLiteral("finest.png")));
    SetPrompts(&prompts);
    app.Router().Execute(ID_POPUP_EXPORT_PICTURE);
    SetPrompts(&program.prompts);
    QVERIFY(prompts.messages.isEmpty());
    const QImage written = QImage(prompts.saveFileName).convertToFormat(QImage::Format_RGB32);

    const auto apart = SolvedApart(program.sim(), 401);
    PictureRequest request;
    request.grid = apart->Potential();
    request.gridSide = 802;
    request.palette = Earth;
    request.scale = 4;
    request.legend = true;
    request.contourLevels = 10;
    const ComposedPicture expected = ComposePicture(request);
    QCOMPARE(written.width(), 808);
    QCOMPARE(written.height(), expected.height);
    int mismatches = 0;
    for (int y = 0; y < expected.height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(written.constScanLine(y));
        for (int x = 0; x < expected.width; ++x)
            mismatches += row[x] != expected.pixels[static_cast<std::size_t>(y) * 808 + x];
    }
    QCOMPARE(mismatches, 0);
    // One cell a pixel: the picture is not the Standard grid enlarged. Its rows of 808 pixels
    // change colour more often than a 202-cell row could.
    int changes = 0;
    const auto* middle = reinterpret_cast<const std::uint32_t*>(written.constScanLine(404));
    for (int x = 1; x < 808; ++x) changes += middle[x] != middle[x - 1];
    QVERIFY(changes > 0);
}

void GridResolutionTest::scenarioCarriesTheGrid() {
    ProgramFixture program;
    CVelaApp& app = *program.app;
    const QTemporaryDir folder;
    app.Router().Execute(ID_VIEW_EXTENDED_MENUS);
    app.Router().Execute(ID_VIEW_GRID_FINEST);
    const QString path = folder.filePath(QStringLiteral("finest.kscenario"));
    program.prompts.saveFileName = path;
    app.Router().Execute(ID_FILE_SAVE_SCENARIO);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    QVERIFY(text.contains("\ngrid = 401\n"));

    // Opened on the Standard grid it chooses Finest, remembered; a scenario of the Fine grid
    // chooses Fine.
    app.Router().Execute(ID_VIEW_GRID_STANDARD);
    program.prompts.openFileName = path;
    app.Router().Execute(ID_FILE_OPEN_SCENARIO);
    QVERIFY(program.prompts.messages.isEmpty());
    QCOMPARE(app.Run().GridSide(), 401);
    QCOMPARE(LoadGridResolution(), 401);
    QCOMPARE(CheckedSide(program), 401);

    QByteArray fine = text;
    fine.replace("\ngrid = 401\n", "\ngrid = 201\n");
    const QString finePath = folder.filePath(QStringLiteral("fine.kscenario"));
    QFile fineFile(finePath);
    QVERIFY(fineFile.open(QIODevice::WriteOnly));
    fineFile.write(fine);
    fineFile.close();
    program.prompts.openFileName = finePath;
    app.Router().Execute(ID_FILE_OPEN_SCENARIO);
    QVERIFY(program.prompts.messages.isEmpty());
    QCOMPARE(app.Run().GridSide(), 201);
    QCOMPARE(LoadGridResolution(), 201);
}

QTEST_MAIN(GridResolutionTest)
#include "GridResolutionTest.moc"
