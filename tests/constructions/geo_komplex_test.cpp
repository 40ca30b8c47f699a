// The construction container: records with references by index, the refusal of every
// reference a file cannot hold, recomputation in one pass, drawing and dragging.
#include "construction_fixture.h"
#include "constructions/circle_ab.h"
#include "constructions/line_ab.h"
#include "constructions/punkt_ab.h"
#include "constructions/text_a.h"
#include "document/object_factory.h"
#include "document/program_state.h"
#include "document/stream.h"
#include "support/document_bytes.h"
#include "support/records.h"

#include <QImage>
#include <QPainter>

#include <cmath>

using namespace papyrin;
using namespace papyrin::test;

namespace {

// A construction of every kind, each referring to earlier objects.
void everyKind(ConstructionFixture& f) {
    // Free points, a line and a circle first, then every dependent kind, each added after what it
    // refers to so references only point backwards; the macro fields are set so they take part in
    // the round trip.
    TPunkt &a = f.point(1, 1), &b = f.point(6, 2), &c = f.point(3, 6);
    TLine& base = f.line({0, 8}, {8, 0});
    TCircle& circle = f.circle({4, 4}, 2.5);
    TLineAB& ab = f.add<TLineAB>(a, b);
    TCircleAB& around = f.add<TCircleAB>(a, c);
    TPunktAB& cut = f.add<TPunktAB>(ab, circle, QPointF(6, 2));
    f.add<TPunktA>(around, QPointF(0, 0));
    f.add<TLot>(a, b, c);
    f.add<TParallele>(a, b, c);
    f.add<TWinkelhalbierende>(a, b, c);
    f.add<TSchenkel>(a, b, 600.0);
    TLineAg& leg = f.add<TLineAg>(c, base, 900.0);
    f.add<ttextA>(&cut, "S");
    TCircleGH& angle = f.add<TCircleGH>(base, leg, 1.0);
    f.add<tmess>(angle);
    f.add<tmess>(a, &b);
    f.geo.MacroName = "Mittelsenkrechte";
    f.geo.MacroDescription = {"Zeile 1", "Zeile 2"};
    f.geo.MacroSteps = {"Punkt A", "Punkt B"};
}

// A construction record holding the given child records.
QByteArray constructionRecord(const QList<QByteArray>& children) {
    Bytes b;
    // Child records go in as text entries after their count, followed by three zero integers; the
    // tests vary only the children.
    b.u8(40).base30(0, 0, 10, 10).i32(int32_t(children.size()));
    for (const QByteArray& child : children)
        b.text(child);
    b.i32(0).i32(0).i32(0);
    return b.data;
}

// A child record of the kind with its references (after a circle's own record).
QByteArray circleAB(int32_t m, int32_t p) {
    TCircle circle;
    QByteArray bytes = record(circle);
    // The first byte is the type tag, so a plain circle's record retagged, followed by a zero byte
    // and the indexes of M and P, reads as a TCircleAB; any index can be fed in, valid or not.
    bytes[0] = char(TCircleAB::Code);
    return bytes + Bytes().u8(0).i32(m).i32(p).data;
}

QByteArray measurement(int32_t o1, int32_t o2) {
    QByteArray bytes = record(ttext());
    // A retagged text record followed by the indexes of the two measured objects, -1 for none.
    bytes[0] = char(tmess::Code);
    return bytes + Bytes().i32(o1).i32(o2).data;
}

QString readError(const QByteArray& bytes) {
    try {
        readBack(bytes);
    } catch (const ReadError& e) {
        return e.message();
    }
    // An empty message means the bytes were read without error.
    return {};
}

// Draws onto a white 200 by 200 image at offset 0; at scale 20 a point (x, y) lands on pixel (20x,
// 20y), so (4, 2) lands on (80, 40).
QImage draw(Tsimple& object) {
    QImage image(200, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    object.Draw(painter, screenContext(), 0, 0, nullptr);
    return image;
}

} // namespace

TEST(TGeoKomplex, EveryKindRoundTripsByteForByteWithItsReferences) {
    ConstructionFixture f;
    everyKind(f);
    const QByteArray bytes = record(f.geo);
    const auto copy = readBack(bytes);
    auto* geo = dynamic_cast<TGeoKomplex*>(copy.get());
    ASSERT_TRUE(geo);
    EXPECT_EQ(record(*geo), bytes);
    EXPECT_EQ(geo->MacroSteps, f.geo.MacroSteps);
    ASSERT_EQ(geo->Children.size(), f.geo.Children.size());
    for (size_t i = 0; i < geo->Children.size(); ++i) {
        const Tsimple& original = *f.geo.Children[i];
        const Tsimple& read = *geo->Children[i];
        EXPECT_EQ(read.TypeTag, original.TypeTag);
        // Pointers differ between the two lists, so each reference is compared by its index in its
        // own construction.
        const ReferenceList refs = read.References(), expected = original.References();
        ASSERT_EQ(refs.count, expected.count);
        for (int r = 0; r < refs.count; ++r)
            EXPECT_EQ(geo->IndexOf(refs.items[size_t(r)]),
                      f.geo.IndexOf(expected.items[size_t(r)]));
    }
    // Unchanged geometry: recomputing a loaded construction changes no byte.
    geo->RecomputeAll();
    EXPECT_EQ(record(*geo), bytes);
}

TEST(TGeoKomplex, APointAndACircleThroughItComeBackLinkedByIndex) {
    ConstructionFixture f;
    TPunkt &m = f.point(2, 2), &p = f.point(5, 6);
    f.add<TCircleAB>(m, p);
    const auto copy = readBack(record(f.geo));
    auto& geo = dynamic_cast<TGeoKomplex&>(*copy);
    auto& circle = dynamic_cast<TCircleAB&>(*geo.Children[2]);
    EXPECT_EQ(&circle.M(), geo.Children[0].get());
    EXPECT_EQ(&circle.P(), geo.Children[1].get());
    // M stays at (2, 2) and P goes to (2, 7), so the recomputed radius is 5.
    ConstructionFixture::moveTo(static_cast<TPunkt&>(*geo.Children[1]), {2, 7});
    geo.RecomputeAll();
    EXPECT_DOUBLE_EQ(circle.Radius(), 5);
    // A copy refers to its own children, not to the source's.
    TGeoKomplex assigned;
    assigned.Assign(geo);
    ASSERT_EQ(assigned.Children.size(), 3u);
    EXPECT_EQ(&dynamic_cast<TCircleAB&>(*assigned.Children[2]).M(), assigned.Children[0].get());
    const auto clone = geo.Clone();
    EXPECT_EQ(record(*clone), record(geo));
}

TEST(TGeoKomplex, RefusesEveryReferenceAFileCannotHold) {
    const QByteArray point = record(TPunkt(1, 1));
    const QByteArray text = record(ttext());
    TLine line;
    line.Tsimple::SetBounds(0, 0, 3, 0);
    const QByteArray lineRecord = record(line);
    // One bad reference per case: a later index, a negative one, one far past the list, the
    // circle's own index 1, -1 where a point is needed, an object of the wrong kind, or
    // measurement indexes that do not fit.
    const struct {
        const char* name;
        QList<QByteArray> children;
    } refused[] = {
        {"forward", {point, circleAB(0, 2), point}},
        {"negative", {point, circleAB(0, -2)}},
        {"out of range", {point, circleAB(0, 1000000)}},
        {"itself", {point, circleAB(0, 1)}},
        {"-1 in a required slot", {point, circleAB(-1, 0)}},
        {"a text as centre", {text, point, circleAB(0, 1)}},
        {"a circle as a point", {point, circleAB(0, 0), circleAB(1, 0)}},
        {"the measured object left out", {lineRecord, measurement(-1, -1)}},
        {"a line as the second point", {point, lineRecord, measurement(0, 1)}},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(readError(constructionRecord(c.children)).contains("Verweis"));
    }
    // The one optional slot: a measured line needs no second object.
    const auto ok = readBack(constructionRecord({lineRecord, measurement(0, -1)}));
    auto& geo = dynamic_cast<TGeoKomplex&>(*ok);
    EXPECT_FALSE(dynamic_cast<tmess&>(*geo.Children[1]).Undefined);
    // A point without its partner is kept, but cannot be shown.
    const auto half = readBack(constructionRecord({point, measurement(0, -1)}));
    EXPECT_TRUE(dynamic_cast<tmess&>(*dynamic_cast<TGeoKomplex&>(*half).Children[1]).Undefined);
}

TEST(TGeoKomplex, ADependentObjectOutsideAConstructionIsNeitherReadNorWritten) {
    const QByteArray point = record(TPunkt(1, 1));
    Bytes group;
    // A record that is not a construction, holding a point and a TCircleAB that refers to index 0;
    // the read fails with the circle's name.
    group.u8(5).base30(0, 0, 1, 1).i32(2).text(point).text(circleAB(0, 0));
    EXPECT_EQ(readError(group.data), QString("Kreis(M,P) ist nicht Teil einer Konstruktion!"));
    // Nor inside a plain group inside a construction: its indexes would name the wrong list.
    Bytes nested;
    nested.u8(5).base30(0, 0, 1, 1).i32(1).text(circleAB(0, 0));
    EXPECT_TRUE(readError(constructionRecord({point, nested.data})).contains("nicht Teil"));

    ConstructionFixture f;
    TPunkt &m = f.point(1, 1), &p = f.point(2, 2);
    TCircleAB& circle = f.add<TCircleAB>(m, p);
    MemoryStream alone;
    // SaveToStream reports false, yet the bytes written before the references stay in the stream.
    EXPECT_FALSE(circle.SaveToStream(alone));
    // It stops at the references: a circle's record and the Undefined byte.
    EXPECT_EQ(alone.data().size(), record(TCircle()).size() + 1);
    EXPECT_EQ(uint8_t(alone.data()[0]), TCircleAB::Code);
}

TEST(TGeoKomplex, OnePassFollowsAChainFromAMovedPoint) {
    ConstructionFixture f;
    TPunkt &a = f.point(-5, 1), &b = f.point(5, 1);
    TCircle& circle = f.circle({0, 0}, 3);
    TLineAB& ab = f.add<TLineAB>(a, b);
    TPunktAB& cut = f.add<TPunktAB>(ab, circle, QPointF(3, 1));
    ttextA& label = f.add<ttextA>(&cut, "S");
    // Only B moves; one RecomputeAll updates AB, then the cut, then the label, in list order.
    ConstructionFixture::moveTo(b, {5, 3});
    f.geo.RecomputeAll();
    // The line y = 2 + 0.2 x meets x^2 + y^2 = 9 where 1.04 x^2 + 0.8 x - 5 = 0.
    const double x = (-0.8 + std::sqrt(0.8 * 0.8 + 4 * 1.04 * 5)) / (2 * 1.04);
    expectNear(centreOf(cut), {x, 2 + 0.2 * x}, 1e-9);
    EXPECT_NEAR(label.X() + label.Width(), x, 1e-9);
}

TEST(TGeoKomplex, AnIntersectionOfParallelLinesIsHiddenUntilALineTurns) {
    state().ScaleX = state().ScaleY = 20;
    ConstructionFixture f;
    TPunkt &a = f.point(0, 2), &b = f.point(8, 2), &c = f.point(0, 6), &d = f.point(8, 6);
    for (TPunkt* p : {&a, &b, &c, &d})
        p->PenStyle = 5;
    TLineAB &l1 = f.add<TLineAB>(a, b), &l2 = f.add<TLineAB>(c, d);
    TPunktAB& cut = f.add<TPunktAB>(l1, l2, QPointF());
    cut.PenColor = 0x0000FF;
    cut.PointShape = FilledPoint;
    // A box centred on (4, 4), pixel (80, 80) at scale 20; the lines lie on y = 2 and y = 6, so
    // the cut stays Undefined and neither draws there nor answers a hit.
    cut.Tsimple::SetBounds(3.8, 3.8, 0.4, 0.4);
    f.geo.RecomputeAll();
    EXPECT_TRUE(cut.Undefined);
    EXPECT_EQ(draw(f.geo).pixelColor(80, 80), QColor(Qt::white));
    EXPECT_EQ(cut.HitZone(80, 80), 0);
    ConstructionFixture::moveTo(d, {8, 10});
    ConstructionFixture::moveTo(c, {4, 2}); // l2 turned: it meets l1 at (4, 2)
    f.geo.RecomputeAll();
    EXPECT_FALSE(cut.Undefined);
    expectNear(centreOf(cut), {4, 2});
    EXPECT_EQ(draw(f.geo).pixelColor(80, 40), QColor(Qt::red));
}

TEST(TGeoKomplex, PointsAreDrawnOnTopOfLinesAddedAfterThem) {
    state().ScaleX = state().ScaleY = 20;
    ConstructionFixture f;
    TPunkt& p = f.point(5, 5);
    p.Tsimple::SetBounds(4.7, 4.7, 0.6, 0.6);
    p.PointShape = FilledPoint;
    p.PenColor = 0x0000FF;
    TLine& l = f.line({0, 5}, {10, 0});
    l.PenWidth = 3;
    l.PenColor = 0xFF0000;
    // The point's box covers pixels 94 to 106 around (100, 100), where the line along y = 100 also
    // passes. The expected pixels show colours stored with red in the low byte: 0x0000FF draws
    // red, 0xFF0000 blue.
    const QImage image = draw(f.geo);
    EXPECT_EQ(image.pixelColor(100, 100), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(40, 100), QColor(Qt::blue));
}

TEST(TGeoKomplex, IsDraggedAsOneOutlineFromSixObjectsOn) {
    state().ScaleX = state().ScaleY = 20;
    // With five points each is outlined while tracked; from six on only the construction's box is.
    for (int count : {5, 6}) {
        SCOPED_TRACE(count);
        ConstructionFixture f;
        for (int i = 0; i < count; ++i)
            f.point(1 + i, 2 + (i % 2));
        f.geo.RecalcBounds();
        f.geo.Tracking = true;
        const QImage image = draw(f.geo);
        const bool pointOutlined = image.pixelColor(19, 39) != QColor(Qt::white); // one diagonal
        const bool boxOutlined = image.pixelColor(0, 20) != QColor(Qt::white);
        EXPECT_EQ(pointOutlined, count < 6);
        EXPECT_EQ(boxOutlined, count >= 6);
    }
}

TEST(ConstructionDrag, RecomputesEverythingThatFollowsTheDraggedPointAndReportsTheArea) {
    state().ScaleX = state().ScaleY = 10;
    ConstructionFixture f;
    TPunkt &a = f.point(1, 1), &b = f.point(5, 1), &other = f.point(8, 8);
    TLineAB& ab = f.add<TLineAB>(a, b);
    TCircleAB& around = f.add<TCircleAB>(other, a); // through a
    TLineAB& unrelated = f.add<TLineAB>(b, other);
    TPunktAB& cut = f.add<TPunktAB>(ab, around, QPointF(0, 0));
    f.geo.SetX(2);
    f.geo.SetY(3);
    ConstructionDrag drag(f.geo, a);
    // Only what hangs on a follows, in list order; the line from b to other does not.
    EXPECT_EQ(drag.Followers(), (std::vector<Tsimple*>{&ab, &around, &cut}));
    const PixelRect before = cut.PixelBox();
    // a moves from (1, 1) to (0, 3), so AB starts at (0, 3) and the circle around (8, 8) gets
    // radius hypot(8, 5).
    a.MoveBy(-1, 2);
    // At scale 10 the construction's offset (2, 3) is (20, 30) pixels, the offset passed to
    // Follow.
    const PixelRect area = drag.Follow(20, 30);
    expectNear(startOf(ab), {0, 3});
    EXPECT_NEAR(around.Radius(), std::hypot(8, 5), 1e-9);
    // The area covers the cut's box before and after the move, so one repaint clears the old place
    // and draws the new.
    EXPECT_TRUE(area.contains(before.translated(20, 30)));
    EXPECT_TRUE(area.contains(cut.PixelBox().translated(20, 30)));
    EXPECT_TRUE(area.contains(around.PixelBox().translated(20, 30)));
    (void)unrelated;
    // Removing a point takes everything built on it along.
    f.geo.RemoveWithFollowers(a);
    // a, AB, the circle and the cut go; b, other and the unrelated line stay, now at indexes 0 to
    // 2.
    EXPECT_EQ(f.geo.Children.size(), 3u);
    EXPECT_EQ(f.geo.IndexOf(&unrelated), 2);
}

TEST(TGeoKomplex, DependentObjectsAnswerTheBaseQueriesAboutTheirReferences) {
    ConstructionFixture f;
    TPunkt &a = f.point(1, 1), &b = f.point(5, 1), &c = f.point(3, 4);
    TCircle& circle = f.circle({3, 1}, 1);
    TLineAB &ab = f.add<TLineAB>(a, b), &ba = f.add<TLineAB>(b, a);
    TLot& lot = f.add<TLot>(a, b, c);
    ttextA& label = f.add<ttextA>(&a, "A");
    EXPECT_TRUE(ab.IsSameConstruction(&ba)); // either order of the two points
    EXPECT_FALSE(ab.IsSameConstruction(&lot));
    EXPECT_TRUE(lot.DependsOn(&c));
    EXPECT_FALSE(label.DependsOn(&a));      // texts keep the base answer...
    EXPECT_EQ(label.References().count, 1); // ...but dragging and deleting follow them
    // The first argument replaces the second; a circle is refused for a point slot, so A stays a.
    ab.ReplaceReference(&circle, &a);       // a circle cannot stand for a point
    EXPECT_EQ(&ab.A(), &a);
    ab.ReplaceReference(&c, &a);
    EXPECT_EQ(&ab.A(), &c);
    EXPECT_FALSE(ab.DependsOn(&a));
}
