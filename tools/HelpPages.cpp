/*
 * Lays out the two help pages on fixed coordinates, top to bottom. Each page starts with the
 * backdrop, since it covers the whole area, and everything else is painted over it. The first page
 * is a table of controls built from keycaps that size themselves to their text; the second uses
 * captions under live enemy drawings and rows of figures. Nothing moves down to make room, so a
 * longer text or an added row means shifting the positions below it by hand.
 */
#include "tools/ArtStyle.h"
#include "tools/EnemyArt.h"
#include "tools/PageMarks.h"
#include "tools/Pictures.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr qreal kMargin = 24;
// The page is taken as 400 wide: 352 remain for text, which ends at x = 376.
constexpr qreal kTextWidth = 400 - 2 * kMargin;

// Takes 22 pixels from `top`. The callers start the content 21 to 24 pixels lower, so a title at
// 68 has its text at 92.
void SectionTitle(QPainter& painter, qreal top, const QString& title, const QColor& accent)
{
    Art::NeonText(painter, QRectF(kMargin, top, kTextWidth, 22), Qt::AlignLeft | Qt::AlignVCenter,
                  title, Art::Font(17), accent, 0.5);
}

// A key or button drawn as a small glowing keycap, sized to its text; returns its right edge.
qreal Keycap(QPainter& painter, qreal left, qreal centreY, const QString& key)
{
    const QFont font = Art::Font(11);
    // Measured with the very font used to draw, or the text would not fit its cap. The extra 8
    // leaves 4 on each side, since the text is centred.
    const qreal width = QFontMetricsF(font).horizontalAdvance(key) + 8;
    const QRectF cap(left, centreY - 10, width, 20);
    const QPainterPath shape = Art::RoundedBox(cap, 5);
    painter.fillPath(shape, QColor(30, 22, 70));
    Art::NeonStroke(painter, shape, QColor(40, 230, 255, 200), 1.1, 0.3);
    Art::BodyText(painter, cap, Qt::AlignCenter, key, font);
    return cap.right();
}

// The columns of the controls table: what a control does, then the keys and the mouse, then
// the gamepad's buttons; the keys in one cell are alternatives.
constexpr qreal kKeysColumn = 120;
// The keys run from 120 to 248 and the pad's buttons from 248 to the margin at 376, so each of
// these columns is 128 wide.
constexpr qreal kPadColumn = 248;

void KeyCell(QPainter& painter, qreal left, qreal centreY, const QStringList& keys)
{
    // An empty list means the action has no control of this sort. The dash shows that the cell was
    // not forgotten.
    if (keys.isEmpty()) {
        Art::BodyText(painter, QRectF(left, centreY - 10, 20, 20), Qt::AlignCenter,
                      QStringLiteral("—"), Art::Font(12, false), Art::SoftText);
        return;
    }
    qreal x = left;
    for (const QString& key : keys) {
        // Each cap starts 4 pixels after the right edge of the last one. There is no wrapping or
        // clipping, so the caps of one cell have to fit its 128 pixels together: three caps leave
        // 120 for themselves after two gaps.
        x = Keycap(painter, x, centreY, key) + 4;
    }
}

// Text and caps all take a box 20 high around `centreY`, which keeps the three columns on one
// line.
void ControlRow(QPainter& painter, qreal centreY, const QString& action, const QStringList& keys,
                const QStringList& pad)
{
    Art::BodyText(painter, QRectF(kMargin, centreY - 10, kKeysColumn - kMargin, 20),
                  Qt::AlignLeft | Qt::AlignVCenter, action, Art::Font(12, false));
    KeyCell(painter, kKeysColumn, centreY, keys);
    KeyCell(painter, kPadColumn, centreY, pad);
}

// A line of a table: what on the left, the figure on the right in the section's colour.
void FigureRow(QPainter& painter, qreal top, const QString& what, const QString& figure,
               const QColor& accent)
{
    // Both texts share this one box, 32 to 368, aligned to opposite sides. They share a baseline
    // that way, but would run into each other if their widths added up to more than 336.
    const QRectF line(kMargin + 8, top, kTextWidth - 16, 20);
    Art::BodyText(painter, line, Qt::AlignLeft | Qt::AlignVCenter, what, Art::Font(13, false));
    Art::BodyText(painter, line, Qt::AlignRight | Qt::AlignVCenter, figure, Art::Font(13), accent);
}

