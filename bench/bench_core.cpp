// ns per call of the core: number conversions, every solver operation and the
// worked solutions of every method, on typical boxes and on boxes filled to the
// 32,767 characters a box can hold.

#include "exact/exact.h"
#include "graph/graph.h"
#include "numbers/numbers.h"
#include "panels/panels.h"
#include "solvers/cubic.h"
#include "solvers/linear.h"
#include "solvers/quadratic.h"
#include "solvers/system.h"
#include "steps/steps.h"

#include <benchmark/benchmark.h>

#include <array>
#include <deque>
#include <span>
#include <string>
#include <string_view>
#include <tuple>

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
    {"digits", repeated("", "1234567890", "")}, {"fraction", repeated("0.", "1234567890", "")},
    {"blanks", repeated("", " \t", "5")},       {"garbage", repeated("-", "汉字abc!@#$%^&*()", "")},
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

// A fraction, taken to its exact quotient.
void readNumberFraction(benchmark::State& state)
{
    const std::string text = "-12.5E3/7";
    for (auto _ : state)
        benchmark::DoNotOptimize(readNumber(text));
}
BENCHMARK(readNumberFraction)->Name("readNumber/fraction");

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

// A full box holding a fraction of two halves of digits, each part read in full.
void readNumberHugeFraction(benchmark::State& state)
{
    std::string text = "0." + std::string(kBoxLimit / 2 - 2, '7');
    text += "/0." + std::string(kBoxLimit - text.size() - 3, '3');
    for (auto _ : state)
        benchmark::DoNotOptimize(readNumber(text));
}
BENCHMARK(readNumberHugeFraction)->Name("huge/readNumber/fraction")->Unit(benchmark::kMicrosecond);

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

// The exact forms of a solve's result boxes, as the window asks for them after the press.
struct ExactPress {
    const char* name;
    exact::Panel panel;
    Boxes boxes;
};

const ExactPress kExactPresses[] = {
    {"exact/linear", exact::Panel::Linear, {"3", "1"}},
    {"exact/quadratic/surd", exact::Panel::Quadratic, {"2", "-4.5", "-6"}},
    {"exact/quadratic/complex", exact::Panel::Quadratic, {"1", "2", "5"}},
    {"exact/cubic/cardano", exact::Panel::Cubic, {"3", "1"}},
    {"exact/cubic/rational", exact::Panel::Cubic, {"6", "-20"}},
    {"exact/system/two", exact::Panel::System, {"1", "1", "", "-3", "1", "-1", "", "-1.5"}},
    {"exact/system/three", exact::Panel::System, {"1", "1", "1", "-6", "1", "-1", "1", "-2", "2", "1", "-1", "-1.5"}},
    // Radicands with large factors past 10^6, where taking square and cube factors out has
    // the most to do: a square root, a cube root, two cube roots (p = 3a, q = a² - a), and
    // a square root of a long numerator. Each should stay under 2 ms.
    {"exact/cubic/worst/cardano", exact::Panel::Cubic, {"-29998980008670", "999932002733946348372521"}},
    {"exact/cubic/worst/cube_root", exact::Panel::Cubic, {"0", "-49997450043349754350000D-4"}},
    {"exact/cubic/worst/two_cube_roots", exact::Panel::Cubic, {"69743942209665", "540468608327209112332531470"}},
    {"exact/cubic/worst/long_decimals",
     exact::Panel::Cubic,
     {"791453050761484422598138490419E-56", "-261395948755142857014825722347"}},
    {"exact/quadratic/worst/long_decimals",
     exact::Panel::Quadratic,
     {"7.91453050761484422598138490419", "-261395948755142857014825722347E-30", "3791162331985946081179509E-7"}},
};

// The solve set every result box of the panel.
void exactPress(benchmark::State& state, exact::Panel panel, const Boxes* boxes)
{
    const panels::Panel& description = panels::panel(panel);
    for (auto _ : state)
        benchmark::DoNotOptimize(
            exact::exactForms(panel, std::span(boxes->data(), description.inputs.size()), description.results));
}

// Worked solutions, one row for each method that the boxes allow: the solution and its plain text.
struct StepsPress {
    const char* name;
    steps::Panel panel;
    Boxes boxes;
};

const StepsPress kStepsPresses[] = {
    {"linear", steps::Panel::Linear, {"3", "1"}},
    {"linear/no_root", steps::Panel::Linear, {"0", "5"}},
    {"quadratic/surd", steps::Panel::Quadratic, {"2", "-4", "-1"}},
    {"quadratic/rational", steps::Panel::Quadratic, {"1", "-2", "-24"}},
    {"quadratic/no_linear_term", steps::Panel::Quadratic, {"2", "", "-8"}},
    {"quadratic/complex", steps::Panel::Quadratic, {"1", "2", "5"}},
    {"quadratic/fractions", steps::Panel::Quadratic, {"2/3", "-4.5", "-6"}},
    {"quadratic/leading_zero", steps::Panel::Quadratic, {"0", "2", "-4"}},
    {"quadratic/common_factor", steps::Panel::Quadratic, {"3", "-6", ""}},
    {"quadratic/squares", steps::Panel::Quadratic, {"1", "", "-9"}},
    {"quadratic/cancelling", steps::Panel::Quadratic, {"1", "3000000", "1"}},
    {"cubic/cardano", steps::Panel::Cubic, {"3", "1"}},
    {"cubic/rational_root", steps::Panel::Cubic, {"-15", "-4"}},
    {"cubic/exact_angle", steps::Panel::Cubic, {"-3", "1"}},
    {"cubic/angle", steps::Panel::Cubic, {"-7", "1"}},
    {"cubic/double_root", steps::Panel::Cubic, {"-3", "2"}},
    {"cubic/common_factor", steps::Panel::Cubic, {"-4", "0"}},
    {"system/two", steps::Panel::System, {"1", "1", "", "-3", "1", "-1", "", "-1.5"}},
    {"system/two/no_solution", steps::Panel::System, {"1", "1", "", "-3", "2", "2", "", "-5"}},
    {"system/two/infinitely_many", steps::Panel::System, {"1", "1", "", "-3", "2", "2", "", "-6"}},
    {"system/three", steps::Panel::System, {"1", "1", "1", "-6", "1", "-1", "1", "-2", "2", "1", "-1", "-1.5"}},
};

