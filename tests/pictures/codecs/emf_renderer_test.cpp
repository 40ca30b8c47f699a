/*
 * Checks the metafile renderer. Corpus files must give a natural size, convert and draw into
 * exactly the requested image size, and damaged ones must either draw or fall back to a
 * placeholder. A hand-built metafile holding only a header and an end record probes how
 * emfFrameSize reads the frame and the signature. The last test covers the rendering cache:
 * repeating a size returns the same image, painting onto a raster page shows the picture, and zero
 * or huge sizes give a null image.
 */
#include "pictures/codecs/emf_renderer.h"

#include "support/corpus.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QtEndian>

using namespace papyrin;

namespace {

QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// True only when every pixel has zero alpha. An image with no pixels counts as transparent.
bool allTransparent(const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0) return false;
    return true;
}

// A metafile of nothing but its header and the end record, with the given frame.
QByteArray minimalEmf(QRect frame01mm) {
    // A 108-byte header record followed by a 20-byte end record. Every field not written below
    // stays zero.
    QByteArray bytes(108 + 20, '\0');
    char* p = bytes.data();
    qToLittleEndian<quint32>(1, p);       // EMR_HEADER
    qToLittleEndian<quint32>(108, p + 4); // record size
    qToLittleEndian<qint32>(0, p + 8);    // bounds (device pixels)
    qToLittleEndian<qint32>(0, p + 12);
    qToLittleEndian<qint32>(99, p + 16);
    qToLittleEndian<qint32>(49, p + 20);
    // The frame is stored as left, top, right and bottom, with right = left + width: QRect(100,
    // 200, 2100, 1000) writes 100, 200, 2200 and 1200.
    qToLittleEndian<qint32>(frame01mm.left(), p + 24);
    qToLittleEndian<qint32>(frame01mm.top(), p + 28);
    qToLittleEndian<qint32>(frame01mm.left() + frame01mm.width(), p + 32);
    qToLittleEndian<qint32>(frame01mm.top() + frame01mm.height(), p + 36);
    // The signature sits at offset 40; TheFrameGivesTheNaturalSize overwrites its first byte to
    // make the header unsigned.
    qToLittleEndian<quint32>(0x464D4520, p + 40);
    qToLittleEndian<quint32>(0x10000, p + 44);
    // The total length of both records, 128 bytes.
    qToLittleEndian<quint32>(quint32(bytes.size()), p + 48);
    qToLittleEndian<quint32>(2, p + 52);   // records
    qToLittleEndian<quint16>(1, p + 56);   // handles
    qToLittleEndian<qint32>(1024, p + 72); // reference device: pixels
    qToLittleEndian<qint32>(768, p + 76);
    qToLittleEndian<qint32>(320, p + 80); // millimetres
    qToLittleEndian<qint32>(240, p + 84);
    // The end record holds its type and size, zero palette entries, a palette offset of 16, and a
    // closing size of 20 that repeats the record size.
    qToLittleEndian<quint32>(14, p + 108); // EMR_EOF
    qToLittleEndian<quint32>(20, p + 112);
    qToLittleEndian<quint32>(0, p + 116);
    qToLittleEndian<quint32>(16, p + 120);
    qToLittleEndian<quint32>(20, p + 124);
    return bytes;
}

} // namespace

TEST(EmfRenderer, EveryCorpusMetafileConvertsAndDraws) {
    QDir dir(test::corpusFolder("emf/good"));
    const QStringList files = dir.entryList({"*.emf"}, QDir::Files);
    ASSERT_GE(files.size(), test::haveSharedCorpus() ? 100 : 1);
    for (const QString& name : files) {
        const QByteArray bytes = readFile(dir.filePath(name));
        EXPECT_TRUE(emfFrameSize(bytes).has_value()) << qPrintable(name);
        EmfRenderer renderer(bytes);
        ASSERT_TRUE(renderer.isValid()) << qPrintable(name);
        // Every file is drawn at 48x32 and must come back at exactly that size, whatever its own
        // proportions.
        const QImage image = renderer.image({48, 32});
        ASSERT_EQ(image.size(), QSize(48, 32)) << qPrintable(name);
        // Two of them hold nothing visible, and so they must draw nothing.
        const bool empty = name == "test-030.emf" || name == "test-038.emf";
        // Every other file must leave at least one pixel that is not fully transparent.
        EXPECT_EQ(allTransparent(image), empty) << qPrintable(name);
    }
}

