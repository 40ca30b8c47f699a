#pragma once
// OK and Abbrechen at the bottom of a dialog without help, with German captions; the
// small check buttons that choose one of a few shapes.
class QDialog;
class QDialogButtonBox;
class QString;
class QToolButton;
class QWidget;

namespace papyrin {

QDialogButtonBox* okCancelButtons(QDialog* dialog);
// A checkable tool button with a short text as its face, named for the tests.
QToolButton* checkButton(const QString& name, const QString& text, QWidget* parent);

} // namespace papyrin
