#pragma once
// Terms in the variable x as the user types them (sin(x), 0,5*x^2-3): a compiler to a
// compact postfix byte code and an evaluator that runs that code for one x at a time.
//
// A curve or value table compiles once and then evaluates thousands of x values, so the
// evaluator allocates nothing, does no string work and checks the floating-point failure
// flags once per evaluation instead of after every step.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace papyrin {

// The byte code: one opcode byte; only PushConst is followed by an operand (8 bytes, an
// IEEE double in little-endian order). Opcodes 6..15 are the built-in functions in the
// order of their names SIN, COS, ARCTAN, EXP, LN, SQR, SQRT, FRAC, INT, ABS.
enum class TermOp : uint8_t {
    PushX = 0,
    PushConst = 1,
    Add = 2,
    Sub = 3,
    Mul = 4,
    Div = 5,
    Sin = 6,
    Cos = 7,
    ArcTan = 8,
    Exp = 9,
    Ln = 10,
    Sqr = 11,
    Sqrt = 12,
    Frac = 13,
    Int = 14,
    Abs = 15,
    Power = 16,
    Negate = 17, // understood by the evaluator, never emitted by the compiler
    End = 18,    // this and every higher opcode stops the evaluation
};

// One compiled term, kept by value: an area can hold both of its terms at once.
class CompiledTerm {
  public:
    static constexpr std::size_t kCodeCapacity = 1500; // bytes of byte code, End included
    static constexpr int kStackEntries = 399;          // operand stack of one evaluation
    static constexpr int kMaxBracketDepth = 1000;      // keeps the compiler's recursion bounded

    // A term that compiled nothing: evaluate() fails.
    CompiledTerm() = default;

    // Compiles the whole text (bytes, one per character; "," is read as "."). Never throws;
    // on failure ok() is false and errorPos() tells where the parser stopped.
    static CompiledTerm compile(std::string_view term);

    // Runs byte code that did not come from compile() (tests, fuzzing). Malformed code
    // (no End, a cut-off constant, an operation without its operands, more than
    // kCodeCapacity bytes) gives a term whose evaluation always fails.
    static CompiledTerm fromCode(std::span<const uint8_t> code);

    // True when the whole text was a valid term whose code fits into kCodeCapacity bytes.
    bool ok() const { return ok_; }

    // Zero-based index of the character at which the parser stood when it stopped: the
    // offending character after a failure, the length of the text after success.
    int32_t errorPos() const { return errorPos_; }

    // The byte code as emitted (End included); empty for a term that never compiled.
    std::span<const uint8_t> code() const { return code_; }

    // y := value of the term at x. False, with y untouched, when the term did not
    // compile, when x is not a finite number, when a step fails (square root or power
    // of a negative value, division by zero, logarithm of zero or a negative value,
    // overflow) or when the operand stack would be exhausted. Underflow gives 0.
    // Clears the invalid, division-by-zero and overflow flags of the floating-point
    // environment, which it uses to notice failing steps.
    bool evaluate(double x, double& y) const;

    // One evaluator step: a byte-code operation with its operand folded in where the
    // operand is x or a constant, so that typical terms need few dispatches. A run of n
    // Horner stages (acc*x + k) is one step followed by n steps that only carry the k.
    struct Step {
        uint8_t op;
        uint32_t n;
        double k;
    };

  private:
    friend class TermCodeTranslator;

    bool ok_ = false;       // compiled without failure
    bool runnable_ = false; // ok_ and the evaluation fits the operand stack
    int32_t errorPos_ = 0;
    std::vector<uint8_t> code_;
    std::vector<Step> steps_;
};

} // namespace papyrin
