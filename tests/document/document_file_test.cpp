/*
 * Tests the document file format of versions 1.0, 1.5/2.0 and 3.0, and the open and save entry
 * points built on it. Expected files are assembled byte by byte with the Bytes builder and
 * compared against what documentBytes writes or what readPages accepts, so one test covers both
 * layout and parsing. Malformed, oversized or too deep input must come back as a German error
 * text, never a crash. The later tests drive OpenDocument and SaveDocument against temporary
 * directories and check the shared document() and state() afterwards: pages, margins, file name,
 * saved flag and shown messages.
 */
#include "document/document_file.h"

#include "document/document.h"
#include "document/object_factory.h"
#include "document/program_state.h"
#include "document/stream.h"
#include "document/type_names.h"
#include "platform/directories.h"
#include "support/document_bytes.h"
#include "support/fresh_state.h"
#include "support/records.h"
#include "text/ftext.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

using namespace papyrin;
using namespace papyrin::test;

namespace {

// Reads into a page list that is thrown away and keeps only the error text; the other tests treat
// an empty QString as success.
QString readError(const QByteArray& bytes) {
    PageVector pages;
    return readPages(bytes, pages);
}

// Casting to a reference throws std::bad_cast when the object is no group, so a wrong kind fails
// the test instead of reading through a null pointer.
TKomplex& group(Tsimple& o) {
    return dynamic_cast<TKomplex&>(o);
}

// An object whose record cannot be written, as on a full disk.
class Unwritable : public Tsimple {
  protected:
    // Throws each time the record is written, so a save fails partway through the page list.
    void WriteRecord(Stream&) const override { throw WriteError(); }
};

} // namespace

TEST(DocumentFile, OnePageWithOneObjectIsWrittenByteForByte) {
    ProgramState& st = state();
    // The comma operator sets all four margins in one statement.
    document().MarginLeft = 1.5, document().MarginRight = 2.5, document().MarginTop = 3,
    document().MarginBottom = 4;
    document().Orientation = 1;
    st.RecentColours = {"FF00A0"};
    document().HeaderFooter[1] = "Seite # \xe4"; // Windows-1252 stays as it is
    PageVector pages;
    pages.push_back(std::make_unique<TSeite>());
    auto child = std::make_unique<TKomplex>();
    child->Tsimple::SetBounds(1, 2, 3, 4);
    child->Angle = 3599;
    pages[0]->Add(std::move(child));

    Bytes expected;
    // The 11-byte signature with its two NUL bytes, the four margins as doubles in the order left,
    // right, top, bottom, then the orientation byte.
    expected.text(QByteArray("PAPYRIN30\0\0", 11)).f64(1.5).f64(2.5).f64(3).f64(4).u8(1);
    // The colour count comes first, then each colour as a length-prefixed string.
    expected.i32(1).lstring("FF00A0");
    // Six header and footer slots, each empty one written as a bare zero i32.
    expected.i32(0).lstring("Seite # \xe4").i32(0).i32(0).i32(0).i32(0);
    // The page's bounds are recomputed from its content before it is written.
    pages[0]->RecalcBounds();
    // The width is read only after RecalcBounds, because the writer recomputes the page box and
    // the expected bytes must match that.
    const double pageW = pages[0]->Width(), pageH = pages[0]->Height();
    EXPECT_NE(pageW, 4.0); // the corners turn with the child
    // The page record: code 5, its box, then a child count of 1; the child follows with its angle
    // 3599 and no children.
    expected.u8(5).base30(0, 0, pageW, pageH).i32(1);
    expected.u8(5).base30(1, 2, 3, 4, 3599).i32(0);
    // Comparing hex strings makes a mismatch print readable bytes.
    EXPECT_EQ(documentBytes(pages).toHex().toStdString(), expected.data.toHex().toStdString());
}

TEST(DocumentFile, EmptyDocumentIsTheHeaderAndOneEmptyPage) {
    PageVector pages;
    pages.push_back(std::make_unique<TSeite>());
    Bytes expected = header30();
    // The page is code 5 with a zero box and no children.
    expected.u8(5).base30(0, 0, 0, 0).i32(0);
    EXPECT_EQ(documentBytes(pages), expected.data);
}

