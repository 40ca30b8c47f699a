// The construction of the demo worksheet opens in the editor and follows a dragged corner
// there.
#include "constructions/circle_ab.h"
#include "constructions/editor/geo_form.h"
#include "constructions/geo_komplex.h"
#include "document/document.h"
#include "document/document_file.h"
#include "document/komplex.h"
#include "document/program_state.h"
#include "shapes/punkt.h"

#include <QApplication>
#include <QMouseEvent>
#include <gtest/gtest.h>

namespace papyrin {
namespace {

void mouse(TGeoForm& form, QEvent::Type type, QPointF cm) {
    const QPointF p = form.sheetPixel(cm);
    QMouseEvent e(type, p, form.sheet()->mapToGlobal(p),
                  type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                  type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                  Qt::NoModifier);
    QApplication::sendEvent(form.sheet(), &e);
}

TEST(DemoConstruction, IsChangedInTheEditor) {
    state().ScaleX = state().ScaleY = 20;
    PageVector pages;
    ASSERT_TRUE(ReadPagesInto(pages, PAPYRIN_TEST_DATA "/../../data/demo.pyn", true));
    TGeoKomplex* geo = nullptr;
    for (auto& page : pages)
        for (auto& child : page->Children)
            if (!geo) geo = dynamic_cast<TGeoKomplex*>(child.get());
    ASSERT_NE(geo, nullptr);
    state().CurrentPage = pages.front().get();
    auto& a = static_cast<TPunkt&>(*geo->Children[0]);
    TCircleAB* circle = nullptr;
    for (auto& child : geo->Children) // the last one: the circumcircle
        if (auto* c = dynamic_cast<TCircleAB*>(child.get())) circle = c;
    ASSERT_NE(circle, nullptr);
    const QPointF from(a.CentreX(), a.CentreY()), to = from + QPointF(-1, 0.5);
    const QPointF onPage = from + QPointF(geo->X(), geo->Y());
    {
        TGeoForm form(*geo);
        mouse(form, QEvent::MouseButtonPress, from); // selects A
        mouse(form, QEvent::MouseButtonRelease, from);
        ASSERT_TRUE(a.IsSelected);
        mouse(form, QEvent::MouseButtonPress, from);
        mouse(form, QEvent::MouseMove, to);
        mouse(form, QEvent::MouseButtonRelease, to);
        form.accept();
    }
    // The corner moved on the page, and the circumcircle still runs through it.
    const QPointF m(circle->X() + circle->Width() / 2, circle->Y() + circle->Height() / 2);
    const QPointF now(a.CentreX(), a.CentreY());
    EXPECT_NEAR(std::hypot(now.x() - m.x(), now.y() - m.y()), circle->Radius(), 1e-9);
    // On the page, A moved by the drag (to the sheet's pixels).
    EXPECT_NEAR(geo->X() + now.x(), onPage.x() - 1, 0.05);
    EXPECT_NEAR(geo->Y() + now.y(), onPage.y() + 0.5, 0.05);
}

} // namespace
} // namespace papyrin
