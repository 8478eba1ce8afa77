#pragma once

// The graph («图像») of a panel's equation, as a Chinese textbook draws it:
// from the box texts, the function or functions, their special points as exact
// mathematics with their decimals, the view box and its unit marks, and the
// sentences that tie the picture to the roots.
//
// Coefficients are read as the worked solutions read them: the rational
// number that a box text denotes, an empty box 0. Past the exact layer's size
// rule, for a zero denominator, for a system of three equations and where the
// picture would need a range that doubles cannot draw, there is no curve, and
// one sentence says why. Nothing here throws, keeps state or uses Qt.
//
// Sentences are source texts for Qt's translation system (context
// kSentenceContext), «%1», «%2», … standing for their math in order, as the
// worked solutions' lines are.
//
// What a graph promises, and the property test checks:
//   - every special point lies on its curve, exactly;
//   - a vertex, 极大值 or 极小值 is one;
//   - the x-intercepts are the equation's real roots;
//   - each inequality's set holds exactly the x where the sign is right;
//   - the view box holds every special point, and its steps are 1, 2 or 5 × 10ᵏ.

#include "steps/steps.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kemvar::graph {

using Panel = panels::Id;
using Expr = steps::Expr;
using Line = steps::Line;

inline constexpr const char* kSentenceContext = "kemvar::graph";

// y = c₀ + c₁t + c₂t² + c₃t³ with t = x − origin, or the vertical line x = at.
struct Curve {
    enum class Kind : std::uint8_t { Polynomial, Vertical };
    Kind kind = Kind::Polynomial;
    std::vector<double> coefficients; // c₀ first
    double origin = 0;
    double at = 0;
    Expr equation; // «y = x² − 2x − 3», «x = 2»
    double operator()(double x) const;
};

struct Point {
    enum class Role : std::uint8_t {
        XIntercept, // a root
        YIntercept,
        Mirror, // the y-intercept's mirror point in the axis of symmetry
        Vertex,
        Maximum,    // 极大值
        Minimum,    // 极小值
        Inflection, // the cubic's centre of symmetry
        Crossing,   // where two lines meet
    };
    Role role = Role::XIntercept;
    Expr x;
    Expr y;
    double xValue = 0;
    double yValue = 0;
    std::size_t curve = 0; // the curve it lies on (a crossing: both)
    // «(1, −3)», for the label beside the dot.
    Line label() const;
};

// Where ax² + bx + c compares with 0 in one way, in the textbook's notation.
struct Set {
    enum class Kind : std::uint8_t {
        All,     // R
        Empty,   // ∅
        Outside, // {x | x < x₁ 或 x > x₂} (≤, ≥ with the ends)
        Between, // {x | x₁ < x < x₂}
        AllBut,  // {x | x ≠ x₀}
        Only,    // {x₀}
    };
    std::string_view relation; // «>», «<», «≥», «≤»
    Kind kind = Kind::All;
    // The ends, smaller first: two for Outside and Between, one for AllBut and Only.
    std::vector<Expr> ends;
    std::vector<double> endValues;
    Line line; // «ax² + bx + c > 0 的解集为 {x | …}»
    // Whether x belongs, for the ends' decimals.
    bool contains(double x) const;
};

struct Box {
    double left = -5, right = 5, bottom = -5, top = 5;
    double width() const { return right - left; }
    double height() const { return top - bottom; }
    bool contains(double x, double y) const { return x >= left && x <= right && y >= bottom && y <= top; }
};

struct Graph {
    Panel panel = Panel::Linear;
    std::vector<Curve> curves; // empty: no graph, lines say why
    std::vector<Point> points;
    std::optional<Point> axisOfSymmetry; // its x: the line x = …, drawn dashed
    std::vector<Set> sets;
    std::vector<Line> lines;
    Box box;
    // Both axes with the same unit, where the box's shape allows it; the view
    // widens one side of the box to keep it.
    bool sameUnit = true;
    double xStep = 1;
    double yStep = 1;
};

// texts: the panel's input boxes in panels::Panel::inputs order.
Graph graph(Panel panel, std::span<const std::string_view> texts);

// 1, 2 or 5 × 10ᵏ, the nearest to span / marks.
double niceStep(double span, int marks);

// The curve over the box, in runs that stay within it vertically, give or take
// `overshoot` of its height, cut exactly where they leave; denser where the curve
// bends at this many pixels across and up. At most a few thousand points,
// whatever the box.
struct Sample {
    double x;
    double y;
};
std::vector<std::vector<Sample>> sample(const Curve& curve, const Box& box, double pixelsAcross, double pixelsUp,
                                        double overshoot = 0.25);

// The value of a tree of integers, fractions, radicals, cosines and angles at
// this many bits; nothing for a symbol, i or anything else without one.
std::optional<double> value(const Expr& expr);

// The graph in plain text, in the order a teacher reads it out: the sentences,
// then every point with its exact coordinates, then the sets.
std::string plainText(const Graph& graph, steps::Translate translate = nullptr, void* context = nullptr);
// A line's sentence with its math written in.
std::string plainText(const Line& line, steps::Translate translate = nullptr, void* context = nullptr);

} // namespace kemvar::graph
