/*
 * Tests the Tsimple base through TSimpleLine boxes at scale 1. It covers hit zones, tracking and
 * resizing, grid snapping, keeping the centre on the page, and exchanging the axes. It also covers
 * pixel caching, status text, selection marks and tracking outlines drawn by inversion,
 * repainting, cloning through a stream with a temporary-file fallback, and clipboard copies. Tests
 * that install a view in state() clear it again at the end.
 */
#include "document/object_factory.h"
#include "document/program_state.h"
#include "document/simple_line.h"
#include "document/stream.h"
#include "document/view_feedback.h"
#include "platform/image_canvas.h"
#include "support/fresh_state.h"
#include "support/records.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QMimeData>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace papyrin;
using namespace papyrin::test;

namespace {

// Registered as the reader for format 30, tag 10, so Clone can rebuild a line from its record.
std::unique_ptr<Tsimple> readLine(Stream& s, uint8_t) {
    return std::make_unique<TSimpleLine>(s, RecordFormat::V30);
}

// A box in pixels at scale 1 (one pixel per centimetre keeps the numbers readable).
std::unique_ptr<TSimpleLine> box(double x, double y, double w, double h) {
    auto o = std::make_unique<TSimpleLine>();
    o->SetBounds(x, y, w, h);
    return o;
}

} // namespace

TEST(Tsimple, ZonesOfABox) {
    auto o = box(100, 100, 100, 60); // marks 7 x 7
    const struct {
        int x, y;
        int zone;
    } cases[] = {
        {100, 100, 11}, {200, 100, 13}, {100, 160, 19}, {200, 160, 21}, // corners
        {100, 130, 3},  {200, 130, 5},  {150, 100, 9},  {150, 160, 17}, // edges
        {150, 130, 33},                                                 // centre
        {120, 120, 1},  {93, 93, 11},   {207, 167, 21},                 // inside, mark reach
        {92, 130, 0},   {150, 168, 0},  {300, 300, 0},                  // outside
    };
    // 1 is inside; 3 and 5 are the left and right edges, 9 and 17 the top and bottom, and 33 the
    // centre. A corner is its two edges OR-ed together, as 3 | 9 = 11. Marks reach 7 pixels, so 93
    // still hits the corner while 92 is outside.
    for (const auto& c : cases)
        EXPECT_EQ(o->HitZone(c.x, c.y), c.zone) << c.x << "," << c.y;
    EXPECT_TRUE(o->HitTest(120, 120));
    EXPECT_FALSE(o->HitTest(92, 130));
}

TEST(Tsimple, NegativeSizesAndTinyBoxesAreHitOverThreeMarks) {
    auto mirrored = box(200, 160, -100, -60); // the same box as above, dragged backwards
    EXPECT_EQ(mirrored->HitZone(100, 100), 11);
    EXPECT_EQ(mirrored->HitZone(150, 130), 33);
    auto tiny = box(50, 50, 2, 2); // widened to 21 x 21 about its centre (51, 51)
    EXPECT_EQ(tiny->HitZone(51, 51), 33);
    EXPECT_EQ(tiny->HitZone(41, 41), 11);
    // The widened box spans 40.5..61.5, and the mark reaches 7 beyond that, so 34 is still on the
    // left edge and 33 is not.
    EXPECT_EQ(tiny->HitZone(34, 51), 3);
    EXPECT_EQ(tiny->HitZone(33, 51), 0);
}

TEST(Tsimple, ZonesFollowTheRotation) {
    auto o = box(100, 100, 100, 60);
    o->Angle = 900;                    // the box stands upright about its centre (150, 130)
    // The upright box covers 120..180 across and 80..180 down, so (150,80) lies on its top edge,
    // where the turned right edge now is.
    EXPECT_EQ(o->HitZone(150, 80), 5); // the right edge now points up
    EXPECT_EQ(o->HitZone(150, 130), 33);
    EXPECT_EQ(o->HitZone(100, 130), 0); // the old left edge is outside now
}

