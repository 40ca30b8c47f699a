/*
 * Checks that drawing the view in horizontal bands through drawViewBand gives the same image as
 * one repaintView of the whole view. fillPage builds overlapping rectangles and ovals, a long line
 * and a wrapped text, all crossing many band edges. The test compares the two images pixel for
 * pixel.
 */
#include "document/view_repaint.h"

#include "document/komplex.h"
#include "document/program_state.h"
#include "platform/image_canvas.h"
#include "shapes/line.h"
#include "shapes/oval.h"
#include "shapes/rechteck.h"
#include "text/text.h"

#include <gtest/gtest.h>

using namespace papyrin;

namespace {

// Overlapping shapes that chain from the top of the page to the bottom, with wide pens,
// fills and a text across the band edges.
void fillPage(TSeite& page) {
    for (int i = 0; i < 40; ++i) {
        std::unique_ptr<TRechteck> s;
        // Every third shape, starting at i = 1, is an oval. The others are rectangles.
        if (i % 3 == 1)
            s = std::make_unique<Toval>();
        else
            s = std::make_unique<TRechteck>();
        // Each shape sits 0.35 cm below the one before. The last one ends at 0.2 + 39 * 0.35 + 1.1
        // = 14.95 cm, which is about 598 of the 620 rows at scale 40.
        s->SetBounds(0.3 + (i % 5) * 1.7, 0.2 + i * 0.35, 2.4, 1.1);
        s->PenWidth = (i % 4) * 0.7;
        s->FillStyle = uint8_t(i % 8);
        s->FillColor = 0x3080C0 + i * 0x010203;
        page.Add(std::move(s));
    }
    auto line = std::make_unique<TLine>();
    line->SetBounds(0.5, 0.5, 8, 13);
    line->PenWidth = 1.5;
    page.Add(std::move(line));
    auto text = std::make_unique<ttext>();
    text->SetBounds(1, 3, 6, 1);
    text->FixedSize = 0;
    text->AutoFit = false;
    text->SetPlainText("Ein Text, der \xFC"
                       "ber mehrere B\xE4nder reicht, in mehreren Zeilen umbrochen.");
    text->Relayout();
    text->FitBox();
    page.Add(std::move(text));
}

} // namespace

TEST(ViewRepaint, APageDrawnInBandsEqualsThePageDrawnWhole) {
    ProgramState& st = state();
    st.ScaleX = st.ScaleY = 40;
    TSeite page;
    fillPage(page);
    page.UpdatePixels();
    st.CurrentPage = &page;
    ImageCanvas view(QSize(420, 620));
    st.View = &view;
    const PixelRect whole{0, 0, 420, 620};
    repaintView(&whole);
    view.endPainting();
    const QImage once = view.image().copy();
    // The view is painted black before the bands are drawn, so any row that no band draws stays
    // black and makes the images differ.
    view.painter()->fillRect(0, 0, 420, 620, Qt::black);
    // Bands are 37 rows high and the last is cut off at 620, which gives 17 bands, the final one
    // 28 rows high.
    for (int top = 0; top < 620; top += 37)
        drawViewBand({0, top, 420, std::min(top + 37, 620)});
    view.endPainting();
    EXPECT_EQ(view.image(), once);
    // The page and the view are locals, so the shared state is reset before they go out of scope.
    st.View = nullptr;
    st.CurrentPage = nullptr;
}
