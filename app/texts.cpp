#include "app/texts.h"

#include "app/layout.h"

#include <QCoreApplication>

#include <string>

namespace kemvar {

namespace {
// Every text of the program's own, as lupdate reads them. The layout rows and
// the layers below the window hold these texts themselves and know nothing of
// Qt; a test checks that each of theirs is here and translated.
constexpr const char* kTexts[] = {
    // the main window: panel titles, buttons, accessible names
    QT_TRANSLATE_NOOP("Kemvar", "解一元一次方程："),
    QT_TRANSLATE_NOOP("Kemvar", "一元一次方程 系数 a"),
    QT_TRANSLATE_NOOP("Kemvar", "一元一次方程 常数 b"),
    QT_TRANSLATE_NOOP("Kemvar", "一元一次方程 求解"),
    QT_TRANSLATE_NOOP("Kemvar", "一元一次方程 解 X"),
    QT_TRANSLATE_NOOP("Kemvar", "验算"),
    QT_TRANSLATE_NOOP("Kemvar", "一元一次方程 验算"),
    QT_TRANSLATE_NOOP("Kemvar", "解一元二次方程："),
    QT_TRANSLATE_NOOP("Kemvar", "一元二次方程 二次项系数 a"),
    QT_TRANSLATE_NOOP("Kemvar", "一元二次方程 一次项系数 b"),
    QT_TRANSLATE_NOOP("Kemvar", "一元二次方程 常数 c"),
    QT_TRANSLATE_NOOP("Kemvar", "一元二次方程 求解"),
    QT_TRANSLATE_NOOP("Kemvar", "一元二次方程 解 X1"),
    QT_TRANSLATE_NOOP("Kemvar", "一元二次方程 解 X2"),
    QT_TRANSLATE_NOOP("Kemvar", "一元二次方程 验算"),
    QT_TRANSLATE_NOOP("Kemvar", "解不完全三次方程："),
    QT_TRANSLATE_NOOP("Kemvar", "不完全三次方程 一次项系数 p"),
    QT_TRANSLATE_NOOP("Kemvar", "不完全三次方程 常数 q"),
    QT_TRANSLATE_NOOP("Kemvar", "不完全三次方程 求解"),
    QT_TRANSLATE_NOOP("Kemvar", "不完全三次方程 解 X"),
    QT_TRANSLATE_NOOP("Kemvar", "不完全三次方程 验算"),
    QT_TRANSLATE_NOOP("Kemvar", "解二/三元一次方程组："),
    QT_TRANSLATE_NOOP("Kemvar", "方程组 第一个方程 X 的系数"),
    QT_TRANSLATE_NOOP("Kemvar", "方程组 第一个方程 Y 的系数"),
    QT_TRANSLATE_NOOP("Kemvar", "方程组 第一个方程 Z 的系数"),
    QT_TRANSLATE_NOOP("Kemvar", "方程组 第一个方程 常数项"),
    QT_TRANSLATE_NOOP("Kemvar", "方程组 第二个方程 X 的系数"),
    QT_TRANSLATE_NOOP("Kemvar", "方程组 第二个方程 Y 的系数"),
    QT_TRANSLATE_NOOP("Kemvar", "方程组 第二个方程 Z 的系数"),
    QT_TRANSLATE_NOOP("Kemvar", "方程组 第二个方程 常数项"),
    QT_TRANSLATE_NOOP("Kemvar", "方程组 第三个方程 X 的系数"),
    QT_TRANSLATE_NOOP("Kemvar", "方程组 第三个方程 Y 的系数"),
    QT_TRANSLATE_NOOP("Kemvar", "方程组 第三个方程 Z 的系数"),
    QT_TRANSLATE_NOOP("Kemvar", "方程组 第三个方程 常数项"),
    QT_TRANSLATE_NOOP("Kemvar", "方程组 解 X"),
    QT_TRANSLATE_NOOP("Kemvar", "方程组 解 Y"),
    QT_TRANSLATE_NOOP("Kemvar", "方程组 解 Z"),
    QT_TRANSLATE_NOOP("Kemvar", "解得"),
    QT_TRANSLATE_NOOP("Kemvar", "方程组 求解"),
    QT_TRANSLATE_NOOP("Kemvar", "方程组 验算"),
    // menus and status bar
    QT_TRANSLATE_NOOP("Kemvar", "控制(&C)"),
    QT_TRANSLATE_NOOP("Kemvar", "重置(&N)"),
    QT_TRANSLATE_NOOP("Kemvar", "退出(&X)"),
    QT_TRANSLATE_NOOP("Kemvar", "帮助(&H)"),
    QT_TRANSLATE_NOOP("Kemvar", "内容(&H) "),
    QT_TRANSLATE_NOOP("Kemvar", "状态"),
    // the About dialog
    QT_TRANSLATE_NOOP("Kemvar", "简单说明："),
    QT_TRANSLATE_NOOP("Kemvar", "简单说明"),
    QT_TRANSLATE_NOOP("Kemvar", "欢迎指点     共同提高"),
    QT_TRANSLATE_NOOP("Kemvar", "确定"),
    QT_TRANSLATE_NOOP("Kemvar", "版本 %1.%2.%3"),
    layout::kDescription.data(), // registered where it stands
    // the solvers' messages and printed text
    QT_TRANSLATE_NOOP("Kemvar", "一次项系数不能为0！"),
    QT_TRANSLATE_NOOP("Kemvar", "一元二次方程二次项系数不能为0！"),
    QT_TRANSLATE_NOOP("Kemvar", "请注意：方程有两个共轭虚数根。"),
    QT_TRANSLATE_NOOP("Kemvar", "方程无实数解！"),
    QT_TRANSLATE_NOOP("Kemvar", "请保证X、Y为有效元，其系数三个方程不能同时为零"),
    QT_TRANSLATE_NOOP("Kemvar", "两直线平行，方程组无解！"),
    QT_TRANSLATE_NOOP("Kemvar", "不完全三元方程组，请重新调整顺序，使第一个方程的 X 项系数不为零。"),
    QT_TRANSLATE_NOOP("Kemvar", "方程组可能无解或不定方程有无数解，请重新调整顺序，或将数据输入完整后再试！"),
    QT_TRANSLATE_NOOP("Kemvar", "方程组可能无解，或重新调整顺序后再试！"),
    QT_TRANSLATE_NOOP("Kemvar", "方程组解正确！"),
    QT_TRANSLATE_NOOP("Kemvar", "方程组解可能有误，请重新调整顺序后再试！"),
    QT_TRANSLATE_NOOP("Kemvar", "计算正确"),
    QT_TRANSLATE_NOOP("Kemvar", "计算可能有误，请刷新后再试。"),
    QT_TRANSLATE_NOOP("Kemvar", "数值超出计算范围！"),
    QT_TRANSLATE_NOOP("Kemvar", "分母不能为0！"),
    QT_TRANSLATE_NOOP("Kemvar", "No Root!"),
    // the exact values' words
    QT_TRANSLATE_NOOP("Kemvar", "精确值："),
    QT_TRANSLATE_NOOP("Kemvar", "方程组无唯一解"),
    QT_TRANSLATE_NOOP("Kemvar", "三个实根，无实数根式"),
    // the «解题过程» window, its menu and the result boxes' entry for it
    QT_TRANSLATE_NOOP("Kemvar", "解题(&J)"),
    QT_TRANSLATE_NOOP("Kemvar", "解题过程(&J)"),
    QT_TRANSLATE_NOOP("Kemvar", "解题过程"),
    QT_TRANSLATE_NOOP("Kemvar", "方法："),
    QT_TRANSLATE_NOOP("Kemvar", "求解一个方程后，\n这里写出它的解题过程。"),
    QT_TRANSLATE_NOOP("Kemvar", "复制"),
    QT_TRANSLATE_NOOP("Kemvar", "复制 LaTeX"),
    QT_TRANSLATE_NOOP("Kemvar", "打印…"),
    // the graph under the steps
    QT_TRANSLATE_NOOP("Kemvar", "函数图像(&G)"),
    QT_TRANSLATE_NOOP("Kemvar", "图像"),
    QT_TRANSLATE_NOOP("Kemvar", "原点不在图中，坐标轴画在图的边上"),
    QT_TRANSLATE_NOOP("Kemvar", "还原"),
    QT_TRANSLATE_NOOP("Kemvar", "复制图像"),
    QT_TRANSLATE_NOOP("Kemvar", "保存图像…"),
    QT_TRANSLATE_NOOP("Kemvar", "保存图像"),
    QT_TRANSLATE_NOOP("Kemvar", "PNG 图像 (*.png)"),
    QT_TRANSLATE_NOOP("Kemvar", "PNG 图像，2 倍大小 (*.png)"),
    QT_TRANSLATE_NOOP("Kemvar", "SVG 图像 (*.svg)"),
};

} // namespace

QString translated(std::string_view source)
{
    // translate() wants a terminated string; a view need not be one.
    const std::string terminated(source);
    return QCoreApplication::translate(kTextContext, terminated.c_str());
}

std::span<const char* const> translatableTexts()
{
    return kTexts;
}

} // namespace kemvar