TEST(Tsimple, BeginTrackOfAnEmptyObjectIsEmpty) {
    TSimpleLine o;
    // A zero box gives an empty rectangle but still sets Tracking.
    EXPECT_EQ(o.BeginTrack(0, 0), PixelRect{});
    EXPECT_TRUE(o.Tracking);
    auto b = box(30, 20, -10, 5);
    // The negative width is normalised: x runs from 30 - 10 = 20 to 30.
    EXPECT_EQ(b->BeginTrack(ZoneCentre, 0), (PixelRect{20, 20, 30, 25}));
}

TEST(Tsimple, DraggingTheLeftMarkPastTheRightEdgeSwapsTheZone) {
    auto o = box(2, 1, 3, 2);
    uint8_t zone = 11; // top-left corner
    o->BeginTrack(zone, 0);
    // Dragging the left edge from 2 to 6 passes the right edge at 5, so the zone becomes top-right
    // and the box runs 5..6.
    o->TrackResize(zone, 0, 6, 1);
    EXPECT_EQ(zone, 13);                                        // now the top-right corner
    EXPECT_DOUBLE_EQ(std::min(o->X(), o->X() + o->Width()), 5); // from the old right edge
    EXPECT_DOUBLE_EQ(std::abs(o->Width()), 1);                  // to the pointer
    // Further drags keep the new zone and stretch from 5: width 8 - 5 = 3.
    o->TrackResize(zone, 0, 8, 1);
    EXPECT_DOUBLE_EQ(std::min(o->X(), o->X() + o->Width()), 5);
    EXPECT_DOUBLE_EQ(std::abs(o->Width()), 3);
    EXPECT_EQ(zone, 13);
}

TEST(Tsimple, ProportionalResize) {
    state().ScaleX = state().ScaleY = 10;
    const struct {
        uint8_t zone;
        double x, y;
        double ex, ey, ew, eh;
    } cases[] = {
        {21, 6, 4, 0, 0, 8, 4},     // bottom-right corner: the height leads
        {5, 6, 2, 0, 0, 6, 3},      // right edge: the width leads
        {11, -2, 0, -2, -1, 6, 3},  // top-left: the width leads, the top follows
        {21, 0.3, 0.3, 0, 0, 4, 2}, // smaller than one mark: taken back entirely
    };
    for (const auto& c : cases) {
        auto o = box(0, 0, 4, 2);
        uint8_t zone = c.zone;
        o->BeginTrack(zone, 0);
        // The 4 x 2 box keeps its 2:1 ratio. At the corner (6,4) the height 4 wins over the width
        // 6, giving 8 x 4. On the right edge the width 6 gives height 3. Dragging the top-left to
        // (-2,0) makes the width 6 and puts the top at 2 - 3 = -1. The pointer (0.3,0.3) is 3
        // pixels at scale 10, less than a 7-pixel mark, so that resize is undone.
        o->TrackResize(zone, KeepProportions, c.x, c.y);
        EXPECT_NEAR(o->X(), c.ex, 1e-9) << int(c.zone) << " " << c.x;
        EXPECT_NEAR(o->Y(), c.ey, 1e-9) << int(c.zone) << " " << c.x;
        EXPECT_NEAR(o->Width(), c.ew, 1e-9) << int(c.zone) << " " << c.x;
        EXPECT_NEAR(o->Height(), c.eh, 1e-9) << int(c.zone) << " " << c.x;
    }
}

TEST(Tsimple, MoveBySnapsToTheGridFromTheMargins) {
    state().GridMagnetic = true;
    const struct {
        double x, dx;
        double ex;
    } cases[] = {
        {2.0, 0.2, 2.0}, {2.0, 0.3, 2.5}, {2.0, -0.25, 2.0}, {2.0, -0.26, 1.5}, {0.1, 0, 0.0},
    };
    for (const auto& c : cases) {
        auto o = box(c.x, 3.0, 1, 1);
        // Snapping lands on multiples of 0.5: 2.2 goes to 2.0, 2.3 to 2.5, 1.75 to 2.0 (a tie goes
        // up), 1.74 to 1.5 and 0.1 to 0.0. The y of 3.1 falls back to 3.0.
        o->MoveBy(c.dx, 0.1);
        EXPECT_DOUBLE_EQ(o->X(), c.ex) << c.x << " " << c.dx;
        EXPECT_DOUBLE_EQ(o->Y(), 3.0);
    }
    state().GridMagnetic = false;
    auto o = box(2.0, 3.0, 1, 1);
    o->MoveBy(0.2, 0.1);
    // Without the magnet the move is exact.
    EXPECT_DOUBLE_EQ(o->X(), 2.2);
}