TEST(DocumentFile, EveryGroupKindRoundTripsByteForByte) {
    // Nested groups, a rotated one and a record of an unknown kind (kept as a group).
    Bytes doc = header30(2.5, 1);
    // The first page announces three children, which follow as complete records.
    doc.u8(5).base30(0, 0, 9, 9).i32(3);
    doc.append(group30(1, 1, 2, 2, 2));
    doc.u8(5).base30(3, 3, 4, 4, 900).i32(1).append(group30(0.5, 0.5, 1, 1, 1));
    doc.append(group30(6, 6, 3, 3, 1, 5));
    doc.append(group30(0, 0, 0, 0, 0)); // second page
    PageVector pages;
    ASSERT_EQ(readPages(doc.data, pages), QString());
    ASSERT_EQ(pages.size(), 2u);
    // The write must reproduce the read file exactly, including the rotated group and the record
    // of unknown kind.
    const QByteArray written = documentBytes(pages);
    EXPECT_EQ(written.toHex().toStdString(), doc.data.toHex().toStdString());

    // Reading the written bytes again and writing them once more must give the same bytes, so the
    // round trip is stable.
    PageVector again;
    ASSERT_EQ(readPages(written, again), QString());
    EXPECT_EQ(documentBytes(again), written);
}

TEST(DocumentFile, UnknownAndTemporaryCodesAreReadAsPlainGroups) {
    // Each code must come back with TypeTag GroupCode and its one child; only codes 99 and 15 keep
    // the TExtended type.
    for (uint8_t code : {uint8_t(99), uint8_t(6), uint8_t(0x85), uint8_t(15)}) {
        Bytes doc = header30();
        doc.u8(5).base30(0, 0, 5, 5).i32(1).append(group30(1, 2, 3, 4, 1, code));
        PageVector pages;
        ASSERT_EQ(readPages(doc.data, pages), QString()) << int(code);
        Tsimple& read = *pages[0]->Children[0];
        EXPECT_EQ(read.TypeTag, GroupCode) << int(code);
        EXPECT_EQ(group(read).Children.size(), 1u);
        EXPECT_EQ(dynamic_cast<TExtended*>(&read) != nullptr, code == 99 || code == 15)
            << int(code);
    }
}

// Every class the current format names has its reader: no record of a named code is
// refused as a class this program cannot read (it may still be malformed here).
TEST(DocumentFile, EveryNamedClassHasAReader) {
    // Every code 1 to 255 for which TypeName has a name is tried; unnamed codes are skipped.
    for (int code = 1; code < 256; ++code) {
        if (TypeName(uint8_t(code)).isEmpty()) continue;
        Bytes doc = header30();
        // A minimal record with a unit box and no children, under a page with one child.
        doc.u8(5).base30(0, 0, 5, 5).i32(1).u8(uint8_t(code)).base30(0, 0, 1, 1).i32(0);
        // Other read errors are allowed here; only the "cannot be read" text counts as a missing
        // reader.
        EXPECT_FALSE(readError(doc.data).contains("kann nicht gelesen werden")) << code;
    }
}

TEST(DocumentFile, NewerVersionIsRefusedWithItsMessage) {
    Bytes doc;
    // Signature 31 is one above the newest version this program writes.
    doc.text(QByteArray("PAPYRIN31\0\0", 11)).append(group30(0, 0, 0, 0));
    MemoryStream in(doc.data);
    // A refused version returns 0 and shows exactly one message.
    EXPECT_EQ(ReadDocumentHeader(in, true), 0);
    EXPECT_EQ(shownMessages().texts(), QStringList{"Falsche Papyrin-Version!"});

    QTemporaryDir dir;
    ClearDocument();
    EXPECT_FALSE(OpenDocument(writeFile(dir, "neu.pyn", doc.data), false));
    // The message list accumulates over the test: the earlier one plus the one OpenDocument shows
    // makes 2.
    EXPECT_EQ(shownMessages().texts().size(), 2); // told once more, and nothing else
    // ClearDocument's single page is still the only page, so the refused file replaced nothing.
    EXPECT_EQ(document().PageList.size(), 1u);
}

