#pragma once

// Each panel of the main window as one description: its buttons, its input
// boxes in the order its solver takes them, its result boxes, and the rules
// that the decimal solvers and the exact layer both apply. Names are Qt
// objectNames, the same as in app/layout.h. Nothing here depends on another
// layer, so solvers/, exact/ and app/ may all read it.

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

namespace kemvar::panels {

enum class Id { Linear, Quadratic, Cubic, System };

struct Panel {
    Id id;
    std::string_view solveButton;
    std::string_view checkButton;
    std::span<const std::string_view> inputs;  // in the solver's order
    std::span<const std::string_view> results; // in the order a solve sets them
};

namespace detail {
inline constexpr std::array<std::string_view, 2> linearInputs{"Text1", "Text2"};
inline constexpr std::array<std::string_view, 1> linearResults{"Text3"};
inline constexpr std::array<std::string_view, 3> quadraticInputs{"Text4", "Text5", "Text6"};
inline constexpr std::array<std::string_view, 2> quadraticResults{"Text7", "Text8"};
inline constexpr std::array<std::string_view, 2> cubicInputs{"Text10", "Text11"};
inline constexpr std::array<std::string_view, 1> cubicResults{"Text12"};
// Equation by equation: a, b, c, d.
inline constexpr std::array<std::string_view, 12> systemInputs{
    "Text13", "Text14", "Text15", "Text9",  "Text16", "Text17",
    "Text18", "Text25", "Text19", "Text20", "Text21", "Text26",
};
inline constexpr std::array<std::string_view, 3> systemResults{"Text22", "Text23", "Text24"};
} // namespace detail

inline constexpr Panel kLinear{Id::Linear, "Command1", "Command6", detail::linearInputs, detail::linearResults};
inline constexpr Panel kQuadratic{Id::Quadratic, "Command2", "Command7", detail::quadraticInputs,
                                  detail::quadraticResults};
inline constexpr Panel kCubic{Id::Cubic, "Command3", "Command8", detail::cubicInputs, detail::cubicResults};
inline constexpr Panel kSystem{Id::System, "Command4", "Command5", detail::systemInputs, detail::systemResults};

// In Id order.
inline constexpr std::array<Panel, 4> kAll{kLinear, kQuadratic, kCubic, kSystem};

constexpr const Panel& panel(Id id) { return kAll[static_cast<std::size_t>(id)]; }

// The number of input boxes of a panel, for fixed-size arrays of its texts.
constexpr std::size_t inputCount(Id id) { return panel(id).inputs.size(); }

// Quadratic: the box a solve writes «1» into when a is zero, and the value a
// then takes, so that the equation is solved as X² + bX + c = 0.
inline constexpr std::string_view kQuadraticLeadingBox = detail::quadraticInputs[0];
template <class T>
T quadraticLeading(const T& a)
{
    return a == 0 ? T(1) : a;
}

// System: the box a solve writes «?» into when a1 is zero with three unknowns.
inline constexpr std::string_view kSystemFirstXBox = detail::systemInputs[0];

// System: the position of each equation's coefficient of Z among its inputs.
inline constexpr std::array<std::size_t, 3> kSystemZ{2, 6, 10};

// A system has a Z, and three equations, unless every coefficient of Z is zero.
template <class T>
bool systemHasZ(const T& c1, const T& c2, const T& c3)
{
    return !(c1 == 0 && c2 == 0 && c3 == 0);
}

template <class Coefficients>
bool systemHasZ(const Coefficients& k)
{
    return systemHasZ(k[kSystemZ[0]], k[kSystemZ[1]], k[kSystemZ[2]]);
}

} // namespace kemvar::panels
