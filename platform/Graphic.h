#pragma once

class TCanvas;

// A picture that a canvas can draw: the pixels of a canvas of its own, all of them, or all but
// those of its transparent colour.
class TGraphic
{
public:
    // When true, drawing the picture skips every pixel of the colour of its bottom-left pixel.
    bool Transparent = false;

    TGraphic(const TGraphic&) = delete;
    TGraphic& operator=(const TGraphic&) = delete;

protected:
    // The canvas need not be made yet, only be made before the picture is drawn.
    explicit TGraphic(const TCanvas& pixels) : pixels_(pixels) {}
    ~TGraphic() = default;

private:
    friend class TCanvas;
    const TCanvas& pixels_;
};
