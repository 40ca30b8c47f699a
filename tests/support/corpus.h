#pragma once
// The real picture files the tests read: the small corpus in the repository
// (tests/data/corpus) and the large shared corpus beside the checkout, which a clone
// elsewhere may lack.
#include <QString>
#include <gtest/gtest.h>

namespace papyrin::test {

// Whether the shared corpus is there.
bool haveSharedCorpus();
// A file or folder of the shared corpus (path relative to its root).
QString sharedCorpus(const QString& relative);
// A folder for the tests that run over every file of a kind: the shared corpus's when it
// is there, else the small corpus's.
QString corpusFolder(const QString& relative);
// A file of the small corpus.
QString smallCorpus(const QString& relative);
// An enhanced metafile: one written by another program from the shared corpus when it is
// there, else the small corpus's own.
QString corpusMetafile();

} // namespace papyrin::test

// Ends a test that needs the shared corpus, with a message, when the corpus is absent.
#define SKIP_WITHOUT_SHARED_CORPUS()                                                               \
    do {                                                                                           \
        if (!::papyrin::test::haveSharedCorpus())                                                  \
            GTEST_SKIP() << "the shared picture corpus is absent (PAPYRIN_CORPUS, or "             \
                            "../shared/corpus beside the checkout)";                               \
    } while (false)
