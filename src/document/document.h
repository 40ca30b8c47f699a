#pragma once
// The open document: what is saved (its pages, name, page layout, header and footer), its
// undo history, and whether it changed since it was last saved or read. Every command that
// changes what is saved says so through setChanged(); the window and the recovery copies
// listen to the change notice instead of polling.
#include "document/undo_stack.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace papyrin {

class TKomplex;
class TSeite;

// The name of a document that was never saved.
inline constexpr const char* UntitledName = "NONAME.PYN";

class Document {
  public:
    Document();
    ~Document();
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    std::vector<std::unique_ptr<TSeite>> PageList; // the pages in page order, owned
    QByteArray DocumentName = UntitledName;
    // False while the document carries a name the user never chose (a picture opened as
    // a document): its first save must not silently replace a file of that name.
    bool DocumentNameChosen = true;
    QByteArray HeaderFooter[6]; // header left, middle, right, footer left, middle, right

    // Page layout
    double PageWidthCm = 21.0;
    double PageHeightCm = 29.6;
    double MarginLeft = 2.0;
    double MarginRight = 2.0;
    double MarginTop = 2.0;
    double MarginBottom = 2.0;
    uint8_t Orientation = 0; // 0 portrait, 1 landscape

    // True while nothing changed since the document was read, saved or started.
    bool isSaved() const { return saved_; }
    // What is saved changed: the saved flag drops and every listener hears of it, once
    // per call.
    void setChanged();
    // The document now equals its file (read, saved, or started empty).
    void setSaved();

    // Listeners of the change notice (title, menus, recovery copies). The returned key
    // removes the listener again.
    int addChangeListener(std::function<void()> listener);
    void removeChangeListener(int key);

    UndoHistory& undo() { return *undo_; }

    // Asked before the document is replaced: true when unsaved changes may be discarded
    // (the editor installs its question; without one, nothing is asked).
    std::function<bool()> ConfirmDiscard;
    // Told when an opened document brought a new page layout, and when pages were added.
    std::function<void()> LayoutChanged;
    std::function<void()> PagesChanged;

  private:
    void notify();

    bool saved_ = true;
    std::vector<std::pair<int, std::function<void()>>> listeners_;
    int nextKey_ = 0;
    std::unique_ptr<UndoHistory> undo_;
};

// The one open document; tests get a fresh one with a fresh program state.
Document& document();
void resetDocument();

// Frees every page and starts over with one empty page as the current page; the document
// is untitled and saved, the header and footer texts are empty.
void ClearDocument();

// Makes sure there is at least one page and a current page.
void EnsureDocument();

// The container under editing (the current page, or a construction being edited), made
// sure to exist.
TKomplex& currentPage();

// Position of the current page in the page list, or the last position when the current
// container is not one of the pages (a construction under editing, say).
size_t CurrentPageIndex();

// The paper follows the orientation: 21.0 x 29.6 cm upright, 29.6 x 21.0 cm across.
void FitPaperToOrientation();

} // namespace papyrin
