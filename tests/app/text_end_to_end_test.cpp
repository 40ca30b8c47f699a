// A text written through the real window: the text tool, a click on the page, typing on a
// "Karos" ruling, a word selected by keys and made bold, undo, plain text pasted, editing
// left, the worksheet saved and read back as --dump shows it.
#include "app/file_commands.h"
#include "app/main_window.h"
#include "app/menu_definition.h"
#include "app/page_editor.h"
#include "app/page_view.h"
#include "app/tools/in_place_text.h"
#include "app/window_fixture.h"
#include "document/komplex.h"
#include "document/program_state.h"
#include "platform/pixel_rect.h"
#include "text/editor/schooledit.h"
#include "text/text.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace papyrin {
namespace {

struct TextEndToEnd : test::WindowFixture {
    Tschooledit& control() { return window->editor().text().control(); }
    QByteArray typed() { return control().Bound()->PlainText(true); }
    // A text typed with the text tool at the given place; editing it is left.
    ttext* typeText(QPoint where, const char* text) {
        press("sbtext");
        QTest::mouseClick(window->pageView(), Qt::LeftButton, {}, where);
        ttext* t = control().Bound();
        QTest::keyClicks(&control(), text);
        press("sbpfeil");
        return t;
    }
};

TEST_F(TextEndToEnd, ATextIsTypedFormattedUndonePastedAndSaved) {
    press("sbtext");
    const QPoint at(int(3 * state().ScaleX), int(3 * state().ScaleY));
    QTest::mouseClick(window->pageView(), Qt::LeftButton, {}, at);
    ASSERT_TRUE(control().isVisible());
    ttext* text = control().Bound();
    ASSERT_NE(text, nullptr);
    window->findChild<QToolButton*>("sbgitternone")->click(); // "Karos"
    EXPECT_EQ(text->Ruling, RulingCells);
    QTest::keyClicks(&control(), "Hallo Welt");
    QTest::keyClick(&control(), Qt::Key_Return);
    QTest::keyClicks(&control(), "zweite Zeile");
    EXPECT_EQ(typed(), "Hallo Welt\r\nzweite Zeile");
    // The "Text-Element" palette sets the line spacing of the edited text.
    auto* spacing = window->findChild<QSpinBox*>("Zeilenabstand");
    ASSERT_NE(spacing, nullptr);
    EXPECT_TRUE(spacing->window()->isVisible());
    spacing->setValue(150);
    EXPECT_EQ(text->LineSpacing, 150);
    QTest::keyClick(&control(), Qt::Key_Left, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(control().editing().SelText(), "Zeile");
    press("SbFett");
    ASSERT_TRUE(text->Chars[18].CharFont);
    EXPECT_EQ(text->Chars[18].CharFont->Style & 1, 1);
    EXPECT_FALSE(text->Chars[17].CharFont);
    trigger("Rueckgaengig1Click");
    EXPECT_FALSE(text->Chars[18].CharFont);
    EXPECT_EQ(control().editing().SelText(), "Zeile");
    QTest::keyClick(&control(), Qt::Key_End, Qt::ControlModifier);
    QGuiApplication::clipboard()->setText("!\r\nDrei \xE2\x88\x92 2");
    trigger("sbpasteClick");
    EXPECT_EQ(typed(), "Hallo Welt\r\nzweite Zeile!\r\nDrei - 2");
    press("sbpfeil");
    EXPECT_FALSE(control().isVisible());
    EXPECT_EQ(control().Bound(), nullptr);
    ASSERT_EQ(state().CurrentPage->Children.size(), 1u);

    // An empty text is removed when its editing ends.
    press("sbtext");
    QTest::mouseClick(window->pageView(), Qt::LeftButton, {},
                      QPoint(int(3 * state().ScaleX), int(15 * state().ScaleY)));
    ASSERT_TRUE(control().isVisible());
    EXPECT_EQ(state().CurrentPage->Children.size(), 2u);
    press("sbpfeil");
    EXPECT_EQ(state().CurrentPage->Children.size(), 1u);

    const QString out = saveAndDump("text.pyn");
    EXPECT_EQ(out.count("\n  Text("), 1) << out.toStdString();
}

// Any click inside a text edits it, with the caret where the click was; not only a click on
// its centre mark.
TEST_F(TextEndToEnd, AClickOnTheLettersOfATextEditsIt) {
    ttext* text = typeText(at(3, 3), "Hallo Welt und mehr");
    ASSERT_NE(text, nullptr);
    const int middle = text->PixelY() + text->PixelHeight() / 2;
    const QPoint nearStart(text->PixelX() + 2, middle);
    const QPoint nearEnd(text->PixelX() + text->PixelWidth() - 2, middle);
    ASSERT_GT(text->PixelWidth(), 60); // both points lie well away from the centre mark
    for (QPoint p : {nearStart, nearEnd}) {
        press("sbtext");
        QTest::mouseClick(window->pageView(), Qt::LeftButton, {}, p);
        EXPECT_EQ(control().Bound(), text);
        EXPECT_EQ(state().CurrentPage->Children.size(), 1u);
        const int caret = control().editing().cpos();
        EXPECT_EQ(caret, p == nearStart ? 0 : int(text->Chars.size()));
        press("sbpfeil");
    }
}

// The tool bar's size box takes typed point sizes and cell formats.
TEST_F(TextEndToEnd, TheSizeBoxTakesTypedSizesAndCellFormats) {
    press("sbtext");
    auto* size = window->findChild<QComboBox*>("Schriftgroesse");
    ASSERT_NE(size, nullptr);
    ASSERT_TRUE(size->isEnabled());
    EXPECT_TRUE(size->lineEdit()->isEnabled());
    EXPECT_TRUE(size->view()->isEnabled());
    QTest::mouseClick(window->pageView(), Qt::LeftButton, {}, at(3, 3));
    QTest::keyClicks(&control(), "Hallo");
    ttext* text = control().Bound();
    trigger("Allesmarkieren1Click");
    size->lineEdit()->selectAll();
    QTest::keyClicks(size->lineEdit(), "18");
    QTest::keyClick(size->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(state().Text.FontSize, 18);
    ASSERT_FALSE(text->Chars.empty());
    EXPECT_EQ(text->Chars[0].Size, 18);
    size->lineEdit()->selectAll();
    QTest::keyClicks(size->lineEdit(), "5x7");
    QTest::keyClick(size->lineEdit(), Qt::Key_Return);
    EXPECT_DOUBLE_EQ(state().Text.CellWidth, 0.5);
    EXPECT_DOUBLE_EQ(state().Text.CellHeight, 0.7);
}

// Where the in-place editor lay over the margin frame, the frame is drawn again when the
// editing ends.
TEST_F(TextEndToEnd, TheMarginFrameComesBackWhereTheEditorWas) {
    QImage& pageImage = window->pageView()->canvas().image();
    const PixelRect frame = state().PageFrame->PixelBox();
    auto column = [&](int x, int top, int bottom) {
        QList<QRgb> pixels;
        for (int y = top; y < bottom; ++y)
            pixels << pageImage.pixel(x, y);
        return pixels;
    };
    press("sbtext");
    QTest::mouseClick(window->pageView(), Qt::LeftButton, {}, QPoint(frame.left, at(0, 10).y()));
    ASSERT_TRUE(control().isVisible());
    QTest::keyClicks(&control(), "Hallo Welt");
    const QRect edited = control().geometry();
    ASSERT_LE(edited.left(), frame.left);
    ASSERT_GE(edited.right(), frame.left);
    // The frame's left edge along the editor, and one pixel more above and below.
    window->RedrawPage();
    const QList<QRgb> before = column(frame.left, edited.top() - 1, edited.bottom() + 2);
    press("sbpfeil");
    EXPECT_EQ(column(frame.left, edited.top() - 1, edited.bottom() + 2), before);
    ASSERT_NE(before.count(pageImage.pixel(frame.left + 5, edited.bottom() + 5)), before.size())
        << "the frame shows along the editor";
}

// A line that runs past the right edge of the view takes the view along, also past the
// paper's edge: the caret stays visible.
TEST_F(TextEndToEnd, TheViewFollowsTheCaretToTheRight) {
    QScrollArea& scroller = *window->scroller();
    for (int i = 0; i < 3 && scroller.horizontalScrollBar()->maximum() == 0; ++i)
        trigger("Vergroessern1Click");
    ASSERT_GT(scroller.horizontalScrollBar()->maximum(), 0) << "the page is wider than the view";
    scroller.horizontalScrollBar()->setValue(0);
    const int viewWidth = scroller.viewport()->width();
    const int paperWidth = window->pageView()->canvas().image().width();
    press("sbtext");
    QTest::mouseClick(window->pageView(), Qt::LeftButton, {}, QPoint(viewWidth / 2, at(0, 6).y()));
    ASSERT_TRUE(control().isVisible());
    auto caretOnPage = [&] { return control().caretRect().translated(control().pos()); };
    auto caretShown = [&] {
        const QRect caret = caretOnPage();
        const int left = scroller.horizontalScrollBar()->value();
        return caret.left() >= left && caret.right() <= left + viewWidth &&
               caret.right() < window->pageView()->width();
    };
    // Beyond the view's right edge at the start, then beyond the paper's.
    for (const int edge : {viewWidth + 50, paperWidth + 30}) {
        for (int i = 0; i < 200 && caretOnPage().left() < edge; ++i)
            QTest::keyClick(&control(), 'W');
        ASSERT_GE(caretOnPage().left(), edge);
        EXPECT_TRUE(caretShown()) << "caret at " << caretOnPage().left() << ", view from "
                                  << scroller.horizontalScrollBar()->value();
        // The view went on by a good part of its width: the next letters need no move.
        const int left = scroller.horizontalScrollBar()->value();
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(&control(), 'W');
        EXPECT_TRUE(caretShown());
        if (edge < paperWidth) {
            EXPECT_EQ(scroller.horizontalScrollBar()->value(), left);
        }
    }
    press("sbpfeil");
    EXPECT_EQ(window->pageView()->width(), paperWidth) << "the room beside the paper goes";
}

// Keys in a long text at every zoom step and two line spacings: what the window shows of the text
// equals a fresh paint of it, and where lines only moved, their pixels were moved rather than
// painted again.
TEST_F(TextEndToEnd, KeysShowWhatAFreshPaintShows) {
    QByteArray paragraph;
    for (int i = 0; i < 40; ++i)
        paragraph += "Der Igel l\xE4uft \xFC"
                     "ber die Wiese. ";
    const QByteArray line = "Die Wiese.";
    auto text = std::make_unique<ttext>();
    text->SetBounds(1.5, 2, 17, 1);
    text->FixedSize = 0;
    text->SetPlainText(line + '\r' + paragraph + '\r' + paragraph + '\r' + paragraph);
    text->Relayout();
    text->FitBox();
    ttext* t = text.get();
    page().Add(std::move(text));
    window->showDocument();
    struct PaintSpy : QObject {
        QRegion painted;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Paint) painted += static_cast<QPaintEvent*>(e)->region();
            return false;
        }
    } spy;
    for (int zoom = 0; zoom < 4; ++zoom) {
        if (zoom > 0) trigger("Vergroessern1Click");
        // Every other step with lines closer than their letters are tall, so that a line's
        // letters reach into the next one's rows.
        t->LineSpacing = zoom % 2 ? 60 : 120;
        t->Relayout();
        t->FitBox();
        press("sbtext");
        const QPoint third = at(6, 2 + 2.5 * 0.6);
        window->scroller()->ensureVisible(third.x(), third.y());
        QTest::mouseClick(sheet(), Qt::LeftButton, {}, third);
        ASSERT_TRUE(control().isVisible());
        control().installEventFilter(&spy);
        const int caret = control().editing().cpos();
        // The share of the view painted for the key, checked against a fresh paint.
        auto key = [&](const std::function<void()>& press, const char* what) {
            QApplication::processEvents();
            spy.painted = QRegion();
            press();
            for (int i = 0; i < 3; ++i)
                QApplication::processEvents();
            const QRect shown = control().visibleRegion().boundingRect();
            double area = 0;
            for (const QRect& r : spy.painted& shown)
                area += double(r.width()) * r.height();
            const QPoint corner = control().mapTo(window.get(), shown.topLeft());
            QImage onScreen = window->screen()
                                  ->grabWindow(window->winId(), corner.x(), corner.y(),
                                               shown.width(), shown.height())
                                  .toImage()
                                  .convertToFormat(QImage::Format_RGB32);
            QImage fresh = control().grab(shown).toImage().convertToFormat(QImage::Format_RGB32);
            // The caret blinks on its own.
            for (QImage* image : {&onScreen, &fresh}) {
                QPainter p(image);
                p.fillRect(control().caretRect().translated(-shown.topLeft()), Qt::red);
            }
            EXPECT_TRUE(onScreen == fresh) << "zoom " << zoom << ", " << what;
            return area / (double(shown.width()) * shown.height());
        };
        auto typed = [&](Qt::Key k) { return [&, k] { QTest::keyClick(&control(), k); }; };
        auto caretTo = [&](int at) { control().editing().PointerDown(at); };
        // A letter and its removal in the middle of a paragraph, and at the end of a line
        // with room for it: that line.
        key(typed(Qt::Key_W), "letter");
        key(typed(Qt::Key_Backspace), "Backspace");
        caretTo(int(line.size()));
        EXPECT_LT(key(typed(Qt::Key_W), "letter at the end"), 0.2) << "zoom " << zoom;
        EXPECT_LT(key(typed(Qt::Key_Backspace), "its Backspace"), 0.2) << "zoom " << zoom;
        caretTo(caret);
        // A paragraph break there: the rest of the paragraph wraps anew, the paragraphs
        // below move down and back up.
        key(typed(Qt::Key_Return), "Return");
        key(typed(Qt::Key_Backspace), "Backspace after Return");
        // At the end of the first paragraph: an empty one, everything below only moves.
        caretTo(int(line.size()));
        const double share = key(typed(Qt::Key_Return), "Return at the end");
        if (t->LineSpacing > 100) {
            EXPECT_LT(share, 0.3) << "zoom " << zoom;
        }
        key(typed(Qt::Key_Backspace), "Backspace at the end");
        // Inside that one-line paragraph: it changes, everything below only moves.
        caretTo(4);
        key(typed(Qt::Key_Return), "Return in a short paragraph");
        key(typed(Qt::Key_Backspace), "Backspace in a short paragraph");
        // Joining the first two paragraphs with the menu's Delete, and parting them again.
        caretTo(int(line.size()));
        key([&] { control().EditAsKey([&] { control().editing().DeleteAtCaret(); }); }, "Delete");
        key(typed(Qt::Key_Return), "Return after Delete");
        caretTo(caret);
        ASSERT_EQ(control().Bound()->Chars.size(), line.size() + 3 * paragraph.size() + 3);
        control().removeEventFilter(&spy);
        press("sbpfeil");
    }
}

// The "Voreinstellung" items end the editing of a text first, as every command that does
// not act on the text itself does.
TEST_F(TextEndToEnd, ADefaultItemEndsTheEditingFirst) {
    press("sbtext");
    QTest::mouseClick(window->pageView(), Qt::LeftButton, {},
                      QPoint(int(3 * state().ScaleX), int(3 * state().ScaleY)));
    QTest::keyClicks(&control(), "Hallo");
    ASSERT_NE(control().Bound(), nullptr);
    // Whatever dialog the item opens is cancelled.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            dialog->reject();
    });
    closer.start(0);
    trigger("Text2Click_3"); // the rectangle's defaults
    closer.stop();
    EXPECT_EQ(control().Bound(), nullptr);
    ASSERT_EQ(state().CurrentPage->Children.size(), 1u);
}

} // namespace
} // namespace papyrin
