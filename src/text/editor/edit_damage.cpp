#include "text/editor/edit_damage.h"

#include "text/text.h"

#include <algorithm>
#include <cmath>

namespace papyrin {

EditDamage::EditDamage(const ttext& t) : width_(t.Width()), height_(t.Height()) {
    count_ = static_cast<int>(t.Chars.size());
    if (!t.UnlaidRange(first_, last_)) first_ = last_ = -1;
    if (last_ >= 0 && last_ + 1 < count_) nextTop_ = t.Chars[size_t(last_ + 1)].Cache.Top;
}

QRect EditDamage::changed(const ttext& t, double scaleY, const QRect& whole) const {
    // Nothing left to lay out, or a box that changed its width (aligned lines move): the
    // edit's reach is unknown.
    if (first_ < 0 || t.Width() != width_ || int(t.Chars.size()) != count_) return whole;
    const TcharWithAttr& first = t.Chars[size_t(first_)];
    const double pitch = std::max(first.Cache.LineHeight, t.BasePitch());
    // A line above and below: raised and lowered letters and the rim of outlined ones.
    const int top = int(std::floor((first.Cache.Top - pitch) * scaleY)) - 4;
    int bottom = whole.bottom() + 1;
    const bool rest = last_ + 1 < count_ && t.Height() == height_ &&
                      t.Chars[size_t(last_ + 1)].Cache.Top == nextTop_;
    if (rest) bottom = int(std::ceil((nextTop_ + pitch) * scaleY)) + 4;
    return QRect(whole.left(), top, whole.width(), bottom - top).intersected(whole);
}

} // namespace papyrin
