// Draws the three explosion kinds round the ship at every detail level, as the game tick
// would, and lays frames 1, 5, 10, 15 and 20 side by side in one picture for the docs.
//
//   explosion_sheet [output.png]     (default docs/explosions.png, run from the repository)

#include "game/ArenaBackdrop.h"
#include "game/Counters.h"
#include "game/Explosions.h"

#include "platform/Random.h"

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <string>

namespace {

constexpr std::uint64_t kSeed = 1500;
constexpr int kShownFrames[] = {1, 5, 10, 15, 20};
const char* const kDetailNames[] = {"Очень низкие", "Низкие", "Средние", "Высокие"};

// Each cell is the game's whole view at full size: scaled down, the single scattered pixels of
// the low detail levels would blur into the background. Labels take a strip on the left and top.
constexpr int kCellWidth = ViewWidth;
constexpr int kCellHeight = ViewHeight;
constexpr int kLabelWidth = 240;
constexpr int kHeaderHeight = 56;

void MarkShip(TGameState& state)
{
    TCanvas& canvas = state.BackBuffer.Canvas();
    const int width = canvas.Pen.Width;
    canvas.Pen.Color = clWhite;
    canvas.Pen.Width = 1;
    canvas.Ellipse(392, 292, 408, 308);
    canvas.Pen.Width = width;
}

void Label(QPainter& painter, const QRect& area, const QString& text)
{
    painter.setPen(Qt::white);
    painter.drawText(area, Qt::AlignCenter, text);
}

} // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    const std::string output = argc > 1 ? argv[1] : "docs/explosions.png";

    auto state = std::make_unique<TGameState>();
    RandSeed(kSeed);
    BuildExplosionTemplates(*state);
    state->BackBuffer.SetSize(ViewWidth, ViewHeight);
    state->PlayerX = 750;
    state->PlayerY = 750;
    PlaceCamera(*state);

    const int columns = std::size(kShownFrames);
    const int rows = std::size(kDetailNames);
    QImage sheet(kLabelWidth + columns * kCellWidth, kHeaderHeight + rows * kCellHeight,
                 QImage::Format_RGB32);
    sheet.fill(QColor(24, 24, 32));
    QPainter painter(&sheet);
    painter.setFont(QFont("DejaVu Sans", 22));
    for (int column = 0; column < columns; ++column) {
        Label(painter, QRect(kLabelWidth + column * kCellWidth, 0, kCellWidth, kHeaderHeight),
              QString("Кадр %1").arg(kShownFrames[column]));
    }

    for (int detail = 0; detail < rows; ++detail) {
        const int top = kHeaderHeight + detail * kCellHeight;
        Label(painter, QRect(0, top, kLabelWidth, kCellHeight), kDetailNames[detail]);
        state->ExplosionDetail = static_cast<std::uint8_t>(detail);
        StartExplosion(*state, RingBurst, state->PlayerX - 190, state->PlayerY - 80);
        StartExplosion(*state, SpiralBurst, state->PlayerX + 200, state->PlayerY - 60);
        StartExplosion(*state, PinwheelBurst, state->PlayerX + 10, state->PlayerY + 150);
        int column = 0;
        for (int tick = 1; tick <= ExplosionFrames; ++tick) {
            // The frame as the tick composes it up to the explosions, stars left out; the
            // border leaves the pen 3 wide and the brush clear, as the explosions expect.
            ClearFrame(*state);
            DrawArenaBorder(*state);
            DrawExplosions(*state);
            MarkShip(*state);
            if (tick == kShownFrames[column]) {
                const PixelBuffer& frame = state->BackBuffer.Buffer();
                painter.drawImage(kLabelWidth + column * kCellWidth, top,
                                  QImage(reinterpret_cast<const uchar*>(frame.Data()),
                                         frame.Width(), frame.Height(),
                                         static_cast<qsizetype>(frame.Stride()) * 4,
                                         QImage::Format_RGB32));
                ++column;
            }
        }
    }
    // Thin lines between the cells.
    painter.setPen(QColor(70, 70, 90));
    for (int column = 0; column <= columns; ++column) {
        const int x = kLabelWidth + column * kCellWidth;
        painter.drawLine(x, kHeaderHeight, x, sheet.height());
    }
    for (int row = 0; row <= rows; ++row) {
        const int y = kHeaderHeight + row * kCellHeight;
        painter.drawLine(kLabelWidth, y, sheet.width(), y);
    }
    painter.end();

    if (!sheet.save(QString::fromStdString(output), "PNG")) {
        std::fprintf(stderr, "explosion_sheet: cannot write %s\n", output.c_str());
        return 1;
    }
    std::printf("explosion_sheet: wrote %s\n", output.c_str());
    return 0;
}
