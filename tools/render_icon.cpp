// Renders the application icon's SVG as the PNG sizes desktops look for:
// render_icon ICON.svg OUTDIR SIZE... writes OUTDIR/SIZE/papyrin.png.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

int main(int argc, char* argv[]) {
    // The offscreen platform is selected before QGuiApplication starts, so the tool runs without a
    // display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 4) {
        std::fprintf(stderr, "usage: render_icon ICON.svg OUTDIR SIZE...\n");
        return 2;
    }
    QSvgRenderer svg(QString::fromLocal8Bit(argv[1]));
    if (!svg.isValid()) return 1;
    for (int i = 3; i < argc; ++i) {
        // A size that does not parse becomes 0. The image is cleared to transparent first, since a
        // new QImage holds undefined pixels. The painter is ended before the image is saved.
        const int size = QByteArray(argv[i]).toInt();
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        svg.render(&painter);
        painter.end();
        const QString dir = QString::fromLocal8Bit(argv[2]) + "/" + QString::number(size);
        if (!QDir().mkpath(dir) || !image.save(dir + "/papyrin.png")) return 1;
    }
    return 0;
}
