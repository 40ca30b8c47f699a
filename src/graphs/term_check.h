#pragma once
// The read check of the graph objects: every term of a loaded curve or graph that does
// not compile, named once per opened, inserted or pasted document.
#include <QStringList>

namespace papyrin {

class Tsimple;

void collectWrongTerms(const Tsimple& object, QStringList& problems);

} // namespace papyrin
