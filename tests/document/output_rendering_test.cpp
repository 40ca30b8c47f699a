/*
 * OutputRendering is a scoped guard. It sets the output target and, when given scales and objects,
 * also the scales and those objects' pixel caches. Leaving each scope puts back what that guard
 * changed.
 */
#include "document/output_rendering.h"

#include "document/program_state.h"
#include "shapes/rechteck.h"

#include <gtest/gtest.h>

using namespace papyrin;

TEST(OutputRendering, SetsTargetAndScalesAndPutsBothBackWhenNested) {
    state().ScaleX = state().ScaleY = 10;
    TRechteck r;
    r.SetBounds(1, 1, 2, 2);
    {
        OutputRendering printing(RenderTarget::Printer, 100, 50, {&r});
        EXPECT_TRUE(renderingForOutput());
        // 2 cm at 100 pixels per cm gives 200, and 2 cm at 50 gives 100.
        EXPECT_EQ(r.PixelWidth(), 200);
        EXPECT_EQ(r.PixelHeight(), 100);
        {
            OutputRendering picture(RenderTarget::Export);
            EXPECT_EQ(state().Output, RenderTarget::Export);
            EXPECT_EQ(state().ScaleX, 100); // a target alone leaves the scales
        }
        EXPECT_EQ(state().Output, RenderTarget::Printer);
    }
    EXPECT_FALSE(renderingForOutput());
    EXPECT_EQ(state().ScaleX, 10);
    // Restoring the scale 10 also recomputes the pixels: 2 x 10 = 20.
    EXPECT_EQ(r.PixelWidth(), 20);
}
