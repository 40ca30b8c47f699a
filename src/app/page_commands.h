#pragma once
// Moving between the pages of the document, adding and removing pages. Each command asks
// where the Ja/Nein matters, and returns true when the page to show changed; the window
// then shows it. Undo never crosses a page change: the stacks are emptied first.
namespace papyrin {

bool PreviousPage();
// On the last page: asks whether an empty page is to be appended.
bool NextPage();
// A new empty page before the current one.
bool InsertPage();
// Removes the current page; the only page is replaced by an empty one.
bool DeletePage();

} // namespace papyrin
