#include "graphs/dialogs/graph_dialogs.h"

#include "document/dialogs/dialog_registration.h"
#include "graphs/dialogs/graf_dialog.h"
#include "graphs/graf.h"

namespace papyrin {

void registerGraphDialogs() {
    registerDialog<TGrafdlg, TGraf>(TGraf::Code);
}

} // namespace papyrin
