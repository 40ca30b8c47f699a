#pragma once
// Installs the dialogs of the graph objects as their property editors: "Achse" for an
// axis, "Funktion" for a stand-alone curve, "Schaubild" for a graph.
namespace papyrin {

void registerGraphDialogs();

} // namespace papyrin
