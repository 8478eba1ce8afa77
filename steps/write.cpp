#include "steps/steps.h"

#include "expr/joining.h"
#include "expr/print.h"
#include "panels/translatable.h"
#include "steps/placeholders.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace kemvar::steps {
namespace {

using K = Expr::Kind;

constexpr std::string_view kMinus = "−";
constexpr std::string_view kOr = kOrWord;
// The face for a copy's Chinese. ctex's own faces draw the source texts' characters
// but not all of a translation's into another script (Traditional 這, 為, 線 …);
// such a translation names a face that has them, the source text leaves ctex's.
constexpr std::string_view kLatexFace = KEMVAR_TRANSLATE_NOOP("kemvar::steps", "LaTeX 中文字体：ctex 默认字体");

// Pairs the callback with the caller's context pointer, which is passed back untouched and not
// owned here, so it must stay valid while a writer is in use. With a null callback the source text
// itself is the result.
struct Words {
    Translate translate;
    void* context;

    std::string operator()(std::string_view source) const
    {
        return translate ? translate(source, context) : std::string(source);
    }
};

// Whether the word «或» is written at all, so that it is translated only where it is.
bool hasOr(const Expr& e)
{
    if (e.kind == K::Or)
        return true;
    for (const Expr& child : e.children) {
        if (hasOr(child))
            return true;
    }
    return false;
}

bool hasOr(const Solution& solution)
{
    for (const Line& line : solution.lines) {
        for (const Expr& e : line.math) {
            if (hasOr(e))
                return true;
        }
    }
    return false;
}

// Fills %1, %2, … of a sentence with the writer's text of each of the line's
// math; `text` gives the sentence's own pieces.
template <class Writer, class Text>
std::string filled(std::string_view sentence, const Line& line, const Writer& writer, const Text& text, bool math)
{
    std::string out;
    forEachPiece(
        sentence, line.math.size(), [&](std::string_view piece) { out += text(piece); },
        [&](std::size_t index) { out += math ? "\\(" + writer(line.math[index]) + "\\)" : writer(line.math[index]); });
    return out;
}

// Text-mode LaTeX for a sentence: TeX's special characters escaped, and the
// signs the text face lacks (∵ ∴ ①…) written with commands that draw them.
std::string latexText(std::string_view text)
{
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 11> kGlyphs{{
        {"∵", "\\(\\because\\)"},
        {"∴", "\\(\\therefore\\)"},
        {"①", "\\textcircled{1}"},
        {"②", "\\textcircled{2}"},
        {"③", "\\textcircled{3}"},
        {"④", "\\textcircled{4}"},
        {"⑤", "\\textcircled{5}"},
        {"⑥", "\\textcircled{6}"},
        {"⑦", "\\textcircled{7}"},
        {"⑧", "\\textcircled{8}"},
        {"⑨", "\\textcircled{9}"},
    }};
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto glyph = std::find_if(kGlyphs.begin(), kGlyphs.end(),
                                        [&](const auto& g) { return text.substr(i).starts_with(g.first); });
        if (glyph != kGlyphs.end()) {
            out += glyph->second;
            i += glyph->first.size();
            continue;
        }
        const char c = text[i++];
        switch (c) {
        case '\\':
            out += "\\textbackslash{}";
            break;
        case '#':
        case '$':
        case '%':
        case '&':
        case '_':
        case '{':
        case '}':
            out += '\\';
            out += c;
            break;
        case '~':
            out += "\\textasciitilde{}";
            break;
        case '^':
            out += "\\textasciicircum{}";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string latexSymbol(std::string_view name)
{
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 5> kGreek{{
        {"Δ", "\\Delta"},
        {"θ", "\\theta"},
        {"α", "\\alpha"},
        {"β", "\\beta"},
        {"π", "\\pi"},
    }};
    for (const auto& [glyph, command] : kGreek) {
        if (name == glyph)
            return std::string(command) + ' ';
    }
    return std::string(name);
}

class Latex : public expr::Joining<Latex> {
public:
    static constexpr std::string_view kOpen = "\\left(";
    static constexpr std::string_view kClose = "\\right)";

    // A fraction is drawn over its bar; no sign stands beside what comes before it.
    static bool fractionLeadsWithSign(const Expr&) { return false; }

    explicit Latex(Words words) : words_(words) { }

    std::string operator()(const Expr& e) const
    {
        std::string out;
        write(out, e);
        return out;
    }

    void write(std::string& out, const Expr& e) const
    {
        switch (e.kind) {
        case K::Integer:
            out += e.text;
            return;
        case K::Decimal:
            // A box's text, «1.375 + 1.47513969788129E-8 i»: its unit and exponent upright, as everywhere.
            // The exponent's sign in braces is a sign, not a difference: «E−8», not «E − 8».
            for (std::size_t i = 0; i < e.text.size(); ++i) {
                const char c = e.text[i];
                if (c == 'i') {
                    out += "\\,\\mathrm{i}";
                } else if (c == 'E') {
                    out += "\\mathrm{E}{";
                    while (i + 1 < e.text.size() &&
                           (e.text[i + 1] == '-' || e.text[i + 1] == '+' ||
                            std::isdigit(static_cast<unsigned char>(e.text[i + 1]))))
                        out += e.text[++i];
                    out += '}';
                } else if (c != ' ') {
                    out += c;
                }
            }
            return;
        case K::Symbol:
            out += latexSymbol(e.text);
            if (!e.sub.empty())
                out += "_{" + e.sub + "}";
            return;
        case K::Label:
            out += "\\text{" + latexText(e.text) + "}";
            return;
        case K::Sum:
            terms(out, e, "-");
            return;
        case K::Negate:
            out += '-';
            if (!e.children.empty())
                afterSign(out, e.children[0]);
            return;
        case K::Product:
            for (std::size_t i = 0; i < e.children.size(); ++i) {
                if (i > 0 && e.children[i].kind == K::Imaginary)
                    out += "\\,";
                write(out, e.children[i]);
            }
            return;
        case K::Times:
            operands(out, e, " \\times ");
            return;
        case K::Fraction:
            if (e.children.size() == 2) {
                out += "\\frac{";
                write(out, e.children[0]);
                out += "}{";
                write(out, e.children[1]);
                out += '}';
            }
            return;
        case K::Power:
            if (e.children.size() == 2) {
                out += '{';
                write(out, e.children[0]);
                out += "}^{";
                write(out, e.children[1]);
                out += '}';
            }
            return;
        case K::Sqrt:
        case K::Cbrt:
            out += e.kind == K::Sqrt ? "\\sqrt{" : "\\sqrt[3]{";
            each(out, e, "");
            out += '}';
            return;
        case K::PlusMinus:
            if (e.children.size() == 1) {
                out += "\\pm ";
                afterSign(out, e.children[0]);
            } else {
                operands(out, e, " \\pm ");
            }
            return;
        case K::Paren: {
            // Sized parentheses only around what is taller than a line: side by
            // side, \left( … \right) pairs stand apart, «(x - 6) (x + 4)».
            const bool tall = isTall(e);
            out += tall ? "\\left(" : "(";
            each(out, e, "");
            out += tall ? "\\right)" : ")";
            return;
        }
        case K::Imaginary:
            out += "\\mathrm{i}";
            return;
        case K::Cos:
        case K::Arccos:
            out += e.kind == K::Cos ? "\\cos " : "\\arccos ";
            each(out, e, "");
            return;
        case K::Degrees:
            each(out, e, "");
            out += "^\\circ";
            return;
        case K::Relation:
            each(out, e, " ");
            return;
        case K::Rel:
            out += relation(e.text);
            return;
        case K::Or:
            // Math-mode spaces: the Chinese text drops a blank beside its word.
            each(out, e, "\\ \\text{" + latexText(words_(kOr)) + "}\\ ");
            return;
        case K::List:
            each(out, e, ",\\quad ");
            return;
        case K::System:
            out += "\\begin{cases}";
            for (std::size_t i = 0; i < e.children.size(); ++i) {
                if (e.children[i].kind == K::Label) {
                    out += " & ";
                } else if (i > 0) {
                    out += " \\\\ ";
                }
                write(out, e.children[i]);
            }
            out += "\\end{cases}";
            return;
        case K::Det: {
            const std::size_t columns = e.columns == 0 ? 1 : e.columns;
            out += "\\begin{vmatrix}";
            for (std::size_t i = 0; i < e.children.size(); ++i) {
                if (i > 0)
                    out += i % columns == 0 ? " \\\\ " : " & ";
                write(out, e.children[i]);
            }
            out += "\\end{vmatrix}";
            return;
        }
        case K::Cross:
            // The factors' columns with the cross between their rows, as a blackboard shows it.
            if (e.children.size() == 5) {
                out += "\\begin{array}{ccc}";
                write(out, e.children[0]);
                out += " & & ";
                write(out, e.children[1]);
                out += " \\\\ & \\times & \\\\ ";
                write(out, e.children[2]);
                out += " & & ";
                write(out, e.children[3]);
                out += "\\end{array}\\quad ";
                write(out, e.children[4]);
            }
            return;
        }
    }

private:
    // Whether e holds something drawn over more than one line's height.
    static bool isTall(const Expr& e)
    {
        if (e.kind == K::Fraction || e.kind == K::Det || e.kind == K::System || e.kind == K::Cross)
            return true;
        return std::any_of(e.children.begin(), e.children.end(), isTall);
    }

    static std::string relation(std::string_view sign)
    {
        static constexpr std::array<std::pair<std::string_view, std::string_view>, 5> kSigns{{
            {"≠", "\\neq"},
            {"≥", "\\geq"},
            {"≤", "\\leq"},
            {"≈", "\\approx"},
            {"⇔", "\\iff"},
        }};
        for (const auto& [glyph, command] : kSigns) {
            if (sign == glyph)
                return std::string(command);
        }
        return std::string(sign);
    }

    Words words_;
};

} // namespace

std::string plainText(const Expr& expr, Translate translate, void* context)
{
    const std::string orWord = hasOr(expr) ? Words{translate, context}(kOr) : std::string(kOr);
    return expr::plainText(expr, {kMinus, orWord});
}

std::string plainText(const Solution& solution, Translate translate, void* context)
{
    const Words words{translate, context};
    const std::string orWord = hasOr(solution) ? words(kOr) : std::string(kOr);
    const expr::PlainStyle style{kMinus, orWord};
    const auto writer = [&](const Expr& e) { return expr::plainText(e, style); };
    std::string out;
    for (const Line& line : solution.lines) {
        out += filled(
            words(line.sentence), line, writer, [](std::string_view piece) { return piece; }, false);
        out += '\n';
    }
    return out;
}

namespace {

// The lines joined by «\\»; the last has none: it would end a line that is not there.
std::string latexLines(const Solution& solution, const Words& words)
{
    const Latex writer(words);
    std::string out;
    for (std::size_t i = 0; i < solution.lines.size(); ++i) {
        const Line& line = solution.lines[i];
        out += filled(words(line.sentence), line, writer, latexText, true);
        out += i + 1 < solution.lines.size() ? " \\\\\n" : "\n";
    }
    return out;
}

// A face named by the translation, or none where ctex's own do.
std::string latexFace(const Words& words)
{
    const std::string face = words(kLatexFace);
    return face == kLatexFace ? std::string() : latexText(face);
}

} // namespace

std::string latex(const Solution& solution, Translate translate, void* context)
{
    const Words words{translate, context};
    // What the lines need around them: \text, cases and vmatrix; \because and \therefore; the Chinese.
    const std::string face = latexFace(words);
    std::string out = face.empty()
        ? "% \\usepackage{amsmath,amssymb,ctex}\n"
        : "% \\usepackage{amsmath,amssymb} \\usepackage[fontset=none]{ctex} \\setCJKmainfont{" + face + "}\n";
    return out + latexLines(solution, words);
}

std::string latexDocument(const Solution& solution, Translate translate, void* context)
{
    const Words words{translate, context};
    const std::string face = latexFace(words);
    std::string out = face.empty() ? "\\documentclass{ctexart}\n"
                                   : "\\documentclass[fontset=none]{ctexart}\n\\setCJKmainfont{" + face + "}\n";
    return out + "\\usepackage{amsmath,amssymb}\n\\begin{document}\n\\noindent\n" + latexLines(solution, words) +
        "\\end{document}\n";
}

} // namespace kemvar::steps
