#pragma once
// Rounding shared by every conversion between centimetres and pixels.
#include <cstdint>
#include <stdexcept>

namespace papyrin {

// An arithmetic failure (overflow, invalid operation) in model code; callers that are
// told to swallow such failures catch this type.
class ArithmeticError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Nearest integer, halves to the even neighbour; throws ArithmeticError when the value
// is not a number or does not fit into an Int32.
int32_t nearest(double value);

// As nearest(), but reports failure instead of throwing.
bool tryNearest(double value, int32_t& out);

} // namespace papyrin
