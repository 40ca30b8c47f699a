#include "shapes/dialogs/shape_dialogs.h"

#include "document/property_editors.h"
#include "shapes/dialogs/hilfslinie_dialog.h"
#include "shapes/dialogs/line_dialog.h"
#include "shapes/dialogs/rect_dialog.h"
#include "shapes/line.h"
#include "shapes/rechteck.h"

#include <QApplication>

namespace papyrin {
namespace {

template <typename Dialog, typename Object> void registerDialog(uint8_t typeCode) {
    setPropertyEditor(typeCode, [](Tsimple& object) {
        Dialog dialog(static_cast<Object&>(object), QApplication::activeWindow());
        return dialog.exec() == QDialog::Accepted ? 1 : 2;
    });
}

} // namespace

void registerShapeDialogs() {
    registerDialog<TLinedlg, TLine>(2);
    registerDialog<TRectDlg, TRechteck>(3);
    registerHilfslinieDialog();
}

} // namespace papyrin
