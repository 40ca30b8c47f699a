#pragma once
// A rectangle of device pixels as the page objects keep it: left, top, right, bottom.
#include <QRect>

#include <algorithm>
#include <cstdint>

namespace papyrin {

struct PixelRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    int32_t width() const { return right - left; }
    int32_t height() const { return bottom - top; }
    bool isEmpty() const { return right <= left || bottom <= top; }
    bool operator==(const PixelRect&) const = default;

    PixelRect translated(int32_t dx, int32_t dy) const {
        return {left + dx, top + dy, right + dx, bottom + dy};
    }
    PixelRect inflated(int32_t dx, int32_t dy) const {
        return {left - dx, top - dy, right + dx, bottom + dy};
    }
    bool intersects(const PixelRect& o) const {
        return std::max(left, o.left) < std::min(right, o.right) &&
               std::max(top, o.top) < std::min(bottom, o.bottom);
    }
    bool contains(const PixelRect& o) const {
        return o.left >= left && o.right <= right && o.top >= top && o.bottom <= bottom;
    }
    PixelRect united(const PixelRect& o) const {
        return {std::min(left, o.left), std::min(top, o.top), std::max(right, o.right),
                std::max(bottom, o.bottom)};
    }
    // Qt's rectangle covering the same pixels (right and bottom exclusive here).
    QRect toQRect() const { return QRect(left, top, right - left, bottom - top); }
};

} // namespace papyrin
