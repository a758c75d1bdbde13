/*
 * Keeps, for each surface row, the runs of pixels with nonzero alpha; the scans fill and compare
 * them, and both rects overloads merge consecutive equal rows into bands, the scaled one after
 * mapping each fine row back to the surface rows it overlaps.
 */
#include "platform/qt/alpha_region.h"

#include <algorithm>
#include <cmath>

namespace qtb {

void CoverageRegion::scan(const platform::SurfaceView& surface) {
    rows_.assign(static_cast<std::size_t>(std::max(surface.height, 0)), {});
    rescan_rows(surface, 0, surface.height);
}

bool CoverageRegion::rescan_rows(const platform::SurfaceView& surface, int top, int height) {
    bool changed = false;
    // A change of height makes every stored row stale, so the whole surface is rescanned and
    // reported as changed even if no run differs.
    if (rows_.size() != static_cast<std::size_t>(std::max(surface.height, 0))) {
        rows_.assign(static_cast<std::size_t>(std::max(surface.height, 0)), {});
        top = 0;
        height = surface.height;
        changed = true;
    }
    const int bottom = std::min(top + height, surface.height);
    // Rows outside 0 to surface.height are clipped, so a range reaching past either edge is
    // harmless.
    for (int y = std::max(top, 0); y < bottom; ++y) {
        const std::uint32_t* row = surface.pixels + static_cast<std::ptrdiff_t>(y) * surface.stride;
        scratch_.clear();
        int x = 0;
        while (x < surface.width) {
            while (x < surface.width && (row[x] >> 24) == 0) ++x;
            if (x == surface.width) break;
            const int left = x;
            while (x < surface.width && (row[x] >> 24) != 0) ++x;
            scratch_.push_back({left, x});
        }
        std::vector<Run>& runs = rows_[static_cast<std::size_t>(y)];
        // An unchanged row is left alone; otherwise the swap hands the old vector to scratch_ for
        // reuse on the next row.
        if (scratch_ == runs) continue;
        runs.swap(scratch_);
        changed = true;
    }
    return changed;
}

std::vector<platform::Rect> CoverageRegion::rects() const {
    std::vector<platform::Rect> rects;
    const int height = static_cast<int>(rows_.size());
    int band_top = 0;
    // y goes one past the last row so that the final band is flushed; a band of empty rows is kept
    // as a band but adds no rectangles.
    for (int y = 1; y <= height; ++y) {
        if (y < height && rows_[static_cast<std::size_t>(y)] == rows_[static_cast<std::size_t>(band_top)]) continue;
        for (const Run& r : rows_[static_cast<std::size_t>(band_top)])
            rects.push_back({r.left, band_top, r.right - r.left, y - band_top});
        band_top = y;
    }
    return rects;
}

std::vector<platform::Rect> CoverageRegion::rects(double factor) const {
    // A zero, negative or NaN factor fails factor > 0.0 and gets the surface-grid rectangles.
    if (factor == 1.0 || !(factor > 0.0)) return rects();
    // Ratios such as 1.25 are exact in binary, but a factor made by dividing two ratios is not: a
    // grid line that falls on a surface pixel's edge must not count as an overlap of that pixel.
    constexpr double slack = 1e-6;
    const int height = static_cast<int>(rows_.size());
    const int fine_height = static_cast<int>(std::ceil(height * factor - slack));
    std::vector<platform::Rect> rects;
    std::vector<Run> band;  // the runs of the band being built
    std::vector<Run> runs;  // of the fine row at hand
    int band_top = 0;
    for (int y = 0; y <= fine_height; ++y) {
        runs.clear();
        if (y < fine_height) {
            // Every surface row that this fine row overlaps, and every run of those, widened out.
            const int first = std::max(static_cast<int>(std::floor(y / factor + slack)), 0);
            // With factor 1.5, fine row 1 spans surface y 0.67 to 1.33, so first is 0 and last is
            // 1, both rows it overlaps.
            const int last = std::min(static_cast<int>(std::ceil((y + 1) / factor - slack)), height) - 1;
            for (int row = first; row <= last; ++row) {
                for (const Run& r : rows_[static_cast<std::size_t>(row)]) {
                    runs.push_back({static_cast<int>(std::floor(r.left * factor + slack)),
                                    static_cast<int>(std::ceil(r.right * factor - slack))});
                }
            }
            std::sort(runs.begin(), runs.end(), [](const Run& a, const Run& b) { return a.left < b.left; });
            std::size_t kept = 0;
            for (const Run& r : runs) {
                // Sorted by left, a run that starts at or before the kept run's right end joins
                // it, so [0,3) and [3,5) become [0,5).
                if (kept > 0 && r.left <= runs[kept - 1].right) {
                    runs[kept - 1].right = std::max(runs[kept - 1].right, r.right);
                } else {
                    runs[kept++] = r;
                }
            }
            runs.resize(kept);
            // Row 0 always opens a band, flushing only the empty initial one; at y equal to
            // fine_height runs stays empty and the last band is flushed.
            if (y > 0 && runs == band) continue;
        }
        for (const Run& r : band) rects.push_back({r.left, band_top, r.right - r.left, y - band_top});
        band.swap(runs);
        band_top = y;
    }
    return rects;
}

}  // namespace qtb
