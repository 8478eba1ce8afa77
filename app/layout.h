#pragma once

// Every control of both windows, as data: name, kind, place, text, font and
// colours. Positions are twips from the top-left corner of the client area;
// 15 twips make one logical pixel. The factory in controls.h turns rows into
// widgets; the tests read the same rows.

#include "panels/translatable.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace kemvar::layout {

// The positions and sizes in the tables below are multiples of this, so that px() loses nothing;
// keep new rows on the same grid.
inline constexpr int kTwipsPerPixel = 15;

// Integer division drops the remainder: px(735) is exactly 49, while px(100) would give 6. Off the
// grid, a left edge and a width converted separately could leave a control one pixel short of its
// neighbour.
constexpr int px(int twips) { return twips / kTwipsPerPixel; }

enum class Kind {
    Label,       // transparent: only its text is drawn, on the window's surface
    OpaqueLabel, // fills its rectangle with the default label colours
    InputBox,    // editable single-line box
    ResultBox,   // read-only single-line box, black on the inactive-border colour
    Button,
    TextView, // read-only multi-line box with a vertical scroll bar
};

enum class Face {
    Default, // the toolkit's default font, untouched
    Song,    // "宋体"
    Brush,   // "隶书"
};

// An aggregate, so rows can write a font in place, as {Face::Brush, 15.75, true}. The size is a
// double because the tables use quarter and half points.
struct Font {
    Face face = Face::Default;
    double points = 0;
    bool bold = false;
};

// 0xRRGGBB, or kNoColour for the default.
inline constexpr std::int32_t kNoColour = -1;

// Rows are filled by position, so the order of these fields is part of every row; inserting or
// swapping a field shifts the values after it. The fields from font on have defaults, which lets a
// plain row stop after its text.
struct Control {
    // Unique within one window only: Text1 is an input box in the main window and the description
    // view in the About dialog.
    std::string_view name; // objectName; an array element Label2(3) is "Label2_3"
    Kind kind;
    int left, top, width, height;
    std::string_view text;
    Font font = {};
    // Black is a real value here, distinct from kNoColour: Label2_4 fixes 0x000000. In a dark
    // palette looks::textColour turns it into the window's text colour, as black has no hue to
    // keep.
    std::int32_t textColour = kNoColour;
    // A fixed background also decides the text: in a dark palette looks::textColour returns black
    // for a row with a background but no text colour, as the input boxes have. It expects the
    // background to be light, so a dark one here would make such text unreadable.
    std::int32_t background = kNoColour;
    // The starting state only; the four check buttons, Command5 to Command8, begin disabled.
    bool enabled = true;
    // Says what the visible text can't: Command1 shows just "X=", and the input boxes start empty,
    // so these names tell the equation and the coefficient apart.
    std::string_view accessibleName = {};
};

// Gives both end points, unlike Rect and Control, which give a corner and a size.
struct Line {
    std::string_view name;
    int x1, y1, x2, y2;
};

struct Rect {
    int left, top, width, height;
};

// Colours the platform would give for window borders. The result boxes and
// the description of the About dialog use the inactive one, the About
// dialog's background the active one.
inline constexpr std::int32_t kInactiveBorder = 0xF4F7FC;
inline constexpr std::int32_t kActiveBorder = 0xB4B4B4;

// The «解题过程» window's text, sentences and formulas alike.
inline constexpr Font kStepsFont{Face::Song, 12, false};

namespace detail {
// The digits are the point size without its decimal point, and a final b means bold: song1425b is
// 14.25 points, bold.
inline constexpr Font song9b{Face::Song, 9, true};
inline constexpr Font song105{Face::Song, 10.5, false};
inline constexpr Font song105b{Face::Song, 10.5, true};
inline constexpr Font song12b{Face::Song, 12, true};
inline constexpr Font song1425b{Face::Song, 14.25, true};
// Equal to Font{}, so it leaves the toolkit's font alone; the exponents and the check buttons of
// the first three panels use it.
inline constexpr Font plain{};
inline constexpr std::int32_t light = 0xE0E0E0;
inline constexpr std::int32_t grey = 0xC0C0C0;
inline constexpr std::int32_t navy = 0x000080;
} // namespace detail

// ---- frmMain ----------------------------------------------------------------

