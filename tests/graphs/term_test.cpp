/*
 * Tests the term compiler and its evaluator. The first tests check where parsing stops, the exact
 * byte code produced, and the limits on code size, bracket nesting and evaluation stack. Later
 * tests check numeric results and failures, that failures never write the output, and that copied
 * terms stay independent. The closing differential test compares compiled evaluation with a
 * separate tree evaluator over random terms. RandomTerms keeps each tree in one node vector that
 * next() clears, so value() is only meaningful for the root returned by the latest next().
 */
#include "graphs/term.h"

#include <gtest/gtest.h>

#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

using namespace papyrin;

namespace {

// NaN marks an expected failure in the tables; the loops test it with std::isnan, since NaN never
// compares equal to itself.
constexpr double kFails = std::numeric_limits<double>::quiet_NaN();

// Returns piece concatenated times times; zero or a negative count gives an empty string.
std::string repeat(std::string_view piece, int times) {
    std::string s;
    for (int i = 0; i < times; ++i)
        s += piece;
    return s;
}

// Builds a constant as the tests expect compiled code to hold it: a byte 1, then the eight bytes
// of v's bit pattern, lowest first, which makes 9 bytes per constant. memcpy copies the bits
// without reinterpreting the pointer.
std::vector<uint8_t> constBytes(double v) {
    uint64_t bits;
    std::memcpy(&bits, &v, 8);
    std::vector<uint8_t> out{1};
    for (int i = 0; i < 8; ++i)
        out.push_back(static_cast<uint8_t>(bits >> (8 * i)));
    return out;
}

// Joins the parts in order, so expected code can be written as constants mixed with short opcode
// lists.
std::vector<uint8_t> bytes(std::initializer_list<std::vector<uint8_t>> parts) {
    std::vector<uint8_t> out;
    for (const auto& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

// Copies the code into a vector so gtest can compare and print it; ok() is not checked here.
std::vector<uint8_t> codeOf(std::string_view term) {
    const auto t = CompiledTerm::compile(term);
    return {t.code().begin(), t.code().end()};
}

} // namespace

TEST(TermCompile, AcceptsAndRejectsWithErrorPosition) {
    // pos: where the parser stood; the length of the text when the term compiled.
    using namespace std::string_view_literals;
    // The terms are string_views so that "x\0"sv keeps its embedded null at length 2; a const
    // char* would end at the null, but here the parser must stop at position 1.
    const struct {
        std::string_view term;
        bool ok;
        int pos;
    } cases[] = {
        {"0,5*x", true, 5},
        {"1,5E2", true, 5},
        {"SIN(X)", true, 6},
        {"Sin(x)", true, 6},
        {" x + 1 ", true, 7},
        {"(-x)", true, 4},
        {"x^(-1)", true, 6},
        {"sin(-x)", true, 7},
        {"-x", true, 2},
        {"+x", true, 2},
        {"sin(x)^2", true, 8},
        {"1e3*x", true, 5},
        {"1E-400", true, 6}, // underflows to 0
        {"sqrt(arctan(ln(exp(frac(int(abs(sqr(cos(x)))))))))", true, 50},
        {"sin (x)", false, 3}, // no blank between name and bracket
        {"sinx", false, 4},    // unknown name SINX
        {"tan(x)", false, 3},  // unknown name
        {"pi", false, 2},      // unknown name
        {"X2", false, 2},      // names run over digits
        {"x*-1", false, 2},    // a sign only first or right after "("
        {"x^-1", false, 2},
        {"( -x)", false, 2},
        {"--x", false, 1},
        {"2x", false, 1}, // no implicit product
        {"2 x", false, 2},
        {"2(x+1)", false, 1},
        {"x(2)", false, 1},
        {"()", false, 1},
        {"(x, x)", false, 2}, // the comma is a decimal point
        {"", false, 0},
        {"x+", false, 2},
        {"x)", false, 1},
        {"sin(x", false, 5},
        {"((x)", false, 4},
        {".5", false, 0}, // a literal starts with a digit
        {"1.", false, 1}, // a point needs digits after it
        {"1E", false, 1},
        {"1E400", false, 0}, // beyond the range of a double
        {"x\tx", false, 1},
        {"\xe4", false, 0},
        {"x\0"sv, false, 1},
    };
    // Both the flag and the position are checked, so an accepted term must report its full length,
    // e.g. 7 for " x + 1 " including the trailing blank.
    for (const auto& c : cases) {
        const auto t = CompiledTerm::compile(c.term);
        EXPECT_EQ(t.ok(), c.ok) << '"' << c.term << '"';
        EXPECT_EQ(t.errorPos(), c.pos) << '"' << c.term << '"';
    }
}

// A leading sign compiles with a constant 0 in front, as "-x^2" shows, and the comma and the point
// give the same code.
TEST(TermCompile, ByteCode) {
    const auto half = constBytes(0.5);
    EXPECT_EQ(codeOf("0,5*x"), bytes({half, {0, 4, 18}}));
    EXPECT_EQ(codeOf("0.5*x"), codeOf("0,5*x"));
    EXPECT_EQ(codeOf("1,5E2"), bytes({constBytes(150), {18}}));
    EXPECT_EQ(codeOf("SIN(X)"), codeOf("sin(x)"));
    EXPECT_EQ(codeOf("-x^2"), bytes({constBytes(0), {0}, constBytes(2), {16, 3, 18}}));
    EXPECT_EQ(codeOf("1-2*x/3"),
              bytes({constBytes(1), constBytes(2), {0, 4}, constBytes(3), {5, 3, 18}}));

    const char* names[] = {"sin", "cos",  "arctan", "exp", "ln",
                           "sqr", "sqrt", "frac",   "int", "abs"};
    // The ten names map to consecutive opcodes 6 to 15 in the order listed, each between the same
    // leading byte 0 and the closing byte 18.
    for (uint8_t i = 0; i < 10; ++i)
        EXPECT_EQ(codeOf(std::string(names[i]) + "(x)"),
                  (std::vector<uint8_t>{0, uint8_t(6 + i), 18}))
            << names[i];
}

// Worked sizes: "sin(x)" plus 748 times "+x" is 1 + 1 + 748*2 + 1 = 1499 bytes; "x" plus 744 times
// "+x" plus "+1" is 1 + 1488 + 9 + 1 + 1 = 1500; with 745 it is 1502.
TEST(TermCompile, CodeMustFitTheBuffer) {
    // Each number takes 9 bytes, every other element 1; End is part of the code.
    const struct {
        std::string term;
        std::size_t size;
    } cases[] = {
        {"sin(x)" + repeat("+x", 748), 1499},
        {"x" + repeat("+x", 749), 1500},
        {"sin(x)" + repeat("+x", 749), 1501},
        {"x" + repeat("+x", 744) + "+1", 1500},
        {"x" + repeat("+x", 745) + "+1", 1502},
        {"sin(x)" + repeat("+x", 745) + "+1", 1503}, // the constant itself no longer fits
        {"x" + repeat("+x", 2000), 4002},
    };
    for (const auto& c : cases) {
        const auto t = CompiledTerm::compile(c.term);
        // Acceptance must follow the size against kCodeCapacity exactly, so the cases sit on both
        // sides of it; every accepted code must also run at x = 1.
        EXPECT_EQ(t.ok(), c.size <= CompiledTerm::kCodeCapacity) << c.size;
        if (t.ok()) {
            EXPECT_EQ(t.code().size(), c.size);
            double y = 0;
            EXPECT_TRUE(t.evaluate(1.0, y));
        }
    }
}

TEST(TermCompile, BracketNestingIsBounded) {
    const int limit = CompiledTerm::kMaxBracketDepth;
    const auto deep = [](int n) { return repeat("(", n) + "x" + repeat(")", n); };
    // Exactly limit brackets are accepted; the next opening bracket is rejected at its own index,
    // which equals limit.
    EXPECT_TRUE(CompiledTerm::compile(deep(limit)).ok());
    const auto tooDeep = CompiledTerm::compile(deep(limit + 1));
    EXPECT_FALSE(tooDeep.ok());
    EXPECT_EQ(tooDeep.errorPos(), limit);
    // A long run of unclosed calls must still end in a rejection; its position is not checked.
    EXPECT_FALSE(CompiledTerm::compile(repeat("sin(", 100000)).ok());
}

TEST(TermEvaluate, ValuesAndFailures) {
    // big is 2^63; at this magnitude the tree evaluator below treats sine and cosine as 0, as the
    // sin and cos cases expect.
    const double big = std::ldexp(1.0, 63);
    const struct {
        const char* term;
        double x;
        double y;
    } cases[] = {
        {"-x^2", 3, -9},
        {"-2^2", 0, -4},
        {"2^3^2", 0, 64},
        {"2*3^2", 0, 18},
        {"8/2/2", 0, 2},
        {"1-2-3", 0, -4},
        {"-x+1", 3, -2},
        {"2+3*4^2/8-1", 0, 7},
        {"((2*x+3)*x+4)*x+5", 2, 41},
        {"sin(x)+((2*x+3)*x+4)*x", 2, std::sin(2.0) + 36},
        {"1/(((x*x+3)*x+4)*x)", 0, kFails},
        {"1,5E2", 0, 150},
        {"0,5*x^2-3", 2, -1},
        {"sin(x)^2", 0.5, std::sin(0.5) * std::sin(0.5)},
        {"x^0,5", 4, 2},
        {"x^0,5", -4, kFails},
        {"(-8)^(1/3)", 0, kFails},
        {"x^3", -2, -8},
        {"(-2)^2", 0, 4},
        {"x^(-1)", -4, -0.25},
        {"0^x", 0, 0},
        {"0^x", -1, 0},
        {"0^x", 0.5, 0},
        {"x^0", 5, 1},
        {"sqrt(x)", -1, kFails},
        {"sqrt(x)", 2.25, 1.5},
        {"ln(x)", 0, kFails},
        {"ln(x)", -1, kFails},
        {"ln(x)", 1, 0},
        {"1/x", 0, kFails},
        {"0/x", 0, kFails},
        {"1/(1/x)", 0, kFails}, // the infinity in between is absorbed, the failure is not
        {"0^(1/x)", 0, kFails},
        {"arctan(1/x)", 0, kFails},
        {"exp(x)", -1000, 0}, // underflow gives 0
        {"x*x*x", 1e-200, 0},
        {"exp(x)", 1000, kFails}, // overflow
        {"x*x", 1e200, kFails},
        {"x^x", 1000, kFails},
        {"sin(x)", big, 0},
        {"cos(x)", -big, 0},
        {"sin(x)", 1e300, 0},
        {"cos(x)", 0, 1},
        {"arctan(x)", 1, std::atan(1.0)},
        {"exp(ln(x))", 1, 1},
        {"sqr(x)", -3, 9},
        {"frac(x)", -1.75, -0.75},
        {"int(x)", -1.75, -1},
        {"abs(x)", -3, 3},
        {"x", std::numeric_limits<double>::infinity(), kFails},
        {"0*x", std::numeric_limits<double>::quiet_NaN(), kFails},
    };
    // The table pins precedence and associativity. "-2^2" gives -4 because the power binds before
    // the sign. "2^3^2" gives 64, that is (2^3)^2. 0^x is 0 for every x, a negative base needs an
    // integral exponent, and any non-finite intermediate or input fails.
    for (const auto& c : cases) {
        const auto t = CompiledTerm::compile(c.term);
        ASSERT_TRUE(t.ok()) << c.term;
        // The sentinel 12345 shows whether a failed evaluation left y unwritten.
        double y = 12345;
        const bool ok = t.evaluate(c.x, y);
        if (std::isnan(c.y)) {
            EXPECT_FALSE(ok) << c.term << " at " << c.x;
            EXPECT_EQ(y, 12345) << c.term << ": y must stay untouched";
        } else {
            EXPECT_TRUE(ok) << c.term << " at " << c.x;
            EXPECT_DOUBLE_EQ(y, c.y) << c.term << " at " << c.x;
        }
    }
}

TEST(TermEvaluate, AFailureDoesNotLeakIntoTheNextEvaluation) {
    const auto t = CompiledTerm::compile("1/x");
    double y = 0;
    // The failure at x = 0 must not carry over into the next call on the same term.
    EXPECT_FALSE(t.evaluate(0, y));
    EXPECT_TRUE(t.evaluate(4, y));
    EXPECT_EQ(y, 0.25);
    // Flags the caller left set do not fail a good evaluation either.
    volatile double zero = 0;
    volatile double inf = 1 / zero;
    (void)inf;
    EXPECT_TRUE(t.evaluate(2, y));
}

TEST(TermEvaluate, StackHolds398Values) {
    // x+(x+(x+...)) pushes every x before the first addition.
    const auto nested = [](int n) {
        std::string s = "x";
        for (int i = 1; i < n; ++i)
            s = "x+(" + s + ")";
        return s;
    };
    const auto fits = CompiledTerm::compile(nested(398));
    const auto exhausts = CompiledTerm::compile(nested(399));
    ASSERT_TRUE(fits.ok());
    // Both terms compile, so the 399th value is refused only when the code runs.
    ASSERT_TRUE(exhausts.ok());
    double y = 0;
    EXPECT_TRUE(fits.evaluate(1, y));
    EXPECT_EQ(y, 398);
    EXPECT_FALSE(exhausts.evaluate(1, y));
}

// fromCode takes bytes without compiling them. The cases show that evaluate checks the code before
// running any of it: empty code, code without the closing byte, a truncated constant and code of
// 1501 bytes all fail. The result is the bottom stack entry, yet a later failing step still fails
// the whole call.
TEST(TermEvaluate, HandWrittenCode) {
    const double x = 3;
    const struct {
        std::vector<uint8_t> code;
        double y;
    } cases[] = {
        {{0, 17, 18}, -3}, // Negate
        {{0, 17, 17, 18}, 3},
        {bytes({{0}, constBytes(2), {18}}), 3},            // the bottom entry is the result
        {bytes({{0, 0}, constBytes(0), {5, 18}}), kFails}, // ... but the rest still runs
        {bytes({constBytes(-2), constBytes(std::nan("")), {16, 18}}), kFails}, // not integral
        {{0, 200}, 3}, // every opcode from 18 on stops
        {{0, 18, 2}, 3},
        {{}, kFails}, // malformed code never runs
        {{18}, kFails},
        {{0}, kFails},
        {{2, 18}, kFails},
        {{0, 2, 18}, kFails},
        {{6, 18}, kFails},
        {{1, 0, 0, 0}, kFails},
        {std::vector<uint8_t>(1501, 0), kFails},
    };
    for (const auto& c : cases) {
        const auto t = CompiledTerm::fromCode(c.code);
        // y starts at the sentinel so each failing case can show that y was not written.
        double y = 12345;
        const bool ok = t.evaluate(x, y);
        EXPECT_EQ(ok, !std::isnan(c.y)) << testing::PrintToString(c.code);
        if (ok)
            EXPECT_EQ(y, c.y) << testing::PrintToString(c.code);
        else
            EXPECT_EQ(y, 12345);
    }
}

TEST(TermValue, TermsAreKeptIndependently) {
    const auto upper = CompiledTerm::compile("x^2");
    auto lower = CompiledTerm::compile("x+1");
    // The copy keeps "x+1" after lower is overwritten by a failed compile: 9 - 4 = 5 at x = 3.
    const CompiledTerm copy = lower;
    lower = CompiledTerm::compile("(");
    double a = 0, b = 0;
    ASSERT_TRUE(upper.evaluate(3, a));
    ASSERT_TRUE(copy.evaluate(3, b));
    EXPECT_EQ(a - b, 5);
    EXPECT_FALSE(lower.evaluate(3, a));
    // A default-constructed term holds no runnable code and fails.
    EXPECT_FALSE(CompiledTerm().evaluate(3, a));
}

// ---------------------------------------------------------------------------------------
// Random well-formed terms, printed with as few brackets as the grammar allows and
// evaluated independently from their trees.

namespace {

// Generates random trees of depth at most 5. It prints them with only the brackets the grammar
// needs, random blanks and mixed letter case, and evaluates them directly for comparison.
class RandomTerms {
  public:
    explicit RandomTerms(uint32_t seed) : rng_(seed) {}

    struct Term {
        std::string text;
        int root;
    };

    Term next() {
        nodes_.clear();
        const int root = make(5);
        // make adds children before their parent, so the root is the last node added; printing
        // starts as a whole term, at the weakest binding and at the start.
        return {print(root, 1, true), root};
    }

    // Straight from the tree, with explicit domain checks instead of exception flags.
    std::optional<double> value(int n, double x) const {
        const Node& d = nodes_[n];
        auto finite = [](double v) -> std::optional<double> {
            if (std::isfinite(v)) return v;
            return std::nullopt;
        };
        switch (d.kind) {
        case Kind::X:
            return x;
        case Kind::Number:
            return d.value;
        case Kind::Sign: {
            const auto t = value(d.a, x);
            if (!t) return t;
            // A sign is computed as 0 minus or 0 plus the operand, matching how it is compiled.
            return d.op == '-' ? 0.0 - *t : 0.0 + *t;
        }
        case Kind::Function: {
            const auto t = value(d.a, x);
            if (!t) return t;
            const double v = *t;
            switch (d.fn) {
            case 0:
                // Arguments of magnitude 2^63 or more give 0 rather than the library sine.
                return std::fabs(v) >= 0x1p63 ? 0.0 : std::sin(v);
            case 1:
                return std::fabs(v) >= 0x1p63 ? 0.0 : std::cos(v);
            case 2:
                return std::atan(v);
            case 3:
                return finite(std::exp(v));
            case 4:
                return v <= 0 ? std::nullopt : std::optional(std::log(v));
            case 5:
                return finite(v * v);
            case 6:
                return v < 0 ? std::nullopt : std::optional(std::sqrt(v));
            case 7:
                return v - std::trunc(v);
            case 8:
                return std::trunc(v);
            default:
                return std::fabs(v);
            }
        }
        case Kind::Binary: {
            const auto l = value(d.a, x);
            const auto r = value(d.b, x);
            // Both sides are evaluated before either failure is checked, so 0^(1/x) fails at x = 0
            // even though the base is 0.
            if (!l || !r) return std::nullopt;
            const double a = *l, b = *r;
            switch (d.op) {
            case '+':
                return finite(a + b);
            case '-':
                return finite(a - b);
            case '*':
                return finite(a * b);
            case '/':
                return b == 0 ? std::nullopt : finite(a / b);
            default:
                // A zero base gives 0 for any exponent, negative ones included, and is checked
                // before the rule for negative bases.
                if (a == 0) return 0.0;
                if (a < 0 && std::trunc(b) != b) return std::nullopt;
                return finite(std::pow(a, b));
            }
        }
        }
        // Reached only for a kind outside the enum.
        return std::nullopt;
    }

  private:
    enum class Kind { X, Number, Sign, Function, Binary };
    struct Node {
        Kind kind;
        char op = 0;
        int fn = 0;
        double value = 0;
        std::string literal;
        int a = -1, b = -1;
    };

    // Uniform in 0 to n-1, drawn from the seeded generator, so a given seed always yields the same
    // sequence.
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

    // Nodes are referred to by index, so indices stay valid when push_back reallocates the vector.
    int add(Node n) {
        nodes_.push_back(std::move(n));
        return static_cast<int>(nodes_.size() - 1);
    }

    int make(int depth) {
        // Choice 0 is x, 1 a number, 2 a sign, 3 to 4 a function, and 5 to 9 a binary operator.
        // Depth 0 allows only leaves, and depth 4 or more allows no leaves, so the top levels
        // always branch.
        const int choice = depth == 0 ? pick(2) : depth >= 4 ? 2 + pick(8) : pick(10);
        if (choice == 0) return add({Kind::X, 0, 0, 0, {}, -1, -1});
        if (choice == 1) {
            static const struct {
                const char* text;
                double value;
            } numbers[] = {
                {"0", 0},      {"1", 1},      {"2", 2},      {"3", 3},
                {"7", 7},      {"0,5", .5},   {"2.5", 2.5},  {"10", 10},
                {"1,5E1", 15}, {"2e-1", 0.2}, {"0.25", .25}, {"1E+2", 100},
            };
            const auto& n = numbers[pick(12)];
            // a and b keep their default of -1, since numbers have no children.
            return add({Kind::Number, 0, 0, n.value, n.text});
        }
        if (choice == 2) {
            const int child = make(depth - 1);
            // '+' is chosen one time in three.
            return add({Kind::Sign, pick(3) == 0 ? '+' : '-', 0, 0, {}, child});
        }
        if (choice <= 4) {
            const int child = make(depth - 1);
            return add({Kind::Function, 0, pick(10), 0, {}, child});
        }
        const int left = make(depth - 1);
        const int right = make(depth - 1);
        // The eight-character table lists +, - and * twice, so / and ^ each come up one time in
        // eight.
        return add({Kind::Binary, "+-*/^+-*" [pick(8)], 0, 0, {}, left, right});
    }

    // One time in four a space is inserted, to exercise the parser's tolerance of blanks.
    std::string blank() { return pick(4) == 0 ? " " : ""; }

    static int precedence(char op) { return op == '^' ? 3 : (op == '*' || op == '/') ? 2 : 1; }

    // minPrec: how tightly the surrounding operator binds (1 sum, 2 product, 3 power,
    // 4 operand of a power); atStart: the text begins the term or follows "(".
    std::string print(int n, int minPrec, bool atStart) {
        const Node& d = nodes_[n];
        switch (d.kind) {
        case Kind::X:
            return pick(2) ? "x" : "X";
        case Kind::Number:
            return d.literal;
        case Kind::Function: {
            static const char* names[] = {"sin", "COS",  "ArcTan", "exp", "Ln",
                                          "SQR", "sqrt", "Frac",   "int", "aBs"};
            // Names in mixed case test that case does not matter; the argument starts afresh after
            // "(".
            return names[d.fn] + ("(" + print(d.a, 1, true) + blank() + ")");
        }
        case Kind::Sign: {
            // A sign reads as "0 -": it binds like a difference whose right side is a product.
            const std::string body = std::string(1, d.op) + print(d.a, 2, false);
            // The operand is printed at level 2, so "-x*2" would read as 0 minus x*2. That is why
            // a bare sign is allowed only at the start of a sum.
            return atStart && minPrec <= 1 ? body : "(" + body + ")";
        }
        case Kind::Binary: {
            const int p = precedence(d.op);
            const bool brackets = p < minPrec;
            const std::string left = print(d.a, p, brackets || atStart);
            const std::string right = print(d.b, p + 1, false);
            const std::string body = left + blank() + d.op + blank() + right;
            if (!brackets) return body;
            // A blank may follow "(" only when the body does not begin with a sign, because "(
            // -x)" is rejected.
            const bool signFirst = body[0] == '-' || body[0] == '+';
            return "(" + (signFirst ? "" : blank()) + body + ")";
        }
        }
        return {};
    }

    std::mt19937 rng_;
    std::vector<Node> nodes_;
};

} // namespace

TEST(TermDifferential, RandomTermsAgreeWithTreeEvaluation) {
    // The fixed seed makes the 400 terms reproducible; with 41 points each, that gives 16400
    // comparisons.
    RandomTerms terms(7321);
    int succeeded = 0, failed = 0;
    for (int i = 0; i < 400; ++i) {
        const auto term = terms.next();
        const auto compiled = CompiledTerm::compile(term.text);
        ASSERT_TRUE(compiled.ok()) << term.text << " stops at " << compiled.errorPos();
        for (int j = 0; j <= 40; ++j) {
            // x runs from -5 to 5 in steps of 0.25 and hits 0 exactly at j = 20, where divisions
            // and ln fail.
            const double x = -5 + 0.25 * j;
            const auto expected = terms.value(term.root, x);
            double y = 0;
            const bool ok = compiled.evaluate(x, y);
            ASSERT_EQ(ok, expected.has_value()) << term.text << " at x = " << x;
            if (ok) {
                // The tolerance is relative for values beyond 1 and absolute, 1e-9, below that.
                EXPECT_NEAR(y, *expected, 1e-9 * std::max(1.0, std::fabs(*expected)))
                    << term.text << " at x = " << x;
                ++succeeded;
            } else {
                ++failed;
            }
        }
    }
    // Both outcomes must be well represented, or the comparison proves little.
    EXPECT_GT(succeeded, 5000);
    EXPECT_GT(failed, 1000);
}
