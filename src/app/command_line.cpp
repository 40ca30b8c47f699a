#include "app/command_line.h"

#include "app/state/program_state.h"
#include "objects/document_file.h"
#include "platform/directories.h"
#include "platform/number_format.h"

#include <cstdio>
#include <cstring>

namespace papyrin {
namespace {

QString argument(const char* text) { return QString::fromLocal8Bit(text); }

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
    if (!ReadPagesInto(pages, fileName, true, &version))
        return 1;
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

// Reads a document of any version and writes it in the current one.
int convertDocument(const QString& in, const QString& out) {
    if (!ReadPagesInto(state().PageList, in, true))
        return 1;
    return SaveDocument(out) ? 0 : 1;
}

} // namespace

CommandLine parseCommandLine(int argc, char* argv[]) {
    CommandLine cl;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--home") == 0 && i + 1 < argc)
            cl.home = QString::fromLocal8Bit(argv[++i]);
        else if (argv[i][0] != '-')
            cl.files << QString::fromLocal8Bit(argv[i]);
    }
    if (!cl.home.isEmpty())
        setProgramDirectory(cl.home);
    return cl;
}

std::optional<int> runBatchCommand(int argc, char* argv[]) {
    parseCommandLine(argc, argv);
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("Papyrin %s\n", PAPYRIN_VERSION);
            return 0;
        }
        if (std::strcmp(argv[i], "--dump") == 0 && i + 1 < argc)
            return dumpDocument(argument(argv[i + 1]));
        if (std::strcmp(argv[i], "--convert") == 0 && i + 2 < argc)
            return convertDocument(argument(argv[i + 1]), argument(argv[i + 2]));
    }
    return std::nullopt;
}

} // namespace papyrin
