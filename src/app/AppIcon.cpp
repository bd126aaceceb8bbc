/*
 * Paints a shield with a letter at a requested pixel size, and gathers several such pictures into
 * one icon.
 */
#include "app/AppIcon.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace pellisca::app {

QPixmap ApplicationPixmap(int size) {
    QPixmap pixmap(size, size);
    // A new QPixmap holds undefined pixels, so the area around the shield has to be cleared first.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // Everything below is in units of a 64 x 64 grid: at size 128 the 34 pixel letter comes out 68
    // high.
    painter.scale(size / 64.0, size / 64.0);

    QPainterPath shield;
    shield.moveTo(32, 3);
    shield.lineTo(58, 12);
    shield.cubicTo(58, 38, 48, 52, 32, 61);
    shield.cubicTo(16, 52, 6, 38, 6, 12);
    shield.closeSubpath();

    QLinearGradient fill(0, 0, 0, 64);
    fill.setColorAt(0, QColor(196, 42, 32));
    fill.setColorAt(1, QColor(110, 16, 12));
    painter.setPen(QPen(QColor(40, 8, 6), 2.5));
    painter.setBrush(fill);
    painter.drawPath(shield);

    QFont font("DejaVu Sans");
    font.setBold(true);
    font.setPixelSize(34);
    painter.setFont(font);
    painter.setPen(QColor(245, 214, 120));
    painter.drawText(QRectF(6, 6, 52, 50), Qt::AlignCenter, "P");
    return pixmap;
}

QIcon ApplicationIcon() {
    QIcon icon;
    // Each size is drawn afresh, which keeps small ones sharper than shrinking one picture.
    for (int size : {16, 24, 32, 48, 64, 128}) {
        icon.addPixmap(ApplicationPixmap(size));
    }
    return icon;
}

} // namespace pellisca::app
