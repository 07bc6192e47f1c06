// SPDX-License-Identifier: GPL-3.0-or-later
// Export Picture and Copy Picture: the entries on the pictures' pop-up menus
// and their switch, the sizes and pixels of the exported files, the clipboard
// and Ctrl+C, the export dialog, and exports that fail or are cancelled.
#include <QCheckBox>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include <cstring>

#include "CExportPictureDlg.h"
#include "CFieldView.h"
#include "CPotentialView.h"
#include "ColourLegend.h"
#include "PictureComposer.h"
#include "PictureTestSupport.h"

using namespace kestrum;

namespace {

// Answers the export dialog with the given choices and the file dialog with a path.
class ExportPrompts : public FakePrompts {
public:
    // One call to the file dialog as the program asked it: the name it suggested, the filter and
    // the suffix, kept so a test can check what the user would have been offered.
    struct Question {
        QString initialName;
        QString filter;
        QString suffix;
    };

    ExportPrompts() {
        // Every dialog other than the export dialog is refused. The choices the dialog was handed
        // are read before anything is changed, so even a cancelled export shows what it offered;
        // only when acceptDialog is set are scale and legend written back as the user's answer.
        onDialog = [this](QDialog& dialog) {
            auto* exportDialog = qobject_cast<CExportPictureDlg*>(&dialog);
            if (!exportDialog) return int(QDialog::Rejected);
            offeredScale = exportDialog->m_nScale;
            offeredLegend = exportDialog->m_bLegend;
            if (!acceptDialog) return int(QDialog::Rejected);
            exportDialog->m_nScale = scale;
            exportDialog->m_bLegend = legend ? 1 : 0;
            return int(QDialog::Accepted);
        };
    }
    // Logs the question and hands back answer; an empty answer plays a file dialog the user
    // cancelled.
    QString AskSaveFileName(QWidget*, const QString& initialName, const QString& filter,
                            const QString& suffix) override {
        questions.append({initialName, filter, suffix});
        return answer;
    }

    bool acceptDialog = true;
    int scale = 1;
    bool legend = false;
    QString answer;
    // These stay at 0 and -1 until an export dialog has been answered.
    int offeredScale = 0;
    int offeredLegend = -1;
    QList<Question> questions;
};

// The program with both image windows on a ramp potential and its field, nothing running,
// and the export prompts installed.
class ExportFixture {
public:
    // The prompts are installed before any command runs, so every message from setup on reaches
    // them. The two Calc commands open the image windows, and Stop leaves nothing running, so the
    // globals are read only once both views exist.
    ExportFixture() {
        SetPrompts(&prompts);
        program.convergeRelaxation();
        FillWithRamp(program.sim().FinePotential.data());
        program.app->Router().Execute(ID_SIMULATION_CALC_POTENTIAL);
        program.app->Router().Execute(ID_SIMULATION_CALC_FIELD);
        program.app->Router().Execute(ID_ACCEL_STOP);
        potential = g_pPotentialView;
        field = g_pFieldView;
    }
    // The program's own prompts go back in before prompts, a later member, is destroyed, so the
    // global never points at a dead object.
    ~ExportFixture() { SetPrompts(&program.prompts); }
    // The global prompts pointer refers to this object's member; a copy would share it and outlive
    // it.
    ExportFixture(const ExportFixture&) = delete;
    ExportFixture& operator=(const ExportFixture&) = delete;

    // Export and Copy act on the active subwindow, so this selects which picture they take.
    void Activate(View* view) { program.client()->setActiveSubWindow(view->ParentFrame()); }
    bool Run(int id) { return program.app->Router().Execute(id); }

    ProgramFixture program;
    ExportPrompts prompts;
    CPotentialView* potential = nullptr;
    CFieldView* field = nullptr;
};

// The reference picture comes straight from ComposePicture, copied row by row at 4 bytes a pixel
// into an RGB32 image. For scale 2 with a legend that is 404 wide and 404 plus twice LegendHeight
// high.
QImage Expected(const float* grid, int palette, int scale, bool legend, double maximum) {
    PictureRequest request;
    request.grid = grid;
    request.palette = palette;
    request.scale = scale;
    request.legend = legend;
    request.legendMaximum = maximum;
    const ComposedPicture picture = ComposePicture(request);
    QImage image(picture.width, picture.height, QImage::Format_RGB32);
    for (int y = 0; y < picture.height; ++y)
        std::memcpy(image.scanLine(y), picture.pixels.data() + y * picture.width,
                    4 * static_cast<std::size_t>(picture.width));
    return image;
}

// PNG files may load in another format, and QImage equality also compares format, so both sides
// are brought to RGB32.
QImage Loaded(const QString& path) {
    return QImage(path).convertToFormat(QImage::Format_RGB32);
}

}  // namespace

class PictureExportTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init() { ForgetPictureChoices(); }
    void entriesFollowTheirSwitch();
    void exportWritesThePictureAtEachSize_data();
    void exportWritesThePictureAtEachSize();
    void copyPutsTheSameImageOnTheClipboard();
    void failedOrCancelledExportsLeaveNothingBehind();
    void exportDialogOffersTheThreeSizesAndTheLegend();
};

void PictureExportTest::entriesFollowTheirSwitch() {
    ExportFixture fixture;
    QVERIFY(fixture.program.activate());
    QMenu* popup = fixture.program.frame()->PopupMenu(IDR_IMAGE_POPUP);
    // The entries with the export switch off; switching it on adds a separator and the two picture
    // entries.
    const QStringList exportOff{"&Settings",    "-",         "&Gray Scale", "Gray Scale &Inverse",
                                "&Radioactive", "&Spectrum", "&Earth",      "&Desert",
                                "&Cosmic"};
    QCOMPARE(MenuTexts(popup), exportOff);

    QVERIFY(fixture.Run(ID_VIEW_PICTURE_EXPORT));
    QCOMPARE(MenuTexts(popup),
             (exportOff + QStringList{"-", "Export Picture...", "Copy Picture\tCtrl+C"}));
    // They act on the active image window; with the charges window active they are greyed.
    fixture.program.client()->setActiveSubWindow(fixture.program.chargesView()->ParentFrame());
    // With the charges window active, Copy is greyed and Ctrl+C's command reports it was not
    // handled.
    QVERIFY(!MenuAction(popup, ID_POPUP_COPY_PICTURE)->isEnabled());
    QVERIFY(!fixture.Run(ID_EDIT_COPY));
    fixture.Activate(fixture.field);
    QVERIFY(MenuAction(popup, ID_POPUP_EXPORT_PICTURE)->isEnabled());
    QVERIFY(MenuAction(popup, ID_POPUP_COPY_PICTURE)->isEnabled());
    // The Energy Field window now opens the pop-up menu too.
    const QPoint inside(40, 40);
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, inside,
                                 fixture.field->mapToGlobal(inside));
    QApplication::sendEvent(fixture.field, &rightClick);
    // The pop-up shows through the event loop, so the check waits for it.
    QTRY_VERIFY(popup->isVisible());
    popup->hide();

    // A second run turns the switch back off; the entries go and a right-click on the field window
    // opens nothing.
    QVERIFY(fixture.Run(ID_VIEW_PICTURE_EXPORT));
    QCOMPARE(MenuTexts(popup), exportOff);
    QApplication::sendEvent(fixture.field, &rightClick);
    // Gives a pop-up the chance to appear before checking that none did.
    QCoreApplication::processEvents();
    QVERIFY(!popup->isVisible());
}

void PictureExportTest::exportWritesThePictureAtEachSize_data() {
    QTest::addColumn<bool>("fieldWindow");
    QTest::addColumn<int>("scale");
    QTest::addColumn<bool>("legend");
    // Every scale with and without the legend on the potential window, and one row for the field
    // window, whose legend maximum differs.
    for (const int scale : PictureScales) {
        for (const bool legend : {false, true}) {
            QTest::addRow("potential %dx%s", scale, legend ? " with legend" : "")
                << false << scale << legend;
        }
    }
    QTest::newRow("field 2x with legend") << true << 2 << true;
}

