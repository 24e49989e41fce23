/*
 * Builds the sheet in two passes. The first walks the pictures and gives each a position and a
 * display size, because the sheet's height is known only once the last row is placed. The second
 * draws each tile in that place: a checkerboard if the picture is transparent, then the picture,
 * then its caption. Both passes take the factor from the same function, so the caption agrees with
 * the drawn size.
 */
#include "tools/ContactSheet.h"

#include "tools/ArtStyle.h"

#include <QPainter>

#include <algorithm>

namespace {

constexpr int kSheetWidth = 1680;
constexpr int kGap = 24;
constexpr int kLabelHeight = 34;

// Sprites smaller than this are shown enlarged so their pixels can be judged.
int Enlargement(const QImage& image)
{
    // The longer side decides: a 30 x 30 sprite is drawn at 120 x 120, an 80-pixel one doubles to
    // 160, and from 81 pixels up the size stays.
    const int side = std::max(image.width(), image.height());
    return side <= 45 ? 4 : (side <= 80 ? 2 : 1);
}

QImage AsGameDrawsIt(const Picture& picture)
{
    QImage shown = picture.image.convertToFormat(QImage::Format_ARGB32);
    if (picture.transparent) {
        // The bottom-left pixel names the key colour. It is read once, before the loop, because
        // the loop clears that pixel too. The match is exact, so a pixel one shade off stays
        // opaque.
        const QRgb key = shown.pixel(0, shown.height() - 1);
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                if (shown.pixel(x, y) == key) {
                    shown.setPixel(x, y, qRgba(0, 0, 0, 0));
                }
            }
        }
    }
    return shown;
}

void Checkerboard(QPainter& painter, const QRect& area)
{
    constexpr int cell = 8;
    painter.save();
    painter.setClipRect(area);
    for (int y = area.top(); y <= area.bottom(); y += cell) {
        for (int x = area.left(); x <= area.right(); x += cell) {
            // Cells count from the area's own corner, so each tile starts light: column 1, row 0
            // sums to 1 and is dark, column 1, row 1 sums to 2 and is light again.
            const bool light = ((x - area.left()) / cell + (y - area.top()) / cell) % 2 == 0;
            painter.fillRect(QRect(x, y, cell, cell),
                             light ? QColor(120, 120, 128) : QColor(80, 80, 88));
        }
    }
    painter.restore();
}

struct Tile
{
    // Points into the caller's vector, which outlives the tiles.
    const Picture* picture;
    QSize shown;
    QPoint at;
};

} // namespace

QImage ContactSheet(const std::vector<Picture>& pictures)
{
    // Lay the tiles out in rows, in the order given, wrapping at the sheet's width.
    std::vector<Tile> tiles;
    int x = kGap;
    int y = kGap + 40;
    int rowHeight = 0;
    for (const Picture& picture : pictures) {
        const QSize shown = picture.image.size() * Enlargement(picture.image);
        const int width = std::max(shown.width(), 130);
        // A tile may end exactly one gap before the edge: at x = 24 a width of 1632 still fits.
        // The new row starts below the tallest tile of the old one and its caption.
        if (x + width + kGap > kSheetWidth) {
            x = kGap;
            y += rowHeight + kLabelHeight + kGap;
            rowHeight = 0;
        }
        tiles.push_back({&picture, shown, QPoint(x, y)});
        x += width + kGap;
        rowHeight = std::max(rowHeight, shown.height());
    }

    QImage sheet(kSheetWidth, y + rowHeight + kLabelHeight + kGap, QImage::Format_RGB32);
    sheet.fill(QColor(24, 24, 30));
    QPainter painter(&sheet);
    painter.setFont(Art::Font(20));
    painter.setPen(Art::Text);
    painter.drawText(QRect(kGap, 8, kSheetWidth, 40), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Zorvanta — pictures in data/ (transparent ones on a "
                                    "checkerboard; small ones enlarged)"));
    for (const Tile& tile : tiles) {
        const QRect area(tile.at, tile.shown);
        if (tile.picture->transparent) {
            Checkerboard(painter, area);
        }
        painter.drawImage(area, AsGameDrawsIt(*tile.picture));
        const QImage& image = tile.picture->image;
        const int times = Enlargement(image);
        const QString label =
            QStringLiteral("%1\n%2 × %3%4")
                .arg(tile.picture->file)
                .arg(image.width())
                .arg(image.height())
                .arg(times > 1 ? QStringLiteral(", shown ×%1").arg(times) : QString());
        painter.setFont(Art::Font(12, false));
        painter.setPen(Art::SoftText);
        painter.drawText(QRect(tile.at.x(), area.bottom() + 4, 400, kLabelHeight),
                         Qt::AlignLeft | Qt::AlignTop, label);
    }
    painter.end();
    return sheet;
}