TEST(DocumentFile, TheHeaderChangesTheOpenDocumentOnlyWhenApplied) {
    Bytes doc;
    // Margins of 3, orientation 1 and two colours, followed by six header strings T0 to T5.
    doc.text(QByteArray("PAPYRIN30\0\0", 11)).f64(3).f64(3).f64(3).f64(3).u8(1).i32(2);
    doc.lstring("112233").lstring("445566");
    for (int i = 0; i < 6; ++i)
        doc.lstring(QByteArray("T") + char('0' + i));
    document().HeaderFooter[0] = "Klasse 4b";
    MemoryStream in(doc.data);
    // With apply false the version 30 is still returned, but margins, colours and headers keep
    // their values: the margin stays at 2, not 3.
    EXPECT_EQ(ReadDocumentHeader(in, false), 30);
    EXPECT_EQ(document().MarginLeft, 2.0);
    EXPECT_TRUE(state().RecentColours.isEmpty());
    EXPECT_EQ(document().HeaderFooter[0], "Klasse 4b"); // the teacher's own header stays
    EXPECT_EQ(document().HeaderFooter[5], "");

    MemoryStream again(doc.data);
    // With apply true every header field is taken over, including all six header and footer slots.
    EXPECT_EQ(ReadDocumentHeader(again, true), 30);
    EXPECT_EQ(document().MarginBottom, 3.0);
    EXPECT_EQ(document().Orientation, 1);
    EXPECT_EQ(state().RecentColours, (QStringList{"112233", "445566"}));
    EXPECT_EQ(document().HeaderFooter[0], "T0");
    EXPECT_EQ(document().HeaderFooter[5], "T5");
}

TEST(Version20, GroupsWithEmptyCaptionsAndUnknownRecordsAreRead) {
    Bytes doc = header20(2.5, 1);
    // A page group head followed by an i16 count of 2 children.
    doc.append(group20Head(0, 0, 21, 29.6)).i16(2);
    doc.append(extended20(77));
    doc.append(group20Head(1, 2, 3, 4)).i16(0);
    doc.append(group20Head(0, 0, 21, 29.6)).i16(0); // second page
    PageVector pages;
    int version = 0;
    // readPages reports the version it found through the optional pointer.
    ASSERT_EQ(readPages(doc.data, pages, &version), QString());
    EXPECT_EQ(version, 20);
    EXPECT_EQ(document().MarginTop, 2.5);
    EXPECT_EQ(document().Orientation, 1);
    ASSERT_EQ(pages.size(), 2u);
    // Both group heads have empty captions, so the page holds only its two records.
    ASSERT_EQ(pages[0]->Children.size(), 2u); // no empty caption child
    Tsimple& ext = *pages[0]->Children[0];
    EXPECT_NE(dynamic_cast<TExtended*>(&ext), nullptr);
    EXPECT_EQ(ext.TypeTag, GroupCode);
    EXPECT_DOUBLE_EQ(ext.Width(), 2.0);
    EXPECT_DOUBLE_EQ(pages[0]->Children[1]->Height(), 4.0);
}

// Each case is one malformed page, paired with a piece of the message it must produce.
TEST(Version20, MalformedRecordsAreReadErrors) {
    const struct {
        const char* what;
        Bytes page;
        const char* message;
    } cases[] = {
        {"trailer not EXT",
         Bytes(group20Head(0, 0, 1, 1))
             .i16(1)
             .append(extended20(77, QByteArray("\x03"
                                               "EXX",
                                               4))),
         "Ungültiges Objekt gelesen."},
        {"function cut off", Bytes(group20Head(0, 0, 1, 1)).i16(1).u8(16).base20(0, 0, 1, 1),
         "zu kurz"},
    };
    for (const auto& c : cases) {
        Bytes doc = header20();
        doc.append(c.page);
        // The message is matched with contains, and fromUtf8 turns the UTF-8 literal with its
        // umlaut into the same QString.
        EXPECT_TRUE(readError(doc.data).contains(QString::fromUtf8(c.message))) << c.what;
    }
}

TEST(Version20, OlderSignaturesUseTheVersion20Layouts) {
    // Signature "15" is read with the version 2.0 layouts but reported as version 15.
    Bytes doc = header20(3, 0, "15");
    doc.append(group20Head(0, 0, 1, 1)).i16(0);
    PageVector pages;
    int version = 0;
    ASSERT_EQ(readPages(doc.data, pages, &version), QString());
    EXPECT_EQ(version, 15);
    EXPECT_EQ(document().MarginRight, 3.0);
}

