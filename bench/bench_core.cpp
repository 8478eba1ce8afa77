// ns per call of the core: number conversions and every solver operation, on
// typical boxes and on boxes filled to the 32,767 characters a box can hold.

#include "numbers/numbers.h"
#include "solvers/cubic.h"
#include "solvers/linear.h"
#include "solvers/quadratic.h"
#include "solvers/system.h"

#include <benchmark/benchmark.h>

#include <array>
#include <string>
#include <string_view>

namespace {

using namespace kemvar;

// The boxes of one panel, in routing order; unused ones stay empty.
using Boxes = std::array<std::string_view, 12>;

struct Operation {
    const char* name;
    Effects (*press)(const Boxes&);
};

const Operation kOperations[] = {
    {"solveLinear", [](const Boxes& b) { return solveLinear(b[0], b[1]); }},
    {"checkLinear", [](const Boxes& b) { return checkLinear(b[0], b[1]); }},
    {"solveQuadratic", [](const Boxes& b) { return solveQuadratic(b[0], b[1], b[2]); }},
    {"checkQuadratic", [](const Boxes& b) { return checkQuadratic(b[0], b[1], b[2]); }},
    {"solveCubic", [](const Boxes& b) { return solveCubic(b[0], b[1]); }},
    {"checkCubic", [](const Boxes& b) { return checkCubic(b[0], b[1]); }},
    {"solveSystem", [](const Boxes& b) { return solveSystem(b); }},
    {"checkSystem", [](const Boxes& b) { return checkSystem(b); }},
};

const Operation& operation(std::string_view name)
{
    for (const Operation& op : kOperations) {
        if (name == op.name)
            return op;
    }
    return kOperations[0];
}

struct TypicalPress {
    const char* name;
    const char* operation;
    Boxes boxes;
};

const TypicalPress kTypicalPresses[] = {
    {"solveLinear", "solveLinear", {"3", "1"}},
    {"checkLinear", "checkLinear", {"3", "1"}},
    {"solveQuadratic/real", "solveQuadratic", {"2", "-4.5", "-6"}},
    {"solveQuadratic/complex", "solveQuadratic", {"1", "2", "5"}},
    {"checkQuadratic", "checkQuadratic", {"2", "-4.5", "-6"}},
    {"solveCubic", "solveCubic", {"1", "1"}},
    {"checkCubic", "checkCubic", {"1", "1"}},
    {"solveSystem/two", "solveSystem", {"1", "1", "", "-3", "1", "-1", "", "-1.5"}},
    {"solveSystem/three", "solveSystem", {"1", "1", "1", "-6", "1", "-1", "1", "-2", "2", "1", "-1", "-1.5"}},
    {"checkSystem/two", "checkSystem", {"1", "1", "", "-3", "1", "-1", "", "-1.5"}},
    {"checkSystem/three", "checkSystem", {"1", "1", "1", "-6", "1", "-1", "1", "-2", "2", "1", "-1", "-1.5"}},
};

constexpr std::size_t kBoxLimit = 32767;

std::string repeated(std::string_view head, std::string_view pattern, std::string_view tail)
{
    std::string text(head);
    while (text.size() + pattern.size() + tail.size() <= kBoxLimit)
        text += pattern;
    text += tail;
    return text;
}

// Full boxes of different kinds: digits overflow, a long fraction goes all the
// way to a shown result, blanks are dropped before the number, garbage stops
// the reading early, and a long hex number is read to its end.
struct HugeText {
    const char* name;
    std::string text;
};

const HugeText kHugeTexts[] = {
    {"digits", repeated("", "1234567890", "")},
    {"fraction", repeated("0.", "1234567890", "")},
    {"blanks", repeated("", " \t", "5")},
    {"garbage", repeated("-", "汉字abc!@#$%^&*()", "")},
    {"hex", repeated("&H", "F", "")},
};

void readNumberTypical(benchmark::State& state)
{
    const std::string text = "-12.5E3";
    for (auto _ : state)
        benchmark::DoNotOptimize(readNumber(text));
}
BENCHMARK(readNumberTypical)->Name("readNumber");

// The same text typed with an input method in full-width mode: as many characters, three
// bytes each.
void readNumberWide(benchmark::State& state)
{
    const std::string text = "－１２。５Ｅ３";
    for (auto _ : state)
        benchmark::DoNotOptimize(readNumber(text));
}
BENCHMARK(readNumberWide)->Name("readNumber/wide");

// A full box of digits, as typed and as typed in full-width mode.
void readNumberHuge(benchmark::State& state, std::string_view digit)
{
    std::string text;
    for (std::size_t i = 0; i < kBoxLimit; ++i)
        text += digit;
    for (auto _ : state)
        benchmark::DoNotOptimize(readNumber(text));
}
BENCHMARK_CAPTURE(readNumberHuge, digits, "7")->Name("huge/readNumber/digits")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(readNumberHuge, wide, "７")->Name("huge/readNumber/wide")->Unit(benchmark::kMicrosecond);

void formatFixedTypical(benchmark::State& state)
{
    double value = 1.0 / 3;
    for (auto _ : state) {
        benchmark::DoNotOptimize(value);
        benchmark::DoNotOptimize(formatFixed(value, 18));
    }
}
BENCHMARK(formatFixedTypical)->Name("formatFixed");

void formatSignedTypical(benchmark::State& state)
{
    double value = -1.0 / 3;
    for (auto _ : state) {
        benchmark::DoNotOptimize(value);
        benchmark::DoNotOptimize(formatSigned(value));
    }
}
BENCHMARK(formatSignedTypical)->Name("formatSigned");

void press(benchmark::State& state, const Operation* op, const Boxes* boxes)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(op->press(*boxes));
}

} // namespace

int main(int argc, char** argv)
{
    for (const TypicalPress& p : kTypicalPresses)
        benchmark::RegisterBenchmark(p.name, press, &operation(p.operation), &p.boxes);

    // Every box of the panel filled, as a paste of the longest text a box takes.
    static std::array<Boxes, std::size(kHugeTexts)> hugeBoxes;
    for (std::size_t k = 0; k < std::size(kHugeTexts); ++k) {
        hugeBoxes[k].fill(kHugeTexts[k].text);
        for (const Operation& op : kOperations) {
            const std::string name = std::string("huge/") + op.name + "/" + kHugeTexts[k].name;
            benchmark::RegisterBenchmark(name.c_str(), press, &op, &hugeBoxes[k])->Unit(benchmark::kMicrosecond);
        }
    }

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