TEST(Tsimple, EndTrackKeepsTheCentreOnThePage) {
    const struct {
        double x, y, w, h;
        double ex, ey;
    } cases[] = {
        {20, 5, 4, 2, 19, 5},   // half off the right edge: centre back on the edge
        {-3, 5, 4, 2, -2, 5},   // off the left edge
        {5, 29, 2, 2, 5, 28.6}, // off the bottom
        {5, -2, 2, -2, 5, 1},   // negative height
        {5, 5, 2, 2, 5, 5},
    };
    for (const auto& c : cases) {
        auto o = box(c.x, c.y, c.w, c.h);
        o->BeginTrack(ZoneCentre, 0);
        // The centre is clamped to 0..21 across and 0..29.6 down. At x 20 and width 4 the centre
        // 22 is pulled to 21, so x = 19. At y 29 and height 2 the centre 30 is pulled to 29.6, so
        // y = 28.6. At y -2 and height -2 the centre -3 is pulled to 0, so y = 1.
        o->EndTrack(0);
        EXPECT_FALSE(o->Tracking);
        EXPECT_DOUBLE_EQ(o->X(), c.ex);
        EXPECT_DOUBLE_EQ(o->Y(), c.ey);
    }
}

TEST(Tsimple, TransformExchangesTheAxesAboutTheCentre) {
    auto o = box(1, 2, 4, 2);
    // The centre (3,3) stays while width and height swap: x = 3 - 1 = 2 and y = 3 - 2 = 1.
    o->Transform(2);
    EXPECT_DOUBLE_EQ(o->X(), 2);
    EXPECT_DOUBLE_EQ(o->Y(), 1);
    EXPECT_DOUBLE_EQ(o->Width(), 2);
    EXPECT_DOUBLE_EQ(o->Height(), 4);
    o->Transform(2);
    EXPECT_DOUBLE_EQ(o->X(), 1);
    EXPECT_DOUBLE_EQ(o->Y(), 2);
    EXPECT_DOUBLE_EQ(o->Width(), 4);
    // Kinds 0 and 1 are mirrors and leave the size alone.
    o->Transform(0);
    o->Transform(1);
    EXPECT_DOUBLE_EQ(o->Width(), 4);
    for (uint8_t tag : {8, 55, 57, 58}) {
        auto t = box(1, 2, 4, 2);
        t->TypeTag = tag;
        for (uint8_t kind = 0; kind < 4; ++kind)
            t->Transform(kind);
        EXPECT_DOUBLE_EQ(t->Width(), 4) << int(tag);
    }
}

TEST(Tsimple, SettersCachePixelsAndKeepThemOnOverflow) {
    state().ScaleX = 10;
    state().ScaleY = 20;
    TSimpleLine o;
    o.SetX(1.25);  // 12.5 -> 12
    o.SetY(0.175); // 3.5 -> 4
    EXPECT_EQ(o.PixelX(), 12);
    EXPECT_EQ(o.PixelY(), 4);
    // 1e12 x 10 does not fit the pixel cache, so the old 12 stays while X takes the new value.
    o.SetX(1e12);
    EXPECT_EQ(o.PixelX(), 12);
    EXPECT_EQ(o.X(), 1e12);
    o.SetPixelWidth(25);
    // 25 pixels at scale 10 is 2.5 cm.
    EXPECT_DOUBLE_EQ(o.Width(), 2.5);
    state().ScaleX = 100;
    o.SetX(1.25);
    // UpdatePixels brings every cached value to the new scale, including the width: 2.5 x 100 =
    // 250.
    o.UpdatePixels();
    EXPECT_EQ(o.PixelX(), 125);
    EXPECT_EQ(o.PixelWidth(), 250);
}