TEST(Version10, OnePageWithPlacedGroupsAndDerivedMargins) {
    const struct {
        double w, h;
        double left, top, bottom;
    } cases[] = {
        {10, 20, 4.0, 2.0, 2.0}, // wide room: margins capped at 4, never raised vertically
        {19, 28, 2.0, 0.7, 0.7}, // little room: at least 2 sideways, lowered vertically
    };
    for (const auto& c : cases) {
        // Each case derives new margins, so the state is reset before it.
        resetState();
        Bytes nested = object10(3, 4, 1000, groupContent10(2, 1));
        PageVector pages;
        int version = 0;
        ASSERT_EQ(readPages(file10(groupContent10(c.w, c.h, {nested})).data, pages, &version),
                  QString());
        EXPECT_EQ(version, 10);
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_NEAR(document().MarginLeft, c.left, 1e-9);
        EXPECT_NEAR(document().MarginRight, c.left, 1e-9);
        EXPECT_NEAR(document().MarginTop, c.top, 1e-9);
        EXPECT_NEAR(document().MarginBottom, c.bottom, 1e-9);
        // The page group stood at the margins; its objects now stand where they are on
        // the paper, and the page at the paper's corner.
        TSeite& page = *pages[0];
        EXPECT_EQ(page.X(), 0);
        EXPECT_EQ(page.Y(), 0);
        ASSERT_EQ(page.Children.size(), 1u);
        const Tsimple& g = *page.Children[0];
        // The nested group stood 3 cm into the page group; now it also carries the derived margin
        // and a further 0.1, e.g. 3 + 4 + 0.1 = 7.1 in the first case.
        EXPECT_NEAR(g.X(), 3 + c.left + 0.1, 1e-9);
        EXPECT_NEAR(g.Y(), 4 + c.top + 0.1, 1e-9);
    }
}

TEST(Version10, FilesThatAreNoVersion10DocumentsAreReadErrors) {
    const QString v10 = QStringLiteral("Die Datei ist keine Papyrin-Datei der Version 1.0!");
    Bytes badBlock = file10(groupContent10(1, 1));
    // Byte 24, the sum of the offsets written out, is overwritten so that block no longer reads as
    // the caption's start.
    badBlock.data[2 * 2 + 6 + 6 + 1 + 7] = 45; // the caption's first block marker
    const struct {
        const char* what;
        QByteArray bytes;
        QString message;
    } cases[] = {
        {"no zero word", Bytes().i16(1000).i16(1).append(groupContent10(1, 1)).data, v10 + " Err1"},
        {"too short", QByteArray("xy"), v10 + " Err1"},
        {"caption block", badBlock.data, v10},
        {"object without zero word",
         file10(groupContent10(1, 1, {Bytes().r48(0).r48(0).i16(1000).i16(3)})).data, v10},
        {"unknown kind", file10(groupContent10(1, 1, {object10(0, 0, 999, Bytes())})).data, v10},
        {"graph not yet readable",
         file10(groupContent10(1, 1, {object10(0, 0, 1005, Bytes())})).data, "Schaubild"},
    };
    // On failure the actual message is printed next to the case name.
    for (const auto& c : cases)
        EXPECT_TRUE(readError(c.bytes).contains(c.message))
            << c.what << ": " << qPrintable(readError(c.bytes));

    // Bytes after the page are no further pages: the file is one page.
    PageVector trailing;
    // The text "rest" after the page is ignored, and the file still yields one page.
    EXPECT_EQ(readPages(Bytes(file10(groupContent10(1, 1))).text("rest").data, trailing),
              QString());
    EXPECT_EQ(trailing.size(), 1u);

    PageVector pages;
    int version = -5;
    // With the last argument false the bytes are no document: no error, version 0, no pages
    // demanded.
    EXPECT_EQ(readPages("no document at all", pages, &version, false), QString());
    EXPECT_EQ(version, 0); // without the extension it is no document
}