inline constexpr int kMainWidth = 6060;
inline constexpr int kMainHeight = 6930; // client area below the menu bar
// Lies along the bottom edge: 6660 + 270 is kMainHeight, and its width is kMainWidth. Change these
// numbers together.
inline constexpr Rect kStatusBar{0, 6660, 6060, 270};
inline constexpr int kStatusPanelMinWidth = 1440;

inline constexpr std::array kMainControls = [] {
    using namespace detail;
    using K = Kind;
    // One row a control, as the window is laid out; the tool would break the rows up.
    // clang-format off
    return std::array<Control, 68>{{
        // aX + b = 0
        {"Label1_0", K::Label, 240, 120, 1815, 255, KEMVAR_TRANSLATE_NOOP("Kemvar", "解一元一次方程："), song105, 0x000080},
        {"Text1", K::InputBox, 2160, 120, 735, 270, "", song9b, kNoColour, light, true, KEMVAR_TRANSLATE_NOOP("Kemvar", "一元一次方程 系数 a")},
        {"Label2_0", K::Label, 2880, 120, 495, 255, "X+", song12b},
        {"Text2", K::InputBox, 3240, 120, 735, 270, "", song9b, kNoColour, light, true, KEMVAR_TRANSLATE_NOOP("Kemvar", "一元一次方程 常数 b")},
        {"Label3_0", K::Label, 3960, 120, 615, 255, "=0", song12b},
        {"Command1", K::Button, 240, 480, 615, 255, "X=", song12b, kNoColour, kNoColour, true, KEMVAR_TRANSLATE_NOOP("Kemvar", "一元一次方程 求解")},
        {"Text3", K::ResultBox, 840, 480, 4215, 270, "0", song105b, kNoColour, kNoColour, true, KEMVAR_TRANSLATE_NOOP("Kemvar", "一元一次方程 解 X")},
        {"Command6", K::Button, 5040, 480, 615, 255, KEMVAR_TRANSLATE_NOOP("Kemvar", "验算"), plain, kNoColour, kNoColour, false, KEMVAR_TRANSLATE_NOOP("Kemvar", "一元一次方程 验算")},

        // aX² + bX + c = 0
        {"Label1_1", K::Label, 240, 1200, 1695, 255, KEMVAR_TRANSLATE_NOOP("Kemvar", "解一元二次方程："), song105, 0x400000},
        {"Text4", K::InputBox, 2160, 1200, 735, 270, "", song9b, kNoColour, light, true, KEMVAR_TRANSLATE_NOOP("Kemvar", "一元二次方程 二次项系数 a")},
        {"Label2_1", K::Label, 2880, 1200, 255, 375, "X", song1425b},
        {"Label4_0", K::Label, 3000, 1080, 135, 255, "2", plain},
        {"Label2_2", K::Label, 3120, 1200, 255, 375, "+", song1425b},
        {"Text5", K::InputBox, 3360, 1200, 735, 270, "", song9b, kNoColour, light, true, KEMVAR_TRANSLATE_NOOP("Kemvar", "一元二次方程 一次项系数 b")},
        {"Label2_3", K::Label, 4080, 1200, 375, 375, "X+", song1425b},
        {"Text6", K::InputBox, 4440, 1200, 735, 270, "", song9b, kNoColour, light, true, KEMVAR_TRANSLATE_NOOP("Kemvar", "一元二次方程 常数 c")},
        {"Label2_4", K::Label, 5160, 1200, 495, 375, "=0", song1425b, 0x000000},
        {"Command2", K::Button, 240, 1560, 615, 615, "X1= X2=", song12b, kNoColour, kNoColour, true, KEMVAR_TRANSLATE_NOOP("Kemvar", "一元二次方程 求解")},
        {"Text7", K::ResultBox, 840, 1560, 4215, 270, "0", song105b, kNoColour, kNoColour, true, KEMVAR_TRANSLATE_NOOP("Kemvar", "一元二次方程 解 X1")},
        {"Text8", K::ResultBox, 840, 1920, 4215, 270, "0", song105b, kNoColour, kNoColour, true, KEMVAR_TRANSLATE_NOOP("Kemvar", "一元二次方程 解 X2")},
        {"Command7", K::Button, 5040, 1560, 615, 615, KEMVAR_TRANSLATE_NOOP("Kemvar", "验算"), plain, kNoColour, kNoColour, false, KEMVAR_TRANSLATE_NOOP("Kemvar", "一元二次方程 验算")},

        // X³ + pX + q = 0
        {"Label1_2", K::Label, 240, 2640, 1935, 255, KEMVAR_TRANSLATE_NOOP("Kemvar", "解不完全三次方程："), song105, 0x004000},
        {"Label2_5", K::Label, 2160, 2640, 255, 375, "X", song1425b},
        {"Label4_1", K::Label, 2280, 2520, 135, 255, "3", plain},
        {"Label2_6", K::Label, 2400, 2640, 255, 375, "+", song1425b},
        {"Text10", K::InputBox, 2640, 2640, 735, 270, "", song9b, kNoColour, light, true, KEMVAR_TRANSLATE_NOOP("Kemvar", "不完全三次方程 一次项系数 p")},
        {"Label2_7", K::Label, 3360, 2640, 375, 375, "X+", song1425b},
        {"Text11", K::InputBox, 3720, 2640, 735, 270, "", song9b, kNoColour, light, true, KEMVAR_TRANSLATE_NOOP("Kemvar", "不完全三次方程 常数 q")},
        {"Label2_8", K::Label, 4440, 2640, 495, 375, "=0", song1425b},
        {"Command3", K::Button, 240, 3000, 615, 255, "X=", song12b, kNoColour, kNoColour, true, KEMVAR_TRANSLATE_NOOP("Kemvar", "不完全三次方程 求解")},
        {"Text12", K::ResultBox, 840, 3000, 4215, 270, "0", song105b, kNoColour, kNoColour, true, KEMVAR_TRANSLATE_NOOP("Kemvar", "不完全三次方程 解 X")},
        {"Command8", K::Button, 5040, 3000, 615, 255, KEMVAR_TRANSLATE_NOOP("Kemvar", "验算"), plain, kNoColour, kNoColour, false, KEMVAR_TRANSLATE_NOOP("Kemvar", "不完全三次方程 验算")},

        // aX + bY + cZ + d = 0, two or three of them
        {"Label1_3", K::Label, 240, 3720, 2655, 255, KEMVAR_TRANSLATE_NOOP("Kemvar", "解二/三元一次方程组："), song105, 0x800000},

        {"Text13", K::InputBox, 720, 4080, 735, 270, "", song9b, kNoColour, light, true, KEMVAR_TRANSLATE_NOOP("Kemvar", "方程组 第一个方程 X 的系数")},
        {"Label2_9", K::Label, 1560, 4080, 495, 255, "X+", song12b},
        {"Text14", K::InputBox, 1920, 4080, 735, 270, "", song9b, kNoColour, light, true, KEMVAR_TRANSLATE_NOOP("Kemvar", "方程组 第一个方程 Y 的系数")},
        {"Label2_10", K::Label, 2760, 4080, 495, 255, "Y+", song12b},
        {"Text15", K::InputBox, 3120, 4080, 735, 270, "", song9b, kNoColour, grey, true, KEMVAR_TRANSLATE_NOOP("Kemvar", "方程组 第一个方程 Z 的系数")},
        {"Label3_1", K::Label, 3960, 4080, 375, 255, "Z", song12b, navy},
        {"Label2_23", K::Label, 4080, 4080, 135, 255, "+", song12b},
        {"Text9", K::InputBox, 4320, 4080, 735, 270, "", song9b, kNoColour, light, true, KEMVAR_TRANSLATE_NOOP("Kemvar", "方程组 第一个方程 常数项")},
        {"Label2_18", K::Label, 5040, 4080, 495, 255, "=0", song12b},

        {"Text16", K::InputBox, 720, 4440, 735, 270, "", song9b, kNoColour, light, true, KEMVAR_TRANSLATE_NOOP("Kemvar", "方程组 第二个方程 X 的系数")},
        {"Label2_13", K::Label, 1560, 4440, 495, 255, "X+", song12b},
        {"Text17", K::InputBox, 1920, 4440, 735, 270, "", song9b, kNoColour, light, true, KEMVAR_TRANSLATE_NOOP("Kemvar", "方程组 第二个方程 Y 的系数")},
        {"Label2_15", K::Label, 2760, 4440, 495, 255, "Y+", song12b},
        {"Text18", K::InputBox, 3120, 4440, 735, 270, "", song9b, kNoColour, grey, true, KEMVAR_TRANSLATE_NOOP("Kemvar", "方程组 第二个方程 Z 的系数")},
        {"Label3_3", K::Label, 3960, 4440, 255, 255, "Z", song12b, navy},
        {"Label2_21", K::Label, 4080, 4440, 135, 255, "+", song12b},
        {"Text25", K::InputBox, 4320, 4440, 735, 270, "", song9b, kNoColour, light, true, KEMVAR_TRANSLATE_NOOP("Kemvar", "方程组 第二个方程 常数项")},
        {"Label2_20", K::Label, 5040, 4440, 495, 255, "=0", song12b},

        {"Text19", K::InputBox, 720, 4800, 735, 270, "", song9b, kNoColour, grey, true, KEMVAR_TRANSLATE_NOOP("Kemvar", "方程组 第三个方程 X 的系数")},
        {"Label2_12", K::Label, 1560, 4800, 495, 255, "X+", song12b, navy},
        {"Text20", K::InputBox, 1920, 4800, 735, 270, "", song9b, kNoColour, grey, true, KEMVAR_TRANSLATE_NOOP("Kemvar", "方程组 第三个方程 Y 的系数")},
        {"Label2_14", K::Label, 2760, 4800, 495, 255, "Y+", song12b, navy},
        {"Text21", K::InputBox, 3120, 4800, 735, 270, "", song9b, kNoColour, grey, true, KEMVAR_TRANSLATE_NOOP("Kemvar", "方程组 第三个方程 Z 的系数")},
        {"Label3_2", K::Label, 3960, 4800, 255, 255, "Z", song12b, navy},
        {"Label2_22", K::Label, 4080, 4800, 135, 255, "+", song12b, navy},
        {"Text26", K::InputBox, 4320, 4800, 735, 270, "", song9b, kNoColour, grey, true, KEMVAR_TRANSLATE_NOOP("Kemvar", "方程组 第三个方程 常数项")},
        {"Label2_19", K::Label, 5040, 4800, 495, 255, "=0", song12b, navy},

        {"Label2_11", K::Label, 720, 5280, 495, 255, "X=", song12b},
        {"Text22", K::ResultBox, 1080, 5280, 2895, 270, "0", song9b, kNoColour, kNoColour, true, KEMVAR_TRANSLATE_NOOP("Kemvar", "方程组 解 X")},
        {"Label2_16", K::Label, 720, 5640, 375, 375, "Y=", song12b},
        {"Text23", K::ResultBox, 1080, 5640, 2895, 270, "0", song9b, kNoColour, kNoColour, true, KEMVAR_TRANSLATE_NOOP("Kemvar", "方程组 解 Y")},
        {"Label2_17", K::Label, 720, 6000, 495, 255, "Z=", song12b, navy},
        {"Text24", K::ResultBox, 1080, 6000, 2895, 270, "0", song9b, kNoColour, kNoColour, true, KEMVAR_TRANSLATE_NOOP("Kemvar", "方程组 解 Z")},
        {"Command4", K::Button, 4200, 5280, 1455, 375, KEMVAR_TRANSLATE_NOOP("Kemvar", "解得"), song105, kNoColour, kNoColour, true, KEMVAR_TRANSLATE_NOOP("Kemvar", "方程组 求解")},
        {"Command5", K::Button, 4200, 5880, 1455, 375, KEMVAR_TRANSLATE_NOOP("Kemvar", "验算"), song105, kNoColour, kNoColour, false, KEMVAR_TRANSLATE_NOOP("Kemvar", "方程组 验算")},
    }};
    // clang-format on
}();

