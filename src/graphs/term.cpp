#include "graphs/term.h"

#include <array>
#include <bit>
#include <cfenv>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>
#include <utility>

// Failing steps are noticed through the floating-point exception flags, so the optimizer
// must not compute a step that the code does not run: a speculated x*x can overflow.
// GCC's default -ftrapping-math keeps it from doing so; clang has to be told.
#if defined(__clang__)
#pragma STDC FENV_ACCESS ON
#endif

namespace papyrin {

namespace {

// ---------------------------------------------------------------------------------------
// Compiler: recursive descent straight into postfix byte code.

constexpr int kEndOfText = -1;
constexpr std::size_t kMaxLiteral = 255; // longest number literal looked at

// Function names in opcode order, starting with TermOp::Sin.
constexpr std::array<std::string_view, 10> kFunctionNames = {"SIN", "COS",  "ARCTAN", "EXP", "LN",
                                                             "SQR", "SQRT", "FRAC",   "INT", "ABS"};

bool isDigit(int c) {
    return c >= '0' && c <= '9';
}
bool isUpperLetter(int c) {
    return c >= 'A' && c <= 'Z';
}

int upperAscii(char c) {
    const auto u = static_cast<unsigned char>(c);
    return (u >= 'a' && u <= 'z') ? u - 'a' + 'A' : u;
}

// The decimal comma is read as a decimal point throughout.
char asPoint(char c) {
    return c == ',' ? '.' : c;
}

bool equalsUpper(std::string_view text, std::string_view upperName) {
    if (text.size() != upperName.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (upperAscii(text[i]) != upperName[i]) return false;
    return true;
}

// Decimal exponent of the leading digit of a literal that the conversion found out of
// range: positive means it overflowed, otherwise it underflowed.
long long leadingExponent(std::string_view lit) {
    std::size_t i = 0;
    long long e = -1;
    bool seenNonZero = false;
    long long zerosAfterPoint = 0;
    for (; i < lit.size() && isDigit(lit[i]); ++i) {
        if (lit[i] != '0') seenNonZero = true;
        if (seenNonZero) ++e;
    }
    if (i < lit.size() && lit[i] == '.') {
        for (++i; i < lit.size() && isDigit(lit[i]); ++i) {
            if (seenNonZero) continue;
            if (lit[i] != '0') {
                seenNonZero = true;
                e = -zerosAfterPoint - 1;
            } else {
                ++zerosAfterPoint;
            }
        }
    }
    long long exponent = 0;
    if (i < lit.size() && (lit[i] == 'E' || lit[i] == 'e')) {
        ++i;
        bool negative = false;
        if (i < lit.size() && (lit[i] == '+' || lit[i] == '-')) negative = lit[i++] == '-';
        for (; i < lit.size() && isDigit(lit[i]); ++i)
            if (exponent < 1'000'000'000) exponent = exponent * 10 + (lit[i] - '0');
        if (negative) exponent = -exponent;
    }
    return e + exponent;
}

class TermCompiler {
  public:
    TermCompiler(std::string_view text, std::span<uint8_t, CompiledTerm::kCodeCapacity> code)
        : text_(text), code_(code) {}

    // Returns true when the whole text is a valid term that fits the code buffer.
    bool run() {
        expression();
        errorPos_ = pos_;
        emitOp(TermOp::End);
        return !failed_;
    }

    std::size_t codeSize() const { return codePos_ < code_.size() ? codePos_ : code_.size(); }
    int32_t errorPos() const {
        return errorPos_ > std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::max()
                                                               : static_cast<int32_t>(errorPos_);
    }

  private:
    // Reader without blank skipping; the position stops at the end of the text.
    void next() {
        if (pos_ < static_cast<std::ptrdiff_t>(text_.size())) ++pos_;
        ch_ = pos_ < static_cast<std::ptrdiff_t>(text_.size()) ? upperAscii(asPoint(text_[pos_]))
                                                               : kEndOfText;
    }
    void nextSkippingBlanks() {
        do
            next();
        while (ch_ == ' ');
    }
    void skipBlanks() {
        while (ch_ == ' ')
            next();
    }

    void fail() { failed_ = true; }

    void emitOp(TermOp op) {
        if (failed_) return;
        if (codePos_ < code_.size())
            code_[codePos_] = static_cast<uint8_t>(op);
        else
            fail(); // term too long
        ++codePos_;
    }

    void emitConst(double value) {
        emitOp(TermOp::PushConst);
        if (failed_) return;
        if (codePos_ + 8 <= code_.size()) {
            const auto bits = std::bit_cast<uint64_t>(value);
            for (int i = 0; i < 8; ++i)
                code_[codePos_ + i] = static_cast<uint8_t>(bits >> (8 * i));
        } else {
            fail(); // term too long
        }
        codePos_ += 8;
    }

    // Sums and differences, weakest and left-associative.
    void expression() {
        factor();
        while (!failed_) {
            skipBlanks();
            switch (ch_) {
            case kEndOfText:
                return;
            case ')':
                if (depth_ == 0) fail(); // closing bracket without an opening one
                return;
            case '+':
                factor();
                termTail();
                emitOp(TermOp::Add);
                break;
            case '-':
                factor();
                termTail();
                emitOp(TermOp::Sub);
                break;
            case '*':
            case '/':
            case '^':
                termTail(); // a product or power right after the first factor
                break;
            default:
                fail();
                return;
            }
        }
    }

    // Products and quotients after a factor, left-associative.
    void termTail() {
        do {
            if (failed_) return;
            skipBlanks();
            if (ch_ == '*') {
                factor();
                powerTail();
                emitOp(TermOp::Mul);
            } else if (ch_ == '/') {
                factor();
                powerTail();
                emitOp(TermOp::Div);
            } else if (ch_ == '^') {
                powerTail();
            }
            if (failed_) return;
            skipBlanks();
        } while (ch_ == '*' || ch_ == '/' || ch_ == '^');
    }

    // Powers after a factor: binds tightest and is left-associative (2^3^2 = 64).
    void powerTail() {
        while (!failed_) {
            skipBlanks();
            if (ch_ != '^') return;
            factor();
            emitOp(TermOp::Power);
        }
    }

    void factor() {
        if (failed_) return;
        nextSkippingBlanks();
        if (ch_ == kEndOfText || ch_ == ')') {
            fail(); // operand missing
            return;
        }
        if ((ch_ == '-' || ch_ == '+') && (pos_ == 0 || text_[pos_ - 1] == '(')) {
            // A leading sign reads as 0 - ...: the sign stays for the Expression loop.
            emitConst(0.0);
            return;
        }
        if (ch_ == '(') {
            if (depth_ >= CompiledTerm::kMaxBracketDepth) {
                fail();
                return;
            }
            ++depth_;
            expression();
            --depth_;
            if (failed_) return;
            if (ch_ != ')') {
                fail(); // closing bracket missing
                return;
            }
            nextSkippingBlanks();
            return;
        }
        if (isDigit(ch_)) {
            number();
            return;
        }
        name();
    }

    void name() {
        const std::ptrdiff_t start = pos_;
        while (isDigit(ch_) || isUpperLetter(ch_))
            next();
        const std::string_view word = text_.substr(start, pos_ - start);
        if (word.empty()) {
            fail();
            return;
        }
        if (equalsUpper(word, "X")) {
            emitOp(TermOp::PushX);
            return;
        }
        std::size_t index = 0;
        while (index < kFunctionNames.size() && !equalsUpper(word, kFunctionNames[index]))
            ++index;
        if (index == kFunctionNames.size() || ch_ != '(') {
            fail(); // unknown name, or a function without its bracketed argument
            return;
        }
        --pos_; // the argument is the bracketed factor that starts here
        factor();
        emitOp(static_cast<TermOp>(static_cast<uint8_t>(TermOp::Sin) + index));
    }

    // Digits, optionally "." and digits, optionally an exponent. Must be followed by the
    // end of the text, an operator or ")": 2x and 2(x+1) are not products.
    void number() {
        const std::size_t start = static_cast<std::size_t>(pos_);
        const std::size_t limit =
            text_.size() - start > kMaxLiteral ? start + kMaxLiteral : text_.size();
        auto digitAt = [&](std::size_t i) { return i < limit && isDigit(text_[i]); };
        std::size_t end = start;
        while (digitAt(end))
            ++end;
        if (end < limit && asPoint(text_[end]) == '.' && digitAt(end + 1)) {
            end += 2;
            while (digitAt(end))
                ++end;
        }
        if (end < limit && (text_[end] == 'E' || text_[end] == 'e')) {
            std::size_t i = end + 1;
            if (i < limit && (text_[i] == '+' || text_[i] == '-')) ++i;
            if (digitAt(i)) {
                while (digitAt(i))
                    ++i;
                end = i;
            }
        }

        std::array<char, kMaxLiteral> literal{};
        const std::size_t length = end - start;
        for (std::size_t i = 0; i < length; ++i)
            literal[i] = asPoint(text_[start + i]);
        double value = 0.0;
        const auto [ptr, ec] = std::from_chars(literal.data(), literal.data() + length, value);
        if (ec == std::errc::result_out_of_range) {
            if (leadingExponent({literal.data(), length}) > 0) {
                fail(); // beyond the range of a double
                return;
            }
            value = 0.0; // too small: underflows to 0
        } else if (ec != std::errc() || ptr != literal.data() + length) {
            fail();
            return;
        }
        emitConst(value);
        if (failed_) return;

        pos_ = static_cast<std::ptrdiff_t>(end) - 1;
        nextSkippingBlanks();
        switch (ch_) {
        case kEndOfText:
        case ')':
        case '*':
        case '+':
        case '-':
        case '/':
        case '^':
            return;
        default:
            fail();
        }
    }

    std::string_view text_;
    std::span<uint8_t, CompiledTerm::kCodeCapacity> code_;
    std::size_t codePos_ = 0;
    bool failed_ = false;
    std::ptrdiff_t pos_ = -1; // index of the current character; text size at the end
    std::ptrdiff_t errorPos_ = 0;
    int ch_ = kEndOfText;
    int depth_ = 0;
};

// ---------------------------------------------------------------------------------------
// Evaluator steps. The byte code is turned into an expression tree once and then into
// steps for an accumulator machine: the top of the operand stack lives in a register, and
// an operation whose operand is x or a constant takes it directly. Every node still runs
// exactly once with the same operands, so results and failures are those of the byte code.

enum StepOp : uint8_t {
    sLoadX,
    sLoadC,
    sPushX,
    sPushC, // acc := x / k, the push forms save acc first
    sAdd,
    sSub,
    sMul,
    sDiv,
    sPow, // acc := popped op acc
    sAddX,
    sSubX,
    sMulX,
    sDivX,
    sPowX, // acc := acc op x
    sRSubX,
    sRDivX,
    sRPowX, // acc := x op acc
    sAddC,
    sSubC,
    sMulC,
    sDivC,
    sPowC, // acc := acc op k
    sRSubC,
    sRDivC,
    sRPowC, // acc := k op acc
    sSquare,
    sMulXAddC, // acc*acc; acc*x + k (two roundings)
    sHorner,   // n times acc*x + k of the next n steps
    sSin,
    sCos,
    sArcTan,
    sExp,
    sLn,
    sSqrt,
    sFrac,
    sInt,
    sAbs,
    sNegate,
    sStop,
    sStopBottom, // result: acc / bottom of the stack
    kStepOpCount
};

// a^b: 0 for a = 0 whatever b is; a negative a needs an integral b. a^2 is the product,
// the correctly rounded square. The comparisons are the quiet kind: a NaN that hand-made
// code pushes must not raise a flag here that the plain arithmetic would not raise.
inline double power(double a, double b) {
    if (a == 0.0) return 0.0;
    if (b == 2.0) return a * a;
    if (std::isless(a, 0.0) && std::trunc(b) != b) {
        std::feraiseexcept(FE_INVALID);
        return std::numeric_limits<double>::quiet_NaN();
    }
    return std::pow(a, b);
}

// The sine and cosine of arguments from 2^63 on are 0: no meaningful phase is left.
inline double sine(double t) {
    return std::isgreaterequal(std::fabs(t), 0x1p63) ? 0.0 : std::sin(t);
}
inline double cosine(double t) {
    return std::isgreaterequal(std::fabs(t), 0x1p63) ? 0.0 : std::cos(t);
}

constexpr int kFailFlags = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;

bool isBinary(uint8_t op) {
    return (op >= static_cast<uint8_t>(TermOp::Add) && op <= static_cast<uint8_t>(TermOp::Div)) ||
           op == static_cast<uint8_t>(TermOp::Power);
}

} // namespace

class TermCodeTranslator {
  public:
    explicit TermCodeTranslator(CompiledTerm& term) : term_(term) {}

    // Fills the term's steps from its byte code; leaves runnable_ false for malformed code
    // and for code that exhausts the operand stack.
    void run() {
        term_.steps_.clear();
        term_.runnable_ = false;
        const std::span<const uint8_t> code = term_.code_;
        if (code.size() > CompiledTerm::kCodeCapacity) return;
        std::vector<int32_t> stack;
        std::size_t ip = 0;
        for (;;) {
            if (ip >= code.size()) return; // ran off the code without End
            const uint8_t op = code[ip++];
            // Checked before every operation, End included: the stack holds entries
            // 1..kStackEntries and one more push must still fit.
            if (stack.size() >= static_cast<std::size_t>(CompiledTerm::kStackEntries)) return;
            if (op >= static_cast<uint8_t>(TermOp::End)) break;
            Node node{op, 0.0, -1, -1};
            if (op == static_cast<uint8_t>(TermOp::PushConst)) {
                if (code.size() - ip < 8) return;
                uint64_t bits = 0;
                for (int i = 0; i < 8; ++i)
                    bits |= uint64_t{code[ip + i]} << (8 * i);
                ip += 8;
                node.k = std::bit_cast<double>(bits);
            } else if (isBinary(op)) {
                if (stack.size() < 2) return;
                node.right = stack.back();
                stack.pop_back();
                node.left = stack.back();
                stack.pop_back();
            } else if (op != static_cast<uint8_t>(TermOp::PushX)) {
                if (stack.empty()) return;
                node.left = stack.back();
                stack.pop_back();
            }
            nodes_.push_back(node);
            stack.push_back(static_cast<int32_t>(nodes_.size() - 1));
        }
        if (stack.empty()) return;
        // The result is the bottom entry; values above it still run for their failures.
        for (std::size_t i = 0; i < stack.size(); ++i)
            generate(stack[i], i > 0);
        emit(stack.size() > 1 ? sStopBottom : sStop);
        if (maxDepth_ > CompiledTerm::kStackEntries) {
            term_.steps_.clear();
            return;
        }
        // The evaluator starts with acc = x, so a first load of x is already done.
        auto& steps = term_.steps_;
        if (steps.front().op == sLoadX) steps.erase(steps.begin());
        collectHornerRuns();
        term_.runnable_ = true;
    }

  private:
    struct Node {
        uint8_t op;
        double k;
        int32_t left;
        int32_t right;
    };

    // Consecutive Horner stages become one step with an inner loop: a polynomial in
    // Horner form then costs one dispatch instead of one per degree.
    void collectHornerRuns() {
        auto& steps = term_.steps_;
        std::vector<CompiledTerm::Step> out;
        out.reserve(steps.size() + 1);
        for (std::size_t i = 0; i < steps.size();) {
            std::size_t end = i;
            while (end < steps.size() && steps[end].op == sMulXAddC)
                ++end;
            if (end - i < 2) {
                out.push_back(steps[i++]);
                continue;
            }
            out.push_back({sHorner, static_cast<uint32_t>(end - i), 0.0});
            out.insert(out.end(), steps.begin() + i, steps.begin() + end);
            i = end;
        }
        steps = std::move(out);
    }

    static bool isLeaf(const Node& n) {
        return n.op == static_cast<uint8_t>(TermOp::PushX) ||
               n.op == static_cast<uint8_t>(TermOp::PushConst);
    }
    static bool isX(const Node& n) { return n.op == static_cast<uint8_t>(TermOp::PushX); }

    void emit(StepOp op, double k = 0.0) {
        auto& steps = term_.steps_;
        if (op == sAddC && !steps.empty() && steps.back().op == sMulX) {
            steps.back() = {sMulXAddC, 0, k}; // one step per Horner stage
            return;
        }
        if (op == sPushX || op == sPushC) {
            if (++depth_ > maxDepth_) maxDepth_ = depth_;
        } else if (op >= sAdd && op <= sPow) {
            --depth_;
        }
        steps.push_back({op, 0, k});
    }

    // Code that leaves the node's value in acc; with push the previous acc is saved first.
    void generate(int32_t index, bool push) {
        const Node n = nodes_[index];
        if (isLeaf(n)) {
            emit(isX(n) ? (push ? sPushX : sLoadX) : (push ? sPushC : sLoadC), n.k);
            return;
        }
        if (!isBinary(n.op)) {
            generate(n.left, push);
            emit(unaryStep(n.op));
            return;
        }
        const Node& left = nodes_[n.left];
        const Node& right = nodes_[n.right];
        if (isLeaf(right)) {
            generate(n.left, push);
            emitWithOperand(n.op, right, false);
        } else if (isLeaf(left)) {
            generate(n.right, push);
            emitWithOperand(n.op, left, true);
        } else {
            generate(n.left, push);
            generate(n.right, true);
            emit(stackStep(n.op));
        }
    }

    static StepOp unaryStep(uint8_t op) {
        switch (static_cast<TermOp>(op)) {
        case TermOp::Sin:
            return sSin;
        case TermOp::Cos:
            return sCos;
        case TermOp::ArcTan:
            return sArcTan;
        case TermOp::Exp:
            return sExp;
        case TermOp::Ln:
            return sLn;
        case TermOp::Sqr:
            return sSquare;
        case TermOp::Sqrt:
            return sSqrt;
        case TermOp::Frac:
            return sFrac;
        case TermOp::Int:
            return sInt;
        case TermOp::Abs:
            return sAbs;
        default:
            return sNegate;
        }
    }

    static StepOp stackStep(uint8_t op) {
        switch (static_cast<TermOp>(op)) {
        case TermOp::Add:
            return sAdd;
        case TermOp::Sub:
            return sSub;
        case TermOp::Mul:
            return sMul;
        case TermOp::Div:
            return sDiv;
        default:
            return sPow;
        }
    }

    // acc op operand, or operand op acc when reversed. Sums and products are commutative
    // in IEEE arithmetic, so they need no reversed form.
    void emitWithOperand(uint8_t op, const Node& operand, bool reversed) {
        const bool x = isX(operand);
        const double k = operand.k;
        switch (static_cast<TermOp>(op)) {
        case TermOp::Add:
            emit(x ? sAddX : sAddC, k);
            return;
        case TermOp::Mul:
            emit(x ? sMulX : sMulC, k);
            return;
        case TermOp::Sub:
            emit(reversed ? (x ? sRSubX : sRSubC) : (x ? sSubX : sSubC), k);
            return;
        case TermOp::Div:
            emit(reversed ? (x ? sRDivX : sRDivC) : (x ? sDivX : sDivC), k);
            return;
        default:
            if (!reversed && !x && k == 2.0)
                emit(sSquare);
            else
                emit(reversed ? (x ? sRPowX : sRPowC) : (x ? sPowX : sPowC), k);
            return;
        }
    }

    CompiledTerm& term_;
    std::vector<Node> nodes_;
    int depth_ = 0;
    int maxDepth_ = 0;
};

CompiledTerm CompiledTerm::compile(std::string_view term) {
    std::array<uint8_t, kCodeCapacity> buffer;
    TermCompiler compiler(term, buffer);
    CompiledTerm result;
    result.ok_ = compiler.run();
    result.errorPos_ = compiler.errorPos();
    if (result.ok_) {
        result.code_.assign(buffer.begin(), buffer.begin() + compiler.codeSize());
        TermCodeTranslator(result).run();
    }
    return result;
}

CompiledTerm CompiledTerm::fromCode(std::span<const uint8_t> code) {
    CompiledTerm result;
    result.code_.assign(code.begin(), code.end());
    TermCodeTranslator(result).run();
    result.ok_ = result.runnable_;
    return result;
}

// Threaded dispatch through labels as values (GCC and clang, the compilers this builds
// with): every step ends with its own indirect jump, which the branch predictor learns far
// better than one shared jump.
#if !defined(__GNUC__)
#error "the term evaluator needs labels as values (GCC or clang)"
#endif
#define TERM_STEP(op)                                                                              \
    op:
#define TERM_NEXT goto* kLabels[(++s)->op]
#define TERM_DISPATCH goto* kLabels[s->op];

bool CompiledTerm::evaluate(double x, double& y) const {
    if (!runnable_ || !std::isfinite(x)) return false;
    // The flags are sticky: clear them only when an earlier failure left them set, which
    // is much cheaper than clearing unconditionally.
    if (std::fetestexcept(kFailFlags)) std::feclearexcept(kFailFlags);

    static void* const kLabels[kStepOpCount] = {
        // in the order of StepOp
        &&sLoadX, &&sLoadC,  &&sPushX,    &&sPushC,  &&sAdd,  &&sSub,    &&sMul,    &&sDiv,
        &&sPow,   &&sAddX,   &&sSubX,     &&sMulX,   &&sDivX, &&sPowX,   &&sRSubX,  &&sRDivX,
        &&sRPowX, &&sAddC,   &&sSubC,     &&sMulC,   &&sDivC, &&sPowC,   &&sRSubC,  &&sRDivC,
        &&sRPowC, &&sSquare, &&sMulXAddC, &&sHorner, &&sSin,  &&sCos,    &&sArcTan, &&sExp,
        &&sLn,    &&sSqrt,   &&sFrac,     &&sInt,    &&sAbs,  &&sNegate, &&sStop,   &&sStopBottom};

    double stack[kStackEntries];
    double* top = stack; // next free entry; acc is the top of the stack
    double acc = x;      // so that a term starting with x needs no first step
    const Step* s = steps_.data();
    TERM_DISPATCH {
        TERM_STEP(sLoadX) acc = x;
        TERM_NEXT;
        TERM_STEP(sLoadC) acc = s->k;
        TERM_NEXT;
        TERM_STEP(sPushX)* top++ = acc;
        acc = x;
        TERM_NEXT;
        TERM_STEP(sPushC)* top++ = acc;
        acc = s->k;
        TERM_NEXT;
        TERM_STEP(sAdd) acc = *--top + acc;
        TERM_NEXT;
        TERM_STEP(sSub) acc = *--top - acc;
        TERM_NEXT;
        TERM_STEP(sMul) acc = *--top * acc;
        TERM_NEXT;
        TERM_STEP(sDiv) acc = *--top / acc;
        TERM_NEXT;
        TERM_STEP(sPow)-- top;
        acc = power(*top, acc);
        TERM_NEXT;
        TERM_STEP(sAddX) acc += x;
        TERM_NEXT;
        TERM_STEP(sSubX) acc -= x;
        TERM_NEXT;
        TERM_STEP(sMulX) acc *= x;
        TERM_NEXT;
        TERM_STEP(sDivX) acc /= x;
        TERM_NEXT;
        TERM_STEP(sPowX) acc = power(acc, x);
        TERM_NEXT;
        TERM_STEP(sRSubX) acc = x - acc;
        TERM_NEXT;
        TERM_STEP(sRDivX) acc = x / acc;
        TERM_NEXT;
        TERM_STEP(sRPowX) acc = power(x, acc);
        TERM_NEXT;
        TERM_STEP(sAddC) acc += s->k;
        TERM_NEXT;
        TERM_STEP(sSubC) acc -= s->k;
        TERM_NEXT;
        TERM_STEP(sMulC) acc *= s->k;
        TERM_NEXT;
        TERM_STEP(sDivC) acc /= s->k;
        TERM_NEXT;
        TERM_STEP(sPowC) acc = power(acc, s->k);
        TERM_NEXT;
        TERM_STEP(sRSubC) acc = s->k - acc;
        TERM_NEXT;
        TERM_STEP(sRDivC) acc = s->k / acc;
        TERM_NEXT;
        TERM_STEP(sRPowC) acc = power(s->k, acc);
        TERM_NEXT;
        TERM_STEP(sSquare) acc *= acc;
        TERM_NEXT;
        TERM_STEP(sMulXAddC) acc = acc * x + s->k;
        TERM_NEXT;
        TERM_STEP(sHorner) {
            const Step* stage = s + 1;
            s += s->n;
            for (; stage <= s; ++stage)
                acc = acc * x + stage->k;
        }
        TERM_NEXT;
        TERM_STEP(sSin) acc = sine(acc);
        TERM_NEXT;
        TERM_STEP(sCos) acc = cosine(acc);
        TERM_NEXT;
        TERM_STEP(sArcTan) acc = std::atan(acc);
        TERM_NEXT;
        TERM_STEP(sExp) acc = std::exp(acc);
        TERM_NEXT;
        TERM_STEP(sLn) acc = std::log(acc);
        TERM_NEXT;
        TERM_STEP(sSqrt) acc = std::sqrt(acc);
        TERM_NEXT; // a negative value raises "invalid"
        TERM_STEP(sFrac) acc = acc - std::trunc(acc);
        TERM_NEXT;
        TERM_STEP(sInt) acc = std::trunc(acc);
        TERM_NEXT;
        TERM_STEP(sAbs) acc = std::fabs(acc);
        TERM_NEXT;
        TERM_STEP(sNegate) acc = -acc;
        TERM_NEXT;
        TERM_STEP(sStopBottom) acc = stack[0];
        goto finished;
        TERM_STEP(sStop) goto finished;
    }
finished:
    if (std::fetestexcept(kFailFlags)) {
        std::feclearexcept(kFailFlags);
        return false;
    }
    y = acc;
    return true;
}

#undef TERM_STEP
#undef TERM_NEXT
#undef TERM_DISPATCH

} // namespace papyrin