void PictureExportTest::exportWritesThePictureAtEachSize() {
    QFETCH(bool, fieldWindow);
    QFETCH(int, scale);
    QFETCH(bool, legend);
    ExportFixture fixture;
    QVERIFY(fixture.Run(ID_VIEW_PICTURE_EXPORT));
    // Earth is chosen so the pixels are checked against a palette other than the default.
    fixture.program.app->OnPalette(Earth);
    View* view = fieldWindow ? static_cast<View*>(fixture.field) : fixture.potential;
    fixture.Activate(view);
    const QTemporaryDir folder;
    fixture.prompts.scale = scale;
    fixture.prompts.legend = legend;
    fixture.prompts.answer = folder.filePath(QStringLiteral("picture.png"));
    QVERIFY(fixture.Run(ID_POPUP_EXPORT_PICTURE));

    QCOMPARE(fixture.prompts.questions.size(), 1);
    const QString caption =
        fieldWindow ? QStringLiteral("Energy Field.png") : QStringLiteral("Potential Energy.png");
    QVERIFY(fixture.prompts.questions.first().initialName.endsWith(caption));
    QCOMPARE(fixture.prompts.questions.first().filter, QStringLiteral("PNG pictures (*.png)"));
    QVERIFY(fixture.prompts.messages.isEmpty());

    const QImage written = Loaded(fixture.prompts.answer);
    // The box is 202 pixels a side at scale 1; the legend adds LegendHeight rows per scale below
    // it. At 4x that is 808 wide, as the dialog's label says.
    const int side = 202 * scale;
    QCOMPARE(written.size(), QSize(side, side + (legend ? LegendHeight * scale : 0)));
    const Simulation& simulation = fixture.program.sim();
    const float* grid =
        fieldWindow ? simulation.FieldStrength.data() : simulation.FinePotential.data();
    QCOMPARE(MismatchesWithGrid(written, QRect(0, 0, side, side), grid, Earth), 0);
    // The potential's legend runs to 1.0, the field's to the largest field strength of the
    // results.
    const double maximum = fieldWindow ? fixture.program.app->Results().FieldMaximum() : 1.0;
    QCOMPARE(written, Expected(grid, Earth, scale, legend, maximum));

    // The next export offers the same choices.
    fixture.Run(ID_POPUP_EXPORT_PICTURE);
    // The second export opens the dialog with the last choice and the file dialog in the last
    // folder.
    QCOMPARE(fixture.prompts.offeredScale, scale);
    QCOMPARE(fixture.prompts.offeredLegend, legend ? 1 : 0);
    QVERIFY(fixture.prompts.questions.last().initialName.startsWith(folder.path()));
}

void PictureExportTest::copyPutsTheSameImageOnTheClipboard() {
    ExportFixture fixture;
    QVERIFY(fixture.program.activate());
    QVERIFY(fixture.Run(ID_VIEW_PICTURE_EXPORT));
    fixture.Activate(fixture.potential);
    const QTemporaryDir folder;
    fixture.prompts.scale = 2;
    fixture.prompts.legend = true;
    fixture.prompts.answer = folder.filePath(QStringLiteral("potential.png"));
    QVERIFY(fixture.Run(ID_POPUP_EXPORT_PICTURE));
    const QImage exported = Loaded(fixture.prompts.answer);

    QClipboard* clipboard = QGuiApplication::clipboard();
    // Cleared first, so an image left from before cannot pass the comparison.
    clipboard->clear();
    MenuAction(fixture.program.frame()->PopupMenu(IDR_IMAGE_POPUP), ID_POPUP_COPY_PICTURE)
        ->trigger();
    QCOMPARE(clipboard->image().convertToFormat(QImage::Format_RGB32), exported);

    // Ctrl+C in the Energy Field window copies that window's picture.
    clipboard->clear();
    fixture.Activate(fixture.field);
    fixture.field->setFocus();
    QTest::keyClick(fixture.field, Qt::Key_C, Qt::ControlModifier);
    // No palette was chosen here, so GrayScale applies; the copy reuses the scale 2 and legend
    // chosen for the export above.
    QCOMPARE(clipboard->image().convertToFormat(QImage::Format_RGB32),
             Expected(fixture.program.sim().FieldStrength.data(), GrayScale, 2, true,
                      fixture.program.app->Results().FieldMaximum()));
}