// The two braces in front of the equations and the results of the system panel.
inline constexpr std::array<Line, 12> kMainLines{{
    {"Line2_0", 600, 4200, 720, 4080},
    {"Line1_0", 600, 4200, 600, 4440},
    {"Line5_2", 600, 4440, 480, 4560},
    {"Line6_2", 600, 4680, 480, 4560},
    {"Line3_2", 600, 4680, 600, 4920},
    {"Line4_0", 600, 4920, 720, 5040},
    {"Line2_1", 600, 5400, 720, 5280},
    {"Line1_1", 600, 5400, 600, 5640},
    {"Line5_1", 600, 5640, 480, 5760},
    {"Line6_1", 600, 5880, 480, 5760},
    {"Line3_1", 600, 5880, 600, 6120},
    {"Line4_1", 600, 6120, 720, 6240},
}};

inline constexpr std::array<std::string_view, 34> kMainTabOrder{
    "Text1",  "Text2",  "Command1", "Text3",    "Command6", "Text4",    "Text5",  "Text6",    "Command2",
    "Text7",  "Text8",  "Command7", "Text10",   "Text11",   "Command3", "Text12", "Command8", "Text13",
    "Text14", "Text15", "Text9",    "Text16",   "Text17",   "Text18",   "Text25", "Text19",   "Text20",
    "Text21", "Text26", "Command4", "Command5", "Text22",   "Text23",   "Text24",
};