TEST(DocumentFile, CorruptCountsAreReadErrorsBeforeAnyAllocation) {
    // Every case must fail with a message starting with the read error text, whatever kind of
    // count is corrupt.
    const QString truncated = QStringLiteral("Lesefehler");
    Bytes hugeColours;
    hugeColours.text(QByteArray("PAPYRIN30\0\0", 11))
        .f64(2)
        .f64(2)
        .f64(2)
        .f64(2)
        .u8(0)
        .i32(0x7fffffff);
    Bytes hugeString;
    hugeString.text(QByteArray("PAPYRIN30\0\0", 11))
        .f64(2)
        .f64(2)
        .f64(2)
        .f64(2)
        .u8(0)
        .i32(1)
        .i32(0x7ffffff0);
    Bytes hugeCaptionRows = header20();
    hugeCaptionRows.u8(5)
        .base20(0, 0, 1, 1)
        .u8(0)
        .u8(55)
        .base20(0, 0, 0, 0)
        .r48(1)
        .r48(1)
        .i16(32000);
    // The counts are, in order: page children of 0x7fffffff and -1, colours, a string length, 2.0
    // group children, 2.0 caption rows, and 1.0 caption rows, each larger than the bytes that
    // follow.
    const QByteArray cases[] = {
        Bytes(header30()).u8(5).base30(0, 0, 1, 1).i32(0x7fffffff).data,
        Bytes(header30()).u8(5).base30(0, 0, 1, 1).i32(-1).data,
        hugeColours.data,
        hugeString.data,
        Bytes(header20()).append(group20Head(0, 0, 1, 1)).i16(32000).data,
        hugeCaptionRows.data,
        file10(Bytes().r48(1).r48(1).u8(0).shortString("").append(caption10()).i16(32000)).data,
    };
    for (const QByteArray& bytes : cases)
        EXPECT_TRUE(readError(bytes).startsWith(truncated)) << bytes.toHex().constData();
}

TEST(DocumentFile, DeepNestingIsAReadErrorNotACrash) {
    Bytes doc = header30();
    // 5000 groups, each claiming one child, nest deeper than the 400 levels a stream accepts.
    const int depth = 5000;
    for (int i = 0; i < depth; ++i)
        doc.u8(5).base30(0, 0, 1, 1).i32(1);
    doc.u8(5).base30(0, 0, 1, 1).i32(0);
    EXPECT_EQ(readError(doc.data), QStringLiteral("Ungültiges Objekt gelesen."));
}

TEST(SaveDocument, ReplacesTheFileOnlyWhenEveryPageWasWritten) {
    QTemporaryDir dir;
    const QString path = writeFile(dir, "blatt.pyn", "old content");
    ClearDocument();
    // Marking the document changed lets the test see that a failed save leaves it unsaved.
    document().setChanged();
    document().PageList.push_back(std::make_unique<TSeite>());
    // The Unwritable object sits on the second page, so the first page is already written when the
    // write throws.
    document().PageList[1]->Add(std::make_unique<Unwritable>());

    // After the failure the old bytes stay, no temporary file is left beside the file, and exactly
    // one message is shown.
    EXPECT_FALSE(SaveDocument(path));
    EXPECT_EQ(fileBytes(path), "old content");
    EXPECT_FALSE(document().isSaved());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"blatt.pyn"});
    EXPECT_EQ(shownMessages().texts().size(), 1);

    // Without the bad page the save succeeds and the file holds exactly what documentBytes writes.
    document().PageList.pop_back();
    EXPECT_TRUE(SaveDocument(path));
    EXPECT_TRUE(document().isSaved());
    EXPECT_EQ(fileBytes(path), documentBytes(document().PageList));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"blatt.pyn"});
}

