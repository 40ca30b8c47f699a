/*
 * Holds the one Document in a function-local static unique_ptr, so document() always returns the
 * live object and resetDocument() swaps in a fresh one. setChanged notifies every listener on each
 * call, while setSaved notifies only when the flag actually turns from unsaved to saved.
 * ClearDocument, EnsureDocument and currentPage keep state().CurrentPage pointing at a page in
 * PageList.
 */
#include "document/document.h"

#include "document/komplex.h"
#include "document/program_state.h"

#include <algorithm>

namespace papyrin {
namespace {
std::unique_ptr<Document>& instance() {
    static std::unique_ptr<Document> d = std::make_unique<Document>();
    return d;
}
} // namespace

Document::Document() : undo_(std::make_unique<UndoHistory>()) {}
Document::~Document() = default;

void Document::setChanged() {
    saved_ = false;
    notify();
}

void Document::setSaved() {
    const bool was = saved_;
    saved_ = true;
    // Marking an already saved document as saved again sends no notice.
    if (!was) notify();
}

int Document::addChangeListener(std::function<void()> listener) {
    listeners_.emplace_back(nextKey_, std::move(listener));
    // Keys count up from 0 and are never reused, so removing with a stale key removes nothing.
    return nextKey_++;
}

void Document::removeChangeListener(int key) {
    std::erase_if(listeners_, [key](const auto& entry) { return entry.first == key; });
}

void Document::notify() {
    // A listener may remove itself (a window closing in reaction): call a copy.
    const auto listeners = listeners_;
    for (const auto& entry : listeners)
        entry.second();
}

Document& document() {
    return *instance();
}

void resetDocument() {
    instance() = std::make_unique<Document>();
}

void ClearDocument() {
    ProgramState& st = state();
    Document& doc = document();
    // Cleared before the pages are freed, so CurrentPage never points at a destroyed page.
    st.CurrentPage = nullptr;
    doc.PageList.clear();
    doc.PageList.push_back(std::make_unique<TSeite>());
    st.CurrentPage = doc.PageList.front().get();
    doc.setSaved();
    doc.DocumentName = UntitledName;
    for (QByteArray& text : doc.HeaderFooter)
        text.clear();
}

void EnsureDocument() {
    ProgramState& st = state();
    Document& doc = document();
    if (doc.PageList.empty()) ClearDocument();
    if (!st.CurrentPage) st.CurrentPage = doc.PageList.front().get();
}

TKomplex& currentPage() {
    EnsureDocument();
    return *state().CurrentPage;
}

size_t CurrentPageIndex() {
    const ProgramState& st = state();
    const Document& doc = document();
    for (size_t i = 0; i < doc.PageList.size(); ++i) {
        if (doc.PageList[i].get() == st.CurrentPage) return i;
    }
    // The current container is not a page (or is null): the last index is returned, or 0 for an
    // empty list.
    return doc.PageList.empty() ? 0 : doc.PageList.size() - 1;
}

void FitPaperToOrientation() {
    Document& doc = document();
    // Any Orientation value other than 1 is treated as portrait.
    const bool landscape = doc.Orientation == 1;
    doc.PageWidthCm = landscape ? 29.6 : 21.0;
    doc.PageHeightCm = landscape ? 21.0 : 29.6;
}

} // namespace papyrin