// What the reset empties, and what it sets back to "0", in this order.
inline constexpr std::array<std::string_view, 19> kResetInputs{
    "Text9",  "Text25", "Text26", "Text1",  "Text2",  "Text4",  "Text5",  "Text6",  "Text10", "Text11",
    "Text13", "Text14", "Text15", "Text16", "Text17", "Text18", "Text19", "Text20", "Text21",
};
// Together with kResetInputs this covers every text box of the main window once. The texts match
// those in the control rows, empty for inputs and "0" for results, so a reset brings back the
// starting texts.
inline constexpr std::array<std::string_view, 7> kResetResults{
    "Text3", "Text7", "Text8", "Text12", "Text23", "Text22", "Text24",
};

// ---- frmAbout ---------------------------------------------------------------

inline constexpr int kAboutWidth = 4755;
// Leaves 90 twips, 6 pixels, below lblVersion, which ends at 3720 + 225 = 3945.
inline constexpr int kAboutHeight = 4035;

inline constexpr std::array kAboutControls = [] {
    using K = Kind;
    // clang-format off
    return std::array<Control, 5>{{
        {"Label8", K::OpaqueLabel, 360, 120, 975, 255, KEMVAR_TRANSLATE_NOOP("Kemvar", "简单说明：")},
        {"Text1", K::TextView, 360, 360, 3975, 1095, "", {}, kNoColour, kInactiveBorder, true, KEMVAR_TRANSLATE_NOOP("Kemvar", "简单说明")},
        {"Label2", K::Label, 480, 1920, 3855, 375, KEMVAR_TRANSLATE_NOOP("Kemvar", "欢迎指点     共同提高"), {Face::Brush, 15.75, true}},
        {"cmdOK", K::Button, 3840, 2880, 615, 915, KEMVAR_TRANSLATE_NOOP("Kemvar", "确定"), {}, kNoColour, kNoColour, true, KEMVAR_TRANSLATE_NOOP("Kemvar", "确定")},
        {"lblVersion", K::Label, 240, 3720, 1095, 225, ""},
    }};
    // clang-format on
}();

