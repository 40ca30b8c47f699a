#pragma once
// Shapes the benchmarks fill pages with: rectangles, ellipses and lines in turn.
#include "document/simple.h"
#include "shapes/line.h"
#include "shapes/oval.h"
#include "shapes/rechteck.h"

#include <memory>

namespace papyrin::bench {

// The i-th shape of the cycle, not yet placed.
inline std::unique_ptr<Tsimple> cycledShape(int i) {
    switch (i % 3) {
    case 0:
        return std::make_unique<TRechteck>();
    case 1:
        return std::make_unique<Toval>();
    default:
        return std::make_unique<TLine>();
    }
}

} // namespace papyrin::bench
