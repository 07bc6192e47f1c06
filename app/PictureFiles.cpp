#include "PictureFiles.h"

#include <QCoreApplication>
#include <QSaveFile>

#include <cstring>

#include "PictureComposer.h"

QImage ImageOfPicture(const ComposedPicture& picture) {
    QImage image(picture.width, picture.height, QImage::Format_RGB32);
    for (int y = 0; y < picture.height; ++y) {
        std::memcpy(image.scanLine(y), picture.pixels.data() + y * picture.width,
                    static_cast<std::size_t>(picture.width) * 4);
    }
    return image;
}

bool SavePngAtomically(const QImage& image, const QString& path, QString& reason) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        reason = file.errorString();
        return false;
    }
    if (!image.save(&file, "PNG")) {
        reason = file.error() != QFileDevice::NoError
                     ? file.errorString()
                     : QCoreApplication::translate("CVelaApp", "the picture could not be encoded");
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        reason = file.errorString();
        return false;
    }
    return true;
}
