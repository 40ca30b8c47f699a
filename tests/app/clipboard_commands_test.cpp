/*
 * Tests the editor's clipboard commands against the real system clipboard. A fixture gives each
 * test a fresh current page at scale 40 and an empty clipboard. It places objects on that page and
 * fills the clipboard with chosen MIME formats. Copy, cut, delete and paste go through
 * ClipboardCommands, which records its steps in a shared UndoHistory. Scripted dialogs answer
 * where pasted text should go. The tests check what the menus are offered, which format paste
 * picks, that broken records and bad graph terms are reported once, and that pictures and text
 * from other programs become objects.
 */
#include "app/clipboard_commands.h"

#include "app/file_commands.h"
#include "app/scripted_dialogs.h"
#include "document/document.h"
#include "document/komplex.h"
#include "document/program_state.h"
#include "document/stream.h"
#include "document/undo_stack.h"
#include "graphs/graf.h"
#include "platform/clipboard.h"
#include "shapes/oval.h"
#include "shapes/rechteck.h"
#include "support/fresh_state.h"
#include "support/records.h"
#include "text/text.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QSvgRenderer>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace papyrin {
namespace {

struct ClipboardTest : ::testing::Test {
    // The clipboard belongs to the whole process, so it is cleared here; otherwise a format left
    // by an earlier test would change what paste finds.
    void SetUp() override {
        ProgramState& st = state();
        st.ScaleX = st.ScaleY = 40;
        // A new page is appended and made current, so page() and every paste in the test work on
        // an empty page.
        document().PageList.push_back(std::make_unique<TSeite>());
        st.CurrentPage = document().PageList.back().get();
        QGuiApplication::clipboard()->clear();
    }
    TKomplex& page() { return *state().CurrentPage; }
    // The object gets bounds at the given x with fixed remaining values. The returned raw pointer
    // stays valid because the page now owns the object.
    Tsimple* add(std::unique_ptr<Tsimple> object, double x) {
        object->SetBounds(x, 1, 2, 1);
        Tsimple* added = object.get();
        page().Add(std::move(object));
        return added;
    }
    // Each call replaces the whole clipboard content with one QMimeData holding every listed
    // format. QClipboard takes ownership of that object.
    void setClipboard(std::initializer_list<std::pair<const char*, QByteArray>> formats) {
        auto* data = new QMimeData;
        for (const auto& [f, bytes] : formats)
            data->setData(f, bytes);
        QGuiApplication::clipboard()->setMimeData(data);
    }
    // Members are initialised in declaration order: files needs dialogs, and commands needs
    // history and files, so reordering these four would hand over references to unbuilt objects.
    test::ScriptedDialogs dialogs;
    FileCommands files{&dialogs};
    UndoHistory history;
    ClipboardCommands commands{history, files};
};

// The menus read a kept answer: every change of the clipboard must reach it.
TEST_F(ClipboardTest, TheOfferFollowsEveryChangeOfTheClipboard) {
    // The three expected flags of clipboardOffer for the clipboard as the change leaves it.
    struct Case {
        const char* what;
        std::function<void()> change;
        bool pastable, record, text;
    };
    const std::vector<Case> cases = {
        {"record",
         [&] {
             setClipboard({{OwnClipboardFormat, "R"}});
         },
         true, true, false},
        {"cleared", [] { QGuiApplication::clipboard()->clear(); }, false, false, false},
        {"text", [] { QGuiApplication::clipboard()->setText("Hallo"); }, true, false, true},
        {"old record",
         [&] {
             setClipboard({{LegacyClipboardFormat, "R"}});
         },
         true, true, false},
        {"picture",
         [&] {
             setClipboard({{SvgClipboardFormat, "<svg/>"}});
         },
         true, false, false},
        {"unknown",
         [&] {
             setClipboard({{"application/x-other", "?"}});
         },
         false, false, false},
    };
    // The cases run one after another on the same clipboard, so each one also checks that the
    // previous answer is dropped, for example "cleared" right after a record.
    for (const Case& c : cases) {
        c.change();
        const ClipboardOffer offer = clipboardOffer();
        EXPECT_EQ(offer.pastable, c.pastable) << c.what;
        EXPECT_EQ(offer.record, c.record) << c.what;
        EXPECT_EQ(offer.text, c.text) << c.what;
    }
}

// Three selected rectangles at x 1, 4 and 7 are copied as one group and must come back as three
// separate selected objects in their old places.
TEST_F(ClipboardTest, ThreeCopiedObjectsComeBackAsThreeSelectedObjects) {
    for (double x : {1.0, 4.0, 7.0})
        add(std::make_unique<TRechteck>(), x)->SetSelected(true);
    commands.copy();
    ASSERT_EQ(page().Children.size(), 3u); // the temporary group is gone again
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    // The first byte of the own record is the group code, so the whole selection travels as a
    // single group record.
    EXPECT_EQ(uint8_t(data->data(OwnClipboardFormat).at(0)), SelectionGroupCode);
    // Other programs get a picture of it in both forms.
    EXPECT_TRUE(QSvgRenderer(data->data(SvgClipboardFormat)).isValid());
    EXPECT_FALSE(qvariant_cast<QImage>(data->imageData()).isNull());
    // The page is emptied before pasting, so every child counted afterwards comes from the paste.
    page().Children.clear();
    EXPECT_TRUE(commands.paste());
    ASSERT_EQ(page().Children.size(), 3u);
    for (const auto& child : page().Children) {
        EXPECT_EQ(child->TypeTag, 3);
        EXPECT_TRUE(child->IsSelected);
    }
    // The third pasted object keeps the x of 7 it was copied with, so both order and position
    // survive the round trip.
    EXPECT_EQ(page().Children[2]->X(), 7);
    EXPECT_EQ(history.undoCaption(), "Rückgängig (Einfügen)");
}

// With both record formats on the clipboard, the plain paste takes the LegacyClipboardFormat
// record (the oval). Only PasteFormat::Own reads OwnClipboardFormat.
TEST_F(ClipboardTest, TheSiblingProductsRecordComesFirst) {
    TRechteck ours;
    Toval theirs;
    setClipboard(
        {{OwnClipboardFormat, test::record(ours)}, {LegacyClipboardFormat, test::record(theirs)}});
    EXPECT_TRUE(commands.paste());
    ASSERT_EQ(page().Children.size(), 1u);
    EXPECT_EQ(page().Children[0]->TypeTag, 4);
    // Asked for our own format, ours it is.
    EXPECT_TRUE(commands.paste(PasteFormat::Own));
    EXPECT_EQ(page().Children[1]->TypeTag, 3);
}

// A record cut short adds nothing, leaves no undo step, and shows exactly one message.
TEST_F(ClipboardTest, ABrokenRecordPastesNothing) {
    setClipboard({{OwnClipboardFormat, QByteArray("\x03\x01\x02", 3)}});
    EXPECT_FALSE(commands.paste());
    EXPECT_TRUE(page().Children.empty());
    EXPECT_FALSE(history.canUndo());
    EXPECT_EQ(test::shownMessages().texts().size(), 1);
}

// Records at no place or of no size are refused, and the message names the clipboard.
TEST_F(ClipboardTest, ARecordWithNonFiniteGeometryPastesNothing) {
    // Four fields times three non-finite values give twelve records, and each one must be refused
    // on its own.
    const double bad[] = {std::nan(""), HUGE_VAL, -HUGE_VAL};
    for (int field = 0; field < 4; ++field) {
        for (double value : bad) {
            TRechteck r;
            r.SetBounds(1, 1, 2, 2);
            // The member-function pointers map field 0 to 3 onto the X, Y, Width and Height
            // setters, so one loop damages each field in turn.
            void (Tsimple::*setters[])(double) = {&Tsimple::SetX, &Tsimple::SetY,
                                                  &Tsimple::SetWidth, &Tsimple::SetHeight};
            (r.*setters[field])(value);
            // The shown messages are cleared per record, so the count of one belongs to this paste
            // alone.
            test::shownMessages().shown.clear();
            setClipboard({{OwnClipboardFormat, test::record(r)}});
            EXPECT_FALSE(commands.paste()) << field << " " << value;
            EXPECT_TRUE(page().Children.empty());
            const QStringList shown = test::shownMessages().texts();
            ASSERT_EQ(shown.size(), 1);
            EXPECT_TRUE(shown[0].contains("Zwischenablage")) << shown[0].toStdString();
            EXPECT_FALSE(shown[0].contains("Datei")) << shown[0].toStdString();
        }
    }
    // A truncated record gives the exact read-error text that names the clipboard.
    test::shownMessages().shown.clear();
    setClipboard({{OwnClipboardFormat, QByteArray("\x03\x01\x02", 3)}});
    EXPECT_FALSE(commands.paste());
    EXPECT_EQ(test::shownMessages().texts(),
              QStringList{"Lesefehler: Zwischenablage ist zu kurz oder beschädigt."});
}

// Both graph items hold the same faulty "sin(" term. The paste still succeeds, but the single
// message names that term only once.
TEST_F(ClipboardTest, APastedGraphNamesItsWrongTermsOnce) {
    TGraf graph;
    graph.AddItem("y=sin(;[0;1]");
    graph.AddItem("F(0..1:y=sin(|y=0)");
    test::shownMessages().shown.clear();
    setClipboard({{OwnClipboardFormat, test::record(graph)}});
    EXPECT_TRUE(commands.paste());
    ASSERT_EQ(page().Children.size(), 1u);
    const QStringList shown = test::shownMessages().texts();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].count("sin("), 1);
}

