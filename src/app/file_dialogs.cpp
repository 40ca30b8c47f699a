/*
 * Shows the file commands' dialogs with Qt widgets. Each file dialog comes from makeDialog, which
 * starts in the program's current directory and uses Qt's own (non-native) dialog with German
 * labels, so the save dialog can get an extra "Blatt" row. The positions of the filters carry
 * meaning: the open dialog selects filter n as list entry n-1, and the save dialog turns the
 * chosen filter's position plus one into a SaveKind. The picture settings and point dialogs copy
 * their values back only when accepted.
 */
#include "app/file_dialogs.h"

#include "app/dialogs/save_picture_dialog.h"
#include "document/dialogs/point_input_dialog.h"
#include "document/program_state.h"

#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QImageReader>
#include <QLabel>
#include <QStandardItemModel>

namespace papyrin {
namespace {

// Each suffix gives a lower-case and an upper-case pattern, e.g. "svg" gives "*.svg *.SVG";
// removeDuplicates drops patterns that come twice, as when two suffixes differ only in case.
QString patterns(const QStringList& suffixes) {
    QStringList list;
    for (const QString& s : suffixes)
        list << "*." + s.toLower() << "*." + s.toUpper();
    list.removeDuplicates();
    return list.join(' ');
}

QFileDialog* makeDialog(QWidget* parent, const QString& title, QFileDialog::AcceptMode mode) {
    auto* dialog = new QFileDialog(parent, title, state().CurrentDirectory);
    // The caller holds the dialog in a std::unique_ptr, so Qt must not also delete it on close.
    dialog->setAttribute(Qt::WA_DeleteOnClose, false);
    dialog->setAcceptMode(mode);
    // Qt's own dialog is used because addSheetChoice needs its QGridLayout to add the sheet row.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setLabelText(QFileDialog::Accept,
                         mode == QFileDialog::AcceptOpen ? "Öffnen" : "Speichern");
    dialog->setLabelText(QFileDialog::Reject, "Abbrechen");
    dialog->setLabelText(QFileDialog::FileName, "Dateiname:");
    dialog->setLabelText(QFileDialog::FileType, "Dateityp:");
    dialog->setLabelText(QFileDialog::LookIn, "Suchen in:");
    return dialog;
}

// The sheet to save, below the file type; "beides" only while the type is PDF.
QComboBox* addSheetChoice(QFileDialog& dialog, const QStringList& filters) {
    auto* grid = qobject_cast<QGridLayout*>(dialog.layout());
    auto* box = new QComboBox(&dialog);
    box->setObjectName("cbBlatt");
    box->addItems({"Aufgabenblatt", "Lösungsblatt", "beides"});
    if (!grid) return box;
    // The label and the box go into a new row below the dialog's existing rows.
    const int row = grid->rowCount();
    grid->addWidget(new QLabel("Blatt:", &dialog), row, 0);
    grid->addWidget(box, row, 1);
    auto allowBoth = [box, filters](const QString& filter) {
        // The filter's position plus one is compared with SavePdf: "PDF-Datei (*.pdf)" is at index
        // 3, and 3 + 1 = 4 = SavePdf.
        const bool pdf = filters.indexOf(filter) + 1 == SavePdf;
        if (auto* model = qobject_cast<QStandardItemModel*>(box->model()))
            model->item(2)->setEnabled(pdf);
        // If "beides" was chosen and the type changes away from PDF, the choice falls back to
        // "Aufgabenblatt".
        if (!pdf && box->currentIndex() == 2) box->setCurrentIndex(0);
    };
    QObject::connect(&dialog, &QFileDialog::filterSelected, box, allowBoth);
    // Run once for the first filter, so the starting state matches the preselected document type,
    // where "beides" is off.
    allowBoth(filters.first());
    return box;
}

} // namespace

QStringList openFilters() {
    QStringList pictures = {"bmp", "dib", "jpg", "jpeg", "wmf", "emf", "pcx", "svg", "svgz"};
    for (const QByteArray& format : QImageReader::supportedImageFormats())
        pictures << QString::fromLatin1(format);
    // Qt reports several of the listed formats too; duplicates are dropped so that each suffix
    // appears once in the filter.
    pictures.removeDuplicates();
    return {"Papyrin-Dateien (" + patterns({"pyn"}) + ")",
            "Grafik-Dateien (" + patterns(pictures) + ")", "Alle Dateien (*)"};
}

QStringList saveFilters() {
    return {"Papyrin-Datei (*.pyn)", "Bitmap-Datei (*.bmp)", "JPeg-Datei (*.jpg)",
            "PDF-Datei (*.pdf)", "PNG-Datei (*.png)"};
}

QString QtFileDialogs::openFile(const QString& title, const QString& name, int filter) {
    std::unique_ptr<QFileDialog> dialog(makeDialog(parent_, title, QFileDialog::AcceptOpen));
    dialog->setFileMode(QFileDialog::ExistingFile);
    const QStringList filters = openFilters();
    dialog->setNameFilters(filters);
    // Filter 1 selects index 0 (documents) and 2 selects the pictures; a number out of range makes
    // value() return an empty string.
    dialog->selectNameFilter(filters.value(filter - 1));
    // A name containing '*' is a pattern, not a file, and is not preselected.
    if (!name.isEmpty() && !name.contains('*')) dialog->selectFile(name);
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) return {};
    return dialog->selectedFiles().first();
}

SaveChoice QtFileDialogs::saveFile(const QString& title, const QString& name) {
    std::unique_ptr<QFileDialog> dialog(makeDialog(parent_, title, QFileDialog::AcceptSave));
    const QStringList filters = saveFilters();
    dialog->setNameFilters(filters);
    dialog->selectNameFilter(filters.first());
    dialog->selectFile(name);
    QComboBox* sheet = addSheetChoice(*dialog, filters);
    // On cancel the default SaveChoice comes back, with an empty name and the kind SaveCancelled.
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) return {};
    // The kind is the filter's position plus one, e.g. index 3 gives 4 = SavePdf. The sheet index
    // is turned into SheetChoice directly, so the items of the box must stay in SheetChoice's
    // order.
    return {dialog->selectedFiles().first(), int(filters.indexOf(dialog->selectedNameFilter())) + 1,
            SheetChoice(sheet->currentIndex())};
}

bool QtFileDialogs::exportSettings(PictureExportSettings& settings) {
    TSavePicdlg dialog(settings, parent_);
    if (dialog.exec() != QDialog::Accepted) return false;
    // The caller's settings change only when the dialog is accepted.
    settings = dialog.settings();
    return true;
}

bool QtFileDialogs::pointInput(const QString& caption, double& x, double& y) {
    TPunktEingabedlg dialog(caption, x, y, 0, parent_);
    if (dialog.exec() != QDialog::Accepted) return false;
    // x and y are written only on acceptance; on cancel they keep the values that were shown.
    x = dialog.x();
    y = dialog.y();
    return true;
}

QString QtFileDialogs::objectFile() {
    std::unique_ptr<QFileDialog> dialog(
        makeDialog(parent_, "Objekt einfügen", QFileDialog::AcceptOpen));
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setNameFilter("Alle Dateien (*)");
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) return {};
    return dialog->selectedFiles().first();
}

} // namespace papyrin
