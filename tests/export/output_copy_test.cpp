#include "document/document.h"
#include "document/output_copy.h"

#include "document/komplex.h"
#include "document/program_state.h"
#include "pictures/bild.h"
#include "shapes/bezier.h"
#include "shapes/oval.h"
#include "shapes/rechteck.h"
#include "support/ink.h"
#include "text/ftext.h"
#include "text/text.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <array>
#include <latch>
#include <thread>
#include <vector>

namespace papyrin {
namespace {

constexpr double ScreenScale = 10;
constexpr double PaperScale = 150 / 2.54;

template <typename T> T& add(TKomplex& on, std::unique_ptr<T> object) {
    T& added = *object;
    on.Add(std::move(object));
    return added;
}

// A page with everything whose drawing fills a cache or moves something: texts to lay out,
// a formula text, a curve to sample, a transparent picture to mask, and a turned group whose
// children stand moved while they are drawn. Something lies in both halves of the page.
std::unique_ptr<TSeite> busyPage() {
    auto page = std::make_unique<TSeite>();
    // Texts and the group first, the group full of children, so that both drawers are
    // inside them at once.
    for (int i = 0; i < 4; ++i) {
        auto text = std::make_unique<ttext>();
        text->SetBounds(2, 2 + i * 7, 12, 2);
        text->SetPlainText("Aufgabe " + QByteArray::number(i + 1) + ": Rechne schriftlich aus.");
        add(*page, std::move(text));
    }
    auto group = std::make_unique<TKomplex>();
    for (int i = 0; i < 200; ++i) {
        auto oval = std::make_unique<Toval>();
        oval->SetBounds(0.1 * (i % 20), 0.2 * (i / 20), 0.5, 0.3);
        oval->FillStyle = 0;
        add(*group, std::move(oval));
    }
    auto box = std::make_unique<TRechteck>();
    box->SetBounds(1, 2.5, 3, 1);
    add(*group, std::move(box));
    group->Tsimple::SetBounds(5, 20, 4, 4);
    group->Angle = 300;
    add(*page, std::move(group));
    add(*page, TFText::FromRows({{"a+b=c", {}}, {"x^2", {}}}, 0.5, 0.8, 14, 3));
    auto curve = std::make_unique<TBezier>();
    curve->SetX(3);
    curve->SetY(12);
    for (const auto& [x, y] : std::vector<std::pair<double, double>>{{3, 12}, {8, 16}, {13, 12}}) {
        int index = -1;
        curve->AddPoint(index, x, y);
    }
    curve->PenWidth = 1;
    add(*page, std::move(curve));
    QImage pixels(40, 30, QImage::Format_RGB32);
    pixels.fill(Qt::green);
    for (int y = 0; y < 15; ++y)
        for (int x = 0; x < 40; ++x)
            pixels.setPixel(x, y, qRgb(0, 0, 255));
    auto picture = std::make_unique<TBild>();
    picture->SetPicture(PictureData::fromImage(pixels));
    picture->SetBounds(12, 18, 4, 3);
    picture->SetFixedTransparency(0x00FF00);
    add(*page, std::move(picture));
    return page;
}

// Every object's pixel copy, depth first.
void collectPixels(const Tsimple& object, std::vector<std::array<int32_t, 4>>& out) {
    out.push_back({object.PixelX(), object.PixelY(), object.PixelWidth(), object.PixelHeight()});
    if (const auto* group = dynamic_cast<const TKomplex*>(&object))
        for (const auto& child : group->Children)
            collectPixels(*child, out);
}
std::vector<std::array<int32_t, 4>> pixelCopies(const Tsimple& object) {
    std::vector<std::array<int32_t, 4>> out;
    collectPixels(object, out);
    return out;
}

QSize paperPixels(const RenderContext& rc) {
    return QSize(qRound(document().PageWidthCm * rc.ScaleX),
                 qRound(document().PageHeightCm * rc.ScaleY));
}

// Rows [top, top + height) of the page drawn by the object onto white paper. The band is
// clipped out of the whole paper: curves are flattened by their place on the device, so a
// shifted drawing could differ in a pixel of its edges.
QImage band(Tsimple& object, const RenderContext& rc, int top, int height) {
    QImage image(paperPixels(rc), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setClipRect(0, top, image.width(), height);
    p.setRenderHint(QPainter::Antialiasing);
    object.Draw(p, rc, 0, 0, nullptr);
    p.end();
    return image.copy(0, top, image.width(), height);
}

struct OutputCopyTest : ::testing::Test {
    void SetUp() override { state().ScaleX = state().ScaleY = ScreenScale; }
};

TEST_F(OutputCopyTest, APageDrawnAtPrinterScaleLeavesTheScreenCopiesAtScreenScale) {
    const std::unique_ptr<TSeite> page = busyPage();
    const auto onScreen = pixelCopies(*page);
    const RenderContext rc = outputContext(RenderTarget::Printer, PaperScale, PaperScale);
    const int height = paperPixels(rc).height();

    const std::unique_ptr<Tsimple> copy = outputCopy(*page, rc);
    ASSERT_TRUE(copy);
    EXPECT_NE(pixelCopies(*copy), onScreen); // the copy is at the printer's scale
    const QImage printed = band(*copy, rc, 0, height);
    EXPECT_TRUE(test::hasInk(printed));
    EXPECT_EQ(pixelCopies(*page), onScreen);
    EXPECT_EQ(state().ScaleX, ScreenScale);
    EXPECT_EQ(state().ScaleY, ScreenScale);

    // The copy draws exactly what the page itself draws once the view has that scale.
    state().ScaleX = state().ScaleY = PaperScale;
    page->UpdatePixels();
    EXPECT_EQ(band(*page, rc, 0, height), printed);
}

TEST_F(OutputCopyTest, TwoThreadsDrawingHalvesOfOnePageMatchOneThread) {
    const std::unique_ptr<TSeite> page = busyPage();
    const RenderContext rc = outputContext(RenderTarget::Export, PaperScale, PaperScale);
    const int height = paperPixels(rc).height(), half = height / 2;
    const std::unique_ptr<Tsimple> alone = outputCopy(*page, rc);
    const QImage whole = band(*alone, rc, 0, height);
    ASSERT_TRUE(test::hasInk(whole.copy(0, 0, whole.width(), half)));
    ASSERT_TRUE(test::hasInk(whole.copy(0, half, whole.width(), height - half)));
    // A fresh copy each round, so that both threads find every cache empty.
    for (int round = 0; round < 5; ++round) {
        const std::unique_ptr<Tsimple> shared = outputCopy(*page, rc);
        QImage upper, lower;
        std::latch start(2); // both go through the page side by side
        std::thread first([&] {
            start.arrive_and_wait();
            upper = band(*shared, rc, 0, half);
        });
        std::thread second([&] {
            start.arrive_and_wait();
            lower = band(*shared, rc, half, height - half);
        });
        first.join();
        second.join();
        QImage joined(whole.size(), QImage::Format_RGB32);
        QPainter p(&joined);
        p.drawImage(0, 0, upper);
        p.drawImage(0, half, lower);
        p.end();
        EXPECT_EQ(joined, whole) << "round " << round;
    }
}

} // namespace
} // namespace papyrin
