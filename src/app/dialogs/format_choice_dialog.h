#pragma once
// "Inhalte einfügen": the formats the clipboard offers, one to choose.
#include "app/clipboard_commands.h"

namespace papyrin {

// The index of the chosen entry, -1 when cancelled.
int chooseClipboardFormat(const QList<PasteEntry>& entries);

} // namespace papyrin
