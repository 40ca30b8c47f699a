#include "text/text_metrics.h"

#include "platform/fonts.h"
#include "platform/numbers.h"
#include "platform/windows1252.h"

#include <QFontMetrics>

#include <map>
#include <memory>
#include <tuple>

namespace papyrin {
namespace {

// Heights beyond this are measured at this height; text that large is no use on a page,
// and a corrupt size must not stall the font engine.
constexpr int MaxPixelHeight = 20000;
constexpr int Unmeasured = -1;

} // namespace

MeasuredFont::MeasuredFont(const QByteArray& face, uint8_t style, int pixelHeight)
    : face_(face), style_(style), pixelHeight_(pixelHeight) {
    advances_.fill(Unmeasured);
    const QFontMetrics fm(makeFont(face_, style_, pixelHeight_));
    ascent_ = fm.ascent();
    descent_ = fm.descent();
}

int MeasuredFont::advance(uint8_t code) const {
    int& a = advances_[code];
    if (a == Unmeasured) {
        // Control codes (the paragraph break among them) take no room.
        a = code < 32 ? 0
                      : QFontMetrics(makeFont(face_, style_, pixelHeight_))
                            .horizontalAdvance(charFromWindows1252(code));
    }
    return a;
}

int measurePixels(double points) {
    int32_t px = 1;
    if (!tryNearest(points * CmPerPoint * MeasureScale, px))
        px = points > 0 ? MaxPixelHeight : 1;
    return std::clamp(px, 1, MaxPixelHeight);
}

const MeasuredFont& measuredFont(const QByteArray& face, uint8_t style, double points) {
    using Key = std::tuple<QByteArray, uint8_t, int>;
    static std::map<Key, std::unique_ptr<MeasuredFont>> cache;
    static const MeasuredFont* last = nullptr;
    static Key lastKey;
    const int px = measurePixels(points);
    const uint8_t s = style & 3; // underline does not change any measure
    if (last && std::get<1>(lastKey) == s && std::get<2>(lastKey) == px && std::get<0>(lastKey) == face)
        return *last;
    Key key{face, s, px};
    auto& slot = cache[key];
    if (!slot)
        slot = std::make_unique<MeasuredFont>(face, s, px);
    last = slot.get();
    lastKey = std::move(key);
    return *last;
}

} // namespace papyrin