// Every control of the game, by what it does.
QImage FirstPageArt()
{
    return PaintArt(kPageSize, [&](QPainter& painter) {
        Art::SpaceBackdrop(painter, QRectF(QPointF(0, 0), kPageSize), 303, 0.55);
        DrawPageHeading(painter, QStringLiteral("Помощь"), Art::Cyan, QStringLiteral("1 / 2"));

        SectionTitle(painter, 68, QStringLiteral("Управление"), Art::Pink);
        const QFont heading = Art::Font(11, false);
        Art::BodyText(painter, QRectF(kKeysColumn, 92, kPadColumn - kKeysColumn, 16),
                      Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("клавиши и мышь"), heading,
                      Art::SoftText);
        Art::BodyText(painter, QRectF(kPadColumn, 92, 400 - kMargin - kPadColumn, 16),
                      Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("геймпад"), heading,
                      Art::SoftText);

        // An empty `pad` or `keys` is allowed and becomes a dash in the table.
        struct Control
        {
            QString action;
            QStringList keys;
            QStringList pad;
        };
        const Control controls[] = {
            {QStringLiteral("движение"),
             {QStringLiteral("← ↑ → ↓"), QStringLiteral("W A S D")},
             {QStringLiteral("Левый стик"), QStringLiteral("D-pad")}},
            {QStringLiteral("прицел"), {QStringLiteral("Мышь")}, {QStringLiteral("Правый стик")}},
            {QStringLiteral("огонь"),
             {QStringLiteral("Левая кнопка")},
             {QStringLiteral("RT"), QStringLiteral("A")}},
            {QStringLiteral("нова"),
             {QStringLiteral("Правая кнопка")},
             {QStringLiteral("LT"), QStringLiteral("RB"), QStringLiteral("B")}},
            {QStringLiteral("пауза"), {QStringLiteral("Колесо ↑")}, {}},
            {QStringLiteral("продолжить"), {QStringLiteral("Колесо ↓")}, {}},
            {QStringLiteral("пауза ⇄ игра"),
             {QStringLiteral("P"), QStringLiteral("Pause")},
             {QStringLiteral("Start")}},
            {QStringLiteral("заморозка"), {QStringLiteral("C")}, {}},
            {QStringLiteral("полный экран"),
             {QStringLiteral("F11"), QStringLiteral("Alt+Enter")},
             {}},
            {QStringLiteral("выход в меню"), {QStringLiteral("Esc")}, {QStringLiteral("Back")}},
        };
        // Rows are 20 high and 25 apart. The first fills 110 to 130, just under the column
        // headings; the tenth is centred on 345 and ends at 355. An eleventh would reach from 360
        // to 380 and run into the note that starts at 366.
        qreal centreY = 120;
        for (const Control& control : controls) {
            ControlRow(painter, centreY, control.action, control.keys, control.pad);
            centreY += 25;
        }

        Art::BodyText(painter, QRectF(kMargin, 366, kTextWidth, 70),
                      Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                      QStringLiteral("Геймпад в меню: A или Start — игра, B — назад. "
                                     "В вопросе Enter или A — «Да», Esc или B — «Нет». "
                                     "Игра встаёт на паузу, когда окно теряет фокус."),
                      Art::Font(12, false), Art::SoftText);

        // The first page can lead both ways, so it carries both marks; the last page has only the
        // one for going back.
        DrawBackMark(painter);
        DrawNextMark(painter);
    });
}

