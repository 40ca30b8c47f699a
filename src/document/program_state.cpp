/*
 * Holds the single ProgramState behind state(); resetState swaps in a new one and resets the
 * document as well.
 */
#include "document/program_state.h"

#include "document/document.h"
#include "document/komplex.h"

namespace papyrin {
namespace {
std::unique_ptr<ProgramState>& instance() {
    static std::unique_ptr<ProgramState> s = std::make_unique<ProgramState>();
    return s;
}
} // namespace

ProgramState::ProgramState() = default;
ProgramState::~ProgramState() = default;

ProgramState& state() {
    return *instance();
}

void resetState() {
    // Any reference obtained from state() before this call refers to the destroyed instance
    // afterwards.
    instance() = std::make_unique<ProgramState>();
    resetDocument();
}

} // namespace papyrin
