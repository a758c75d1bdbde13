#pragma once
// The part of a premultiplied ARGB surface that takes mouse input: every pixel whose alpha is
// not 0. Qt's own alpha mask cuts at alpha 128, which would let presses on faint shadows and
// anti-aliased edges fall through, so the region is built here.

#include <cstdint>
#include <vector>

#include "platform/backend.h"

namespace qtb {

class CoverageRegion {
public:
    // Rescans the whole surface (its size may have changed).
    void scan(const platform::SurfaceView& surface);
    // Rescans rows top .. top + height - 1 only; the other rows keep what was found before. Tells
    // whether the region changed: whether some pixel there turned from or to alpha 0.
    bool rescan_rows(const platform::SurfaceView& surface, int top, int height);

    // Rectangles covering exactly the pixels with alpha != 0, in y-x banded order: rows with the
    // same runs are merged into one band, bands go top to bottom, runs left to right.
    std::vector<platform::Rect> rects() const;
    // The same region on a pixel grid `factor` times as fine as the surface's (the window's device
    // pixels, when the surface was painted at another ratio than the window shows it at). A pixel
    // of that grid takes input when it overlaps any covered surface pixel, however little: the
    // surface is scaled to show it, so such a pixel may show some of it. Runs that touch or overlap
    // on the finer grid merge, so the result has neither gaps nor overlaps and stays y-x banded.
    std::vector<platform::Rect> rects(double factor) const;

private:
    struct Run {
        int left;
        int right;  // one past the last pixel
        bool operator==(const Run&) const = default;
    };
    std::vector<std::vector<Run>> rows_;
    std::vector<Run> scratch_;  // a rescanned row, kept to spare an allocation per row
};

}  // namespace qtb