// The goal, the enemies, the score and the health.
QImage SecondPageArt()
{
    return PaintArt(kPageSize, [&](QPainter& painter) {
        Art::SpaceBackdrop(painter, QRectF(QPointF(0, 0), kPageSize), 404, 0.55);
        DrawPageHeading(painter, QStringLiteral("Помощь"), Art::Cyan, QStringLiteral("2 / 2"));

        SectionTitle(painter, 68, QStringLiteral("Цель игры"), Art::Pink);
        Art::BodyText(painter, QRectF(kMargin, 92, kTextWidth, 36),
                      Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                      QStringLiteral("Сбивайте волны врагов и набирайте очки. "
                                     "Не давайте врагам таранить корабль!"),
                      Art::Font(13, false));

        SectionTitle(painter, 132, QStringLiteral("Враги"), Art::Pink);
        struct Enemy
        {
            QString name;
            QString habit;
        };
        // The order is that of DrawEnemy's kinds, because entry `kind - 1` is the caption under
        // that drawing. Reordering one without the other would put the wrong name under an enemy.
        const Enemy enemies[] = {
            {QStringLiteral("Кольцо"), QStringLiteral("окружает корабль")},
            {QStringLiteral("Шеренга"), QStringLiteral("идёт строем")},
            {QStringLiteral("Рой"), QStringLiteral("налетает вразброс")},
        };
        for (int kind = 1; kind <= 3; ++kind) {
            // Three equal columns of about 117.3 pixels, starting at 24, 141.3 and 258.7. The
            // width is a qreal, so the division keeps its fraction.
            const qreal column = kMargin + (kind - 1) * kTextWidth / 3;
            // Saved and restored for each enemy, otherwise the shifts would add up and the
            // captions would shrink too.
            painter.save();
            // The shift comes before the scale, so it is in page pixels: the first enemy is
            // centred at x = 82.7.
            painter.translate(column + kTextWidth / 6, 172);
            // A 45-pixel sprite becomes 31.5 high and spans about 156 to 188, between the section
            // title, which ends at 154, and the name at 190.
            painter.scale(0.7, 0.7);
            DrawEnemy(painter, kind, QPointF(0, 0));
            painter.restore();
            const QRectF caption(column, 190, kTextWidth / 3, 18);
            Art::BodyText(painter, caption, Qt::AlignCenter, enemies[kind - 1].name, Art::Font(13));
            // The habit's box starts at 207, one pixel inside the name's box, and ends at 225,
            // before the next title at 230.
            Art::BodyText(painter, caption.translated(0, 17), Qt::AlignCenter,
                          enemies[kind - 1].habit, Art::Font(11, false), Art::SoftText);
        }

        SectionTitle(painter, 230, QStringLiteral("Очки"), Art::Pink);
        // The figures here and under the health title are plain text, not read from the game's
        // rules, so a change to scoring or damage has to be repeated by hand.
        FigureRow(painter, 253, QStringLiteral("Враг, сбитый пулей"), QStringLiteral("100–399"),
                  Art::Lime);
        FigureRow(painter, 273, QStringLiteral("Враг, сбитый новой"), QStringLiteral("20–119"),
                  Art::Lime);
        FigureRow(painter, 293, QStringLiteral("Ещё одна нова"),
                  QStringLiteral("каждые 10 000 очков"), Art::Lime);

        SectionTitle(painter, 320, QStringLiteral("Здоровье"), Art::Pink);
        FigureRow(painter, 343, QStringLiteral("Касание врага"), QStringLiteral("−10"), Art::Amber);
        FigureRow(painter, 363, QStringLiteral("Восстановление"),
                  QStringLiteral("≈ +1 в секунду, до 100"), Art::Amber);
        FigureRow(painter, 383, QStringLiteral("Здоровье ниже нуля"),
                  QStringLiteral("игра проиграна"), Art::Amber);

        Art::BodyText(painter, QRectF(kMargin, 408, kTextWidth, 24),
                      Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextWordWrap,
                      QStringLiteral("Нова сметает всех врагов вокруг — берегите её!"),
                      Art::Font(12, false), Art::SoftText);

        DrawBackMark(painter);
    });
}

} // namespace

// The pages are returned in reading order and without a key colour, as they fill their whole
// image.
std::vector<Picture> HelpPictures()
{
    return {
        OpaquePicture(QStringLiteral("data/menu-help1.bmp"), FirstPageArt()),
        OpaquePicture(QStringLiteral("data/menu-help2.bmp"), SecondPageArt()),
    };
}
