/*
 * Registers each graph dialog as the editor for the object class it edits, keyed by that object's
 * type code, so the registry opens the matching dialog for an axis, a curve or a graph.
 */
#include "graphs/dialogs/graph_dialogs.h"

#include "document/dialogs/dialog_registration.h"
#include "graphs/axis.h"
#include "graphs/dialogs/axis_dialog.h"
#include "graphs/dialogs/function_dialog.h"
#include "graphs/dialogs/graf_dialog.h"
#include "graphs/funktion.h"
#include "graphs/graf.h"

namespace papyrin {

void registerGraphDialogs() {
    registerDialog<TAxisdlg, TAxis>(TAxis::Code);
    registerDialog<TFunktiondlg, TFunktion>(TFunktion::Code);
    registerDialog<TGrafdlg, TGraf>(TGraf::Code);
}

} // namespace papyrin
