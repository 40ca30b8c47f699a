#pragma once

namespace papyrin {

// Registers the readers of axes, curves and graphs for every format version, and the
// check that names the terms of a read document that do not compile.
void registerGraphKinds();

} // namespace papyrin
