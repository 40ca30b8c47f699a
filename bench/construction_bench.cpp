// Recomputing a construction of 1,000 objects (chains of intersections, perpendiculars
// and circles), and one drag step of a base point that 200 objects follow: collecting the
// followers, recomputing them and the area to repaint.
#include "construction_chain.h"
#include "constructions/circle_ab.h"
#include "constructions/dependent.h"
#include "constructions/geo_komplex.h"
#include "constructions/line_ab.h"
#include "constructions/punkt_ab.h"
#include "document/program_state.h"

#include <benchmark/benchmark.h>

#include <memory>

using namespace papyrin;
using namespace papyrin::bench;

namespace {

// Two chains share one construction. The first grows from a and b: 798 objects in 133 steps of
// six. The second grows from the dragged point and q: 198 objects in 33 steps. The two circles on
// dragged and q are added after it, so 200 objects are built on the dragged point.
struct Construction {
    TGeoKomplex geo;
    TPunkt* dragged = nullptr;
    Construction() {
        TPunkt& a = add<TPunkt>(geo, 10.0, 14.0);
        TPunkt& b = add<TPunkt>(geo, 11.0, 14.5);
        dragged = &add<TPunkt>(geo, 5.0, 5.0);
        TPunkt& q = add<TPunkt>(geo, 6.0, 5.0);
        chain(geo, &a, &b, 798);
        chain(geo, dragged, &q, 198);
        add<TCircleAB>(geo, *dragged, q);
        add<TCircleAB>(geo, q, *dragged);
    }
};

void RecomputeAll(benchmark::State& s) {
    state().ScaleX = state().ScaleY = 40;
    Construction c;
    for (auto _ : s)
        c.geo.RecomputeAll();
    // The counters are read after the timed loop from the last recompute. A child that asDependent
    // gives no object for, such as a base point, is never counted as undefined.
    s.counters["objects"] = double(c.geo.Children.size());
    int undefined = 0;
    for (const auto& child : c.geo.Children) {
        const auto* d = asDependent(child.get());
        undefined += d && d->Undefined;
    }
    s.counters["undefined"] = undefined;
}
BENCHMARK(RecomputeAll)->Unit(benchmark::kMicrosecond);

void DragStep(benchmark::State& s) {
    state().ScaleX = state().ScaleY = 40;
    Construction c;
    // dx changes sign every step, so the point swings between two positions 0.01 apart and does
    // not drift away over many iterations.
    double dx = 0.01;
    size_t followers = 0;
    for (auto _ : s) {
        // The drag is made anew inside the loop, so collecting the followers is part of each timed
        // step, not only their recompute.
        ConstructionDrag drag(c.geo, *c.dragged);
        c.dragged->MoveBy(dx, 0);
        benchmark::DoNotOptimize(drag.Follow(0, 0));
        followers = drag.Followers().size();
        dx = -dx;
    }
    s.counters["followers"] = double(followers);
}
BENCHMARK(DragStep)->Unit(benchmark::kMicrosecond);

} // namespace