TEST(Tsimple, DescribeShowsTypeAndBoxWithDecimalComma) {
    auto o = box(1, 2.5, -3.456, 1234.567);
    // Values print with two decimals and a comma, so -3.456 becomes -3,46.
    EXPECT_EQ(o->Describe(), "Ungültig(1,00/2,50/-3,46/1234,60)");
    o->TypeTag = 3;
    // DescribeForStatus shows type 3 by its name.
    EXPECT_EQ(o->DescribeForStatus(), "Rechteck(1,00/2,50/-3,46/1234,60)");
}

TEST(Tsimple, SelectionMarksByInversionRestoreEveryPixel) {
    ImageCanvas view(QSize(120, 100));
    state().View = &view;
    QPainter* p = view.painter();
    p->fillRect(0, 0, 60, 100, Qt::white);
    p->fillRect(60, 0, 60, 100, QColor(10, 200, 30));
    // endPainting flushes the drawing so the image can be compared.
    view.endPainting();
    const QImage before = view.image().copy();
    auto o = box(20, 20, 70, 50);
    o->Angle = 300;
    int notified = 0;
    state().RefreshToolbar = [&] { ++notified; };
    // The marks are inverted, so inverting the same way again restores every pixel. Selecting
    // refreshes the toolbar once.
    o->SetSelected(true);
    view.endPainting();
    EXPECT_NE(view.image(), before);
    EXPECT_EQ(view.image().pixelColor(20, 20 + 0), before.pixelColor(20, 20)); // rotated away
    EXPECT_EQ(notified, 1);
    o->SetSelected(true); // no change, no second inversion
    o->SetSelected(false);
    view.endPainting();
    // Deselecting inverts the marks back and does not refresh the toolbar again.
    EXPECT_EQ(view.image(), before);
    EXPECT_EQ(notified, 1);
    {
        const HiddenMarks hidden; // a dialog edits a working copy
        // While HiddenMarks exists, inverting the handles draws nothing.
        o->InvertHandles();
        view.endPainting();
        EXPECT_EQ(view.image(), before);
    }
    state().View = nullptr;
}

TEST(Tsimple, OutlineWhileTrackingIsNotXorAndUndoesItself) {
    QImage image(60, 60, QImage::Format_RGB32);
    image.fill(QColor(30, 60, 90));
    const QImage before = image.copy();
    auto o = box(10, 10, 30, 20);
    o->BeginTrack(ZoneCentre, 0);
    QPainter p(&image);
    // While tracking, the outline is drawn in silver with not-xor.
    o->Draw(p, screenContext(), 0, 0, nullptr);
    // silver, not-xor: every channel becomes NOT(0xC0 XOR channel)
    EXPECT_EQ(image.pixelColor(10, 15),
              QColor(0xFF & ~(0xC0 ^ 30), 0xFF & ~(0xC0 ^ 60), 0xFF & ~(0xC0 ^ 90)));
    // A second identical outline reverses the first.
    o->Draw(p, screenContext(), 0, 0, nullptr);
    p.end();
    EXPECT_EQ(image, before);
}

TEST(Tsimple, InvalidateRepaintsTheAreaWithThePaper) {
    ImageCanvas view(QSize(100, 100));
    state().View = &view;
    view.painter()->fillRect(0, 0, 100, 100, Qt::black);
    auto o = box(40, 40, 10, 10);
    const PixelRect area{40, 40, 50, 50};
    // The area is repainted with the white paper, widened by the 7-pixel mark to 40 - 7 = 33, so
    // 34 turns white and 31 stays black.
    o->Invalidate(&area);
    view.endPainting();
    EXPECT_EQ(view.image().pixelColor(45, 45), QColor(Qt::white));
    EXPECT_EQ(view.image().pixelColor(34, 45), QColor(Qt::white)); // one mark around it
    EXPECT_EQ(view.image().pixelColor(31, 45), QColor(Qt::black));
    const PixelRect empty{};
    // An empty area leaves no wait cursor pending.
    o->Invalidate(&empty);
    EXPECT_EQ(view.waitCursorDepth, 0);
    // nullptr repaints the whole view and clears the status text.
    o->Invalidate(nullptr);
    view.endPainting();
    EXPECT_EQ(view.image().pixelColor(1, 1), QColor(Qt::white));
    EXPECT_EQ(view.statusText, "");
    state().View = nullptr;
}

