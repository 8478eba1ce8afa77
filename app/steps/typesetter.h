#pragma once

// The formula drawing's boxes: the steps layer's expression trees set as
// pieces of text, rules, radical signs, brackets and braces, each placed
// relative to its box's origin on the baseline (y down).

#include "app/steps/formula.h"

#include <QFont>
#include <QPainterPath>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QString>

#include <vector>

namespace kemvar::formula {

using steps::Expr;
using Kind = steps::Expr::Kind;

// One thing drawn.
struct Item {
    StepsMark::Kind kind = StepsMark::Kind::Text;
    QRectF box; // bounds; for a rule the rule itself
    QPointF at; // a text's baseline origin
    QString text;
    QFont font;
    QPainterPath path; // brackets and braces, filled
    QPolygonF stroke;  // the radical: sign and bar in one stroke, the bar last; a line
    qreal thickness = 0;
    qreal scale = 1; // a text drawn smaller than its font
    int row = 0;     // of a wrapped line

    void move(qreal dx, qreal dy)
    {
        box.translate(dx, dy);
        at += QPointF(dx, dy);
        path.translate(dx, dy);
        stroke.translate(dx, dy);
    }
};

struct Box {
    qreal width = 0;
    qreal ascent = 0;
    qreal descent = 0;
    // Blank between the box's edges and its first and last ink, where known
    // (never more than there is).
    qreal leftSide = 0;
    qreal rightSide = 0;
    std::vector<Item> items;

    qreal height() const { return ascent + descent; }

    // Puts `child` with its origin at (x, dy) of this box's origin.
    void put(const Box& child, qreal x, qreal dy);
    void append(const Box& child) { put(child, width, 0); }
    // Appends with the wider of the two blanks, or `atLeast`, between the
    // last ink so far and the child's first: a sign's space is its own,
    // whatever the bearings of the letters beside it.
    void appendCollapsed(const Box& child, qreal atLeast = 0);
    void space(qreal w)
    {
        width += w;
        rightSide += w;
        if (items.empty())
            leftSide += w;
    }
};

// A piece of a line between two places where it may wrap.
struct Atom {
    Box box;
    bool glue = false;          // a space, dropped where a row starts or ends
    int breakAfter = 0;         // the line may wrap after it: 1, or 2 where a clause ends
    bool relation = false;      // a relation sign
    bool text = false;          // a piece of the sentence
    bool mathStart = false;     // the first piece of a placeholder's math
    bool lastResort = false;    // a sign of an expansion too wide for a row on its own
    const Expr* list = nullptr; // the list or choice it is part of
    bool separator = false;     // the «，» or «或» between the list's items
};

struct Style {
    int level = 0;
    bool display = true; // a fraction here keeps the size of its surroundings
    bool nested = false; // inside two fractions: one more sets its parts smaller
    // Parentheses here hold at least this much, to match their neighbours'.
    qreal fenceAscent = 0;
    qreal fenceDescent = 0;
    Style script() const { return {std::min(level + 1, 2), false}; }
    Style inner() const { return {level, false, nested}; }
    Style unfenced() const { return {level, display, nested}; }
};

QString fromUtf8(std::string_view text);

// Atoms side by side, a glue's space the blank between the inks beside it.
Box assemble(const std::vector<Atom>& atoms);

class Typesetter {
public:
    Typesetter(const QFont& font, const StepsTranslate& translate);

    qreal em() const { return levels_[0].em; }

    // Text of the sentence, which keeps the font's own line height.
    Box sentenceText(const QString& text) const;
    Box layout(const Expr& e, Style s) const;
    // The pieces of a line's math between which it may wrap: after the signs
    // of a chain of relations, after the separators of a list.
    std::vector<Atom> atoms(const Expr& e, Style s) const;

private:
    struct Level {
        QFont upright;
        QFont smooth; // upright, from the outlines
        qreal em = 0;
        qreal digitAscent = 0;
        qreal axis = 0;
        qreal rule = 1;
        qreal parenAscent = 0;
        qreal parenDescent = 0;
        qreal textAscent = 0;
        qreal textDescent = 0;
        qreal minusLeft = 0;
        qreal minusWidth = 0;
        QRectF minusInk;
        QRectF equals;
        qreal minusWeight = 1;
        qreal plusAdvance = 0;
    };
    static Level measure(const QFont& base, int level);

    QString word(std::string_view source) const;
    static QRectF inkOf(const QFont& font, const QString& text);
    Box minus(Style s) const;
    Box relationSign(const QString& text, Style s) const;
    Box run(const QString& text, const QFont& font, int level) const;
    Box narrowed(Box box, Style s) const;
    Box math(const QString& text, Style s) const;
    Box spaced(Box box, qreal space) const;
    Box decimal(const QString& text, Style s) const;
    Box symbol(const Expr& e, Style s) const;
    Box binary(const QString& sign, Style s) const;
    Box joined(const std::vector<Expr>& children, const QString& sign, Style s) const;
    Box sum(const Expr& e, Style s) const;
    // A term or factor after a sign or ×, in parentheses where it begins with a sign itself.
    Box afterSign(const Expr& e, Style s) const;
    Box product(const Expr& e, Style s) const;
    Box function(const Expr& e, Style s) const;
    Box fraction(const Expr& e, Style s) const;
    Box power(const Expr& e, Style s) const;
    Box radical(const Expr& e, Style s) const;
    void chainAtoms(const Expr& e, Style s, std::vector<Atom>& out) const;
    void listAtoms(const Expr& e, Style s, std::vector<Atom>& out) const;

    // Tall pieces (fences.cpp).
    Item bracket(qreal top, qreal bottom, qreal width, qreal weight, bool left) const;
    Box parenthesised(const Box& inner, Style s) const;
    static const Expr* fenced(const Expr& factor);
    Box system(const Expr& e, Style s) const;
    Item brace(qreal top, qreal bottom, qreal width, const Level& l) const;
    Box determinant(const Expr& e, Style s) const;
    Box cross(const Expr& e, Style s) const;

    const StepsTranslate& translate_;
    Level levels_[3];
};

} // namespace kemvar::formula
