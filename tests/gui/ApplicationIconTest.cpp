// SPDX-License-Identifier: GPL-3.0-or-later
// The program's icon: from the icon theme when installed, from the same pictures in the
// program's resources when run from the build tree.
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

#include "AppIcon.h"

class ApplicationIconTest : public QObject {
    Q_OBJECT
private slots:
    void resourcesHoldEverySizeOfTheTheme();
    void installedThemeIconComesFirst();
};

namespace {

const QColor kBox(0, 0, 255);

QColor CornerAndCentre(const QIcon& icon, int side, QColor* centre) {
    const QImage image = icon.pixmap(QSize(side, side)).toImage();
    *centre = image.pixelColor(side / 2, side / 2);
    return image.pixelColor(0, 0);
}

}  // namespace

void ApplicationIconTest::resourcesHoldEverySizeOfTheTheme() {
    const QIcon icon = ResourceApplicationIcon();
    QList<QSize> sizes = icon.availableSizes();
    std::sort(sizes.begin(), sizes.end(),
              [](const QSize& a, const QSize& b) { return a.width() < b.width(); });
    QCOMPARE(
        sizes,
        (QList<QSize>{
            {16, 16}, {22, 22}, {24, 24}, {32, 32}, {48, 48}, {64, 64}, {128, 128}, {256, 256}}));
    // Each picture is drawn for its size, not scaled from another: a blue box with a white
    // charge in the middle at every size.
    for (const QSize& size : sizes) {
        QColor centre;
        QCOMPARE(CornerAndCentre(icon, size.width(), &centre), kBox);
        QCOMPARE(centre, QColor(Qt::white));
        QCOMPARE(icon.pixmap(size).size(), size);
    }
}

void ApplicationIconTest::installedThemeIconComesFirst() {
    const QStringList searchPaths = QIcon::themeSearchPaths();
    const QString themeName = QIcon::themeName();
    QTemporaryDir icons;
    const QString folder = icons.filePath(QStringLiteral("hicolor/48x48/apps"));
    QVERIFY(QDir().mkpath(folder));
    {
        QFile index(icons.filePath(QStringLiteral("hicolor/index.theme")));
        QVERIFY(index.open(QIODevice::WriteOnly));
        index.write(
            "[Icon Theme]\nName=Hicolor\nDirectories=48x48/apps\n\n"
            "[48x48/apps]\nSize=48\nContext=Applications\nType=Threshold\n");
    }
    QIcon::setThemeSearchPaths({icons.path()});
    QIcon::setThemeName(QStringLiteral("hicolor"));

    // Not installed: the resources' icon.
    QColor centre;
    QCOMPARE(CornerAndCentre(MakeApplicationIcon(), 48, &centre), kBox);

    // Installed (here with a red icon to tell it apart): the theme's.
    QImage red(48, 48, QImage::Format_ARGB32);
    red.fill(Qt::red);
    QVERIFY(red.save(folder + QStringLiteral("/" KESTRUM_APP_ID ".png")));
    QIcon::setThemeSearchPaths({icons.path()});
    QCOMPARE(CornerAndCentre(MakeApplicationIcon(), 48, &centre), QColor(Qt::red));

    QIcon::setThemeSearchPaths(searchPaths);
    QIcon::setThemeName(themeName);
}

QTEST_MAIN(ApplicationIconTest)
#include "ApplicationIconTest.moc"
