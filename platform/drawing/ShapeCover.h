#pragma once

#include <QRect>
#include <QRegion>

#include <cstdint>
#include <vector>

// The spans of one row that a shape wrote, cut to the surface: the whole outer span, or the pen
// on either side of an inner part left undrawn.
struct RowCover
{
    std::int64_t y = 0;
    int count = 0;
    std::int64_t first[2] = {0, 0};
    std::int64_t last[2] = {-1, -1};

    // Columns from..to of the row, cut to a surface this wide; an empty span adds nothing.
    void Add(std::int64_t from, std::int64_t to, int width);
    bool SameColumns(const RowCover& other) const;
};

// The area a shape wrote, as rows of equal spans joined into bands: an outline reports its
// outline alone, not the box around it, so that what shows or copies the canvas leaves the
// inside alone (the arena's border around the view).
class ShapeCover
{
public:
    // Rows come from the top down.
    void AddRow(const RowCover& row);
    QRegion Region();

private:
    void CloseBand();

    RowCover band_;
    std::int64_t bandBottom_ = -1;
    std::vector<QRect> rects_;
};
