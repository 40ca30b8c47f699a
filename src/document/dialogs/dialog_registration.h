#pragma once
// Installs a property dialog class as the editor of a type code: the dialog opens on the
// object over the active window, and its modal result becomes the editor's.
#include "document/property_editors.h"

#include <QApplication>
#include <QDialog>

namespace papyrin {

template <typename Dialog, typename Object> void registerDialog(uint8_t typeCode) {
    setPropertyEditor(typeCode, [](Tsimple& object) {
        Dialog dialog(static_cast<Object&>(object), QApplication::activeWindow());
        return dialog.exec() == QDialog::Accepted ? ModalOk : ModalCancel;
    });
}

} // namespace papyrin
