// The construction editor's figures: one drag step of a base point that 200 objects
// follow, from the mouse event on the editor's sheet to the repainted sheet; finding the
// object under a click on a construction of 1,000 objects; playing a macro of 30 objects.
#include "construction_chain.h"
#include "constructions/circle_ab.h"
#include "constructions/construction_editing.h"
#include "constructions/editor/geo_form.h"
#include "constructions/geo_komplex.h"
#include "constructions/line_ab.h"
#include "constructions/macro.h"
#include "constructions/punkt_ab.h"
#include "document/komplex.h"
#include "document/program_state.h"

#include <QApplication>
#include <QMouseEvent>
#include <benchmark/benchmark.h>

#include <memory>

using namespace papyrin;
using namespace papyrin::bench;

namespace {

// Turns a position in sheet units into the sheet's pixel and delivers the mouse event
// synchronously to the sheet widget. A move names no button of its own; a press or release names
// the left one. held is the set of buttons down after the event.
void send(TGeoForm& form, QEvent::Type type, QPointF cm, Qt::MouseButtons held) {
    const QPointF p = form.sheetPixel(cm);
    QMouseEvent e(type, p, form.sheet()->mapToGlobal(p),
                  type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(form.sheet(), &e);
}

void EditorDragStep(benchmark::State& s) {
    state().ScaleX = state().ScaleY = 40;
    // The page is made current before the construction is added. The page then owns the
    // construction, and geo stays a reference to the object inside it.
    TSeite page;
    state().CurrentPage = &page;
    auto made = std::make_unique<TGeoKomplex>();
    TGeoKomplex& geo = *made;
    page.Add(std::move(made));
    TPunkt& dragged = add<TPunkt>(geo, 5.0, 5.0);
    TPunkt& q = add<TPunkt>(geo, 5.5, 5.0);
    // The points are 0.5 apart. The chain's 198 objects and the two circles below give the dragged
    // point 200 followers.
    chain(geo, &dragged, &q, 198);
    add<TCircleAB>(geo, dragged, q);
    add<TCircleAB>(geo, q, dragged);
    TGeoForm form(geo);
    form.show();
    // Lets the form show and paint once, so the first timed move does not include the first paint.
    QApplication::processEvents();
    const QPointF from(5, 5);
    // Only the moves are timed. The first press and release select the point at (5, 5), and the
    // second press grabs it.
    send(form, QEvent::MouseButtonPress, from, Qt::LeftButton); // selects
    send(form, QEvent::MouseButtonRelease, from, Qt::NoButton);
    send(form, QEvent::MouseButtonPress, from, Qt::LeftButton); // starts the drag
    // at alternates between (5, 5.05) and (5, 5): the first step adds 0.05 and flips dy to -0.05,
    // and the next step returns the point.
    double dy = 0.05;
    QPointF at = from;
    for (auto _ : s) {
        at += QPointF(0, dy);
        dy = -dy;
        send(form, QEvent::MouseMove, at, Qt::LeftButton);
        QApplication::processEvents(); // the repaint of the area that changed
    }
    send(form, QEvent::MouseButtonRelease, at, Qt::NoButton);
    // The followers are counted from the construction after the release, independently of the
    // form's own drag.
    s.counters["followers"] = double(geo.Followers(dragged).size());
    form.reject();
}
BENCHMARK(EditorDragStep)->Unit(benchmark::kMillisecond);

void HitTest1000(benchmark::State& s) {
    state().ScaleX = state().ScaleY = 40;
    TGeoKomplex geo;
    TPunkt& a = add<TPunkt>(geo, 10.0, 14.0);
    TPunkt& b = add<TPunkt>(geo, 11.0, 14.5);
    // chain adds only whole steps of six, so 998 gives 166 steps and 996 objects. The objects
    // counter reports the real count.
    chain(geo, &a, &b, 998);
    // Where nothing lies: all three rounds run over the whole list.
    const QPoint empty(2, 2);
    // Base point a in pixels at scale 40: (10 × 40, 14 × 40) = (400, 560). found records whether
    // that lookup hit an object.
    const QPoint onBase(int(10.0 * 40), int(14.0 * 40));
    bool found = false;
    for (auto _ : s) {
        benchmark::DoNotOptimize(constructionObjectAt(geo, empty));
        found = constructionObjectAt(geo, onBase) != nullptr;
    }
    s.counters["objects"] = double(geo.Children.size());
    s.counters["found"] = found;
}
BENCHMARK(HitTest1000)->Unit(benchmark::kMicrosecond);

void PlayMacro30(benchmark::State& s) {
    state().ScaleX = state().ScaleY = 40;
    TGeoKomplex macro;
    TPunkt& a = add<TPunkt>(macro, 1.0, 1.0);
    TPunkt& b = add<TPunkt>(macro, 2.0, 1.5);
    chain(macro, &a, &b, 30);
    // The macro is prepared and turned into bytes once. Each iteration only reads the bytes back
    // and plays them into a fresh target.
    prepareMacro(macro);
    const QByteArray bytes = macroFileBytes(macro);
    size_t added = 0;
    for (auto _ : s) {
        TGeoKomplex target;
        auto& p = add<TPunkt>(target, 4.0, 4.0);
        auto& r = add<TPunkt>(target, 5.0, 4.2);
        MacroPlayback play(macroFromBytes(bytes), target);
        // The two clicks hand the playback the target's two points. added then counts what the
        // macro built, without those two.
        play.click(p);
        play.click(r);
        added = target.Children.size() - 2;
    }
    s.counters["objects"] = double(macro.Children.size());
    s.counters["added"] = double(added);
}
BENCHMARK(PlayMacro30)->Unit(benchmark::kMicrosecond);

} // namespace
