#pragma once
// Exporting many documents in one call: a folder stands for its worksheets, the output
// name is a pattern (%n the document's name, %p the page number, %% a per cent sign), and
// with -j N several documents are exported at once, each by a helper process of its own
// (reading a document sets the shared page layout, so two documents are never read by
// two threads of one process). A document that fails is named and the others are still
// written.
#include <QString>
#include <QStringList>

#include <functional>

namespace papyrin {

enum class ExportKind { Png, Pdf };

// True when the output name is a pattern, or the files are several or a folder: the
// batch form; else the single-document form (the thumbnailer's).
bool isBatchForm(const QString& out, const QStringList& files);
// Why the output name does not fit the documents of an export command; empty when it does.
QString exportConflict(const QString& command, const QString& out, const QStringList& files,
                       const QString& jobs);
// The documents the names stand for: a file as it is, a folder as its ".pyn" files in
// the order of their names.
QStringList documentsOf(const QStringList& names);
// The output name of a document's page (page 0: the pattern takes no page).
QString expandPattern(const QString& pattern, const QString& document, int page);
// True when the pattern names the page, so that every page is written.
bool patternHasPage(const QString& pattern);

// Exports every document: in this process one after another (jobs 1), or in up to `jobs`
// helper processes at once, each started with helperArguments(document). Each document
// that is not exported is named on standard error. 0 when all were exported, else 1.
int exportEach(const QStringList& documents, int jobs,
               const std::function<bool(const QString&)>& exportOne,
               const std::function<QStringList(const QString&)>& helperArguments);

} // namespace papyrin
