#include "app/command_line.h"

#include "app/batch_export.h"
#include "constructions/geo_komplex.h"
#include "constructions/macro.h"
#include "document/document.h"
#include "document/document_file.h"
#include "document/program_state.h"
#include "document/stream.h"
#include "export/band_drawing.h"
#include "export/page_export.h"
#include "library/library_file.h"
#include "platform/directories.h"
#include "platform/messages.h"
#include "platform/number_format.h"
#include "platform/windows1252.h"
#include "text/font_set.h"
#include "text/ftext.h"
#include "text/text.h"
#include "text/text_macros.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <map>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>

namespace papyrin {
namespace {

QString argument(const char* text) {
    return QString::fromLocal8Bit(text);
}

// The marks of the solution after an object's own line: the object's and its gaps'.
QString solutionMarks(const Tsimple& object) {
    QString marks;
    if (object.IsSolution) marks += " [Lösung]";
    if (const auto* text = dynamic_cast<const ttext*>(&object))
        for (const QString& gap : text->GapTexts())
            marks += " [Lücke \"" + gap + "\"]";
    return marks;
}

// The list places of the objects a construction's object refers to: " -> 0, 2".
QByteArray referencesOf(const Tsimple& object, const TKomplex* parent) {
    const ReferenceList refs = object.References();
    if (!parent || refs.count == 0) return {};
    QByteArrayList places;
    for (const Tsimple* ref : refs)
        places << QByteArray::number(parent->IndexOf(ref));
    return " -> " + places.join(", ");
}

void printObject(const Tsimple& object, int level, const TKomplex* parent = nullptr) {
    const QByteArray line = QByteArray(2 * level, ' ') +
                            (object.Describe() + solutionMarks(object)).toUtf8() +
                            referencesOf(object, parent);
    std::printf("%s\n", line.constData());
    // A formula text shows its rows, so that what was typed can be read off.
    if (const auto* formula = dynamic_cast<const TFText*>(&object)) {
        const QByteArray indent(2 * level + 2, ' ');
        for (const TTextLine& row : formula->Rows)
            std::printf("%s|%s\n", indent.constData(),
                        fromWindows1252(row.Text).toUtf8().constData());
    }
    if (const auto* group = dynamic_cast<const TKomplex*>(&object)) {
        for (const auto& child : group->Children)
            printObject(*child, level + 1, group);
    }
}

void printLines(const char* label, const QList<QByteArray>& lines) {
    for (const QByteArray& line : lines)
        std::printf("%s %s\n", label, fromWindows1252(line).toUtf8().constData());
}

// A construction macro: its name, description and instructions, then its objects.
int dumpMacro(const QString& fileName) {
    std::unique_ptr<TGeoKomplex> macro;
    try {
        macro = readMacroFile(fileName);
    } catch (const ReadError& e) {
        showError(QString::fromUtf8(e.what()));
        return 1;
    }
    std::printf("macro %s\n", fromWindows1252(macro->MacroName).toUtf8().constData());
    printLines("description", macro->MacroDescription);
    printLines("step", macro->MacroSteps);
    for (const auto& child : macro->Children)
        printObject(*child, 1, macro.get());
    return 0;
}

// The version, the layout and one line per object, indented by group level.
int dumpDocument(const QString& fileName) {
    PageVector pages;
    int version = 0;
    if (!ReadPagesInto(pages, fileName, true, &version)) return 1;
    std::printf("version %d\n", version);
    std::printf("margins %s %s %s %s\n", qPrintable(formatFixed(document().MarginLeft)),
                qPrintable(formatFixed(document().MarginRight)),
                qPrintable(formatFixed(document().MarginTop)),
                qPrintable(formatFixed(document().MarginBottom)));
    std::printf("orientation %d\n", document().Orientation);
    for (size_t i = 0; i < pages.size(); ++i) {
        std::printf("page %zu\n", i + 1);
        for (const auto& child : pages[i]->Children)
            printObject(*child, 1);
    }
    return 0;
}

// A library (by its extension or its signature), a construction macro (by its extension),
// the text macros and a special-character set (by their names), or a document.
int dumpFile(const QString& fileName) {
    if (fileName.endsWith(".mak", Qt::CaseInsensitive)) return dumpMacro(fileName);
    const QString base = QFileInfo(fileName).fileName();
    if (base.compare(QLatin1String("TextMakros.dat"), Qt::CaseInsensitive) == 0)
        return dumpTextMacros(fileName, stdout);
    if (base.endsWith(".pyf", Qt::CaseInsensitive)) return dumpFontSet(fileName, stdout);
    if (fileName.endsWith(".pyb", Qt::CaseInsensitive) || looksLikeLibrary(fileName))
        return dumpLibrary(fileName, stdout);
    return dumpDocument(fileName);
}

// Reads a document of any version and writes it in the current one.
int convertDocument(const QString& in, const QString& out) {
    if (!ReadPagesInto(document().PageList, in, true)) return 1;
    return SaveDocument(out) ? 0 : 1;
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
    return size * 2.54 / std::max(document().PageWidthCm, document().PageHeightCm);
}

// What the arguments asked for: the command, the values of each option given and the
// files named apart from them; or why they fit no option.
struct Option;

struct Arguments {
    const Option* command = nullptr;
    std::map<QString, QStringList> values;
    QStringList files;
    QString error;