TEST_F(ClipboardTest, PicturesOfOtherProgramsBecomePictures) {
    // A 30 by 20 blue PNG is encoded in memory and a 40 by 20 SVG is written inline. Each must
    // paste as one picture object of positive width.
    QImage image(30, 20, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    const QByteArray svg = "<svg xmlns='http://www.w3.org/2000/svg' width='40' height='20'>"
                           "<rect width='40' height='20' fill='green'/></svg>";
    for (const auto& [format, bytes] :
         {std::pair<const char*, QByteArray>{"image/png", png}, {SvgClipboardFormat, svg}}) {
        page().Children.clear();
        setClipboard({{format, bytes}});
        EXPECT_TRUE(commands.paste()) << format;
        ASSERT_EQ(page().Children.size(), 1u) << format;
        EXPECT_EQ(page().Children[0]->TypeTag, 7) << format;
        EXPECT_GT(page().Children[0]->Width(), 0) << format;
    }
}

TEST_F(ClipboardTest, PastedTextAsksWhereAndCancelChangesNothing) {
    QGuiApplication::clipboard()->setText("Hallo");
    // An empty optional stands for a cancelled position dialog: paste returns false, nothing is
    // added and no undo step is made.
    dialogs.points = {std::nullopt};
    EXPECT_FALSE(commands.paste());
    EXPECT_TRUE(page().Children.empty());
    EXPECT_FALSE(history.canUndo());
    // The second paste is given the point (3, 4), and the new text object starts at x 3.
    dialogs.points = {QPointF(3, 4)};
    EXPECT_TRUE(commands.paste());
    ASSERT_EQ(page().Children.size(), 1u);
    EXPECT_EQ(page().Children[0]->TypeTag, 8);
    EXPECT_EQ(page().Children[0]->X(), 3);
}

// Text of other programs keeps its lines whatever line ends it has.
TEST_F(ClipboardTest, PastedTextKeepsItsLineBreaks) {
    // LF, CRLF and lone CR line ends must all come out as CRLF from PlainText(true).
    for (const char* text : {"eins\nzwei\ndrei", "eins\r\nzwei\r\ndrei", "eins\rzwei\rdrei"}) {
        page().Children.clear();
        QGuiApplication::clipboard()->setText(QString::fromLatin1(text));
        dialogs.points = {QPointF(3, 4)};
        ASSERT_TRUE(commands.paste());
        ASSERT_EQ(page().Children.size(), 1u);
        // The reference dynamic_cast throws std::bad_cast if the pasted object is not text, which
        // fails the test.
        const auto& pasted = dynamic_cast<const ttext&>(*page().Children[0]);
        EXPECT_EQ(pasted.PlainText(true), "eins\r\nzwei\r\ndrei") << text;
    }
}

TEST_F(ClipboardTest, CutAndDeleteAreUndoable) {
    // Only the first rectangle is selected, so cut leaves the second one on the page.
    add(std::make_unique<TRechteck>(), 1)->SetSelected(true);
    add(std::make_unique<TRechteck>(), 4);
    commands.cut();
    EXPECT_EQ(page().Children.size(), 1u);
    EXPECT_EQ(history.undoCaption(), "Rückgängig (Ausschneiden)");
    page().Children[0]->SetSelected(true);
    commands.deleteSelection();
    EXPECT_TRUE(page().Children.empty());
    EXPECT_EQ(history.undoCaption(), "Rückgängig (Löschen)");
    // Two undos take back the delete and then the cut, bringing both rectangles back, and the
    // document counts as changed.
    history.Undo();
    history.Undo();
    EXPECT_EQ(page().Children.size(), 2u);
    EXPECT_FALSE(document().isSaved());
}

} // namespace
} // namespace papyrin