TEST(SaveDocument, SavesThroughALinkAndLeavesOtherFilesAndTheModeAlone) {
    QTemporaryDir dir;
    const QString real = writeFile(dir, "echt.pyn", "old content");
    // The target gets an unusual mode so the test can see whether saving replaced or kept it.
    QFile::setPermissions(real, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    const QString link = dir.filePath("verweis.pyn");
    ASSERT_TRUE(QFile::link(real, link));
    // A file with the name a temporary file might take must survive the save.
    writeFile(dir, "verweis.pyn.tmp", "the user's own file");
    ClearDocument();

    ASSERT_TRUE(SaveDocument(link));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(fileBytes(real), documentBytes(document().PageList));
    // The mask drops Qt's owner flags and keeps the user, group and other bits, which must equal
    // the mode set above.
    EXPECT_EQ(QFile::permissions(real) & 0x0FFF,
              QFile::ReadUser | QFile::WriteUser | QFile::ReadGroup);
    EXPECT_EQ(fileBytes(dir.filePath("verweis.pyn.tmp")), "the user's own file");
    // Exactly three entries remain: the target, the link and the user's own file.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::System).size(), 3);
}

TEST(OpenDocument, ReplacesTheDocumentWithTheFilesPages) {
    QTemporaryDir dir;
    setProgramDirectory(dir.path());
    // The scratch file in the program directory must be gone after opening.
    writeFile(dir, "Papyrin~.tmp", "scratch");
    Bytes doc = header30(3, 1);
    // The first page holds one group at 5, 6; the second page record has two children.
    doc.u8(5).base30(0, 0, 21, 29.6).i32(1).append(group30(5, 6, 1, 1, 1));
    doc.append(group30(0, 0, 21, 29.6, 2));
    const QString path = writeFile(dir, "zwei.pyn", doc.data);
    ClearDocument();
    int layoutCalls = 0;
    // Counts layout notices; opening must send exactly one.
    document().LayoutChanged = [&] { ++layoutCalls; };

    ASSERT_TRUE(OpenDocument(path, false));

    const ProgramState& st = state();
    ASSERT_EQ(document().PageList.size(), 2u);
    EXPECT_EQ(st.CurrentPage, document().PageList[0].get());
    ASSERT_EQ(st.CurrentPage->Children.size(), 1u); // the first page dissolved into it
    EXPECT_DOUBLE_EQ(st.CurrentPage->Children[0]->X(), 5);
    EXPECT_FALSE(st.CurrentPage->SelectedCount().any());
    EXPECT_EQ(document().PageList[1]->Children.size(), 2u);
    EXPECT_EQ(document().MarginLeft, 3.0);
    EXPECT_EQ(document().Orientation, 1);
    EXPECT_EQ(layoutCalls, 1);
    // Opening from a file names the document after that path and marks it saved.
    EXPECT_EQ(QString::fromUtf8(document().DocumentName), path);
    EXPECT_TRUE(document().isSaved());
    EXPECT_FALSE(QFile::exists(dir.filePath("Papyrin~.tmp")));
}

TEST(OpenDocument, InsertingKeepsTheLayoutAndAddsPagesAfterTheCurrentOne) {
    // The 1.0 case puts a group at 5, 6 inside a page group of 20 by 29.
    const Bytes inner = object10(5, 6, 1000, groupContent10(1, 1));
    Bytes v30 = header30(3, 1);
    v30.u8(5).base30(0, 0, 21, 29.6).i32(1).append(group30(5, 6, 1, 1, 0));
    v30.append(group30(0, 0, 0, 0, 1)).append(group30(0, 0, 0, 0, 3));
    const struct {
        const char* name;
        QByteArray bytes;
        size_t pages;
    } cases[] = {{"drei.pyn", v30.data, 4},
                 {"alt.pyn", file10(groupContent10(20, 29, {inner})).data, 2}};
    for (const auto& c : cases) {
        resetState();
        QTemporaryDir dir;
        ClearDocument();
        document().HeaderFooter[1] = "Mathematik";
        state().RecentColours = {"ABCDEF"};
        document().PageList.push_back(std::make_unique<TSeite>());
        TSeite* last = document().PageList[1].get();

        ASSERT_TRUE(OpenDocument(writeFile(dir, c.name, c.bytes), true)) << c.name;

        const ProgramState& st = state();
        // Inserting keeps the document's own margins, orientation, header and colours rather than
        // the file's.
        EXPECT_EQ(document().MarginLeft, 2.0) << c.name;
        EXPECT_EQ(document().MarginTop, 2.0) << c.name;
        EXPECT_EQ(document().Orientation, 0) << c.name;
        EXPECT_EQ(document().HeaderFooter[1], "Mathematik") << c.name;
        EXPECT_EQ(st.RecentColours, QStringList{"ABCDEF"}) << c.name;
        ASSERT_EQ(document().PageList.size(), c.pages) << c.name;
        // The page that was last before stays last, so inserted pages go between it and the
        // current page.
        EXPECT_EQ(document().PageList.back().get(), last) << c.name;
        ASSERT_EQ(st.CurrentPage->Children.size(), 1u) << c.name;
        Tsimple& inserted = *st.CurrentPage->Children[0];
        EXPECT_TRUE(inserted.IsSelected) << c.name;
        // Moved to the margins, then its origin moved to its content.
        EXPECT_DOUBLE_EQ(inserted.X(), 7) << c.name;
        EXPECT_DOUBLE_EQ(inserted.Y(), 8) << c.name;
        // Moving the origin to the content leaves the child at 0 inside the group.
        EXPECT_DOUBLE_EQ(group(inserted).Children[0]->X(), 0) << c.name;
        // Further pages keep their objects where they stand on the paper.
        for (size_t i = 0; c.pages == 4 && i < 3; ++i) {
            const Tsimple& object = *document().PageList[2]->Children.at(i);
            EXPECT_DOUBLE_EQ(object.X(), double(i)) << i;
            EXPECT_DOUBLE_EQ(object.Y(), double(i)) << i;
        }
        // Inserted content makes the document unsaved, and it stays untitled.
        EXPECT_FALSE(document().isSaved()) << c.name;
        EXPECT_EQ(document().DocumentName, UntitledName) << c.name;
    }
}

TEST(OpenDocument, ReadErrorKeepsPagesReadSoFarButNotTheFileName) {
    QTemporaryDir dir;
    Bytes doc = header30();
    // Two complete pages come before the broken one.
    doc.append(group30(0, 0, 21, 29.6, 1)).append(group30(0, 0, 21, 29.6, 1));
    // The third page announces three children, but the bytes end there.
    doc.u8(5).base30(0, 0, 1, 1).i32(3); // children missing
    ClearDocument();

    EXPECT_FALSE(OpenDocument(writeFile(dir, "kaputt.pyn", doc.data), false));

    EXPECT_EQ(shownMessages().texts().size(), 1);
    // The two pages read before the error stay in the document, but it keeps the untitled name and
    // is unsaved.
    EXPECT_EQ(document().PageList.size(), 2u);
    EXPECT_EQ(document().DocumentName, UntitledName);
    EXPECT_FALSE(document().isSaved());
}

TEST(OpenDocument, OtherFilesArePictures) {
    QTemporaryDir dir;
    // A file without the document extension goes to the picture loader; these bytes are no bitmap.
    const QString path = writeFile(dir, "bild.bmp", "BM not really a picture");
    ClearDocument();
    state().CurrentPage->Add(std::make_unique<TKomplex>());

    EXPECT_FALSE(OpenDocument(path, false));
    EXPECT_EQ(shownMessages().texts(), QStringList{"Diese Datei ist keine Bitmap-Datei."});
    // The failed picture leaves the current page as it was.
    EXPECT_EQ(state().CurrentPage->Children.size(), 1u); // nothing changed

    // setPictureFileLoader returns the previous loader, which is put back after the call.
    const PictureFileLoader real =
        setPictureFileLoader([](const QString&) -> std::unique_ptr<Tsimple> {
            auto picture = std::make_unique<TKomplex>();
            picture->Tsimple::SetBounds(1, 5, 3, 2);
            return picture;
        });
    EXPECT_TRUE(OpenDocument(path, false));
    setPictureFileLoader(real);
    ASSERT_EQ(state().CurrentPage->Children.size(), 1u);
    const Tsimple& picture = *state().CurrentPage->Children[0];
    // The picture at x 1 is moved to the left margin of 2; its y of 5 already lies inside.
    EXPECT_DOUBLE_EQ(picture.X(), 2); // raised to the left margin
    EXPECT_DOUBLE_EQ(picture.Y(), 5);
    // The document name takes the picture's name with the extension pyn and stays unsaved.
    EXPECT_TRUE(document().DocumentName.endsWith("bild.pyn"));
    EXPECT_FALSE(document().isSaved());
}

TEST(OpenDocument, DeclinedDiscardLeavesTheDocumentAlone) {
    QTemporaryDir dir;
    ClearDocument();
    state().CurrentPage->Add(std::make_unique<TKomplex>());
    // Declining to discard stops the open before anything is read or cleared.
    document().ConfirmDiscard = [] { return false; };
    EXPECT_FALSE(OpenDocument(
        writeFile(dir, "a.pyn", Bytes(header30()).append(group30(0, 0, 1, 1)).data), false));
    EXPECT_EQ(state().CurrentPage->Children.size(), 1u);
}

TEST(OlderGroups, ACaptionWithTextBecomesTheGroupsFirstChild) {
    Bytes v20 = header20();
    // A version 2.0 group head with the caption text "x^2" and no children.
    v20.append(group20Head(0, 0, 4, 4, "x^2").i16(0));
    PageVector pages;
    ASSERT_EQ(readPages(v20.data, pages), QString());
    ASSERT_EQ(pages[0]->Children.size(), 1u);
    auto* caption = dynamic_cast<TFText*>(pages[0]->Children[0].get());
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->Rows.at(0).Text, "x^2");

    PageVector oldest;
    // The same holds for a version 1.0 page group with the caption "a+b".
    ASSERT_EQ(readPages(file10(groupContent10(1, 1, {}, "a+b")).data, oldest), QString());
    ASSERT_EQ(oldest[0]->Children.size(), 1u);
    auto* caption10 = dynamic_cast<TFText*>(oldest[0]->Children[0].get());
    ASSERT_NE(caption10, nullptr);
    EXPECT_EQ(caption10->Rows.at(0).Text, "a+b");
}

