// Task and solution sheets of one page: identical outside what belongs to the solution,
// the solutions left off the task sheet, both sheets in one PDF file; and how the screen
// shows solutions (a corner mark) or hides them (faint).
#include "document/komplex.h"
#include "document/program_state.h"
#include "document/solution_marks.h"
#include "export/page_export.h"
#include "platform/numbers.h"
#include "shapes/oval.h"
#include "shapes/rechteck.h"
#include "text/text.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace papyrin;

namespace {

constexpr double Dpi = 60;
constexpr double PxPerCm = Dpi / 2.54;

// A task with its answer: a plain box, a solution ellipse inside a group next to a plain
// rectangle, a text whose middle word is a gap.
struct Worksheet {
    TSeite page;
    Toval* answer = nullptr;
    ttext* text = nullptr;

    Worksheet() {
        auto box = std::make_unique<TRechteck>();
        box->SetBounds(2, 2, 6, 3);
        box->FillStyle = 0;
        box->FillColor = 0xFF0000; // blue
        page.Add(std::move(box));
        auto group = std::make_unique<TKomplex>();
        auto frame = std::make_unique<TRechteck>();
        frame->SetBounds(0, 0, 2, 2);
        group->Add(std::move(frame));
        auto oval = std::make_unique<Toval>();
        oval->SetBounds(3, 0, 3, 2);
        oval->FillStyle = 0;
        oval->FillColor = 0x0000FF; // red
        oval->IsSolution = true;
        answer = oval.get();
        group->Add(std::move(oval));
        group->Tsimple::SetBounds(2, 7, 6, 2);
        page.Add(std::move(group));
        auto t = std::make_unique<ttext>();
        t->Ruling = RulingSchoolLowerBand;
        t->RulingColour = 0xFF0000; // blue, apart from the black letters
        t->SetBounds(2, 11, 12, 2);
        t->SetPlainText("Rom ist die Hauptstadt Italiens.");
        for (int i = 23; i < 31; ++i) // "Italiens"
            t->Chars[size_t(i)].Gap = true;
        t->FitBox();
        text = t.get();
        page.Add(std::move(t));
        page.UpdatePixels();
        // Laid out once, so that the gap's place is known.
        QImage scratch(10, 10, QImage::Format_RGB32);
        QPainter p(&scratch);
        text->Draw(p, screenContext(), 0, 0, nullptr);
    }

    // The solution's place on the paper in pixels, a pixel of anti-aliasing around it.
    QRect answerBox() const {
        return QRect(QPoint(nearest(5 * PxPerCm) - 2, nearest(7 * PxPerCm) - 2),
                     QPoint(nearest(8 * PxPerCm) + 2, nearest(9 * PxPerCm) + 2));
    }
    // The gap's characters on the paper (laid out by the first drawing).
    QRect gapBox() const {
        const LayoutCache& first = text->Chars[23].Cache;
        const LayoutCache& last = text->Chars[30].Cache;
        const double x = text->X(), y = text->Y();
        return QRect(
            QPoint(nearest((x + first.X) * PxPerCm) - 2, nearest((y + first.Top) * PxPerCm) - 2),
            QPoint(nearest((x + last.X + last.Advance) * PxPerCm) + 2,
                   nearest((y + first.Top + first.LineHeight) * PxPerCm) + 2));
    }
};

int differingPixels(const QImage& a, const QImage& b, const QList<QRect>& skipped) {
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QPoint p(x, y);
            if (std::any_of(skipped.begin(), skipped.end(),
                            [&](const QRect& r) { return r.contains(p); }))
                continue;
            n += a.pixel(p) != b.pixel(p);
        }
    return n;
}

// Dark pixels that are no part of the blue ruling: letters.
int lettersIn(const QImage& image, const QRect& area) {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb c = image.pixel(x, y);
            n += qRed(c) < 128 && qGreen(c) < 128 && qBlue(c) < 128;
        }
    return n;
}

int redIn(const QImage& image, const QRect& area) {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += image.pixel(x, y) == qRgb(255, 0, 0);
    return n;
}

} // namespace

TEST(SolutionSheets, TaskAndSolutionDifferOnlyWhereTheSolutionIs) {
    state().ScaleX = state().ScaleY = 30;
    Worksheet w;
    const QImage task = renderPageImage(w.page, Dpi, SheetKind::TaskSheet);
    const QImage solution = renderPageImage(w.page, Dpi, SheetKind::SolutionSheet);
    ASSERT_EQ(task.size(), solution.size());
    EXPECT_EQ(differingPixels(task, solution, {w.answerBox(), w.gapBox()}), 0);
    // The answer is on the solution sheet only; its group's frame is on both.
    const QRect inside(w.answerBox().center() - QPoint(5, 5), QSize(10, 10));
    EXPECT_EQ(redIn(task, inside), 0);
    EXPECT_EQ(redIn(solution, inside), 100);
    // The gap's letters are on the solution sheet only; the task sheet keeps its line.
    const QRect letters = w.gapBox().adjusted(3, 3, -3, -6);
    EXPECT_EQ(lettersIn(task, letters), 0);
    EXPECT_GT(lettersIn(solution, letters), 20);
}

TEST(SolutionSheets, ScreenMarksShownSolutionsAndShowsHiddenOnesFaint) {
    state().ScaleX = state().ScaleY = PxPerCm;
    Worksheet w;
    w.page.UpdatePixels();
    auto draw = [&w](SheetKind sheet) {
        QImage image(700, 500, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        RenderContext rc = screenContext();
        rc.Sheet = sheet;
        w.page.Draw(p, rc, 0, 0, nullptr);
        return image;
    };
    const QImage shown = draw(SheetKind::ScreenSolutions);
    const QImage hidden = draw(SheetKind::ScreenTask);
    const QPoint centre = w.answerBox().center();
    EXPECT_EQ(shown.pixel(centre), qRgb(255, 0, 0));
    const QColor faint = hidden.pixelColor(centre);
    EXPECT_EQ(faint.red(), 255);
    EXPECT_GT(faint.green(), 150); // mostly paper, a trace of red
    EXPECT_LT(faint.green(), 255);
    // The corner mark sits inside the answer's top left corner.
    const QPoint corner = w.answerBox().topLeft() + QPoint(4, 4);
    EXPECT_EQ(shown.pixelColor(corner), solutionTint());
    EXPECT_NE(hidden.pixelColor(corner), solutionTint());
}

TEST(SolutionSheets, PdfWithBothSheetsHasTheTaskPagesThenTheSolutionPages) {
    state().ScaleX = state().ScaleY = 30;
    Worksheet a, b;
    QTemporaryDir dir;
    auto pageCount = [&](const QString& name, const SheetList& sheets) {
        const QString file = dir.filePath(name);
        EXPECT_TRUE(exportPdf({&a.page, &b.page}, file, sheets));
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray pdf = f.readAll();
        return pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page ");
    };
    EXPECT_EQ(pageCount("aufgabe.pdf", sheetsOf(SheetChoice::Task)), 2);
    EXPECT_EQ(pageCount("loesung.pdf", sheetsOf(SheetChoice::Solution)), 2);
    EXPECT_EQ(pageCount("beides.pdf", sheetsOf(SheetChoice::Both)), 4);
    EXPECT_EQ(sheetsOf(SheetChoice::Both),
              (SheetList{SheetKind::TaskSheet, SheetKind::SolutionSheet}));
}
