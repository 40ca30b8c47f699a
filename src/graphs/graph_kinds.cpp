/*
 * Runs the axis, curve and graph reader registrations in that order, then adds collectWrongTerms
 * to the document's read checks.
 */
#include "graphs/graph_kinds.h"

#include "document/read_checks.h"
#include "graphs/axis.h"
#include "graphs/funktion.h"
#include "graphs/graf.h"
#include "graphs/term_check.h"

namespace papyrin {

void registerGraphKinds() {
    registerAxisReaders();
    registerFunktionReaders();
    registerGrafReaders();
    addReadCheck(collectWrongTerms);
}

} // namespace papyrin
