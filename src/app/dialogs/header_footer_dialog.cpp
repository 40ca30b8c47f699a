/*
 * Edits the six header and footer texts: left, middle and right for the header, then the same for
 * the footer. Index group*3+place maps them to positions 0–2 and 3–5 of HeaderFooterTexts. A
 * focusChanged connection remembers the last edit to receive focus, so the insert buttons put text
 * there rather than into the clicked button. The insert buttons add the locale's short date, a "#"
 * for the page number, or the document's file name. A fourth button calls the optional
 * editAttributes. texts() converts the edits back to Windows-1252.
 */
#include "app/dialogs/header_footer_dialog.h"

#include "document/dialogs/dialog_buttons.h"
#include "document/document.h"
#include "document/program_state.h"
#include "platform/windows1252.h"

#include <QApplication>
#include <QDate>
#include <QDialogButtonBox>
#include <QFile>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace papyrin {

TKopfFussdlg::TKopfFussdlg(const HeaderFooterTexts& texts, QWidget* parent) : QDialog(parent) {
    setObjectName("TKopfFussdlg");
    setWindowTitle("Kopf- und Fußzeile");
    auto* layout = new QVBoxLayout(this);
    for (int group = 0; group < 2; ++group) {
        auto* box = new QGroupBox(group == 0 ? "Kopfzeile" : "Fußzeile");
        auto* form = new QFormLayout(box);
        for (int place = 0; place < 3; ++place) {
            const int i = group * 3 + place;
            edits_[i] = new QLineEdit(fromWindows1252(texts[size_t(i)]));
            // The object names run from Edit1 to Edit6 in the same order as the texts.
            edits_[i]->setObjectName("Edit" + QString::number(i + 1));
            static const char* const labels[] = {"Links", "Mitte", "Rechts"};
            form->addRow(labels[place], edits_[i]);
        }
        layout->addWidget(box);
    }
    // Until an edit gains focus, insertions go to the header's left text.
    lastEdit_ = edits_[0];
    for (QLineEdit* e : edits_)
        connect(qApp, &QApplication::focusChanged, e, [this, e](QWidget*, QWidget* now) {
            if (now == e) lastEdit_ = e;
        });
    auto* row = new QHBoxLayout;
    auto addButton = [this, row](const char* name, const char* text, auto action) {
        auto* b = new QPushButton(text);
        b->setObjectName(name);
        // Auto-default is turned off so that Enter in an edit does not trigger an insert button.
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, action);
        row->addWidget(b);
    };
    addButton("SpeedButton1", "Datum einfügen", [this] {
        insertText(QLocale().toString(QDate::currentDate(), QLocale::ShortFormat));
    });
    addButton("SpeedButton2", "Seitennummer einfügen", [this] { insertText("#"); });
    addButton("SpeedButton3", "Dateiname einfügen",
              [this] { insertText(QFile::decodeName(document().DocumentName)); });
    addButton("BitBtn1", "Textattribute", [this] {
        if (editAttributes) editAttributes();
    });
    layout->addLayout(row);
    layout->addWidget(okCancelButtons(this));
}

void TKopfFussdlg::insertText(const QString& text) {
    // QLineEdit::insert replaces any selection at the cursor. Focus then returns to the edit so
    // the user can keep typing there.
    lastEdit_->insert(text);
    lastEdit_->setFocus();
}

HeaderFooterTexts TKopfFussdlg::texts() const {
    HeaderFooterTexts t;
    // All six edits are read in index order and converted back to the file's Windows-1252 bytes.
    for (size_t i = 0; i < 6; ++i)
        t[i] = toWindows1252(edits_[i]->text());
    return t;
}

} // namespace papyrin
