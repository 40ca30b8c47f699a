#include "document/program_state.h"
#include "export/page_export.h"
#include "pictures/bild.h"
#include "shapes/hilfslinie.h"
#include "shapes/rechteck.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>

using namespace papyrin;

namespace {

// Lets no file grow beyond the given size while it lives, as a full disk does: writes
// beyond it fail (the signal the kernel sends as well is ignored meanwhile).
class FullDisk {
  public:
    explicit FullDisk(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        signal_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FullDisk() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, signal_);
    }

  private:
    rlimit saved_{};
    void (*signal_)(int) = nullptr;
};

QByteArray contents(const QString& fileName) {
    QFile f(fileName);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(PageExport, PictureIsTrueToSizeWithoutGuideLinesAndScalesComeBack) {
    state().ScaleX = state().ScaleY = 30;
    TRechteck box;
    box.SetBounds(2, 2, 4, 4);
    box.FillStyle = 0;
    box.FillColor = 0x0000FF;
    const QImage image = renderPageImage(box, 150);
    EXPECT_EQ(image.size(), QSize(1240, 1748));               // 21.0 x 29.6 cm at 150 dpi
    EXPECT_EQ(image.pixelColor(236, 236), QColor(255, 0, 0)); // 4 cm in: inside the box
    EXPECT_EQ(image.pixelColor(100, 100), QColor(Qt::white));
    EXPECT_EQ(state().ScaleX, 30);
    EXPECT_EQ(box.PixelX(), 60);

    THilfslinie guide;
    guide.Place(false, 4);
    guide.PenWidth = 1;
    const QImage blank = renderPageImage(guide, 150);
    EXPECT_EQ(blank.pixelColor(236, 500), QColor(Qt::white));
}

TEST(PageExport, PdfHasOnePageOfPaperSizePerPage) {
    QTemporaryDir dir;
    const QString file = dir.filePath("blatt.pdf");
    TRechteck a, b;
    a.SetBounds(1, 1, 5, 5);
    b.SetBounds(3, 3, 5, 5);
    ASSERT_TRUE(exportPdf({&a, &b}, file));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray pdf = f.readAll();
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    EXPECT_EQ(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page "),
              2);
    // 210 x 296 mm in points: 595.28 x 839.06
    EXPECT_TRUE(pdf.contains("/MediaBox [0 0 595") && pdf.contains(" 839"));
    EXPECT_FALSE(exportPdf({&a}, dir.filePath("missing/dir/x.pdf")));
}

// A write that fails on a full disk is reported, and the older file stays whole.
TEST(PageExport, AFullDiskFailsAndKeepsTheOlderFile) {
    QTemporaryDir dir;
    TRechteck box;
    box.SetBounds(1, 1, 5, 5);
    const QString pdf = dir.filePath("blatt.pdf");
    const QString png = dir.filePath("blatt.png");
    ASSERT_TRUE(exportPdf({&box}, pdf));
    ASSERT_TRUE(saveImageFile(renderPageImage(box, 20), png, "PNG"));
    const QByteArray olderPdf = contents(pdf);
    const QByteArray olderPng = contents(png);
    ASSERT_GT(olderPdf.size(), 600);
    ASSERT_GT(olderPng.size(), 600);
    {
        FullDisk full(600);
        EXPECT_FALSE(exportPdf({&box}, pdf));
        EXPECT_FALSE(saveImageFile(renderPageImage(box, 20), png, "PNG"));
    }
    EXPECT_EQ(contents(pdf), olderPdf);
    EXPECT_EQ(contents(png), olderPng);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2); // no temporary file is left
}

// Pictures keep every pixel in a PDF: sharp edges would ring as JPEG.
TEST(PageExport, PicturesAreStoredLosslessInPdf) {
    QTemporaryDir dir;
    QImage edges(1000, 800, QImage::Format_RGB32);
    edges.fill(Qt::white);
    for (int y = 0; y < edges.height(); ++y)
        for (int x = 0; x < edges.width(); ++x)
            if ((x / 7 + y / 5) % 2) edges.setPixel(x, y, qRgb(200, 0, 30));
    ASSERT_TRUE(edges.save(dir.filePath("kanten.bmp"), "BMP"));
    std::unique_ptr<TBild> picture = TBild::FromFile(dir.filePath("kanten.bmp"));
    ASSERT_NE(picture, nullptr);
    picture->SetBounds(1, 1, 10, 8);
    ASSERT_TRUE(exportPdf({picture.get()}, dir.filePath("bild.pdf")));
    const QByteArray pdf = contents(dir.filePath("bild.pdf"));
    EXPECT_TRUE(pdf.contains("/Subtype /Image"));
    EXPECT_FALSE(pdf.contains("/DCTDecode"));
}
