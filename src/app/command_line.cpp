#include "app/command_line.h"

#include "document/document.h"
#include "document/document_file.h"
#include "document/program_state.h"
#include "export/page_export.h"
#include "library/library_file.h"
#include "platform/directories.h"
#include "platform/messages.h"
#include "platform/number_format.h"

#include <QDir>
#include <QGuiApplication>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace papyrin {
namespace {

QString argument(const char* text) {
    return QString::fromLocal8Bit(text);
}

void printObject(const Tsimple& object, int level) {
    const QByteArray line = QByteArray(2 * level, ' ') + object.Describe().toUtf8();
    std::printf("%s\n", line.constData());
    if (const auto* group = dynamic_cast<const TKomplex*>(&object)) {
        for (const auto& child : group->Children)
            printObject(*child, level + 1);
    }
}

// The version, the layout and one line per object, indented by group level.
int dumpDocument(const QString& fileName) {
    PageVector pages;
    int version = 0;
    if (!ReadPagesInto(pages, fileName, true, &version)) return 1;
    const ProgramState& st = state();
    std::printf("version %d\n", version);
    std::printf("margins %s %s %s %s\n", qPrintable(formatFixed(st.MarginLeft)),
                qPrintable(formatFixed(st.MarginRight)), qPrintable(formatFixed(st.MarginTop)),
                qPrintable(formatFixed(st.MarginBottom)));
    std::printf("orientation %d\n", st.Orientation);
    for (size_t i = 0; i < pages.size(); ++i) {
        std::printf("page %zu\n", i + 1);
        for (const auto& child : pages[i]->Children)
            printObject(*child, 1);
    }
    return 0;
}

// A library (by its extension or its signature) or a document.
int dumpFile(const QString& fileName) {
    if (fileName.endsWith(".pyb", Qt::CaseInsensitive) || looksLikeLibrary(fileName))
        return dumpLibrary(fileName, stdout);
    return dumpDocument(fileName);
}

// Reads a document of any version and writes it in the current one.
int convertDocument(const QString& in, const QString& out) {
    if (!ReadPagesInto(state().PageList, in, true)) return 1;
    return SaveDocument(out) ? 0 : 1;
}

// The value after an option such as --page, or the default when the option is absent.
QString optionValue(int argc, char* argv[], const char* name, const QString& fallback) {
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], name) == 0) return argument(argv[i + 1]);
    return fallback;
}

// The last argument that is neither an option nor an option's value.
QString documentArgument(int argc, char* argv[]) {
    static const char* const withValue[] = {"--page", "--dpi",        "--size",
                                            "--home", "--export-png", "--export-pdf"};
    QString file;
    for (int i = 1; i < argc; ++i) {
        bool takesValue = false;
        for (const char* o : withValue)
            takesValue = takesValue || std::strcmp(argv[i], o) == 0;
        if (takesValue)
            ++i;
        else if (argv[i][0] != '-')
            file = argument(argv[i]);
    }
    return file;
}

int fail(const QString& message) {
    showError(message);
    return 1;
}

// The resolution at which the paper's longer side fills the given size (a thumbnail);
// nothing when the size is no number of pixels.
std::optional<double> thumbnailDpi(const QString& sizeText) {
    bool ok = false;
    const int size = sizeText.toInt(&ok);
    if (!ok || size < 1 || size > 4096) return std::nullopt;
    const ProgramState& st = state();
    return size * 2.54 / std::max(st.PageWidthCm, st.PageHeightCm);
}

