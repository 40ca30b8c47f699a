// The term evaluator against muparser (bytecode) and against the same terms written in
// C++, on the same terms and the same x values. Each figure is "per_eval": time for one
// evaluation at one x.
#include "graphs/term.h"

#include <benchmark/benchmark.h>

#ifdef HAVE_MUPARSER
#include <muParser.h>
#endif

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using namespace papyrin;

namespace {

// Highest power of the test polynomial, so horner20 carries 21 coefficients, c0 through c20.
constexpr int kDegree = 20;

double coefficient(int i) {
    // Always positive and never more than 0.815: for example, i = 7 gives 0.125 * (7 % 5 + 1) +
    // 0.07 = 0.445, and i = 19 gives 0.625 + 0.19 = 0.815.
    return 0.125 * (i % 5 + 1) + 0.01 * i;
}

// ((c20*x+c19)*x+c18)...*x+c0, with the decimal point or comma.
std::string hornerText(bool comma) {
    char buf[32];
    // There are 19 opening brackets, and the loop closes one after every coefficient except c0, so
    // the brackets balance.
    std::string s = std::string(kDegree - 1, '(');
    std::snprintf(buf, sizeof buf, "%.6f*x", coefficient(kDegree));
    s += buf;
    for (int i = kDegree - 1; i >= 0; --i) {
        std::snprintf(buf, sizeof buf, "+%.6f", coefficient(i));
        s += buf;
        if (i > 0) s += ")*x";
    }
    if (comma)
        for (char& c : s)
            if (c == '.') c = ',';
    return s;
}

// Rounds through the same "%.6f" text that hornerText prints, so Native::horner uses exactly the
// constants the parsed term reads.
double hornerCoefficient(int i) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.6f", coefficient(i));
    return std::strtod(buf, nullptr);
}

struct Native {
    static double poly[kDegree + 1];
    // These functions are only reached through the function pointer in Case; noinline stops the
    // compiler from folding them into the loop being timed.
    [[gnu::noinline]] static double quadratic(double x) { return 0.5 * (x * x) - 3; }
    [[gnu::noinline]] static double damped(double x) { return std::sin(x) * std::exp(0 - x / 10); }
    [[gnu::noinline]] static double roots(double x) {
        return std::sqrt(std::fabs(x)) + std::log(x * x + 1);
    }
    [[gnu::noinline]] static double horner(double x) {
        double y = poly[kDegree];
        for (int i = kDegree - 1; i >= 0; --i)
            y = y * x + poly[i];
        return y;
    }
};
// Filled inside cases() before any Case is returned, so horner must not run before cases() has
// been called once.
double Native::poly[kDegree + 1];

struct Case {
    const char* name;
    std::string ours;  // as the user types it
    std::string plain; // muparser syntax
    double (*native)(double);
};

const std::vector<Case>& cases() {
    static const std::vector<Case> all = [] {
        for (int i = 0; i <= kDegree; ++i)
            Native::poly[i] = hornerCoefficient(i);
        // The order fixes the index: DenseRange(0, 3) passes 0 to 3 as state.range(0), one per
        // entry.
        return std::vector<Case>{
            {"quadratic", "0,5*x^2-3", "0.5*x^2-3", &Native::quadratic},
            {"damped_sine", "sin(x)*exp(-x/10)", "sin(x)*exp(-x/10)", &Native::damped},
            {"roots_log", "sqrt(abs(x))+ln(x^2+1)", "sqrt(abs(x))+ln(x^2+1)", &Native::roots},
            {"horner20", hornerText(true), hornerText(false), &Native::horner},
        };
    }();
    return all;
}

const std::vector<double>& xs() {
    static const std::vector<double> v = [] {
        std::vector<double> r;
        // 1000 evenly spaced points: i = 0 gives -3, i = 999 gives exactly 3, and the step is
        // 6/999, about 0.006.
        for (int i = 0; i < 1000; ++i)
            r.push_back(-3.0 + 6.0 * i / 999.0);
        return r;
    }();
    return v;
}

benchmark::Counter perEval() {
    // The rate flag multiplies 1000 by the iteration count and divides by time; kInvert then turns
    // evaluations per second into seconds per evaluation, so 20 µs per iteration shows as 20 ns.
    return benchmark::Counter(static_cast<double>(xs().size()),
                              benchmark::Counter::kIsIterationInvariantRate |
                                  benchmark::Counter::kInvert);
}

void BM_Papyrin(benchmark::State& state) {
    const Case& c = cases()[state.range(0)];
    const CompiledTerm term = CompiledTerm::compile(c.ours);
    if (!term.ok()) {
        state.SkipWithError("term does not compile");
        return;
    }
    for (double x : xs()) { // same values as the native form, or the figures mean nothing
        double y = 0;
        // The tolerance is relative above 1: for y = 0.5 the allowed gap is 1e-9, for y = 1e6 it
        // is 1e-3.
        if (!term.evaluate(x, y) ||
            std::fabs(y - c.native(x)) > 1e-9 * std::fmax(1, std::fabs(y))) {
            state.SkipWithError("value differs from the native form");
            return;
        }
    }
    for (auto _ : state) {
        double sum = 0;
        for (double x : xs()) {
            double y;
            // A failed evaluation adds nothing to the sum but is still counted in per_eval.
            if (term.evaluate(x, y)) sum += y;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetLabel(c.name);
    state.counters["per_eval"] = perEval();
}

void BM_Native(benchmark::State& state) {
    const Case& c = cases()[state.range(0)];
    for (auto _ : state) {
        double sum = 0;
        for (double x : xs())
            sum += c.native(x);
        benchmark::DoNotOptimize(sum);
    }
    state.SetLabel(c.name);
    state.counters["per_eval"] = perEval();
}

#ifdef HAVE_MUPARSER
void BM_Muparser(benchmark::State& state) {
    const Case& c = cases()[state.range(0)];
    double xv = 0;
    mu::Parser parser;
    parser.DefineVar("x", &xv);
    parser.SetExpr(c.plain);
    parser.Eval(); // turns the expression into bytecode
    for (auto _ : state) {
        double sum = 0;
        for (double x : xs()) {
            xv = x;
            sum += parser.Eval();
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetLabel(c.name);
    state.counters["per_eval"] = perEval();
}
BENCHMARK(BM_Muparser)->DenseRange(0, 3);
#endif

void BM_Compile(benchmark::State& state) {
    const Case& c = cases()[state.range(0)];
    for (auto _ : state)
        benchmark::DoNotOptimize(CompiledTerm::compile(c.ours));
    state.SetLabel(c.name);
}

// Each range must stay within the four entries of cases().
BENCHMARK(BM_Papyrin)->DenseRange(0, 3);
BENCHMARK(BM_Native)->DenseRange(0, 3);
BENCHMARK(BM_Compile)->DenseRange(0, 3);

} // namespace
