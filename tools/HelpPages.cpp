#include "tools/ArtStyle.h"
#include "tools/EnemyArt.h"
#include "tools/PageMarks.h"
#include "tools/Pictures.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr qreal kMargin = 24;
constexpr qreal kTextWidth = 400 - 2 * kMargin;

void SectionTitle(QPainter& painter, qreal top, const QString& title, const QColor& accent)
{
    Art::NeonText(painter, QRectF(kMargin, top, kTextWidth, 22), Qt::AlignLeft | Qt::AlignVCenter,
                  title, Art::Font(17), accent, 0.5);
}

// A key drawn as a small glowing keycap, sized to its text; returns its right edge.
qreal Keycap(QPainter& painter, qreal left, qreal centreY, const QString& key)
{
    const QFont font = Art::Font(12);
    const qreal width = QFontMetricsF(font).horizontalAdvance(key) + 14;
    const QRectF cap(left, centreY - 11, width, 22);
    const QPainterPath shape = Art::RoundedBox(cap, 5);
    painter.fillPath(shape, QColor(30, 22, 70));
    Art::NeonStroke(painter, shape, QColor(40, 230, 255, 200), 1.1, 0.3);
    Art::BodyText(painter, cap, Qt::AlignCenter, key, font);
    return cap.right();
}

// One control: its keys on the left (alternatives joined by "или"), what it does on the right.
void ControlRow(QPainter& painter, qreal centreY, const QStringList& keys, const QString& action)
{
    qreal x = kMargin;
    for (int i = 0; i < keys.size(); ++i) {
        if (i > 0) {
            Art::BodyText(painter, QRectF(x, centreY - 10, 30, 20), Qt::AlignCenter,
                          QStringLiteral("или"), Art::Font(11, false), Art::SoftText);
            x += 30;
        }
        x = Keycap(painter, x, centreY, keys[i]);
    }
    Art::BodyText(painter, QRectF(232, centreY - 10, 400 - kMargin - 232, 20),
                  Qt::AlignLeft | Qt::AlignVCenter, action, Art::Font(13, false));
}

// A line of a table: what on the left, the figure on the right in the section's colour.
void FigureRow(QPainter& painter, qreal top, const QString& what, const QString& figure,
               const QColor& accent)
{
    const QRectF line(kMargin + 8, top, kTextWidth - 16, 20);
    Art::BodyText(painter, line, Qt::AlignLeft | Qt::AlignVCenter, what, Art::Font(13, false));
    Art::BodyText(painter, line, Qt::AlignRight | Qt::AlignVCenter, figure, Art::Font(13), accent);
}

QImage FirstPageArt()
{
    return PaintArt(kPageSize, [&](QPainter& painter) {
        Art::SpaceBackdrop(painter, QRectF(QPointF(0, 0), kPageSize), 303, 0.55);
        DrawPageHeading(painter, QStringLiteral("Помощь"), Art::Cyan, QStringLiteral("1 / 2"));

        SectionTitle(painter, 70, QStringLiteral("Цель игры"), Art::Pink);
        Art::BodyText(painter, QRectF(kMargin, 94, kTextWidth, 58),
                      Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                      QStringLiteral("Летайте по арене, сбивайте волны врагов и набирайте очки. "
                                     "Не давайте врагам таранить корабль!"),
                      Art::Font(13, false));

        SectionTitle(painter, 158, QStringLiteral("Управление"), Art::Pink);
        struct Control
        {
            QStringList keys;
            QString action;
        };
        const Control controls[] = {
            {{QStringLiteral("← ↑ → ↓"), QStringLiteral("W A S D")}, QStringLiteral("движение")},
            {{QStringLiteral("Мышь")}, QStringLiteral("прицел")},
            {{QStringLiteral("Левая кнопка мыши")}, QStringLiteral("огонь")},
            {{QStringLiteral("Правая кнопка мыши")}, QStringLiteral("нова")},
            {{QStringLiteral("Колесо мыши вверх")}, QStringLiteral("пауза")},
            {{QStringLiteral("Колесо мыши вниз")}, QStringLiteral("продолжить")},
            {{QStringLiteral("Esc")}, QStringLiteral("выход в меню")},
        };
        qreal centreY = 200;
        for (const Control& control : controls) {
            ControlRow(painter, centreY, control.keys, control.action);
            centreY += 31;
        }

        DrawBackMark(painter);
        DrawNextMark(painter);
    });
}

QImage SecondPageArt()
{
    return PaintArt(kPageSize, [&](QPainter& painter) {
        Art::SpaceBackdrop(painter, QRectF(QPointF(0, 0), kPageSize), 404, 0.55);
        DrawPageHeading(painter, QStringLiteral("Помощь"), Art::Cyan, QStringLiteral("2 / 2"));

        SectionTitle(painter, 70, QStringLiteral("Враги"), Art::Pink);
        struct Enemy
        {
            QString name;
            QString habit;
        };
        const Enemy enemies[] = {
            {QStringLiteral("Кольцо"), QStringLiteral("окружает корабль")},
            {QStringLiteral("Шеренга"), QStringLiteral("идёт строем")},
            {QStringLiteral("Рой"), QStringLiteral("налетает вразброс")},
        };
        for (int kind = 1; kind <= 3; ++kind) {
            const qreal column = kMargin + (kind - 1) * kTextWidth / 3;
            painter.save();
            painter.translate(column + kTextWidth / 6, 116);
            painter.scale(0.8, 0.8);
            DrawEnemy(painter, kind, QPointF(0, 0));
            painter.restore();
            const QRectF caption(column, 138, kTextWidth / 3, 18);
            Art::BodyText(painter, caption, Qt::AlignCenter, enemies[kind - 1].name, Art::Font(13));
            Art::BodyText(painter, caption.translated(0, 17), Qt::AlignCenter,
                          enemies[kind - 1].habit, Art::Font(11, false), Art::SoftText);
        }

        SectionTitle(painter, 186, QStringLiteral("Очки"), Art::Pink);
        FigureRow(painter, 210, QStringLiteral("Враг, сбитый пулей"), QStringLiteral("100–399"),
                  Art::Lime);
        FigureRow(painter, 231, QStringLiteral("Враг, сбитый новой"), QStringLiteral("20–119"),
                  Art::Lime);
        FigureRow(painter, 252, QStringLiteral("Ещё одна нова"),
                  QStringLiteral("каждые 10 000 очков"), Art::Lime);

        SectionTitle(painter, 284, QStringLiteral("Здоровье"), Art::Pink);
        FigureRow(painter, 308, QStringLiteral("Касание врага"), QStringLiteral("−10"), Art::Amber);
        FigureRow(painter, 329, QStringLiteral("Восстановление"),
                  QStringLiteral("≈ +1 в секунду, до 100"), Art::Amber);
        FigureRow(painter, 350, QStringLiteral("Здоровье ниже нуля"),
                  QStringLiteral("игра проиграна"), Art::Amber);

        Art::BodyText(painter, QRectF(kMargin, 384, kTextWidth, 36),
                      Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextWordWrap,
                      QStringLiteral("Нова — кольцо, сметающее всех врагов вокруг. "
                                     "Берегите её на крайний случай!"),
                      Art::Font(12, false), Art::SoftText);

        DrawBackMark(painter);
    });
}

} // namespace

std::vector<Picture> HelpPictures()
{
    return {
        OpaquePicture(QStringLiteral("data/menu-help1.bmp"), FirstPageArt()),
        OpaquePicture(QStringLiteral("data/menu-help2.bmp"), SecondPageArt()),
    };
}
