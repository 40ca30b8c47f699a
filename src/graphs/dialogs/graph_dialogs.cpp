#include "graphs/dialogs/graph_dialogs.h"

#include "document/dialogs/dialog_registration.h"

namespace papyrin {

void registerGraphDialogs() {}

} // namespace papyrin
