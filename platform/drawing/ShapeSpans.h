#pragma once

#include <cstdint>
#include <memory>
#include <vector>

// How Rectangle and Ellipse lay out their pixels, row by row, without any smoothing.
//
// The box of a shape is the width x height block of pixels that a one-pixel pen would outline.
// A wider pen is centred on that outline: the outer shape is the box grown by (w - 1) / 2 on
// the left and top and by w / 2 on the right and bottom. The pen covers every pixel of the outer
// shape that lies within w pixels (straight-line distance) of a pixel outside it, which makes a
// band exactly w pixels thick along the axes; whatever is left inside belongs to the brush. With
// a one-pixel pen this is the familiar closed outline of pixels with a neighbour outside.

enum class ShapeKind { Rectangle, Ellipse };

// One row of a shape in columns counted from the outer shape's left edge. A span whose first
// column is past its last is empty. The pen covers the outer span minus the inner one.
struct ShapeRow
{
    std::int64_t outerFirst = 0;
    std::int64_t outerLast = -1;
    std::int64_t innerFirst = 0;
    std::int64_t innerLast = -1;
};

class ShapeSpans
{
public:
    // boxWidth and boxHeight are at least 1; a pen width below 1 counts as 1.
    ShapeSpans(ShapeKind kind, std::int64_t boxWidth, std::int64_t boxHeight, int penWidth);

    // How many columns and rows the outer shape reaches left of and above the box.
    int Lead() const { return lead_; }
    std::int64_t Rows() const { return outerHeight_; }
    // The row counted from the outer shape's top, 0 <= row < Rows().
    ShapeRow Row(std::int64_t row) const;

private:
    struct Span
    {
        std::int64_t first;
        std::int64_t last;
    };
    Span OuterSpan(std::int64_t row) const;
    ShapeRow ComputeRow(std::int64_t row) const;
    std::shared_ptr<const std::vector<ShapeRow>> CachedRows() const;

    ShapeKind kind_;
    int penWidth_;
    int lead_;
    std::int64_t outerWidth_;
    std::int64_t outerHeight_;
    // For each vertical step of the pen's reach, how far it reaches sideways.
    std::vector<std::int64_t> reach_;
    // Small ellipses are laid out once and reused: the game draws thousands a frame.
    std::shared_ptr<const std::vector<ShapeRow>> rows_;
};
