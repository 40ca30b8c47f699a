#include "graphs/dialogs/graph_dialogs.h"

#include "document/dialogs/dialog_registration.h"
#include "graphs/axis.h"
#include "graphs/dialogs/axis_dialog.h"
#include "graphs/dialogs/function_dialog.h"
#include "graphs/funktion.h"

namespace papyrin {

void registerGraphDialogs() {
    registerDialog<TAxisdlg, TAxis>(TAxis::Code);
    registerDialog<TFunktiondlg, TFunktion>(TFunktion::Code);
}

} // namespace papyrin