const char* methodRowName(steps::Method method)
{
    switch (method) {
    case steps::Method::Transposing:
        return "transposing";
    case steps::Method::Formula:
        return "formula";
    case steps::Method::CompletingSquare:
        return "completing_square";
    case steps::Method::Factoring:
        return "factoring";
    case steps::Method::SquareRoot:
        return "square_root";
    case steps::Method::Cardano:
        return "cardano";
    case steps::Method::Trigonometric:
        return "trigonometric";
    case steps::Method::TrialRoot:
        return "trial_root";
    case steps::Method::Elimination:
        return "elimination";
    case steps::Method::Substitution:
        return "substitution";
    case steps::Method::Cramer:
        return "cramer";
    }
    return "method";
}

void stepsPress(benchmark::State& state, steps::Panel panel, const Boxes* boxes, steps::Method method)
{
    const std::span<const std::string_view> texts(boxes->data(), panels::inputCount(panel));
    for (auto _ : state) {
        const steps::Solution solution = steps::solve(panel, texts, method);
        benchmark::DoNotOptimize(steps::plainText(solution));
    }
}

void registerSteps(const std::string& name, steps::Panel panel, const Boxes* boxes)
{
    const std::span<const std::string_view> texts(boxes->data(), panels::inputCount(panel));
    for (const steps::Method method : steps::methods(panel, texts)) {
        benchmark::RegisterBenchmark((name + "/" + methodRowName(method)).c_str(), stepsPress, panel, boxes, method)
            ->Unit(benchmark::kMicrosecond);
    }
    // Texts that the steps refuse still get their one line.
    if (steps::methods(panel, texts).empty())
        benchmark::RegisterBenchmark((name + "/refused").c_str(), stepsPress, panel, boxes, steps::Method::Formula)
            ->Unit(benchmark::kMicrosecond);
}

// The graph of a solve: its points and sentences, and each curve sampled for a view of 800 × 600.
void graphPress(benchmark::State& state, steps::Panel panel, const Boxes* boxes)
{
    const std::span<const std::string_view> texts(boxes->data(), panels::inputCount(panel));
    for (auto _ : state) {
        const graph::Graph g = graph::graph(panel, texts);
        for (const graph::Curve& curve : g.curves)
            benchmark::DoNotOptimize(graph::sample(curve, g.box, 800, 600));
        benchmark::DoNotOptimize(g);
    }
}

void registerGraph(const std::string& name, steps::Panel panel, const Boxes* boxes)
{
    benchmark::RegisterBenchmark(name.c_str(), graphPress, panel, boxes)->Unit(benchmark::kMicrosecond);
}

// The same number filled to the box's limit with leading zeros, which the size rule does
// not count: the longest texts that the steps work through.
std::string zeroPadded(std::string_view text)
{
    const std::size_t sign = !text.empty() && text[0] == '-' ? 1 : 0;
    std::string padded(text.substr(0, sign));
    padded.append(kBoxLimit - text.size(), '0');
    padded += text.substr(sign);
    return padded;
}

} // namespace

int main(int argc, char** argv)
{
    for (const StepsPress& p : kStepsPresses)
        registerSteps(std::string("steps/") + p.name, p.panel, &p.boxes);
    static std::deque<std::array<std::string, 12>> paddedTexts;
    static std::deque<Boxes> paddedBoxes;
    for (const StepsPress& p : kStepsPresses) {
        auto& texts = paddedTexts.emplace_back();
        auto& boxes = paddedBoxes.emplace_back();
        for (std::size_t i = 0; i < texts.size(); ++i) {
            texts[i] = zeroPadded(p.boxes[i]);
            boxes[i] = texts[i];
        }
        registerSteps(std::string("huge/steps/") + p.name + "/zeros", p.panel, &boxes);
        registerGraph(std::string("huge/graph/") + p.name + "/zeros", p.panel, &boxes);
    }
    for (const StepsPress& p : kStepsPresses)
        registerGraph(std::string("graph/") + p.name, p.panel, &p.boxes);

    for (const ExactPress& p : kExactPresses)
        benchmark::RegisterBenchmark(p.name, exactPress, p.panel, &p.boxes);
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
        for (const auto& [panelName, panel] :
             {std::pair{"linear", exact::Panel::Linear}, std::pair{"quadratic", exact::Panel::Quadratic},
              std::pair{"cubic", exact::Panel::Cubic}, std::pair{"system", exact::Panel::System}}) {
            const std::string name = std::string("huge/exact/") + panelName + "/" + kHugeTexts[k].name;
            benchmark::RegisterBenchmark(name.c_str(), exactPress, panel, &hugeBoxes[k])->Unit(benchmark::kMicrosecond);
            registerSteps(std::string("huge/steps/") + panelName + "/" + kHugeTexts[k].name, panel, &hugeBoxes[k]);
            registerGraph(std::string("huge/graph/") + panelName + "/" + kHugeTexts[k].name, panel, &hugeBoxes[k]);
        }
    }

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
