#include "AppIcon.h"

#include <QPainter>
#include <QPixmap>

QIcon MakeApplicationIcon() {
    QIcon icon;
    for (int side : {16, 32, 48}) {
        QPixmap pixmap(side, side);
        pixmap.fill(QColor(0, 0, 255));
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::white);
        const double radius = side / 10.0;
        // Four charges settled at the corners of an inner square, one in the middle.
        for (const QPointF& place : {QPointF(0.3, 0.3), QPointF(0.7, 0.3), QPointF(0.5, 0.5),
                                     QPointF(0.3, 0.7), QPointF(0.7, 0.7)})
            painter.drawEllipse(QPointF(place.x() * side, place.y() * side), radius, radius);
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}
