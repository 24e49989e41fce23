#pragma once

#include "platform/qt/DamageRects.h"

#include <QImage>
#include <QRect>
#include <QRgb>

#include <vector>

// Rectangles to fill with one colour.
struct ColourFill
{
    QRgb Colour = 0;
    std::vector<QRect> Rects;
};

// How the changed parts of a view go to the display server. A spot (a part of at most the
// balance's SpotPixels, drawn in a few runs of one colour each) goes as those runs, filled in
// their colours: one request for every colour, whatever the number of spots, and eight bytes a
// run rather than four a pixel. Every other part goes as an image, one request each; parts that
// a region split into bands beside a spot are joined again where they continue one another.
// Sent as images instead, with spots merged as other boxes are, the spots of a moving ship's
// frames raised its X server's share of a core by a quarter or more (bench/PairedCpuShare.sh).
struct SendingPlan
{
    std::vector<QRect> Images;
    std::vector<ColourFill> Fills;
};

// `parts` in the order a region holds its rectangles, within the view.
SendingPlan PlanSending(const QImage& view, const std::vector<QRect>& parts,
                        DamageBalance balance = kDamageBalance);