TEST(Tsimple, CloneGoesThroughTheStream) {
    registerObjectReader(30, 10, readLine);
    auto o = box(1.5, 2.5, 3.5, -4.5);
    o->Angle = 450;
    o->PenColor = 0x123456;
    o->PenStyle = 3;
    o->PenWidth = 0.7;
    // Clone writes the record and reads it back through the registered reader, so the copy's
    // record and pixel cache match the original's.
    auto copy = o->Clone();
    ASSERT_TRUE(copy);
    EXPECT_EQ(record(*copy), record(*o));
    EXPECT_EQ(copy->PixelHeight(), o->PixelHeight());

    // Memory refuses: a temporary file takes over, a private one of its own. A link that
    // another user planted under a predictable name is neither followed nor removed.
    setCloneMemoryLimit(8);
    QTemporaryDir tmp;
    const QString victim = tmp.filePath("eigene-datei.txt");
    QFile f(victim);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write("meins") == 5);
    f.close();
    ASSERT_TRUE(QFile::link(victim, tmp.filePath("Papyrin~.~pp")));
    const QByteArray oldTmp = qgetenv("TMPDIR");
    // TMPDIR points the temporary file into the test folder.
    qputenv("TMPDIR", tmp.path().toLocal8Bit());
    copy = o->Clone();
    qputenv("TMPDIR", oldTmp);
    ASSERT_TRUE(copy);
    EXPECT_EQ(record(*copy), record(*o));
    EXPECT_TRUE(test::shownMessages().shown.empty());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "meins");
    // Only the planted file and its link remain, so the clone's own temporary file is gone.
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files | QDir::System).size(), 2);
}

TEST(Tsimple, CloneWithoutMemoryOrTemporaryFileTellsTheUser) {
    registerObjectReader(30, 10, readLine);
    setCloneMemoryLimit(8);
    QTemporaryDir tmp; // the temporary folder is a file: nothing can be created there
    QFile notAFolder(tmp.filePath("datei"));
    ASSERT_TRUE(notAFolder.open(QIODevice::WriteOnly));
    notAFolder.close();
    const QByteArray oldTmp = qgetenv("TMPDIR");
    // TMPDIR names a plain file, so no temporary file can be created either.
    qputenv("TMPDIR", notAFolder.fileName().toLocal8Bit());
    auto copy = box(1, 1, 1, 1)->Clone();
    qputenv("TMPDIR", oldTmp);
    EXPECT_FALSE(copy);
    // The only message is the low-memory notice, and Clone returns null.
    EXPECT_EQ(test::shownMessages().texts(), QStringList{"Zu wenig Speicher!"});
}

TEST(Tsimple, CopyToClipboardPutsRecordVectorAndBitmap) {
    state().ScaleX = state().ScaleY = 10;
    auto o = box(2, 3, 4, 2);
    o->UpdatePixels();
    // The clipboard gets the record under PapyrinFormat30, an SVG document and a bitmap.
    o->CopyToClipboard();
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_TRUE(data);
    EXPECT_EQ(data->data("PapyrinFormat30"), record(*o));
    EXPECT_TRUE(data->data("image/svg+xml").startsWith("<?xml"));
    const QImage bitmap = qvariant_cast<QImage>(data->imageData());
    // The bitmap is 8 pixels wider and taller than the object's 40 x 20 pixels.
    EXPECT_EQ(bitmap.size(), QSize(48, 28));
    EXPECT_EQ(state().ScaleX, 10); // the scales and the object's pixels stay
    EXPECT_EQ(o->PixelWidth(), 40);
}
