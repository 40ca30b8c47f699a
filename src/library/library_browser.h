#pragma once
// What the library browser shows and does, without its window: the library with its file,
// the chosen area, the search filter and the listed entries, the solution switch, the
// previewed document with its page, the clone that goes into the worksheet, and the
// entry editor's three commands. The window (and the tests) drive it.
#include "document/document_file.h"
#include "document/komplex.h"
#include "library/library_file.h"

#include <QImage>
#include <QSize>
#include <QString>

#include <memory>
#include <vector>

namespace papyrin {

enum class LibraryMode { Worksheets, BuildingBlocks };

// An entry's file name against the library's folder: a bare name lies in that folder, a
// name with a folder is taken as it is unless only the library's folder joined with it
// exists. Backslashes separate folders like slashes.
QString resolveEntryFile(const QString& libraryPath, const QByteArray& name);

// An entry document's pages with the layout it was saved with.
struct EntryDocument {
    PageVector pages;
    DocumentSettings settings{};
    bool read = false;
};
// Reads a document for a library without changing the open document's layout, header or
// footer. The user was told when it could not be read.
EntryDocument readEntryDocument(const QString& fileName);

// What the entry editor fields hold (texts with leading spaces removed by the caller).
struct EntryFields {
    QByteArray area, content, remark, task, solution;
};

class LibraryBrowser {
  public:
    explicit LibraryBrowser(LibraryMode mode = LibraryMode::Worksheets) : mode_(mode) {}

    LibraryMode mode() const { return mode_; }
    void setMode(LibraryMode mode);

    // Loads a library file; false, with the browser emptied, when nothing could be read.
    bool open(const QString& fileName);
    // An empty library without a file.
    void clear();
    // Writes version 3 under that name; the name becomes the browser's.
    bool save(const QString& fileName);
    const QString& fileName() const { return fileName_; }
    const Library& library() const { return library_; }
    bool modified() const { return modified_; }
    // The library was read only in part: saving over its file must be confirmed.
    bool partial() const { return partial_; }

    // The chosen area (-1: none) and the entries of it the search word lets through.
    int area() const { return area_; }
    void setArea(int index);
    void setSearch(const QString& word);
    const QString& search() const { return search_; }
    const std::vector<int>& listed() const { return listed_; }
    // The chosen row of the listed entries (-1: none).
    int row() const { return row_; }
    void setRow(int row);
    const TInhalt* entry() const;
    int entryIndex() const { return row_ >= 0 ? listed_[size_t(row_)] : -1; }

    bool solution() const { return solution_; }
    void setSolution(bool on);
    // The sheet the entry is shown and printed as: the solution sheet with " Lösung".
    SheetKind sheet() const;
    // The chosen entry's document (its solution when chosen), resolved; empty when none.
    // An entry without a solution document of its own has its solution in its task
    // document when that holds any (loadPreview tells).
    QString entryDocument() const;

    // Reads the entry's document when it is not the one read already; page 1 then. False
    // when there is nothing to show (with " Lösung", a task document without solution).
    bool loadPreview();
    void clearPreview();
    int page() const { return page_; }
    int pageCount() const { return int(preview_.pages.size()); }
    bool nextPage();
    bool previousPage();
    // The current page fitted into the box, centred; building blocks show only the box
    // of their objects. Null when there is nothing to show.
    QImage renderPreview(QSize box);
    // "[" file "] S." page.
    QString pageLabel() const;
    const EntryDocument& previewDocument() const { return preview_; }
    // The objects of the current preview page as one object (a group when there are
    // several) with its top-left corner at the origin; null when there are none.
    std::unique_ptr<Tsimple> cloneForInsert();

    // The entry editor's commands; the message that refuses one, empty when it was done.
    QString addEntry(const EntryFields& fields);
    QString changeEntry(const EntryFields& fields);
    QString deleteEntry();

  private:
    void refilter();
    bool solutionInTaskDocument() const;
    bool hasSheet() const;
    void changed() { modified_ = true; }
    // The area of the chosen entry and the entry itself, for the editor.
    QString checkChosenEntry() const;
    // Entries whose documents lay beside the old file and not beside the new one keep
    // finding them: their names get the old folder.
    void keepDocumentsFound(const QString& newFileName);

    LibraryMode mode_;
    Library library_;
    QString fileName_;
    bool modified_ = false;
    bool partial_ = false;
    int area_ = -1;
    QString search_;
    std::vector<int> listed_;
    int row_ = -1;
    bool solution_ = false;
    EntryDocument preview_;
    QString previewFile_;
    int page_ = 0;
};

} // namespace papyrin
