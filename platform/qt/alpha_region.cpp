#include "platform/qt/alpha_region.h"

#include <algorithm>
#include <cstring>

namespace qtb {

void CoverageRegion::scan(const platform::SurfaceView& surface) {
    rows_.assign(static_cast<std::size_t>(std::max(surface.height, 0)), {});
    rescan_rows(surface, 0, surface.height);
}

void CoverageRegion::rescan_rows(const platform::SurfaceView& surface, int top, int height) {
    if (rows_.size() != static_cast<std::size_t>(std::max(surface.height, 0))) {
        rows_.assign(static_cast<std::size_t>(std::max(surface.height, 0)), {});
        top = 0;
        height = surface.height;
    }
    const int bottom = std::min(top + height, surface.height);
    for (int y = std::max(top, 0); y < bottom; ++y) {
        const std::uint32_t* row = surface.pixels + static_cast<std::ptrdiff_t>(y) * surface.stride;
        std::vector<Run>& runs = rows_[static_cast<std::size_t>(y)];
        runs.clear();
        int x = 0;
        while (x < surface.width) {
            while (x < surface.width && (row[x] >> 24) == 0) ++x;
            if (x == surface.width) break;
            const int left = x;
            while (x < surface.width && (row[x] >> 24) != 0) ++x;
            runs.push_back({left, x});
        }
    }
}

std::vector<platform::Rect> CoverageRegion::rects() const {
    std::vector<platform::Rect> rects;
    const int height = static_cast<int>(rows_.size());
    int band_top = 0;
    for (int y = 1; y <= height; ++y) {
        if (y < height && rows_[static_cast<std::size_t>(y)] == rows_[static_cast<std::size_t>(band_top)]) continue;
        for (const Run& r : rows_[static_cast<std::size_t>(band_top)])
            rects.push_back({r.left, band_top, r.right - r.left, y - band_top});
        band_top = y;
    }
    return rects;
}

bool copy_and_compare_coverage(const platform::SurfaceView& from, std::uint32_t* to, int to_stride,
                               const platform::Rect& dirty) {
    bool changed = false;
    for (int y = dirty.top; y < dirty.top + dirty.height; ++y) {
        const std::uint32_t* src = from.pixels + static_cast<std::ptrdiff_t>(y) * from.stride + dirty.left;
        std::uint32_t* dst = to + static_cast<std::ptrdiff_t>(y) * to_stride + dirty.left;
        if (!changed) {
            for (int x = 0; x < dirty.width; ++x) {
                if (((src[x] >> 24) == 0) != ((dst[x] >> 24) == 0)) {
                    changed = true;
                    break;
                }
            }
        }
        std::memcpy(dst, src, static_cast<std::size_t>(dirty.width) * sizeof(std::uint32_t));
    }
    return changed;
}

}  // namespace qtb
