/*
 * Appends an error message to problems for a function curve whose term does not compile, or one
 * for each wrong term a graph reports; any other object adds nothing.
 */
#include "graphs/term_check.h"

#include "graphs/funktion.h"
#include "graphs/graf.h"

namespace papyrin {

void collectWrongTerms(const Tsimple& object, QStringList& problems) {
    if (const auto* curve = dynamic_cast<const TFunktion*>(&object)) {
        if (!curve->TermCompiles()) problems << termErrorMessage(curve->Term);
    } else if (const auto* graf = dynamic_cast<const TGraf*>(&object)) {
        for (const QByteArray& term : graf->WrongTerms())
            problems << termErrorMessage(term);
    }
}

} // namespace papyrin
