#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <gtest/gtest.h>

#include <cstdlib>

// The icon in dist/icons/ as the desktop shows it: a tile with transparent corners at every
// size, and a scalable form that draws what the largest picture shows.
TEST(Icon, EverySizeIsARoundedTileOnTransparency)
{
    for (int size : {16, 32, 48, 64, 128, 256}) {
        const QImage icon(QStringLiteral("dist/icons/%1.png").arg(size));
        ASSERT_EQ(icon.size(), QSize(size, size)) << size;
        for (const QPoint corner :
             {QPoint(0, 0), QPoint(size - 1, 0), QPoint(0, size - 1), QPoint(size - 1, size - 1)}) {
            EXPECT_EQ(qAlpha(icon.pixel(corner)), 0) << size;
        }
        EXPECT_EQ(qAlpha(icon.pixel(size / 2, size / 2)), 255) << size;
        EXPECT_EQ(qAlpha(icon.pixel(size / 2, size / 4)), 255) << size;
    }
}

TEST(Icon, TheScalableIconDrawsWhatTheLargestPictureShows)
{
    QSvgRenderer scalable(QStringLiteral("dist/icons/scalable.svg"));
    ASSERT_TRUE(scalable.isValid());
    EXPECT_EQ(scalable.viewBoxF(), QRectF(0, 0, 256, 256));
    QImage drawn(256, 256, QImage::Format_ARGB32);
    drawn.fill(Qt::transparent);
    QPainter painter(&drawn);
    scalable.render(&painter);
    painter.end();

    const QImage largest =
        QImage(QStringLiteral("dist/icons/256.png")).convertToFormat(QImage::Format_ARGB32);
    long long difference = 0;
    for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < 256; ++x) {
            const QRgb a = drawn.pixel(x, y);
            const QRgb b = largest.pixel(x, y);
            difference += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
                          std::abs(qBlue(a) - qBlue(b)) + std::abs(qAlpha(a) - qAlpha(b));
        }
    }
    // Antialiasing differs a little between the two painters; a missing layer costs far more.
    EXPECT_LT(static_cast<double>(difference) / (256 * 256 * 4), 2.0);
}