// The version being read and the depth of nesting belong to the stream being read: a copy
// made meanwhile (the header line drawn while a picture is inserted) reads in its own
// version, however deep the other stream is.
TEST(ReadingState, BelongsToTheStreamBeingRead) {
    TKomplex original;
    auto inner = std::make_unique<TKomplex>();
    inner->SetX(1.5);
    inner->Add(std::make_unique<TKomplex>());
    original.Add(std::move(inner));

    MemoryStream old(file10(groupContent10(4, 3)).data);
    // The scope sets the stream's read version to 10 until it ends.
    FactoryVersionScope version10(old, 10);
    std::vector<std::unique_ptr<ReadNesting>> levels;
    // 400 nesting levels on one stream are accepted; the 401st throws ReadError.
    while (levels.size() < 400)
        levels.push_back(std::make_unique<ReadNesting>(old));
    EXPECT_THROW(ReadNesting{old}, ReadError);

    // Cloning runs while the other stream is at its limit and in version 10, yet copies both
    // levels with their position.
    std::unique_ptr<Tsimple> copy = original.Clone();
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(group(*copy).Children.size(), 1u);
    EXPECT_DOUBLE_EQ(group(*copy).Children[0]->X(), 1.5);
    EXPECT_EQ(group(*group(*copy).Children[0]).Children.size(), 1u);

    // Releasing the levels frees the stream's depth before the whole file is read as one group.
    levels.clear();
    std::unique_ptr<Tsimple> page = ObjectFactory(old, 0); // the whole version-1.0 file
    EXPECT_NE(dynamic_cast<TKomplex*>(page.get()), nullptr);
    {
        // An inner scope sets 20 and restores 10 when it closes; a new stream starts at 30.
        FactoryVersionScope version20(old, 20);
        EXPECT_EQ(old.factoryVersion(), 20);
    }
    EXPECT_EQ(old.factoryVersion(), 10);
    EXPECT_EQ(MemoryStream().factoryVersion(), 30);
}

TEST(ReadDocument, ObjectsAtNoPlaceOrOfNoSizeAreRefused) {
    const double bad = std::numeric_limits<double>::infinity();
    const double boxes[][4] = {
        {std::nan(""), 0, 1, 1}, {0, -bad, 1, 1}, {0, 0, bad, 1}, {0, 0, 1, std::nan("")}};
    for (const auto& b : boxes) {
        Bytes doc = header30();
        doc.u8(5).base30(0, 0, 21, 29.6).i32(1).u8(5).base30(b[0], b[1], b[2], b[3]).i32(0);
        EXPECT_EQ(readError(doc.data), "Ungültige Lage oder Größe eines Objekts in der Datei.");
    }
}
