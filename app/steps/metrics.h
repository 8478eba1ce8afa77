#pragma once

// The lengths the formula drawing is made of, in ems of the font at hand (or
// as said), close to those of printed mathematics. Where a font's MATH table
// has a constant for the same thing, the name is that constant's.

#include <QtGlobal>

namespace kemvar::formula {

struct Metrics {
    // Sizes of scripts and of scripts on scripts, of the base size.
    qreal scriptPercentScaleDown = 0.7;
    qreal scriptScriptPercentScaleDown = 0.6;
    int scriptMinPixels = 6;
    int scriptBitmapMinPixels = 11;    // the Song face's smallest bitmaps
    int scriptThickenBelowPixels = 24; // screen sizes, where smoothed strokes fade

    // Spaces between pieces.
    qreal thinSpace = 1.0 / 6;
    qreal operatorSpace = 0.24;   // both sides of + − × ±
    qreal relationSpace = 0.3;    // both sides of = < ≈ …
    qreal conjunctionSpace = 0.5; // both sides of «或»

    // Rules: fraction bars, determinant bars, the radical's bar; the minus's weight.
    qreal fractionRuleThickness = 0.055;
    qreal minusWeightMin = 0.03;
    qreal minusWeightMax = 0.09;

    // Fractions.
    qreal fractionNumDisplayStyleGapMin = 0.14; // between the bar and either part, at full size
    qreal fractionNumeratorGapMin = 0.1;        // the same in a smaller fraction
    qreal fractionRuleOverhang = 0.08;          // the bar past the wider part, each side
    qreal fractionSideSpace = 0.08;             // beside the bar

    // Scripts.
    qreal subscriptShiftDown = 0.22;
    qreal subscriptKern = 0.03;
    qreal superscriptShiftUp = 0.42;         // least raise of an exponent
    qreal superscriptTopOverBase = 0.85;     // an exponent's ascent that may rise over a tall base
    qreal superscriptBottomMinDigits = 0.35; // in digit heights: an exponent's foot above the baseline
    qreal superscriptKern = 0.02;
    qreal greekSideBearing = 0.07; // each side of a lone Greek letter

    // Radicals.
    qreal radicalVerticalGap = 0.12; // between the radicand and the bar
    qreal radicalDescender = 0.05;   // the sign below the radicand
    qreal radicalSignWidth = 0.42;   // and radicalSignSlope of its height more
    qreal radicalSignSlope = 0.12;
    qreal radicalKernBeforeSign = 0.1;
    qreal radicalKernAfterSign = 0.04;
    qreal radicalRuleOverhang = 0.08; // the bar past the radicand
    qreal radicalSpaceAfter = 0.05;
    qreal radicalExtraAscender = 0.04;
    qreal radicalDegreeRoom = 0.45; // of the sign's width, that the degree may sit over
    qreal radicalKernBeforeDegree = 0.05;
    qreal radicalKernAfterDegree = 0.02;
    qreal radicalDegreeBottomRaisePercent = 0.55; // of the sign's height
    qreal radicalDegreeDrop = 0.04;
    qreal radicalStrokeRules = 1.0;            // the sign's stroke, in rule thicknesses: the bar's weight
    qreal radicalStrokeMinPixels = 1.3;        // in device pixels
    qreal radicalHeavyStrokeRules = 1.6;       // the stroke down from the tick
    qreal radicalHeavyStrokeShortening = 0.08; // of its length, kept off the foot

    // Parentheses drawn to the height of what they hold.
    qreal delimiterAscentTolerance = 1.05; // of the font's own «(»: up to this keeps the font's glyphs
    qreal delimiterDescentTolerance = 1.2;
    qreal delimiterPad = 0.06;   // above and below the content
    qreal delimiterWidth = 0.28; // and delimiterWidthPerHeight of its height more
    qreal delimiterWidthPerHeight = 0.04;
    qreal delimiterWeightRules = 1.6; // its weight, in rule thicknesses
    qreal delimiterSideSpace = 0.06;
    qreal delimiterInnerSpace = 0.04;

    // A system's brace and its rows.
    qreal systemRowGap = 0.35;
    qreal braceWidth = 0.45;
    qreal braceSpaceAfter = 0.2;
    qreal braceOverhang = 0.1;
    qreal braceKernBefore = 0.05;
    qreal braceStemRules = 1.7; // the stems' weight, in rule thicknesses
    qreal braceTipRules = 0.6;  // the tips' and the point's
    qreal systemSpaceAfter = 0.1;
    qreal labelSpaceBefore = 1.0; // the rows' labels ① ② ③ from the widest row

    // Determinants.
    qreal determinantColumnGap = 0.8;
    qreal determinantRowGap = 0.25;
    qreal determinantPad = 0.1;
    qreal determinantSideSpace = 0.1;
    qreal determinantInnerSpace = 0.3;

    // The cross method's cross: the factors of a and of c in two columns.
    qreal crossColumnGap = 2.4; // between the columns, where the lines cross
    qreal crossRowGap = 0.8;
    qreal crossLineClearance = 0.25; // between a line's ends and the numbers
    qreal crossCheckSpace = 1.5;     // before the check «a₁c₂ + a₂c₁ = b»

    // ≈ ≠ ≥ ≤ drawn from the outlines, to about the size of the =.
    qreal relationWideTolerance = 1.3; // of the =, wider than this is the face's full-width glyph
    qreal relationScaleToEquals = 1.35;

    // Lines and their rows.
    qreal lineSpacing = 0.6;        // between the lines of a solution
    qreal rowSpacing = 0.3;         // between the rows of a wrapped line
    qreal continuationIndent = 2.0; // where the rows after the first cannot start under a sign
    qreal shortLastTerm = 2.0;      // a chain's last term narrower than this keeps its sign
};

inline constexpr Metrics kMetrics{};

} // namespace kemvar::formula
