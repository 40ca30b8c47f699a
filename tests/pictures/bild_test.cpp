// Picture objects: loading files and the clipboard, the record, drawing, and the picture
// operations on the pixels and the box.
#include "document/document.h"
#include "document/document_file.h"
#include "document/komplex.h"
#include "document/object_factory.h"
#include "document/program_state.h"
#include "document/stream.h"
#include "pictures/bild.h"
#include "pictures/codecs/bmp_codec.h"
#include "platform/clipboard.h"
#include "support/corpus.h"
#include "support/document_bytes.h"
#include "support/fresh_state.h"
#include "support/records.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QPainter>
#include <QTemporaryDir>
#include <QtEndian>

using namespace papyrin;
using namespace papyrin::test;

namespace {

// A plain image of one colour, RGB32 unless another format is asked for.
QImage solid(int w, int h, QColor colour, QImage::Format format = QImage::Format_RGB32) {
    QImage image(w, h, format);
    image.fill(colour);
    return image;
}

// The corpus metafile's bytes; a failed open is recorded, and an empty array is returned.
QByteArray corpusEmf() {
    QFile f(test::corpusMetafile());
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

// The picture's box starts at (1, 1) cm with the given width and height in cm.
std::unique_ptr<TBild> bitmapPicture(const QImage& image, double w, double h) {
    auto b = std::make_unique<TBild>();
    b->SetPicture(PictureData::fromImage(image));
    b->SetBounds(1, 1, w, h);
    return b;
}

// The picture drawn on a white page image at one pixel per mm.
QImage drawnPage(TBild& picture, RenderTarget target = RenderTarget::Screen) {
    // A scale of 10 on both axes with the output context of 10, 10 puts one pixel on each mm, so
    // the 100 x 100 page covers 10 cm square.
    state().ScaleX = state().ScaleY = 10;
    // The pixels are brought up to date before Draw, because the scale was only set on the line
    // before.
    picture.UpdatePixels();
    QImage page = solid(100, 100, Qt::white);
    QPainter p(&page);
    picture.Draw(p, outputContext(target, 10, 10), 0, 0, nullptr);
    return page;
}

// Only the forms that are not empty are offered; QClipboard takes ownership of the QMimeData.
void putOnSystemClipboard(const ClipboardPictures& p) {
    auto* data = new QMimeData;
    if (!p.bitmap.isNull()) data->setImageData(p.bitmap);
    if (!p.emf.isEmpty()) data->setData(EmfClipboardFormat, p.emf);
    if (!p.wmf.isEmpty()) data->setData(WmfClipboardFormat, p.wmf);
    QGuiApplication::clipboard()->setMimeData(data);
}

} // namespace

TEST(Bild, RecordsRoundTripWithTheirKindAndTransparency) {
    auto bitmapPtr = bitmapPicture(solid(3, 2, Qt::red), 2, 1);
    TBild& bitmap = *bitmapPtr;
    bitmap.Transparent = true;
    bitmap.TransparentMode = TransparentFixed;
    bitmap.TransparentColor = 0x0000FF;
    // A record is the type code, the 36-byte base record, the picture size, the kind as a short
    // string, the encoded picture and 6 bytes of transparency fields.
    const QByteArray bytes = record(bitmap);
    // Type code, base record, size, the kind as a short string, the BMP, three fields.
    const int bmpSize = int(bitmap.Picture().bytes().size());
    ASSERT_EQ(bytes.size(), 1 + 36 + 4 + 4 + bmpSize + 6);
    // The size field starts at offset 37, after the type code and the base record.
    EXPECT_EQ(qFromLittleEndian<qint32>(bytes.constData() + 37), bmpSize);
    // The kind follows at offset 41 as a length byte and three letters.
    EXPECT_EQ(bytes.mid(41, 4), QByteArray("\x03"
                                           "bmp"));
    auto back = readBack(bytes);
    auto* b = dynamic_cast<TBild*>(back.get());
    ASSERT_TRUE(b);
    // A record read back writes out the same bytes again.
    EXPECT_EQ(record(*b), bytes);
    EXPECT_TRUE(b->Transparent);
    EXPECT_EQ(b->TransparentColor, 0x0000FF);
    EXPECT_EQ(b->Picture().image().pixel(0, 0), qRgb(255, 0, 0));

    TBild metafile;
    metafile.SetPicture(PictureData::fromMetafile(corpusEmf()));
    const QByteArray emfRecord = record(metafile);
    EXPECT_EQ(emfRecord.mid(41, 4), QByteArray("\x03"
                                               "emf"));
    // A metafile record stops after its data: 45 bytes of header plus the EMF bytes, with no
    // transparency fields.
    EXPECT_EQ(emfRecord.size(), 45 + corpusEmf().size()); // no transparency fields
    EXPECT_EQ(record(*readBack(emfRecord)), emfRecord);

    // A picture with no data still writes a record that reads back as empty.
    const QByteArray empty = record(TBild());
    EXPECT_TRUE(static_cast<TBild&>(*readBack(empty)).Picture().isEmpty());
}

TEST(Bild, OlderRecordsHaveNoTransparencyFields) {
    const QByteArray bmp = encodeBmp(solid(2, 2, Qt::blue));
    Bytes b;
    // A version 20 record: base20 header, size, kind and the BMP, with no transparency fields
    // after it.
    b.u8(7).base20(1, 2, 3, 4, 0).i32(int32_t(bmp.size())).shortString("bmp").text(bmp);
    // Read with version 20, so the reader does not look for the transparency fields.
    auto o = readBack(b.data, 20);
    auto* picture = dynamic_cast<TBild*>(o.get());
    ASSERT_TRUE(picture);
    // The third base value comes back as the width.
    EXPECT_DOUBLE_EQ(picture->Width(), 3);
    EXPECT_FALSE(picture->Transparent);
    EXPECT_EQ(picture->Picture().image().pixel(1, 1), qRgb(0, 0, 255));
}

TEST(Bild, DamagedRecordsAreReadErrorsAndUndecodableBytesAreKept) {
    const struct {
        const char* what;
        Bytes bytes;
    } broken[] = {
        {"negative size", Bytes().u8(7).base30(0, 0, 1, 1).i32(-1).shortString("bmp")},
        {"size beyond the end",
         Bytes().u8(7).base30(0, 0, 1, 1).i32(1000).shortString("bmp").text("BM")},
        {"unknown kind", Bytes().u8(7).base30(0, 0, 1, 1).i32(2).shortString("gif").text("GI")},
        {"kind of wrong length", Bytes().u8(7).base30(0, 0, 1, 1).i32(0).u8(4).text("bmp")},
    };
    for (const auto& c : broken) {
        MemoryStream s(c.bytes.data);
        // The type code byte is read first, as ObjectFactory expects the stream after it.
        s.readByte();
        // Each of these is a ReadError instead of a silently empty picture.
        EXPECT_THROW(ObjectFactory(s, 7), ReadError) << c.what;
    }
    // Bytes that do not decode stay as they are and draw a placeholder.
    Bytes garbage;
    // Six bytes of data that are not a valid BMP, followed by the 6 bytes of transparency fields.
    garbage.u8(7).base30(0, 0, 1, 1).i32(6).shortString("bmp").text("BMxxxx").u8(0).u8(0).i32(0);
    auto o = readBack(garbage.data);
    // The undecodable bytes are written back as they came.
    EXPECT_EQ(record(*o), garbage.data);
    EXPECT_FALSE(static_cast<TBild&>(*o).Picture().isUsable());
}

TEST(Bild, FilesGiveTheirSizeOnPaperLimitedToThePage) {
    QTemporaryDir dir;
    // 3000 pixels at 118.11 per cm are 25.4 cm wide, more than the default page width of 21 cm.
    const QString big = writeFile(dir, "gross.bmp", encodeBmp(solid(3000, 2000, Qt::gray)));
    auto picture = TBild::FromFile(big);
    EXPECT_DOUBLE_EQ(picture->Width(), 21.0); // 25.4 cm scaled to the page width
    // The height shrinks by the same factor as the width: 16.9333 * 21 / 25.4, about 14.0 cm.
    EXPECT_NEAR(picture->Height(), 16.9333 * 21.0 / 25.4, 1e-3);
    EXPECT_DOUBLE_EQ(picture->X(), 0);

    // With a 30 cm page width, the width is no longer the limit; the tall picture is limited by
    // the height instead.
    document().PageWidthCm = 30;
    const QString tall = writeFile(dir, "hoch.bmp", encodeBmp(solid(1000, 4000, Qt::gray)));
    picture = TBild::FromFile(tall);
    EXPECT_DOUBLE_EQ(picture->Height(), 29.6);
    // The 1 : 4 proportions hold, so the width is a quarter of 29.6.
    EXPECT_NEAR(picture->Width(), 29.6 / 4, 1e-9);

    // A JPEG goes into the document as a bitmap.
    QFile jpeg(test::smallCorpus("jpeg/testorig.jpg"));
    // JPEG input is not kept as JPEG, and the record's kind is "bmp".
    picture = TBild::FromFile(jpeg.fileName());
    EXPECT_FALSE(picture->Picture().isMetafile());
    EXPECT_EQ(record(*picture).mid(41, 4), QByteArray("\x03"
                                                      "bmp"));
    EXPECT_TRUE(shownMessages().texts().isEmpty());
}

TEST(Bild, FilesThatCannotBeUsedLeaveAnEmptyPictureAndTellWhy) {
    QTemporaryDir dir;
    const struct {
        QString path;
        QString message;
    } cases[] = {
        {writeFile(dir, "notiz.txt", "Einkaufsliste"), "Dieses Format wird nicht unterstützt"},
        {dir.filePath("fehlt.bmp"), "Datei " + dir.filePath("fehlt.bmp") + " nicht gefunden."},
        {writeFile(dir, "kaputt.bmp", QByteArray("BM\x10\0\0\0", 6)),
         "Datei " + dir.filePath("kaputt.bmp") + " hat Lesefehler."},
        // Devices and folders are never read: /dev/zero would never end.
        {"/dev/zero", "Datei /dev/zero nicht gefunden."},
        {dir.path(), "Datei " + dir.path() + " nicht gefunden."},
    };
    for (const auto& c : cases) {
        // Only the messages added by this call are compared, by starting from the count before it.
        const qsizetype before = shownMessages().texts().size();
        auto picture = TBild::FromFile(c.path);
        EXPECT_TRUE(picture->Picture().isEmpty()) << qPrintable(c.path);
        EXPECT_EQ(shownMessages().texts().mid(before), QStringList{c.message});
    }
}

TEST(Bild, NonDocumentFilesOpenAsAPictureInAGroup) {
    QTemporaryDir dir;
    const QString png = dir.filePath("foto.png");
    ASSERT_TRUE(solid(236, 118, Qt::green).save(png));
    PageVector pages;
    // A PNG is not a document, yet reading it gives one page with the picture on it.
    ASSERT_TRUE(ReadPagesInto(pages, png, true));
    ASSERT_EQ(pages.size(), 1u);
    ASSERT_EQ(pages[0]->Children.size(), 1u);
    auto* picture = dynamic_cast<TBild*>(pages[0]->Children[0].get());
    ASSERT_TRUE(picture);
    // Sizes come from 118.11 pixels per cm: 236 pixels are 2 cm and 118 are about 1 cm.
    EXPECT_NEAR(picture->Width(), 236 / 118.11023622047244, 1e-9);
    EXPECT_NEAR(picture->Height(), 118 / 118.11023622047244, 1e-9);

    const QString text = writeFile(dir, "liste.txt", "kein Bild");
    PageVector none;
    // A text file is refused with a message, and the page list stays empty.
    EXPECT_FALSE(ReadPagesInto(none, text, true));
    EXPECT_TRUE(none.empty());
    EXPECT_TRUE(shownMessages().texts().contains("Diese Datei ist keine Bitmap-Datei."));
}

TEST(Bild, PastingChoosesTheGraphicAndReducesLargeBitmaps) {
    // 2000 x 2000 at 24 bits is 12,000,000 bytes: reduced by the square root of 12.
    putOnSystemClipboard({solid(2000, 2000, Qt::darkCyan), {}, {}, {}});
    auto picture = TBild::FromClipboard(0);
    ASSERT_TRUE(picture);
    // 2000 / sqrt(12) is about 577.35, so each side becomes 577 pixels.
    EXPECT_EQ(picture->Picture().image().size(), QSize(577, 577));
    EXPECT_NEAR(picture->Width(), 2000 / 118.11023622047244, 1e-9); // its size on paper stays
    EXPECT_DOUBLE_EQ(picture->X(), 2.0);                            // at the margins
    EXPECT_DOUBLE_EQ(picture->Y(), 2.0);

    const QByteArray emf = corpusEmf();
    const struct {
        const char* what;
        ClipboardPictures offered;
        int mode;
        std::optional<bool> metafile; // nothing: no picture
        int64_t limit;
    } cases[] = {
        {"bitmap and small metafile", {solid(10, 10, Qt::red), emf, {}, {}}, 0, true, 1000000},
        {"bitmap and large metafile", {solid(10, 10, Qt::red), emf, {}, {}}, 0, false, 10},
        {"bitmap and only an old metafile",
         {solid(10, 10, Qt::red), {}, QByteArray("x"), {}},
         0,
         false,
         1000000},
        {"metafile asked for", {solid(10, 10, Qt::red), emf, {}, {}}, 1, true, 10},
        {"bitmap asked for", {solid(10, 10, Qt::red), emf, {}, {}}, 2, false, 1000000},
        {"bitmap asked for, none there", {{}, emf, {}, {}}, 2, std::nullopt, 1000000},
        {"metafile asked for, none there",
         {solid(10, 10, Qt::red), {}, {}, {}},
         1,
         std::nullopt,
         1000000},
    };
    for (const auto& c : cases) {
        // The size limit decides, in mode 0, whether the EMF is small enough to be taken instead
        // of the bitmap.
        state().PictureSizeLimit = c.limit;
        putOnSystemClipboard(c.offered);
        auto p = TBild::FromClipboard(c.mode);
        // A null picture is expected exactly where the table gives no metafile value.
        ASSERT_EQ(p != nullptr, c.metafile.has_value()) << c.what;
        if (p) {
            EXPECT_EQ(p->Picture().isMetafile(), *c.metafile) << c.what;
        }
    }
}

TEST(Bild, PixelTransformsAndTheBox) {
    QImage image = solid(4, 2, Qt::white);
    image.setPixel(0, 0, qRgb(255, 0, 0));
    auto picturePtr = bitmapPicture(image, 4, 2);
    TBild& picture = *picturePtr;
    // Transforms 0 and 1 undo themselves when applied twice, so the image comes back as it was.
    for (uint8_t kind : {0, 1}) {
        picture.Transform(kind);
        picture.Transform(kind);
        EXPECT_EQ(picture.Picture().image().convertToFormat(QImage::Format_RGB32), image) << kind;
    }
    picture.Transform(0); // top-bottom
    EXPECT_EQ(picture.Picture().image().pixel(0, 1), qRgb(255, 0, 0));
    picture.Transform(0);
    // The first Transform(0) of this pair undoes the top-bottom flip, so the quarter turn starts
    // from the original 4 x 2 image.
    picture.Transform(2); // a quarter: pixels and box turn
    EXPECT_EQ(picture.Picture().image().size(), QSize(2, 4));
    EXPECT_DOUBLE_EQ(picture.Width(), 2);
    EXPECT_DOUBLE_EQ(picture.Height(), 4);

    auto dialogPtr = bitmapPicture(image, 4, 2);
    TBild& dialog = *dialogPtr;
    dialog.TurnQuarter(); // anticlockwise: the top-left corner goes to the bottom left
    EXPECT_EQ(dialog.Picture().image().pixel(0, 3), qRgb(255, 0, 0));
    // Mirroring both ways moves the red pixel from (0, 3) in the 2 x 4 image to (1, 0).
    dialog.Mirror(true, true);
    EXPECT_EQ(dialog.Picture().image().pixel(1, 0), qRgb(255, 0, 0));
    dialog.MakeGreyscale();
    EXPECT_EQ(dialog.Picture().image().format(), QImage::Format_Indexed8);
    // Pure red greys to 85, a third of 255.
    EXPECT_EQ(dialog.Picture().image().pixel(1, 0), qRgb(85, 85, 85));
    dialog.SetFixedTransparency(0x00FF00);
    EXPECT_TRUE(dialog.Transparent);
    EXPECT_EQ(dialog.TransparentMode, TransparentFixed);
}

TEST(Bild, CroppingKeepsScaleAndPlace) {
    const struct {
        int left, top, right, bottom;
        double x, width;
        int pixels;
    } cases[] = {
        {10, 0, 0, 0, 1.5, 4.5, 90}, // 10 of 100 pixels of a 5 cm picture
        {0, 0, 20, 0, 1.0, 4.0, 80},
        {150, 0, 0, 0, 5.95, 0.05, 1}, // an oversize left crop leaves one column
        {0, 0, 0, 0, 1.0, 5.0, 100},
    };
    for (const auto& c : cases) {
        auto picturePtr = bitmapPicture(solid(100, 50, Qt::gray), 5, 2.5);
        TBild& picture = *picturePtr;
        // 100 pixels over 5 cm are 0.05 cm each: a left crop of 10 moves X from 1 to 1.5 and
        // leaves 4.5 cm, and a crop of 150 keeps the last column at X = 1 + 99 * 0.05 = 5.95.
        picture.Crop(c.left, c.top, c.right, c.bottom);
        EXPECT_NEAR(picture.X(), c.x, 1e-9) << c.left;
        EXPECT_NEAR(picture.Width(), c.width, 1e-9) << c.left;
        EXPECT_EQ(picture.Picture().image().width(), c.pixels) << c.left;
    }
    auto picturePtr = bitmapPicture(solid(100, 50, Qt::gray), 5, 2.5);
    TBild& picture = *picturePtr;
    // 50 pixels over 2.5 cm are also 0.05 cm each, so 5 from the top moves Y to 1.25 and 5 from
    // each side leaves 2.0 cm.
    picture.Crop(0, 5, 0, 5);
    EXPECT_NEAR(picture.Y(), 1.25, 1e-9);
    EXPECT_NEAR(picture.Height(), 2.0, 1e-9);
}

TEST(Bild, MetafilesKeepTheirProportionsWhenResized) {
    TBild picture;
    picture.SetPicture(PictureData::fromMetafile(corpusEmf()));
    picture.SetBounds(0, 0, 4, 2);
    uint8_t zone = ZoneRight | ZoneBottom;
    // BeginTrack records the start of the drag, which TrackResize works from.
    picture.BeginTrack(zone, 0);
    picture.TrackResize(zone, 0, 8, 3);
    // Dragged to 8 x 3, the metafile keeps the 2 : 1 ratio of its 4 x 2 box.
    EXPECT_NEAR(picture.Width() / picture.Height(), 2.0, 1e-9);

    auto bitmapPtr = bitmapPicture(solid(4, 2, Qt::gray), 4, 2);
    TBild& bitmap = *bitmapPtr;
    bitmap.SetBounds(0, 0, 4, 2);
    zone = ZoneRight | ZoneBottom;
    bitmap.BeginTrack(zone, 0);
    bitmap.TrackResize(zone, 0, 8, 3);
    EXPECT_DOUBLE_EQ(bitmap.Width(), 8);
    // A bitmap takes the dragged size as it is, without keeping its ratio.
    EXPECT_DOUBLE_EQ(bitmap.Height(), 3);
}

TEST(Bild, DrawsStretchedTransparentAndTurned) {
    QImage image = solid(2, 2, Qt::white);
    image.setPixel(1, 0, qRgb(0, 0, 255));
    image.setPixel(0, 1, qRgb(0, 255, 0)); // the bottom-left pixel is the automatic colour
    auto picturePtr = bitmapPicture(image, 4, 4);
    TBild& picture = *picturePtr;
    // Enlarged pictures keep crisp pixels.
    QImage page = drawnPage(picture);
    // The 4 cm box at (1, 1) covers pixels 10 to 50, and each source pixel becomes 20 x 20, so
    // (35, 15) lies in the blue pixel.
    EXPECT_EQ(page.pixel(35, 15), qRgb(0, 0, 255)); // top-right quarter of the box at 1 cm
    EXPECT_EQ(page.pixel(15, 35), qRgb(0, 255, 0));

    // The green bottom-left pixel is the transparent colour, so the white page shows through at
    // (15, 35).
    picture.Transparent = true; // green goes; the paper shows
    state().ScaleX = 10;
    page = drawnPage(picture);
    EXPECT_EQ(page.pixel(15, 35), qRgb(255, 255, 255));
    // On paper and in pictures with the print flag off, transparency is not kept.
    state().PicturePrintTransparency = false;
    // With the print flag off, export and printing draw the green pixel.
    for (RenderTarget target : {RenderTarget::Export, RenderTarget::Printer})
        EXPECT_EQ(drawnPage(picture, target).pixel(15, 35), qRgb(0, 255, 0)) << int(target);
    // The screen ignores the print flag and stays transparent.
    EXPECT_EQ(drawnPage(picture).pixel(15, 35), qRgb(255, 255, 255));

    picture.Transparent = false;
    // Angle counts in tenths of a degree, so 900 is the quarter turn.
    picture.Angle = 900; // a quarter turn anticlockwise: the blue corner goes to the top left
    page = drawnPage(picture);
    EXPECT_EQ(page.pixel(15, 15), qRgb(0, 0, 255));
    EXPECT_EQ(page.pixel(35, 35), qRgb(0, 255, 0));
}

TEST(Bild, Version10PicturesConvertTheirPcxFiles) {
    QTemporaryDir dir;
    QByteArray pcx(128, '\0');
    pcx[0] = 0x0A;
    pcx[2] = 1;
    pcx[3] = 1;
    pcx[10] = 0; // one row
    pcx[65] = 1;
    pcx[66] = 1; // eight pixels
    pcx[1] = 5;
    pcx += QByteArray("\xC1\xF0", 2); // a run of one byte: four black, four white
    writeFile(dir, "BILD.PCX", pcx);
    // The document names the file by a DOS path with a folder, yet the test expects it to be found
    // as BILD.PCX in the document's own folder.
    const Bytes picture = Bytes().r48(2).r48(1).u8(0).shortString("C:\\ALT\\bild.pcx");
    const Bytes missing = Bytes().r48(2).r48(1).u8(0).shortString("fehlt.pcx");
    const QString doc = writeFile(
        dir, "alt.pyn",
        file10(
            groupContent10(15, 20, {object10(1, 1, 1007, picture), object10(3, 3, 1007, missing)}))
            .data);
    PageVector pages;
    // A missing picture file does not fail the read of the document.
    ASSERT_TRUE(ReadPagesInto(pages, doc, true));
    ASSERT_EQ(pages.at(0)->Children.size(), 2u);
    auto* found = dynamic_cast<TBild*>(pages[0]->Children[0].get());
    ASSERT_TRUE(found);
    EXPECT_EQ(found->Picture().image().size(), QSize(8, 1));
    EXPECT_EQ(QColor(found->Picture().image().pixel(0, 0)), QColor(Qt::black));
    EXPECT_EQ(QColor(found->Picture().image().pixel(7, 0)), QColor(Qt::white));
    // The box keeps the width stored in the version 10 content.
    EXPECT_DOUBLE_EQ(found->Width(), 2);
    // A file that is not there leaves an empty picture of its box, and the user is told.
    auto* lost = dynamic_cast<TBild*>(pages[0]->Children[1].get());
    ASSERT_TRUE(lost);
    EXPECT_TRUE(lost->Picture().isEmpty());
    EXPECT_TRUE(shownMessages().texts().contains("Datei fehlt.pcx nicht gefunden."));
}

TEST(Bild, CopiesItsRecordAndItsGraphicToTheClipboard) {
    QImage image = solid(30, 20, Qt::white);
    image.setPixel(3, 4, qRgb(255, 0, 0));
    auto picture = bitmapPicture(image, 3, 2);
    // The copy offers the object's own record and the graphic forms.
    picture->CopyToClipboard();
    EXPECT_EQ(clipboardRecord(), record(*picture));
    const ClipboardPictures offered = clipboardPictures();
    // The bitmap offered is the picture's own pixels, not a rendering of its box.
    EXPECT_EQ(offered.bitmap.convertToFormat(QImage::Format_RGB32), image); // the picture itself
    EXPECT_FALSE(offered.svg.isEmpty());

    TBild metafile;
    metafile.SetPicture(PictureData::fromMetafile(corpusEmf()));
    metafile.SetBounds(0, 0, 2, 2);
    metafile.CopyToClipboard();
    // A metafile is offered as its unchanged EMF bytes.
    EXPECT_EQ(clipboardPictures().emf, corpusEmf());
}
