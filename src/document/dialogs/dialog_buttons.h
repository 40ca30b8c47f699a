#pragma once
// OK and Abbrechen at the bottom of a dialog without help, with German captions.
class QDialog;
class QDialogButtonBox;

namespace papyrin {

QDialogButtonBox* okCancelButtons(QDialog* dialog);

} // namespace papyrin
