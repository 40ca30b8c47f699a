// Solution marks and gaps in the document file: a document without them is written as
// before, byte for byte; with them it keeps its length, survives save and reopen, and a
// reader that knows nothing of them reads the same objects without error.
#include "document/document_file.h"
#include "document/komplex.h"
#include "document/object_factory.h"
#include "document/stream.h"
#include "shapes/rechteck.h"
#include "support/document_bytes.h"
#include "support/records.h"
#include "text/text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <functional>

using namespace papyrin;
using namespace papyrin::test;

namespace {

// A worksheet with every kind the demo holds: shapes, texts, graphs, a construction.
const QString demoSeed =
    QStringLiteral(PAPYRIN_TEST_DATA "/../../fuzz/corpus/document/demo_worksheet.pyn");

void forEachObject(TKomplex& group, const std::function<void(Tsimple&)>& fn) {
    for (auto& child : group.Children) {
        fn(*child);
        if (auto* inner = dynamic_cast<TKomplex*>(child.get())) forEachObject(*inner, fn);
    }
}

void forEachObject(PageVector& pages, const std::function<void(Tsimple&)>& fn) {
    for (auto& page : pages)
        forEachObject(*page, fn);
}

PageVector readFrom(const QByteArray& bytes) {
    PageVector pages;
    EXPECT_EQ(readPages(bytes, pages), QString());
    return pages;
}

// Marks every object at every level, and characters 1 to 3 of every text as a gap.
void markEverything(PageVector& pages) {
    forEachObject(pages, [](Tsimple& o) {
        o.IsSolution = true;
        if (auto* t = dynamic_cast<ttext*>(&o))
            for (size_t i = 1; i < std::min<size_t>(4, t->Chars.size()); ++i)
                t->Chars[i].Gap = true;
    });
}

struct Counts {
    int objects = 0, marked = 0, gaps = 0;
};

Counts count(PageVector& pages) {
    Counts c;
    forEachObject(pages, [&c](Tsimple& o) {
        ++c.objects;
        c.marked += o.IsSolution;
        if (auto* t = dynamic_cast<ttext*>(&o))
            for (const TcharWithAttr& ch : t->Chars)
                c.gaps += ch.Gap;
    });
    return c;
}

class SolutionFile : public ::testing::Test {
  protected:
    void SetUp() override {
        seed = fileBytes(demoSeed);
        ASSERT_FALSE(seed.isEmpty());
    }
    void TearDown() override { setSolutionMarksRead(true); }
    QByteArray seed;
};

} // namespace

TEST_F(SolutionFile, DocumentWithoutMarksIsWrittenByteForByteAsBefore) {
    PageVector pages = readFrom(seed);
    EXPECT_EQ(count(pages).marked, 0);
    EXPECT_EQ(count(pages).gaps, 0);
    EXPECT_EQ(documentBytes(pages), seed);
}

TEST_F(SolutionFile, MarksAndGapsSurviveSavingAndReopening) {
    PageVector pages = readFrom(seed);
    markEverything(pages);
    const Counts before = count(pages);
    ASSERT_GT(before.gaps, 0);
    const QByteArray marked = documentBytes(pages);
    // Marks take no bytes of their own: only type codes and unused cache bytes change.
    EXPECT_EQ(marked.size(), seed.size());
    EXPECT_NE(marked, seed);

    PageVector back = readFrom(marked);
    const Counts after = count(back);
    EXPECT_EQ(after.objects, before.objects);
    EXPECT_EQ(after.marked, before.objects);
    EXPECT_EQ(after.gaps, before.gaps);
    EXPECT_EQ(documentBytes(back), marked);

    // Taking the marks off again gives the file of today.
    forEachObject(back, [](Tsimple& o) {
        o.IsSolution = false;
        if (auto* t = dynamic_cast<ttext*>(&o))
            for (TcharWithAttr& ch : t->Chars)
                ch.Gap = false;
    });
    EXPECT_EQ(documentBytes(back), seed);
}

TEST_F(SolutionFile, ReaderWithoutTheExtensionReadsTheSameObjects) {
    PageVector pages = readFrom(seed);
    markEverything(pages);
    const QByteArray marked = documentBytes(pages);

    setSolutionMarksRead(false);
    PageVector plain = readFrom(marked); // no read error
    const Counts c = count(plain);
    EXPECT_EQ(c.objects, count(pages).objects);
    EXPECT_EQ(c.marked, 0);
    EXPECT_EQ(c.gaps, 0);
    // Every object is the one of the unmarked document, down to its last byte.
    EXPECT_EQ(documentBytes(plain), seed);
}

TEST_F(SolutionFile, MarkTravelsThroughCloneAndKeepsTheOriginalsCode) {
    PageVector pages = readFrom(seed);
    Tsimple& first = *pages[0]->Children.front();
    first.IsSolution = true;
    const uint8_t code = first.TypeTag;
    const std::unique_ptr<Tsimple> copy = first.Clone();
    ASSERT_TRUE(copy);
    EXPECT_TRUE(copy->IsSolution);
    EXPECT_EQ(copy->TypeTag, code);
    EXPECT_EQ(first.TypeTag, code);
    EXPECT_EQ(uint8_t(record(first)[0]), uint8_t(code | SolutionCodeBit));
}

// The seed of the marks' fuzz target: a marked group holding a marked rectangle and a text
// with a gap. PAPYRIN_WRITE_FUZZ_SEEDS=1 writes it anew; otherwise the stored one must
// read back with its marks.
TEST(SolutionFuzzSeed, IsADocumentWithMarksAndAGap) {
    const QString path =
        QStringLiteral(PAPYRIN_TEST_DATA "/../../fuzz/corpus/solution_marks/marked.pyn");
    if (qEnvironmentVariableIsSet("PAPYRIN_WRITE_FUZZ_SEEDS")) {
        PageVector pages;
        pages.push_back(std::make_unique<TSeite>());
        auto group = std::make_unique<TKomplex>();
        auto box = std::make_unique<TRechteck>();
        box->SetBounds(0, 0, 2, 1);
        box->IsSolution = true;
        group->Add(std::move(box));
        group->Tsimple::SetBounds(1, 1, 2, 1);
        group->IsSolution = true;
        pages[0]->Add(std::move(group));
        auto text = std::make_unique<ttext>();
        text->SetBounds(1, 3, 5, 1);
        text->SetPlainText("3 + 4 = 7");
        text->Chars[8].Gap = true;
        pages[0]->Add(std::move(text));
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        const QByteArray bytes = documentBytes(pages);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size());
    }
    PageVector pages = readFrom(fileBytes(path));
    const Counts c = count(pages);
    EXPECT_EQ(c.objects, 3);
    EXPECT_EQ(c.marked, 2);
    EXPECT_EQ(c.gaps, 1);
}