TEST(EmfRenderer, DamagedMetafilesDrawOrShowThePlaceholder) {
    SKIP_WITHOUT_SHARED_CORPUS();
    QDir dir(test::sharedCorpus("emf/corrupted"));
    const QStringList files = dir.entryList({"*.emf"}, QDir::Files);
    ASSERT_GE(files.size(), 10);
    int placeholders = 0;
    for (const QString& name : files) {
        EmfRenderer renderer(readFile(dir.filePath(name)));
        const QImage image = renderer.image({40, 30});
        ASSERT_EQ(image.size(), QSize(40, 30)) << qPrintable(name);
        // Only invalid files are checked for the placeholder: a grey pixel near the top at (20, 4)
        // and a darker pixel at the centre (20, 15).
        if (!renderer.isValid()) {
            ++placeholders;
            EXPECT_EQ(image.pixel(20, 4), qRgb(224, 224, 224)) << qPrintable(name); // grey box
            EXPECT_LT(qRed(image.pixel(20, 15)), 200) << qPrintable(name);          // on the cross
        }
    }
    // At least one file in the folder must be judged invalid.
    EXPECT_GT(placeholders, 0);

    // Found by fuzzing: a header whose description lies beyond the file made the converter
    // read out of bounds.
    const QByteArray description = QByteArray::fromBase64(
        "AQAAAIgAAAAAAAAAAAAAAGQAAAAyAAAAAAAAAAAAAADQBwAE6AMAACBFTUYdAAAAnAAAAAL/////////AAAAAKoA"
        "AAAAAGwAcDpnZ2dnZ2dnZ2dnZ2dnZ2dnZ2dnsGdnZ2dnZ2dnZ2dnZ2dnZ2dnZ2dnZ2dnZ2dnZ2dnZ2dnZ2dnZ2dn"
        "Z2dnZ2dnZ2dnZ2dnZ2dnZ2dnZ2dnZ2dnZ2dnZ2dnZ2dnZ2dnZ2dnZ2dnZ2dnZ2dnZ2dnZ2dnZ2dnZ2dnZ2dnZ2dn"
        "Z2dnbWdnZ2dnZ2cAeQD/9wBkZ2dnFADeAA==");
    EmfRenderer outOfBounds(description);
    // Only the returned size is checked, so this passes as long as rendering returns at all.
    EXPECT_EQ(outOfBounds.image({40, 30}).size(), QSize(40, 30));

    EmfRenderer notAMetafile(QByteArray("not a metafile at all"));
    EXPECT_FALSE(notAMetafile.isValid());
    // Empty input must give no SVG.
    EXPECT_FALSE(emfToSvg(QByteArray()).has_value());
}

TEST(EmfRenderer, TheFrameGivesTheNaturalSize) {
    // The natural size is the frame's width and height; the offset (100, 200) does not enter into
    // it.
    EXPECT_EQ(emfFrameSize(minimalEmf(QRect(100, 200, 2100, 1000))), QSize(2100, 1000));
    // A frame of zero width gives no natural size.
    EXPECT_FALSE(emfFrameSize(minimalEmf(QRect(0, 0, 0, 1000))).has_value());
    QByteArray unsigned_ = minimalEmf(QRect(0, 0, 50, 50));
    unsigned_[40] = 'X';
    EXPECT_FALSE(emfFrameSize(unsigned_).has_value());
    // Twenty bytes are far short of the 108-byte header, so no size is read.
    EXPECT_FALSE(emfFrameSize(QByteArray(20, '\x01')).has_value());
    EXPECT_TRUE(EmfRenderer(minimalEmf(QRect(0, 0, 2100, 1000))).isValid());
}

TEST(EmfRenderer, RedrawsAtOneSizeReuseTheRendering) {
    const QByteArray bytes = readFile(test::corpusMetafile());
    EmfRenderer renderer(bytes);
    const QImage first = renderer.image({120, 60});
    // A request at another size in between must not drop the 120x60 rendering. The third request
    // returns the very image of the first, with the same cacheKey.
    renderer.image({80, 40});
    EXPECT_EQ(renderer.image({120, 60}).cacheKey(), first.cacheKey());

    // Drawing on a raster device goes through the same cache and shows the picture.
    QImage page(200, 100, QImage::Format_ARGB32_Premultiplied);
    page.fill(Qt::white);
    QPainter painter(&page);
    // Draws into a 120x60 rectangle inside the page. The page then only has to differ somewhere
    // from plain white.
    renderer.draw(painter, QRectF(40, 20, 120, 60));
    painter.end();
    EXPECT_NE(page, [] {
        QImage blank(200, 100, QImage::Format_ARGB32_Premultiplied);
        blank.fill(Qt::white);
        return blank;
    }());
    // A zero dimension and a 100000 x 100000 request both give a null image.
    EXPECT_TRUE(renderer.image({0, 10}).isNull());
    EXPECT_TRUE(renderer.image({100000, 100000}).isNull());
}