// One page as a picture file, true to size at the given resolution, or bounded by --size.
int exportPng(const QString& out, int argc, char* argv[]) {
    bool okPage = false;
    const QString pageText = optionValue(argc, argv, "--page", "1");
    const QString dpiText = optionValue(argc, argv, "--dpi", "150");
    const QString sizeText = optionValue(argc, argv, "--size", QString());
    const int page = pageText.toInt(&okPage);
    double dpi = parseDecimal(dpiText).value_or(0);
    if (sizeText.isEmpty() && (dpi < 10 || dpi > 1200))
        return fail("Die Auflösung " + dpiText + " liegt nicht zwischen 10 und 1200 dpi.");
    const QString file = documentArgument(argc, argv);
    PageVector pages;
    if (file.isEmpty() || !ReadPagesInto(pages, file, true)) return 1;
    FitPaperToOrientation(); // a landscape document is exported across
    if (!okPage || page < 1 || page > int(pages.size()))
        return fail("Die Seite " + pageText + " gibt es in " + file + " nicht.");
    if (!sizeText.isEmpty()) {
        const auto fit = thumbnailDpi(sizeText);
        if (!fit) return fail("Die Größe " + sizeText + " liegt nicht zwischen 1 und 4096 Pixeln.");
        dpi = *fit;
    }
    const QImage image = renderPageImage(*pages[size_t(page - 1)], dpi);
    if (!saveImageFile(image, out, "PNG"))
        return fail("Die Datei " + out + " kann nicht geschrieben werden.");
    return 0;
}

// Every page into one PDF file of the paper size, as vectors.
int exportPdfFile(const QString& out, int argc, char* argv[]) {
    const QString file = documentArgument(argc, argv);
    PageVector pages;
    if (file.isEmpty() || !ReadPagesInto(pages, file, true)) return 1;
    FitPaperToOrientation(); // a landscape document is exported across
    std::vector<Tsimple*> list;
    for (auto& p : pages)
        list.push_back(p.get());
    if (!exportPdf(list, out)) return fail("Die Datei " + out + " kann nicht geschrieben werden.");
    return 0;
}

// The batch command named on the command line, run; nothing when there is none.
std::optional<int> runCommand(int argc, char* argv[]) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--dump") == 0 && i + 1 < argc)
            return dumpFile(argument(argv[i + 1]));
        if (std::strcmp(argv[i], "--convert") == 0 && i + 2 < argc)
            return convertDocument(argument(argv[i + 1]), argument(argv[i + 2]));
        if (std::strcmp(argv[i], "--export-png") == 0 && i + 1 < argc)
            return exportPng(argument(argv[i + 1]), argc, argv);
        if (std::strcmp(argv[i], "--export-pdf") == 0 && i + 1 < argc)
            return exportPdfFile(argument(argv[i + 1]), argc, argv);
    }
    return std::nullopt;
}

// Qt warns on standard error when there is no runtime directory; batch commands keep their
// standard error for their own messages, so give Qt the directory it would fall back to.
void quietRuntimeDirectory() {
    if (qEnvironmentVariableIsSet("XDG_RUNTIME_DIR")) return;
    const QByteArray dir =
        QDir::tempPath().toLocal8Bit() + "/runtime-" + QByteArray::number(getuid());
    if (::mkdir(dir.constData(), 0700) == 0 || errno == EEXIST) qputenv("XDG_RUNTIME_DIR", dir);
}

bool isBatchCommand(int argc, char* argv[]) {
    for (int i = 1; i < argc; ++i)
        for (const char* c : {"--dump", "--convert", "--export-png", "--export-pdf"})
            if (std::strcmp(argv[i], c) == 0) return true;
    return false;
}

} // namespace

CommandLine parseCommandLine(int argc, char* argv[]) {
    CommandLine cl;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--home") == 0 && i + 1 < argc)
            cl.home = QString::fromLocal8Bit(argv[++i]);
        else if (std::strcmp(argv[i], "--autosave-seconds") == 0 && i + 1 < argc)
            cl.autosaveSeconds = std::atoi(argv[++i]);
        else if (argv[i][0] != '-')
            cl.files << QString::fromLocal8Bit(argv[i]);
    }
    if (!cl.home.isEmpty()) setProgramDirectory(cl.home);
    return cl;
}

std::optional<int> runBatchCommand(int argc, char* argv[]) {
    parseCommandLine(argc, argv);
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("Papyrin %s\n", PAPYRIN_VERSION);
            return 0;
        }
    }
    if (!isBatchCommand(argc, argv)) return std::nullopt;
    // Text is measured and pages are drawn with Qt's fonts and painters, which need an
    // application object, but never a display.
    // A caller that has an application object already (a test) keeps its own.
    std::optional<QGuiApplication> app;
    if (!QCoreApplication::instance()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        quietRuntimeDirectory();
        app.emplace(argc, argv);
    }
    return runCommand(argc, argv).value_or(2);
}

} // namespace papyrin
