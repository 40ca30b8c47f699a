#pragma once
// What a dialog ends with: the answer of property editors and sub-dialogs.

namespace papyrin {

enum ModalResult : int { ModalOk = 1, ModalCancel = 2 };

} // namespace papyrin
