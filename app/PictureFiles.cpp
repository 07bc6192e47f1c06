// SPDX-License-Identifier: GPL-3.0-or-later
#include "PictureFiles.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>

#include <cstring>

#include "CMainFrame.h"
#include "CVelaApp.h"
#include "ModalPrompts.h"
#include "PictureComposer.h"
#include "PlainFiles.h"
#include "ProgramSettings.h"

using namespace kestrum;

// Copies the composed pixels, taken as width times height 32-bit values in row order, one scan
// line at a time into an RGB32 image. A 300-pixel-wide picture copies 1200 bytes per row.
QImage ImageOfPicture(const ComposedPicture& picture) {
    QImage image(picture.width, picture.height, QImage::Format_RGB32);
    for (int y = 0; y < picture.height; ++y) {
        std::memcpy(image.scanLine(y), picture.pixels.data() + y * picture.width,
                    static_cast<std::size_t>(picture.width) * 4);
    }
    return image;
}

// Encodes into memory rather than to a file. An empty result stands for any failure to open the
// buffer or to encode.
QByteArray PngBytes(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG")) return QByteArray();
    return bytes;
}

// Asks for a PNG file named baseName, starting in the last export's folder, and composes the
// picture only once a path has been chosen.
void CVelaApp::ExportPngThroughPrompt(const QString& baseName,
                                      const std::function<QImage()>& compose,
                                      const QString& failure) {
    // The first export starts in the home folder, later ones in the last export's folder.
    QString folder = LoadPictureExportFolder();
    // The home folder is used when no folder is saved or the saved path is not a folder.
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) folder = QDir::homePath();
    const QString path = Prompts().AskSaveFileName(
        m_pMainFrame.get(), QDir(folder).filePath(baseName + QStringLiteral(".png")),
        tr("PNG pictures (*.png)"), QStringLiteral("png"));
    if (path.isEmpty()) return;
    const QByteArray png = PngBytes(compose());
    QString reason;
    if (png.isEmpty())
        reason = tr("the picture could not be encoded");
    else
        SaveFileWhole(path, png, reason);
    // A failure is reported over the main window with the native path and the reason, and it
    // leaves the remembered folder unchanged.
    if (!reason.isEmpty()) {
        Prompts().ShowMessage(m_pMainFrame.get(), QMessageBox::Warning, ApplicationTitle(),
                              failure.arg(QDir::toNativeSeparators(path), reason), QMessageBox::Ok);
        return;
    }
    // Only a successful save updates the folder that the next export starts in.
    SavePictureExportFolder(QFileInfo(path).absolutePath());
}
