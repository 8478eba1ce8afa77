#pragma once

// What the panels' graphs are built with: exact rationals from GMP, short
// builders for the expression tree and the points, the view box, and each
// panel's builder. Private to this layer.

#include "graph/graph.h"
#include "panels/translatable.h"

#include <gmpxx.h>

#include <array>
#include <cstddef>
#include <initializer_list>
#include <span>
#include <string_view>
#include <vector>

namespace kemvar::graph::detail {

using K = Expr::Kind;
using Rational = mpq_class;
using Integer = mpz_class;
using Role = Point::Role;

using expr::chain;
using expr::eq;
using expr::leaf;
using expr::neg;
using expr::node;
using expr::rel;
using expr::symbol;

constexpr std::string_view kOutOfRange =
    KEMVAR_TRANSLATE_NOOP("kemvar::graph", "这些点的坐标大小相差太悬殊，画在一张图里看不清，这里不作图。");

Expr integer(const Integer& n);
Expr rational(const Rational& q);
double toDouble(const Rational& q);

// a + b√m exactly, m > 1 free of the square factors the exact layer takes out
// (m = 1 folds into the rational part). Written (P ± K√M)/Q as the result boxes' tool tips are.
struct Surd {
    Rational a;
    Rational b;
    Integer m = 1;

    bool rational() const { return b == 0 || m == 1; }
    friend bool operator==(const Surd&, const Surd&) = default;
};

Surd normalised(Surd s);
Surd squareRoot(const Rational& q);
Expr surdExpr(const Surd& raw);
double surdValue(const Surd& s);
Expr polynomial(std::initializer_list<Rational> ascending);
Expr function(std::initializer_list<Rational> ascending);
Expr equation(std::initializer_list<Rational> ascending);
Curve polynomialCurve(std::initializer_list<Rational> ascending, const Rational& origin = 0);
Line line(std::string_view sentence, std::vector<Expr> math = {});
Point point(Role role, Expr x, double xValue, Expr y, double yValue, std::size_t curve = 0);
Point rationalPoint(Role role, const Rational& x, const Rational& y, std::size_t curve = 0);

bool frame(Graph& g, std::span<const std::array<double, 2>> extra, double minHalfWidth);
void refuse(Graph& g, std::string_view why, std::vector<Expr> math = {});

void linear(Graph& g, const Rational& a, const Rational& b);
void quadratic(Graph& g, const Rational& typedA, const Rational& b, const Rational& c);
void cubic(Graph& g, const Rational& p, const Rational& q, std::span<const std::string_view> texts);
void system(Graph& g, std::span<const Rational> k);

} // namespace kemvar::graph::detail