void PictureExportTest::failedOrCancelledExportsLeaveNothingBehind() {
    ExportFixture fixture;
    QVERIFY(fixture.Run(ID_VIEW_PICTURE_EXPORT));
    fixture.Activate(fixture.potential);
    const QTemporaryDir folder;
    const QString target = folder.filePath(QStringLiteral("picture.png"));
    fixture.prompts.answer = target;

    // Cancelled in the export dialog: no file dialog follows.
    fixture.prompts.acceptDialog = false;
    QVERIFY(fixture.Run(ID_POPUP_EXPORT_PICTURE));
    QVERIFY(fixture.prompts.questions.isEmpty());
    // Cancelled in the file dialog.
    fixture.prompts.acceptDialog = true;
    // An empty answer is a cancelled file dialog; the folder must stay empty.
    fixture.prompts.answer.clear();
    QVERIFY(fixture.Run(ID_POPUP_EXPORT_PICTURE));
    QCOMPARE(fixture.prompts.questions.size(), 1);
    QVERIFY(QDir(folder.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));

    // A folder that is a file: the message says where and why, and nothing is left behind.
    QFile blocker(folder.filePath(QStringLiteral("not-a-folder")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    fixture.prompts.answer = folder.filePath(QStringLiteral("not-a-folder/picture.png"));
    QVERIFY(fixture.Run(ID_POPUP_EXPORT_PICTURE));
    QCOMPARE(fixture.prompts.messages.size(), 1);
    QCOMPARE(fixture.prompts.messages.first().caption, QStringLiteral("Kestrum"));
    QVERIFY(fixture.prompts.messages.first().text.startsWith(
        QStringLiteral("Could not save the picture as ") +
        QDir::toNativeSeparators(fixture.prompts.answer) + QStringLiteral(":\n")));
    // The text must go on past the path by more than 32 characters, so it carries a reason and not
    // just the name.
    QVERIFY(fixture.prompts.messages.first().text.size() > fixture.prompts.answer.size() + 32);

    // An existing file is replaced whole, with no temporary file left beside it.
    QFile old(target);
    QVERIFY(old.open(QIODevice::WriteOnly));
    // 100000 bytes, far larger than a 202 by 202 PNG here, so a file only partly overwritten would
    // not load as the right picture.
    old.write(QByteArray(100000, 'x'));
    old.close();
    fixture.prompts.answer = target;
    QVERIFY(fixture.Run(ID_POPUP_EXPORT_PICTURE));
    QCOMPARE(Loaded(target).size(), QSize(202, 202));
    // Only the blocker and the picture remain: no temporary file is left beside the target.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
             (QStringList{"not-a-folder", "picture.png"}));
}

void PictureExportTest::exportDialogOffersTheThreeSizesAndTheLegend() {
    // Shown directly, without the prompts, so the dialog's own buttons are tested.
    CExportPictureDlg dialog;
    dialog.m_nScale = 2;
    dialog.m_bLegend = 1;
    dialog.show();
    auto* twice = dialog.findChild<QRadioButton*>(QStringLiteral("scale2Button"));
    auto* four = dialog.findChild<QRadioButton*>(QStringLiteral("scale4Button"));
    auto* legend = dialog.findChild<QCheckBox*>(QStringLiteral("legendBox"));
    QVERIFY(twice && four && legend);
    // Exactly three sizes are offered: 1x, 2x and 4x.
    QCOMPARE(dialog.findChildren<QRadioButton*>().size(), 3);
    QVERIFY(twice->isChecked());
    QVERIFY(legend->isChecked());
    QCOMPARE(four->text(), QStringLiteral("&4x (808 x 808 pixels)"));

    four->click();
    legend->click();
    dialog.findChild<QPushButton*>(QStringLiteral("okButton"))->click();
    QCOMPARE(dialog.m_nScale, 4);
    QCOMPARE(dialog.m_bLegend, 0);

    // Cancel keeps what was handed in.
    CExportPictureDlg cancelled;
    cancelled.m_nScale = 2;
    cancelled.show();
    // Clicking 1x and then Cancel must leave the scale handed in untouched.
    cancelled.findChild<QRadioButton*>(QStringLiteral("scale1Button"))->click();
    cancelled.findChild<QPushButton*>(QStringLiteral("cancelButton"))->click();
    QCOMPARE(cancelled.m_nScale, 2);
}

QTEST_MAIN(PictureExportTest)
#include "PictureExportTest.moc"
