// Draws the program logo at 100 and 512 pixels and saves both images.
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>

namespace {

// Draws the mark into a square of `size` pixels; all coordinates are in a 100 x 100 design grid.
void paintLogo(QPainter& painter, int size)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / 100.0, size / 100.0);

    QLinearGradient tile(0, 0, 100, 100);
    tile.setColorAt(0.0, QColor(0x2f, 0x6b, 0xe0));
    tile.setColorAt(1.0, QColor(0x4a, 0x2f, 0xb8));
    painter.setPen(Qt::NoPen);
    painter.setBrush(tile);
    painter.drawRoundedRect(QRectF(2, 2, 96, 96), 22, 22);

    // The name card, slightly raised.
    painter.setBrush(QColor(0, 0, 0, 40));
    painter.drawRoundedRect(QRectF(13, 25, 76, 54), 9, 9);
    painter.setBrush(QColor(0xff, 0xff, 0xff));
    painter.drawRoundedRect(QRectF(12, 22, 76, 54), 9, 9);

    // Head and shoulders on the left of the card.
    const QColor figure(0x3b, 0x4f, 0xc4);
    painter.setBrush(figure);
    painter.drawEllipse(QPointF(29, 42), 7.5, 7.5);
    QPainterPath shoulders;
    shoulders.moveTo(17, 67);
    shoulders.cubicTo(17, 55, 41, 55, 41, 67);
    shoulders.closeSubpath();
    painter.drawPath(shoulders);

    // The name, cut into its parts: three bars with gaps between them.
    const QColor parts[] = {QColor(0xff, 0x7a, 0x59), QColor(0xff, 0xc1, 0x3b), QColor(0x2e, 0xc4, 0x9a)};
    painter.setBrush(parts[0]);
    painter.drawRoundedRect(QRectF(47, 36, 14, 7), 3.5, 3.5);
    painter.setBrush(parts[1]);
    painter.drawRoundedRect(QRectF(64, 36, 17, 7), 3.5, 3.5);
    painter.setBrush(parts[2]);
    painter.drawRoundedRect(QRectF(47, 49, 22, 7), 3.5, 3.5);
    painter.setBrush(QColor(0xd5, 0xdb, 0xec));
    painter.drawRoundedRect(QRectF(47, 62, 30, 5), 2.5, 2.5);
}

bool drawSmall(const QString& path)
{
    QImage image(100, 100, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    paintLogo(painter, 100);
    painter.end();
    return image.convertToFormat(QImage::Format_ARGB32).save(path, "PNG");
}

bool drawLarge(const QString& path)
{
    QImage image(512, 512, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    paintLogo(painter, 512);
    painter.end();
    return image.convertToFormat(QImage::Format_RGB888).save(path, "PNG");
}

} // namespace

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    const QString base = folder.endsWith(u'/') ? folder : folder + u'/';
    if (!drawSmall(base + QStringLiteral("tallivor-100.png")) || !drawLarge(base + QStringLiteral("tallivor-512.png"))) {
        std::fprintf(stderr, "cannot write the logo images into %s\n", qPrintable(base));
        return 1;
    }
    return 0;
}
