// Writes the special-character sets that ship with the program, "F2.pyf" ... "F8.pyf",
// from their table in the program, so that the files are never edited by hand.
#include "document/stream.h"
#include "text/font_set.h"
#include "text/shipped_font_sets.h"

#include <QDir>
#include <QSaveFile>

#include <cstdio>

using namespace papyrin;

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTDIR\n", argv[0]);
        return 2;
    }
    const QString dir = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(dir);
    for (int set = FontSets::First; set <= FontSets::Last; ++set) {
        MemoryStream bytes;
        writeFontSet(bytes, shippedFontSet(set));
        QSaveFile file(dir + QStringLiteral("/F%1.pyf").arg(set));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes.data()) != bytes.data().size() ||
            !file.commit()) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(file.fileName()),
                         qPrintable(file.errorString()));
            return 1;
        }
    }
    return 0;
}
