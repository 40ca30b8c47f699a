// A page drawn in bands on several threads against the same page drawn whole in one.
#include "export/band_drawing.h"

#include "document/document.h"
#include "document/komplex.h"
#include "document/output_copy.h"
#include "document/program_state.h"
#include "export/page_export.h"
#include "shapes/line.h"
#include "shapes/oval.h"
#include "shapes/poly.h"
#include "shapes/rechteck.h"
#include "support/ink.h"
#include "text/text.h"

#include <QImage>
#include <gtest/gtest.h>

namespace papyrin {
namespace {

// Takes a reference before ownership moves into the group, so the caller can go on setting up the
// object after it has been added.
template <typename T> T& add(TKomplex& on, std::unique_ptr<T> object) {
    T& added = *object;
    on.Add(std::move(object));
    return added;
}

// Shapes across every band edge: wide pens, arrow heads that stand out of their lines'
// boxes, turned shapes, polylines.
void addShapes(TSeite& page) {
    for (int i = 0; i < 120; ++i) {
        // x steps through 19 columns as i * 7 mod 19, and y moves down 0.23 cm each time. The 120
        // objects therefore reach from 0.4 cm to about 27.8 cm down the page.
        const double x = 0.5 + (i * 7 % 19), y = 0.4 + i * 0.23;
        // Every fourth object is a line with an arrow at its end. Its height is 0, 0.01 or 0.02
        // cm, and its pen width ranges from 0 to 1.6.
        if (i % 4 == 3) {
            auto& line = add(page, std::make_unique<TLine>());
            line.SetBounds(x, y, 1.5, (i % 3) * 0.01); // flat: the heads stand out of the box
            line.PenWidth = (i % 5) * 0.4;
            line.ArrowAtEnd = true;
            line.ArrowStyle = uint8_t(i % 3);
            line.ArrowLength = 0.6;
            continue;
        }
        std::unique_ptr<TRechteck> shape;
        if (i % 4 == 2) {
            auto poly = std::make_unique<TPoly>();
            poly->Vertices = {{0, 0}, {1.2, 0.4}, {0.3, 1.1}, {1.5, 1.4}};
            poly->SetX(x), poly->SetY(y);
            poly->FitVertices();
            shape = std::move(poly);
        } else if (i % 4 == 1) {
            shape = std::make_unique<Toval>();
            shape->SetBounds(x, y, 1.7, 0.9);
        } else {
            shape = std::make_unique<TRechteck>();
            shape->SetBounds(x, y, 1.3, 1.6);
        }
        shape->PenWidth = (i % 5) * 0.5;
        shape->FillStyle = uint8_t(i % 2 == 0 ? 0 : 1);
        shape->FillColor = 0x2060A0 + i * 0x030201;
        // Every sixth object is turned by an Angle of 250; all the others stay upright.
        shape->Angle = i % 6 == 0 ? 250 : 0;
        add(page, std::move(shape));
    }
}

// Hatched areas of every pattern and texts, each across band edges.
void addHatchesAndTexts(TSeite& page) {
    // This makes 24 boxes in 3 columns and 8 rows spaced 3.5 cm apart, each box 3.3 cm high. They
    // cycle through fill styles 2 to 7 and both BkMode values 1 and 2.
    for (int i = 0; i < 24; ++i) {
        auto& box = add(page, std::make_unique<TRechteck>());
        box.SetBounds(0.5 + (i % 3) * 6.5, 0.5 + (i / 3) * 3.5, 6, 3.3);
        box.FillStyle = uint8_t(2 + i % 6);
        box.FillColor = 0x000000 + i * 0x0A0503;
        box.BkMode = 1 + i % 2;
    }
    for (int i = 0; i < 6; ++i) {
        auto& text = add(page, std::make_unique<ttext>());
        // The texts sit 4.7 cm apart, so they fall in different places relative to the band edges.
        text.SetBounds(1 + i, 1.2 + i * 4.7, 12, 1);
        text.FixedSize = 0;
        text.AutoFit = false;
        text.SetPlainText("Aufgabe " + QByteArray::number(i + 1) +
                          ": Rechne schriftlich aus und schreibe das Ergebnis in die "
                          "K\xE4stchen darunter.\rZweiter Absatz mit \xFC, \xF6 und \xDF.");
        text.Relayout();
        text.FitBox();
    }
}

// The picture of the page at 150 dpi, drawn on that many threads.
QImage drawn(TSeite& page, int threads) {
    // A single thread gives the reference picture. Every other thread count must reproduce it.
    return renderPageImage(page, 150, SheetKind::TaskSheet, threads);
}

// Both images must be 32 bits per pixel and at least as large as a, because each row is read as an
// array of QRgb sized by a.
int differingPixels(const QImage& a, const QImage& b) {
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* ra = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* rb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x)
            count += ra[x] != rb[x];
    }
    return count;
}

} // namespace

TEST(BandDrawing, ACrowdedPageDrawnInBandsOnThreadsLooksTheSame) {
    TSeite page;
    addShapes(page);
    const QImage alone = drawn(page, 1);
    // This guard rules out a blank reference, which every banded picture could match without
    // drawing anything.
    ASSERT_TRUE(test::hasInk(alone));
    // Thread counts of 2, 3 and 8 split the same page into different bands. Each result is
    // compared with the single-thread picture.
    for (int threads : {2, 3, 8}) {
        const QImage banded = drawn(page, threads);
        ASSERT_EQ(banded.size(), alone.size());
        const qint64 pixels = qint64(alone.width()) * alone.height();
        // Up to 3 pixels in 1000 may differ, written as differing * 1000 <= 3 * pixels so the
        // check stays in integers. For a 1240 x 1748 picture that allows 6502 pixels.
        EXPECT_LE(differingPixels(banded, alone) * 1000, 3 * pixels) << threads << " threads";
    }
}

TEST(BandDrawing, HatchedFillsAndTextsDrawnInBandsAreEveryPixelTheSame) {
    TSeite page;
    addHatchesAndTexts(page);
    const QImage alone = drawn(page, 1);
    ASSERT_TRUE(test::hasInk(alone));
    // Unlike the shapes, the hatches and texts must match pixel for pixel with 2 and 5 threads.
    for (int threads : {2, 5})
        EXPECT_EQ(differingPixels(drawn(page, threads), alone), 0) << threads << " threads";
}

} // namespace papyrin
