#pragma once

// What the quadratic's methods share: the equation as the window solves it,
// its roots as data, and the lines they write. Private to the quadratic's files.

#include "steps/build.h"

#include <optional>
#include <string_view>
#include <vector>

namespace kemvar::steps::detail::quadratic_parts {

// √v = k√m for v > 0.
struct Surd {
    Rational k;
    Integer m;
};

// The equation after the a = 0 rule and what every method shares.
struct Equation {
    Rational a;
    Rational b;
    Rational c;
    Rational d; // b² − 4ac
    // x₁ = r + k√m (i), x₂ = r − k√m (i): the boxes' order; m the radicand the exact values show.
    Rational r;
    Rational k;
    Integer m = 1;
    bool complex = false;
    // Where Δ is a rational square: x₁ and x₂ themselves.
    std::optional<Rational> x1;
    std::optional<Rational> x2;
};

// From the exact layer's facts, which hold the a = 0 rule.
Equation equation(const exact::QuadraticFacts& facts);

// n√m (then i): «2√6», «√6», «6», «2√3 i», «√3 i», «2i», «i».
Expr radicalTerm(const Integer& n, const Integer& m, bool imaginaryPart);

// √v for v > 0 in Δ's square class, over the radicand e.m, as the exact forms write it.
Surd rootOf(const Equation& e, const Rational& v);

// Lines in order, the first after the restated problem with its «解：» sentence.
class Writer {
public:
    explicit Writer(Solution& out) : out_(out), start_(out.lines.size()) { }

    void add(std::string_view first, std::string_view later, std::vector<Expr> math)
    {
        out_.lines.push_back(line(out_.lines.size() == start_ ? first : later, std::move(math)));
    }
    void add(std::string_view sentence, std::vector<Expr> math = {})
    {
        out_.lines.push_back(line(sentence, std::move(math)));
    }
    // Whether a line after the restated problem is written.
    bool opened() const { return out_.lines.size() != start_; }

private:
    Solution& out_;
    std::size_t start_;
};

inline Expr x() { return symbol("x"); }
inline Expr xSquared() { return xTo(2); }
// x + h
inline Expr shifted(const Rational& h) { return h == 0 ? x() : sum({x(), rational(h)}); }

// Both sides times f, «方程两边同乘 2» or, where f is 1/n, «方程两边同除以 n»: every
// method says the same for the same step.
void scaleBoth(Writer& w, const Rational& f, Expr result);

// Whole coefficients with a > 0, the line that clears fractions where it takes one.
struct Whole {
    Integer a;
    Integer b;
    Integer c;
};
// The factor that clears the coefficients' fractions and makes a > 0, and the
// coefficients times it.
Integer clearingFactor(const Equation& e);
Whole scaledBy(const Equation& e, const Integer& scale);
Whole wholeCoefficients(Writer& w, const Equation& e);

void formula(Writer& w, Solution& out, const Equation& e);
void completingSquare(Writer& w, const Equation& e);
void squareRoot(Writer& w, const Equation& e);
// Only where Δ is a rational square.
void factoring(Writer& w, const Equation& e);

} // namespace kemvar::steps::detail::quadratic_parts
