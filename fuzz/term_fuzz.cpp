// Comparisons here are the quiet kind, as in the evaluator: a NaN from hand-made code
// must not fail one side only because a comparison raised the invalid flag.
//
// Any text either compiles or fails cleanly, and a compiled term evaluates exactly as a
// plain stack machine runs its byte code (one step at a time, flags checked after each).
// The same bytes are also run as hand-made byte code.
#include "graphs/term.h"

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string_view>

// Failing steps are noticed through the floating-point exception flags, so the optimizer
// must not compute a step that the code does not run: a speculated x*x can overflow.
// GCC's default -ftrapping-math keeps it from doing so; clang has to be told.
#if defined(__clang__)
#pragma STDC FENV_ACCESS ON
#endif

using namespace papyrin;

namespace {

double power(double a, double b, bool& ok) {
    if (a == 0) return 0;
    if (b == 2) return a * a;
    if (!std::isless(a, 0.0)) // positive, or a NaN from hand-made code
        return std::pow(a, b);
    if (std::trunc(b) != b) {
        ok = false;
        return 0;
    }
    const double r = std::pow(-a, b);
    return std::fmod(std::trunc(b), 2.0) != 0 ? -r : r;
}

bool runPlain(std::span<const uint8_t> code, double x, double& y) {
    if (code.size() > CompiledTerm::kCodeCapacity || !std::isfinite(x)) return false;
    double st[CompiledTerm::kStackEntries + 1];
    int sp = 0;
    std::size_t ip = 0;
    std::feclearexcept(FE_ALL_EXCEPT);
    for (;;) {
        if (ip >= code.size()) return false;
        const uint8_t op = code[ip++];
        if (sp > CompiledTerm::kStackEntries - 1) return false;
        if (op >= 18) break;
        bool ok = true;
        if (op == 0) {
            st[++sp] = x;
        } else if (op == 1) {
            if (code.size() - ip < 8) return false;
            uint64_t bits = 0;
            for (int i = 0; i < 8; ++i)
                bits |= uint64_t{code[ip + i]} << (8 * i);
            ip += 8;
            double v;
            std::memcpy(&v, &bits, 8);
            st[++sp] = v;
        } else if ((op >= 2 && op <= 5) || op == 16) {
            if (sp < 2) return false;
            const double a = st[sp - 1], b = st[sp];
            double r = 0;
            switch (op) {
            case 2:
                r = a + b;
                break;
            case 3:
                r = a - b;
                break;
            case 4:
                r = a * b;
                break;
            case 5:
                r = a / b;
                break;
            default:
                r = power(a, b, ok);
                break;
            }
            st[--sp] = r;
        } else {
            if (sp < 1) return false;
            double& t = st[sp];
            switch (op) {
            case 6:
                t = std::isgreaterequal(std::fabs(t), 0x1p63) ? 0.0 : std::sin(t);
                break;
            case 7:
                t = std::isgreaterequal(std::fabs(t), 0x1p63) ? 0.0 : std::cos(t);
                break;
            case 8:
                t = std::atan(t);
                break;
            case 9:
                t = std::exp(t);
                break;
            case 10:
                t = std::log(t);
                break;
            case 11:
                t = t * t;
                break;
            case 12:
                if (std::isless(t, 0.0)) return false;
                t = std::sqrt(t);
                break;
            case 13:
                t = t - std::trunc(t);
                break;
            case 14:
                t = std::trunc(t);
                break;
            case 15:
                t = std::fabs(t);
                break;
            default:
                t = -t;
                break;
            }
        }
        if (!ok || std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW)) return false;
    }
    if (sp < 1) return false;
    y = st[1];
    return true;
}

void check(const CompiledTerm& term) {
    static const double xs[] = {0, 1, -1, 0.5, -2.5, 3, 1e-300, -1e300, 7e15, 0x1p63};
    for (double x : xs) {
        double ours = 0, plain = 0;
        const bool ok = term.evaluate(x, ours);
        if (ok != runPlain(term.code(), x, plain)) std::abort();
        const bool bothNaN = std::isnan(ours) && std::isnan(plain);
        if (ok && !bothNaN && std::memcmp(&ours, &plain, sizeof ours) != 0) std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const CompiledTerm term = CompiledTerm::compile(text);
    if (term.errorPos() < 0 || static_cast<std::size_t>(term.errorPos()) > size) std::abort();
    if (term.ok()) {
        if (term.code().empty() || term.code().size() > CompiledTerm::kCodeCapacity ||
            term.code().back() != static_cast<uint8_t>(TermOp::End))
            std::abort();
        check(term);
    }

    check(CompiledTerm::fromCode({data, size}));
    return 0;
}