    bool has(const char* name) const { return values.count(QString::fromLatin1(name)) > 0; }
    QString value(const char* name, const QString& fallback = QString(), int index = 0) const {
        const auto it = values.find(QString::fromLatin1(name));
        return it == values.end() ? fallback : it->second.value(index);
    }
};

// The task sheet, or the solution sheet when asked for.
SheetKind sheetOf(const Arguments& a) {
    return a.has("--solutions") ? SheetKind::SolutionSheet : SheetKind::TaskSheet;
}

// The processors a document is drawn with: -j for one document, one each when several
// go at once, else all of them.
int drawingThreadsFor(const Arguments& a, bool oneDocument) {
    bool ok = false;
    const int n = a.value("-j").toInt(&ok);
    if (!ok || n < 1) return drawingThreads();
    return oneDocument ? n : 1;
}

// The pages of one document as picture files, true to size at the given resolution or
// bounded by --size: the page of --page (default 1) named out(page), or with everyPage
// each page.
int exportPngOf(const Arguments& a, const QString& file, const std::function<QString(int)>& out,
                bool everyPage, int threads) {
    bool okPage = false;
    const QString pageText = a.value("--page", "1");
    const QString dpiText = a.value("--dpi", "150");
    const QString sizeText = a.value("--size");
    const int page = pageText.toInt(&okPage);
    double dpi = parseDecimal(dpiText).value_or(0);
    if (sizeText.isEmpty() && (dpi < 10 || dpi > 1200))
        return fail("Die Auflösung " + dpiText + " liegt nicht zwischen 10 und 1200 dpi.");
    PageVector pages;
    if (!ReadPagesInto(pages, file, true)) return 1;
    FitPaperToOrientation(); // a landscape document is exported across
    if (!everyPage && (!okPage || page < 1 || page > int(pages.size())))
        return fail("Die Seite " + pageText + " gibt es in " + file + " nicht.");
    if (!sizeText.isEmpty()) {
        const auto fit = thumbnailDpi(sizeText);
        if (!fit) return fail("Die Größe " + sizeText + " liegt nicht zwischen 1 und 4096 Pixeln.");
        dpi = *fit;
    }
    const int first = everyPage ? 1 : page, last = everyPage ? int(pages.size()) : page;
    for (int k = first; k <= last; ++k) {
        const QImage image = renderPageImage(*pages[size_t(k - 1)], dpi, sheetOf(a), threads);
        if (!savePagePng(image, out(k)))
            return fail("Die Datei " + out(k) + " kann nicht geschrieben werden.");
    }
    return 0;
}

// Every page of one document into one PDF file of the paper size, as vectors.
int exportPdfOf(const Arguments& a, const QString& file, const QString& out) {
    PageVector pages;
    if (!ReadPagesInto(pages, file, true)) return 1;
    FitPaperToOrientation(); // a landscape document is exported across
    std::vector<Tsimple*> list;
    for (auto& p : pages)
        list.push_back(p.get());
    if (!exportPdf(list, out, {sheetOf(a)}))
        return fail("Die Datei " + out + " kann nicht geschrieben werden.");
    return 0;
}

const char* commandOf(ExportKind kind) {
    return kind == ExportKind::Pdf ? "--export-pdf" : "--export-png";
}

bool isBatchExport(const Arguments& a, ExportKind kind) {
    return isBatchForm(a.value(commandOf(kind)), a.files);
}

// The arguments of a helper process that exports one document of a batch: the same
// command, pattern and options, on one processor.
QStringList helperArguments(const Arguments& a, const QString& document) {
    QStringList arguments;
    for (const auto& [name, values] : a.values) {
        if (name == "-j") continue;
        arguments << name << values;
    }
    return arguments << "-j"
                     << "1"
                     << "--" << document;
}

// Several documents, a folder or an output pattern: each document by the pattern.
int exportDocuments(const Arguments& a, ExportKind kind) {
    const QString pattern = a.value(commandOf(kind));
    const QStringList documents = documentsOf(a.files);
    const bool one = documents.size() == 1;
    const int threads = drawingThreadsFor(a, one);
    auto exportOne = [&](const QString& document) {
        if (kind == ExportKind::Pdf)
            return exportPdfOf(a, document, expandPattern(pattern, document, 0)) == 0;
        return exportPngOf(
                   a, document, [&](int page) { return expandPattern(pattern, document, page); },
                   patternHasPage(pattern), threads) == 0;
    };
    const int jobs = one ? 1 : a.value("-j", "1").toInt();
    return exportEach(documents, jobs, exportOne,
                      [&](const QString& document) { return helperArguments(a, document); });
}

// One page as a picture file (the single-document form, which the thumbnailer calls).
int exportPng(const Arguments& a) {
    if (isBatchExport(a, ExportKind::Png)) return exportDocuments(a, ExportKind::Png);
    const QString out = a.value("--export-png");
    return exportPngOf(
        a, a.files.value(0), [&](int) { return out; }, false, drawingThreadsFor(a, true));
}

// Every page into one PDF file (the single-document form).
int exportPdfFile(const Arguments& a) {
    if (isBatchExport(a, ExportKind::Pdf)) return exportDocuments(a, ExportKind::Pdf);
    return exportPdfOf(a, a.files.value(0), a.value("--export-pdf"));
}

int dumpCommand(const Arguments& a) {
    return dumpFile(a.value("--dump"));
}

int convertCommand(const Arguments& a) {
    return convertDocument(a.value("--convert", {}, 0), a.value("--convert", {}, 1));
}

int printVersion(const Arguments&) {
    std::printf("Papyrin %s\n", PAPYRIN_VERSION);
    return 0;
}

int printHelp(const Arguments&) {
    std::fputs(usageText().toLocal8Bit().constData(), stdout);
    return 0;
}

// The number of documents of a command that takes any number of them, at least one.
constexpr int OneOrMore = -1;

enum class Kind {
    Command,  // runs without a window and exits
    Modifier, // changes a command named in `with`
    Setting,  // holds for the editor and the commands alike
    Qt,       // Qt's own, handled by the application object
};

struct Option {
    const char* name;
    int values = 0; // how many words follow the option
    Kind kind = Kind::Command;
    const char* synopsis = ""; // what follows the name in the usage and the README
    const char* with = "";     // Modifier: the commands it changes, space-separated
    int files = 0; // Command: how many documents it takes apart from its values (OneOrMore)
    int (*run)(const Arguments&) = nullptr;
    const char* usage = "";       // the usage's line (German, like every message)
    const char* readme = nullptr; // the README's line; commands only
};

// Every option the program knows. Adding an option is adding its row here (and the
// README's table follows the rows of the commands; a test compares them).
const Option options[] = {
    {.name = "--version",
     .run = printVersion,
     .usage = "zeigt die Version",
     .readme = "prints the version"},
    {.name = "--help",
     .run = printHelp,
     .usage = "zeigt diese Übersicht",
     .readme = "prints the options and commands"},
    {.name = "--dump",
     .values = 1,
     .synopsis = "FILE",
     .run = dumpCommand,
     .usage = "zeigt Version, Ränder, Ausrichtung und die Objekte jeder Seite; bei einer "
              "Bibliothek ihre Bereiche und Einträge; bei \"TextMakros.dat\" die Makros mit "
              "ihren Tastenereignissen; bei einem Zeichensatz (\".pyf\") seine Tasten; bei "
              "einem Makro (\".mak\") Bezeichnung, Beschreibung, Anweisungen und Objekte",
     .readme = "prints the format version, the margins (cm), the orientation and, per page, "
               "one line per object, indented two spaces per group level; for a library "
               "(\".pyb\", any version) its version, then per area its name and one line per "
               "entry: content, remark, task file and solution file, separated by tabs; for "
               "\"TextMakros.dat\" the macro count, then per macro its name and record count "
               "and one line per record: message, key code, key data; for a special-character "
               "set (\".pyf\") the record count, then per record its key, code and face, "
               "separated by tabs; for a construction macro (\".mak\") its name, description "
               "and instruction lines and its objects; the objects of a construction show the "
               "list places of the objects they refer to after \" -> \""},
    {.name = "--convert",
     .values = 2,
     .synopsis = "IN OUT",
     .run = convertCommand,
     .usage = "schreibt ein Dokument jeder Version in der aktuellen Version",
     .readme = "reads a document of any version (30, 20, 1.0) and writes it as version 30"},
    {.name = "--export-png",
     .values = 1,
     .synopsis = "OUT.png [--page N] [--dpi D | --size N] [--solutions] [-j N] FILE ...",
     .files = OneOrMore,
     .run = exportPng,
     .usage = "eine Seite als Bild in wahrer Größe; mit mehreren Dokumenten oder einem "
              "Ordner ist OUT ein Muster: %n der Name des Dokuments, %p die Seite (dann "
              "jede Seite)",
     .readme = "one page (default 1) as a true-size picture at D dpi (default 150, 10 to "
               "1200), or fitted into N × N pixels (the thumbnailer's form); the task sheet, "
               "or with --solutions the solution sheet; with several documents or a folder (its "
               "\".pyn\" files) OUT is a pattern: %n the document's name, %p the page number "
               "(then every page is written), %% a %"},
    {.name = "--export-pdf",
     .values = 1,
     .synopsis = "OUT.pdf [--solutions] [-j N] FILE ...",
     .files = OneOrMore,
     .run = exportPdfFile,
     .usage = "alle Seiten als PDF, wie gedruckt; mit mehreren Dokumenten oder einem "
              "Ordner ist OUT ein Muster mit %n, dem Namen des Dokuments",
     .readme = "every page into one PDF of the paper size, as vectors, exactly as printed "
               "(header and footer included); the task sheet, or with --solutions the solution "
               "sheet; with several documents or a folder OUT is a pattern with %n, the "
               "document's name"},
    {.name = "--page",
     .values = 1,
     .kind = Kind::Modifier,
     .synopsis = "N",
     .with = "--export-png",
     .usage = "die Seite (Vorgabe 1)"},
    {.name = "--dpi",
     .values = 1,
     .kind = Kind::Modifier,
     .synopsis = "D",
     .with = "--export-png",
     .usage = "die Auflösung (Vorgabe 150, 10 bis 1200)"},
    {.name = "--size",
     .values = 1,
     .kind = Kind::Modifier,
     .synopsis = "N",
     .with = "--export-png",
     .usage = "in N × N Pixel eingepasst"},
    {.name = "--solutions",
     .kind = Kind::Modifier,
     .with = "--export-png --export-pdf",
     .usage = "das Lösungsblatt statt des Aufgabenblatts"},
    {.name = "-j",
     .values = 1,
     .kind = Kind::Modifier,
     .synopsis = "N",
     .with = "--export-png --export-pdf",
     .usage = "N Prozessoren: so viele Dokumente auf einmal (Vorgabe eins), bei einem "
              "Dokument so viele Streifen der Seite (Vorgabe alle)"},
    {.name = "--home",
     .values = 1,
     .kind = Kind::Setting,
     .synopsis = "DIR",
     .usage = "das Verzeichnis der Einstellungen und eigenen Dateien"},
    {.name = "--autosave-seconds",
     .values = 1,
     .kind = Kind::Setting,
     .synopsis = "N",
     .usage = "Wiederherstellungskopien alle N Sekunden"},
    // Qt's own options, also with two dashes or as -name=value; the application object
    // takes them out of the arguments.
    {.name = "-platform", .values = 1, .kind = Kind::Qt},
    {.name = "-platformpluginpath", .values = 1, .kind = Kind::Qt},
    {.name = "-platformtheme", .values = 1, .kind = Kind::Qt},
    {.name = "-plugin", .values = 1, .kind = Kind::Qt},
    {.name = "-display", .values = 1, .kind = Kind::Qt},
    {.name = "-geometry", .values = 1, .kind = Kind::Qt},
    {.name = "-qwindowgeometry", .values = 1, .kind = Kind::Qt},
    {.name = "-qwindowicon", .values = 1, .kind = Kind::Qt},
    {.name = "-qwindowtitle", .values = 1, .kind = Kind::Qt},
    {.name = "-title", .values = 1, .kind = Kind::Qt},
    {.name = "-name", .values = 1, .kind = Kind::Qt},
    {.name = "-session", .values = 1, .kind = Kind::Qt},
    {.name = "-style", .values = 1, .kind = Kind::Qt},
    {.name = "-stylesheet", .values = 1, .kind = Kind::Qt},
    {.name = "-reverse", .kind = Kind::Qt},
    {.name = "-widgetcount", .kind = Kind::Qt},
    {.name = "-nograb", .kind = Kind::Qt},
    {.name = "-dograb", .kind = Kind::Qt},
    {.name = "-sync", .kind = Kind::Qt},
};

// The option an argument names, with the value it carries after "=" (Qt's form).
const Option* findOption(const QString& argument, QString* inlineValue) {
    for (const Option& o : options) {
        const QString name = QString::fromLatin1(o.name);
        if (argument == name) return &o;
        if (o.kind != Kind::Qt) continue;
        for (const QString& spelling : {name, "-" + name}) {
            if (argument == spelling) return &o;
            if (o.values == 1 && argument.startsWith(spelling + "=")) {
                *inlineValue = argument.mid(spelling.size() + 1);
                return &o;
            }
        }
    }
    return nullptr;
}

bool goesWith(const Option& modifier, const Option* command) {
    return command && QString::fromLatin1(modifier.with)
                          .split(' ')
                          .contains(QString::fromLatin1(command->name));
}

// Why the parsed arguments do not fit together; empty when they do.
QString conflict(const Arguments& a) {
    for (const auto& [name, values] : a.values) {
        QString unused;
        const Option& o = *findOption(name, &unused);
        if (o.kind == Kind::Modifier && !goesWith(o, a.command))
            return "Die Option " + name + " gilt nur mit " + QString::fromLatin1(o.with) + ".";
    }
    if (!a.command) return {};
    const QString command = "Der Befehl " + QString::fromLatin1(a.command->name);
    const int wanted = a.command->files;
    if (wanted == OneOrMore && a.files.isEmpty()) return command + " braucht eine Datei.";
    if (wanted != OneOrMore && a.files.size() != wanted)
        return command + (wanted == 0 ? " nimmt keine Datei." : " braucht genau eine Datei.");
    return exportConflict(QString::fromLatin1(a.command->name), a.value(a.command->name), a.files,
                          a.value("-j"));
}

Arguments parseArguments(int argc, char* argv[]) {
    Arguments a;
    bool optionsEnded = false;
    for (int i = 1; i < argc && a.error.isEmpty(); ++i) {
        const QString arg = argument(argv[i]);
        if (optionsEnded || !arg.startsWith('-') || arg == "-") {
            a.files << arg;
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        QString inlineValue;
        const Option* o = findOption(arg, &inlineValue);
        if (!o) {
            a.error = "Unbekannte Option " + arg + ".";
        } else if (!inlineValue.isEmpty()) {
            a.values[QString::fromLatin1(o->name)] = {inlineValue};
        } else if (i + o->values >= argc) {
            a.error = "Der Option " + arg + " fehlt ein Wert.";
        } else {
            QStringList& values = a.values[QString::fromLatin1(o->name)];
            values.clear();
            for (int k = 0; k < o->values; ++k)
                values << argument(argv[++i]);
            if (o->kind != Kind::Command) continue;
            if (a.command && a.command != o) a.error = "Nur ein Befehl auf einmal.";
            a.command = o;
        }
    }
    if (a.error.isEmpty()) a.error = conflict(a);
    return a;
}

QString usageLine(const Option& o) {
    QString line = QString::fromLatin1(o.name);
    if (*o.synopsis) line += ' ' + QString::fromUtf8(o.synopsis);
    return line;
}

// Qt warns on standard error when there is no runtime directory; batch commands keep their
// standard error for their own messages, so give Qt the directory it would fall back to.
void quietRuntimeDirectory() {
    if (qEnvironmentVariableIsSet("XDG_RUNTIME_DIR")) return;
    const QByteArray dir =
        QDir::tempPath().toLocal8Bit() + "/runtime-" + QByteArray::number(getuid());
    if (::mkdir(dir.constData(), 0700) == 0 || errno == EEXIST) qputenv("XDG_RUNTIME_DIR", dir);
}

} // namespace

QString usageText() {
    QString text = "Aufruf: papyrin [--home DIR] [DATEI ...]\n";
    for (const Option& o : options)
        if (o.kind == Kind::Command)
            text += "       papyrin " + usageLine(o) + "\n           " +
                    QString::fromUtf8(o.usage) + "\n";
    text += "Optionen:\n";
    for (Kind kind : {Kind::Modifier, Kind::Setting}) {
        for (const Option& o : options) {
            if (o.kind != kind) continue;
            text += "  " + usageLine(o).leftJustified(22) + ' ';
            if (kind == Kind::Modifier) text += "mit " + QString::fromLatin1(o.with) + ": ";
            text += QString::fromUtf8(o.usage) + '\n';
        }
    }
    text += "  dazu die Optionen von Qt wie -platform NAME oder -display ANZEIGE\n";
    return text;
}

QString batchCommandTable() {
    QString table = "| command | what it does |\n|---|---|\n";
    for (const Option& o : options) {
        if (o.kind != Kind::Command || !o.readme) continue;
        table += "| `papyrin " + usageLine(o).replace("|", "\\|") + "` | " +
                 QString::fromUtf8(o.readme) + " |\n";
    }
    return table;
}

CommandLine parseCommandLine(int argc, char* argv[]) {
    const Arguments a = parseArguments(argc, argv);
    CommandLine cl;
    cl.files = a.files;
    cl.home = a.value("--home");
    cl.autosaveSeconds = a.value("--autosave-seconds", "0").toInt();
    if (!cl.home.isEmpty()) setProgramDirectory(cl.home);
    return cl;
}

std::optional<int> runBatchCommand(int argc, char* argv[]) {
    const Arguments a = parseArguments(argc, argv);
    if (!a.error.isEmpty()) {
        std::fputs(("papyrin: " + a.error + "\n" + usageText()).toLocal8Bit().constData(), stderr);
        return 2;
    }
    parseCommandLine(argc, argv);
    if (!a.command) return std::nullopt;
    // Text is measured and pages are drawn with Qt's fonts and painters, which need an
    // application object, but never a display.
    // A caller that has an application object already (a test) keeps its own.
    std::optional<QGuiApplication> app;
    if (!QCoreApplication::instance() && (a.command->values > 0 || a.command->files != 0)) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        quietRuntimeDirectory();
        app.emplace(argc, argv);
    }
    return a.command->run(a);
}

} // namespace papyrin
