#include "support/corpus.h"

#include <QDir>

namespace papyrin::test {

namespace {

// Where the build found the shared corpus; PAPYRIN_CORPUS in the environment of the test
// run points elsewhere (an empty value or a missing folder: no shared corpus).
QString sharedRoot() {
    if (qEnvironmentVariableIsSet("PAPYRIN_CORPUS")) return qEnvironmentVariable("PAPYRIN_CORPUS");
    return QStringLiteral(PAPYRIN_CORPUS);
}

} // namespace

bool haveSharedCorpus() {
    const QString root = sharedRoot();
    return !root.isEmpty() && QDir(root).exists();
}

QString sharedCorpus(const QString& relative) {
    return sharedRoot() + "/" + relative;
}

QString smallCorpus(const QString& relative) {
    return QStringLiteral(PAPYRIN_TEST_DATA "/corpus/") + relative;
}

QString corpusMetafile() {
    return haveSharedCorpus() ? sharedCorpus("emf/good/test-000.emf")
                              : smallCorpus("emf/good/drawing.emf");
}

QString corpusFolder(const QString& relative) {
    return haveSharedCorpus() ? sharedCorpus(relative) : smallCorpus(relative);
}

} // namespace papyrin::test
