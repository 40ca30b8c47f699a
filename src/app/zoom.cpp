/*
 * Keeps the page scales and the size of the page bitmap in step. ZoomControl works on the scales
 * and zoom level in ProgramState: NormalSize fits the page to the client area, enlarge and reduce
 * multiply or divide both scales by ZoomFactor one level at a time, and wholePage reduces until
 * the page fits. Each zoom step resizes the bitmap through ResizeSheet, which rolls back to the
 * saved Step when the host refuses the size, then refreshes which commands are enabled and calls
 * onCommandsChanged.
 */
#include "app/zoom.h"

#include "document/document.h"
#include "document/program_state.h"
#include "platform/numbers.h"

#include <algorithm>

namespace papyrin {

bool fitsBitmapBudget(QSize size) {
    // Four bytes per pixel: 1000 by 1000 pixels needs 4,000,000; a zero or negative side never
    // fits, and the 64-bit product cannot overflow.
    return size.width() > 0 && size.height() > 0 &&
           int64_t(size.width()) * size.height() * 4 <= PageBitmapBudget;
}

QSize pageBitmapSize(const ProgramState& st) {
    return QSize(nearest(st.ScaleX * document().PageWidthCm),
                 nearest(st.ScaleY * document().PageHeightCm));
}

double normalScaleX(double width) {
    // Each side margin counts for at most 2.0 and 0.5 is added back: page 21 with margins 2.5 and
    // 1.5 gives 21 - 2 - 1.5 + 0.5 = 18, so a width of 900 gives a scale of 50.
    return width / (document().PageWidthCm - std::min(document().MarginLeft, 2.0) -
                    std::min(document().MarginRight, 2.0) + 0.5);
}

bool ZoomControl::NormalSize() {
    ProgramState& st = state();
    const QSize client = host_.clientSize();
    FitPaperToOrientation();
    if (document().Orientation == 1) {
        st.ScaleY = client.height() / 21.0 * 1.2 * 1.2;
        st.ScaleX = st.ScaleY * host_.dpiX() / host_.dpiY();
    } else {
        // At least 1, so a client narrower than the scroll bar still gives a positive scale.
        st.ScaleX = normalScaleX(std::max(1, client.width() - host_.scrollBarExtent()));
        // ScaleY follows from ScaleX so the two scales keep the ratio of the two dpi values.
        st.ScaleY = st.ScaleX / host_.dpiX() * host_.dpiY();
    }
    const QSize size = pageBitmapSize(st);
    host_.resizeBitmap(size);
    st.ZoomLevel = 0;
    commands_ = ZoomCommands{};
    updateEnlarge();
    host_.scalesChanged();
    host_.scrollToOrigin();
    changed();
    // True when the page bitmap is narrower than the client area.
    return size.width() < client.width();
}

void ZoomControl::updateEnlarge() {
    ProgramState& st = state();
    const QSize next(nearest(st.ScaleX * ZoomFactor * document().PageWidthCm),
                     nearest(st.ScaleY * ZoomFactor * document().PageHeightCm));
    // A step whose bitmap would break the budget is the last one for the rest of the run.
    if (!fitsBitmapBudget(next)) st.MaxZoomLevel = std::min(st.MaxZoomLevel, st.ZoomLevel);
    commands_.enlarge = st.ZoomLevel < st.MaxZoomLevel;
}

void ZoomControl::enlarge() {
    ProgramState& st = state();
    if (st.ZoomLevel >= st.MaxZoomLevel) return;
    const Step before = currentStep();
    commands_.reduce = commands_.wholePage = true;
    st.ScaleX *= ZoomFactor;
    st.ScaleY *= ZoomFactor;
    ++st.ZoomLevel;
    ResizeSheet(before);
}

void ZoomControl::reduceStep() {
    ProgramState& st = state();
    const QSize client = host_.clientSize();
    // Whether the page at the next lower scale still exceeds the client area on either side; when
    // it does not, this step is the last that reduce or wholePage may take.
    const bool larger =
        nearest(st.ScaleY / ZoomFactor * document().PageHeightCm) > client.height() ||
        nearest(st.ScaleX / ZoomFactor * document().PageWidthCm) > client.width();
    commands_.reduce = commands_.wholePage = larger;
    st.ScaleX /= ZoomFactor;
    st.ScaleY /= ZoomFactor;
    --st.ZoomLevel;
}

void ZoomControl::reduce() {
    if (!commands_.reduce) return;
    const Step before = currentStep();
    reduceStep();
    ResizeSheet(before);
}

void ZoomControl::wholePage() {
    if (!commands_.wholePage) return;
    const Step before = currentStep();
    // Reduces until reduceStep finds the page fits, then resizes the bitmap once.
    while (commands_.wholePage)
        reduceStep();
    ResizeSheet(before);
}

void ZoomControl::normalSize() {
    NormalSize();
    host_.RedrawPage();
}

void ZoomControl::toggleWholePage() {
    if (commands_.wholePage)
        wholePage();
    else if (commands_.normal)
        normalSize();
}

ZoomControl::Step ZoomControl::currentStep() {
    const ProgramState& st = state();
    return {st.ScaleX, st.ScaleY, st.ZoomLevel};
}

void ZoomControl::ResizeSheet(const Step& before) {
    ProgramState& st = state();
    if (!host_.resizeBitmap(pageBitmapSize(st))) {
        // The bitmap keeps its size, so the scales must keep theirs too.
        st.MaxZoomLevel = std::min(st.MaxZoomLevel, st.ZoomLevel - 1);
        st.ScaleX = before.scaleX;
        st.ScaleY = before.scaleY;
        st.ZoomLevel = before.level;
    }
    updateEnlarge();
    host_.scalesChanged();
    host_.RedrawPage();
    changed();
}

void ZoomControl::changed() {
    // Normal size is offered whenever the zoom level is not 0.
    commands_.normal = state().ZoomLevel != 0;
    if (onCommandsChanged) onCommandsChanged();
}

} // namespace papyrin
