/*
 * Pairs each plain shape's type tag with its property dialog and shape class. Two tags each share
 * the ellipse dialog (4 and 35) and the polyline dialog (11 and 12), and the guide-line dialog
 * registers itself through its own function.
 */
#include "shapes/dialogs/shape_dialogs.h"

#include "document/dialogs/dialog_registration.h"
#include "shapes/dialogs/hilfslinie_dialog.h"
#include "shapes/dialogs/line_dialog.h"
#include "shapes/dialogs/oval_dialog.h"
#include "shapes/dialogs/poly_dialog.h"
#include "shapes/dialogs/punkt_dialog.h"
#include "shapes/dialogs/rect_dialog.h"
#include "shapes/line.h"
#include "shapes/oval.h"
#include "shapes/punkt.h"
#include "shapes/rechteck.h"

namespace papyrin {

void registerShapeDialogs() {
    registerDialog<TLinedlg, TLine>(2);
    registerDialog<TRectDlg, TRechteck>(3);
    registerDialog<TOvaldlg, Toval>(4);
    registerDialog<TOvaldlg, Toval>(35);
    registerDialog<TPolydlg, TPoly>(11);
    registerDialog<TPolydlg, TPoly>(12);
    registerDialog<TPunktdlg, TPunkt>(13);
    registerHilfslinieDialog();
}

} // namespace papyrin
