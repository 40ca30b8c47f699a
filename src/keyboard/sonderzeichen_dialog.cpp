/*
 * A tool window lists the characters 32 to 255 in the face chosen in the combo box, and fills both
 * on first show. A click on a character inserts it at the caret of the control that the editor
 * callback returns. insertSpecialCharacter makes the chosen face the default text face while it
 * inserts, so the new character takes that face.
 */
#include "keyboard/sonderzeichen_dialog.h"

#include "document/program_state.h"
#include "platform/fonts.h"
#include "platform/windows1252.h"
#include "text/editor/schooledit.h"
#include "text/text.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace papyrin {

TSonderzeichendlg::TSonderzeichendlg(QWidget* parent)
    : QDialog(parent, Qt::Tool), fontBox_(new QComboBox(this)), list_(new QListWidget(this)) {
    setObjectName("TSonderzeichendlg");
    setWindowTitle("Sonderzeichen");
    auto* column = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    auto* caption = new QLabel("Schrift:", this);
    caption->setObjectName("Label1");
    fontBox_->setObjectName("FontBox");
    row->addWidget(caption);
    row->addWidget(fontBox_, 1);
    column->addLayout(row);
    list_->setObjectName("ListBox1");
    list_->setViewMode(QListView::IconMode);
    list_->setFlow(QListView::LeftToRight);
    list_->setWrapping(true);
    list_->setResizeMode(QListView::Adjust);
    list_->setMovement(QListView::Static);
    list_->setGridSize(QSize(28, 28));
    // Room for 16 columns by 14 rows of 28-pixel cells, which holds the 224 characters, plus
    // margins.
    list_->setMinimumSize(16 * 28 + 24, 14 * 28 + 8);
    column->addWidget(list_, 1);
    connect(fontBox_, &QComboBox::currentTextChanged, this, [this] { fontChosen(); });
    connect(list_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { characterClicked(item); });
}

void TSonderzeichendlg::showEvent(QShowEvent* event) {
    if (!filled_) fill();
    QDialog::showEvent(event);
}

void TSonderzeichendlg::fill() {
    filled_ = true;
    // Each item keeps its Windows-1252 code as user data, and characterClicked reads it back.
    for (int code = 32; code <= 255; ++code) {
        auto* item = new QListWidgetItem(QString(charFromWindows1252(uint8_t(code))), list_);
        item->setData(Qt::UserRole, code);
        item->setTextAlignment(Qt::AlignCenter);
    }
    // Signals are blocked while the box is filled and set, so fontChosen runs just once,
    // explicitly, afterwards.
    const QSignalBlocker quiet(fontBox_);
    fontBox_->addItems(documentFaceChoices());
    fontBox_->setCurrentText("Symbol");
    fontChosen();
}

void TSonderzeichendlg::fontChosen() {
    QFont font(fontFamilyFor(fontBox_->currentText().toLatin1()));
    font.setPointSize(14);
    list_->setFont(font);
}

void TSonderzeichendlg::characterClicked(QListWidgetItem* item) {
    Tschooledit* edit = editor();
    // Without an editor, or with one that is not Bound(), a click does nothing.
    if (!edit || !edit->Bound()) return;
    edit->setFocus();
    insertSpecialCharacter(*edit, uint8_t(item->data(Qt::UserRole).toInt()),
                           fontBox_->currentText().toLatin1());
}

void insertSpecialCharacter(Tschooledit& edit, uint8_t code, const QByteArray& face) {
    TextEditing& e = edit.editing();
    // The default face is swapped in for the insertion and restored on both the normal and the
    // exception path.
    QByteArray& defaultFace = state().Text.FontName;
    const QByteArray before = std::exchange(defaultFace, face);
    try {
        e.SetSelText(QByteArray(1, char(code)));
        const int32_t after = e.cpos();
        // Selects just the inserted character so ApplyAttribute gives it the current attributes
        // with the swapped face; with the caret at 10 after insertion, 9 to 10 is selected and the
        // caret then returns to 10.
        e.PointerDown(after - 1);
        e.PointerDrag(after);
        e.ApplyAttribute(ApplyAll);
        e.PointerDown(after);
    } catch (...) {
        defaultFace = before;
        throw;
    }
    defaultFace = before;
    edit.update();
}

} // namespace papyrin