// Line2 ends at 3600 because cmdOK begins at 3840 and reaches from 2880 down to 3795, across the
// height of that line.
inline constexpr std::array<Line, 2> kAboutLines{{
    {"Line1", 240, 2400, 4440, 2400},
    {"Line2", 240, 3600, 3600, 3600},
}};


// The description in the About dialog: 16 lines, each ended by CR LF; «%1» is
// the release.
inline constexpr std::string_view kDescription = KEMVAR_TRANSLATE_NOOP("Kemvar",
                                                                       "     该程序可用于解决较简单的同元高次方\r\n"
                                                                       "程和多元一次方程组，包括（一元一次方程、\r\n"
                                                                       "一元二次方程、二元一次方程组、三元一次方\r\n"
                                                                       "程组、不完全三次方程等），提供验算功能，\r\n"
                                                                       "保证精度。可作为初、高中数学的重要工具之\r\n"
                                                                       "一，欢迎下载。\r\n"
                                                                       "\r\n"
                                                                       "    该程序支持科学记数法。Eg.3×10^6（3\r\n"
                                                                       "乘10的六次方）记作\"3E+6\"输入(电脑的输出\r\n"
                                                                       "）；3×10^-6（3乘10的负六次方）记作\r\n"
                                                                       "\"3E-6\"输入(或电脑的输出）。 \r\n"
                                                                       "\r\n"
                                                                       "    该程序为%1版，增设了一元二次方程的\r\n"
                                                                       "虚数解，同时调整了数据的显示模式，使输出\r\n"
                                                                       "更可观。 \r\n"
                                                                       " \r\n");

} // namespace kemvar::layout
