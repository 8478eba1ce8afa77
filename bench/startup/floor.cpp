// The floor for the start-up benchmark: the least a Qt 6 Widgets program with
// Kemvar's window needs to do. Same widget kinds and counts at the same fixed
// places, in the default font, with nothing else: no custom fonts, colours,
// painting, timers or dialogs.
//
//   startup_floor                 Latin texts, default font
//   startup_floor --cjk FAMILY    Chinese texts, every control in FAMILY
//   startup_floor --cjk default   Chinese texts, default font (CJK by fallback)
//   ... --fallback FAMILY         FAMILY as the default font's first fallback
//   ... --font-file FILE          registers FILE first (FAMILY may name its face)
//   ... --no-hinting              FAMILY unhinted (FreeType's autohinter skipped)
//
// The --cjk form measures what a CJK face costs at start-up; the benchmark's
// floor is the plain form.

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QString>
#include <QStringList>

#include <string_view>

namespace {

enum class Kind { Label, Input, Result, Button, CheckButton };

struct Control {
    Kind kind;
    int left, top, width, height; // twips
    std::string_view latin;
    std::string_view chinese;     // the same place in the Chinese window
    double points;                // size under --cjk
    bool bold;
};

// Kemvar's client area: 6060 x 6930 twips, 15 twips a pixel.
constexpr int px(int twips) { return twips / 15; }

constexpr Control kControls[] = {
    // aX + b = 0
    {Kind::Label, 240, 120, 1815, 255, "Linear equation:", "解一元一次方程：", 10.5, false},
    {Kind::Input, 2160, 120, 735, 270, "", "", 9, true},
    {Kind::Label, 2880, 120, 495, 255, "X+", "X+", 12, true},
    {Kind::Input, 3240, 120, 735, 270, "", "", 9, true},
    {Kind::Label, 3960, 120, 615, 255, "=0", "=0", 12, true},
    {Kind::Button, 240, 480, 615, 255, "X=", "X=", 12, true},
    {Kind::Result, 840, 480, 4215, 270, "0", "0", 10.5, true},
    {Kind::CheckButton, 5040, 480, 615, 255, "Check", "验算", 9, false},
    // aX^2 + bX + c = 0
    {Kind::Label, 240, 1200, 1695, 255, "Quadratic:", "解一元二次方程：", 10.5, false},
    {Kind::Input, 2160, 1200, 735, 270, "", "", 9, true},
    {Kind::Label, 2880, 1200, 255, 375, "X", "X", 14.25, true},
    {Kind::Label, 3000, 1080, 135, 255, "2", "2", 9, false},
    {Kind::Label, 3120, 1200, 255, 375, "+", "+", 14.25, true},
    {Kind::Input, 3360, 1200, 735, 270, "", "", 9, true},
    {Kind::Label, 4080, 1200, 375, 375, "X+", "X+", 14.25, true},
    {Kind::Input, 4440, 1200, 735, 270, "", "", 9, true},
    {Kind::Label, 5160, 1200, 495, 375, "=0", "=0", 14.25, true},
    {Kind::Button, 240, 1560, 615, 615, "X1= X2=", "X1= X2=", 12, true},
    {Kind::Result, 840, 1560, 4215, 270, "0", "0", 10.5, true},
    {Kind::Result, 840, 1920, 4215, 270, "0", "0", 10.5, true},
    {Kind::CheckButton, 5040, 1560, 615, 615, "Check", "验算", 9, false},
    // X^3 + pX + q = 0
    {Kind::Label, 240, 2640, 1935, 255, "Cubic equation:", "解不完全三次方程：", 10.5, false},
    {Kind::Label, 2160, 2640, 255, 375, "X", "X", 14.25, true},
    {Kind::Label, 2280, 2520, 135, 255, "3", "3", 9, false},
    {Kind::Label, 2400, 2640, 255, 375, "+", "+", 14.25, true},
    {Kind::Input, 2640, 2640, 735, 270, "", "", 9, true},
    {Kind::Label, 3360, 2640, 375, 375, "X+", "X+", 14.25, true},
    {Kind::Input, 3720, 2640, 735, 270, "", "", 9, true},
    {Kind::Label, 4440, 2640, 495, 375, "=0", "=0", 14.25, true},
    {Kind::Button, 240, 3000, 615, 255, "X=", "X=", 12, true},
    {Kind::Result, 840, 3000, 4215, 270, "0", "0", 10.5, true},
    {Kind::CheckButton, 5040, 3000, 615, 255, "Check", "验算", 9, false},
    // the system grid
    {Kind::Label, 240, 3720, 2655, 255, "System of equations:", "解二/三元一次方程组：", 10.5, false},
    {Kind::Input, 720, 4080, 735, 270, "", "", 9, true},
    {Kind::Label, 1560, 4080, 495, 255, "X+", "X+", 12, true},
    {Kind::Input, 1920, 4080, 735, 270, "", "", 9, true},
    {Kind::Label, 2760, 4080, 495, 255, "Y+", "Y+", 12, true},
    {Kind::Input, 3120, 4080, 735, 270, "", "", 9, true},
    {Kind::Label, 3960, 4080, 375, 255, "Z", "Z", 12, true},
    {Kind::Label, 4080, 4080, 135, 255, "+", "+", 12, true},
    {Kind::Input, 4320, 4080, 735, 270, "", "", 9, true},
    {Kind::Label, 5040, 4080, 495, 255, "=0", "=0", 12, true},
    {Kind::Input, 720, 4440, 735, 270, "", "", 9, true},
    {Kind::Label, 1560, 4440, 495, 255, "X+", "X+", 12, true},
    {Kind::Input, 1920, 4440, 735, 270, "", "", 9, true},
    {Kind::Label, 2760, 4440, 495, 255, "Y+", "Y+", 12, true},
    {Kind::Input, 3120, 4440, 735, 270, "", "", 9, true},
    {Kind::Label, 3960, 4440, 255, 255, "Z", "Z", 12, true},
    {Kind::Label, 4080, 4440, 135, 255, "+", "+", 12, true},
    {Kind::Input, 4320, 4440, 735, 270, "", "", 9, true},
    {Kind::Label, 5040, 4440, 495, 255, "=0", "=0", 12, true},
    {Kind::Input, 720, 4800, 735, 270, "", "", 9, true},
    {Kind::Label, 1560, 4800, 495, 255, "X+", "X+", 12, true},
    {Kind::Input, 1920, 4800, 735, 270, "", "", 9, true},
    {Kind::Label, 2760, 4800, 495, 255, "Y+", "Y+", 12, true},
    {Kind::Input, 3120, 4800, 735, 270, "", "", 9, true},
    {Kind::Label, 3960, 4800, 255, 255, "Z", "Z", 12, true},
    {Kind::Label, 4080, 4800, 135, 255, "+", "+", 12, true},
    {Kind::Input, 4320, 4800, 735, 270, "", "", 9, true},
    {Kind::Label, 5040, 4800, 495, 255, "=0", "=0", 12, true},
    // system results and buttons
    {Kind::Label, 720, 5280, 495, 255, "X=", "X=", 12, true},
    {Kind::Result, 1080, 5280, 2895, 270, "0", "0", 9, true},
    {Kind::Label, 720, 5640, 375, 375, "Y=", "Y=", 12, true},
    {Kind::Result, 1080, 5640, 2895, 270, "0", "0", 9, true},
    {Kind::Label, 720, 6000, 495, 255, "Z=", "Z=", 12, true},
    {Kind::Result, 1080, 6000, 2895, 270, "0", "0", 9, true},
    {Kind::Button, 4200, 5280, 1455, 375, "Solve", "解得", 10.5, false},
    {Kind::CheckButton, 4200, 5880, 1455, 375, "Check", "验算", 10.5, false},
};

QString text(std::string_view utf8) { return QString::fromUtf8(utf8.data(), qsizetype(utf8.size())); }

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);

    QString cjkFamily;
    const QStringList args = QApplication::arguments();
    if (const qsizetype at = args.indexOf(QStringLiteral("--font-file")); at >= 0 && at + 1 < args.size())
        QFontDatabase::addApplicationFont(args.at(at + 1));
    if (const qsizetype at = args.indexOf(QStringLiteral("--cjk")); at >= 0 && at + 1 < args.size())
        cjkFamily = args.at(at + 1);
    if (const qsizetype at = args.indexOf(QStringLiteral("--fallback")); at >= 0 && at + 1 < args.size()) {
        QFont font = QApplication::font();
        font.setFamilies({font.family(), args.at(at + 1)});
        QApplication::setFont(font);
    }
    const bool cjk = !cjkFamily.isEmpty();
    const bool ownFont = cjk && cjkFamily != QLatin1String("default");
    const bool unhinted = args.contains(QStringLiteral("--no-hinting"));
    const auto cjkFont = [&] {
        QFont font(cjkFamily);
        if (unhinted)
            font.setHintingPreference(QFont::PreferNoHinting);
        return font;
    };
    const auto pick = [cjk](std::string_view latin, std::string_view chinese) { return text(cjk ? chinese : latin); };

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("startup floor"));
    window.setWindowFlags(window.windowFlags() & ~Qt::WindowMaximizeButtonHint);

    QMenu* file = window.menuBar()->addMenu(pick("&Control", "控制(&C)"));
    file->addAction(pick("&Reset", "重置(&N)"), QKeySequence(Qt::CTRL | Qt::Key_N), [] {});
    file->addSeparator();
    file->addAction(pick("E&xit", "退出(&X)"), QKeySequence(Qt::CTRL | Qt::Key_X), &window, &QWidget::close);
    QMenu* help = window.menuBar()->addMenu(pick("&Help", "帮助(&H)"));
    help->addAction(pick("&About", "内容(&H) "), QKeySequence(Qt::CTRL | Qt::Key_H), [] {});

    auto* client = new QWidget;
    for (const Control& c : kControls) {
        QWidget* widget = nullptr;
        const QString caption = pick(c.latin, c.chinese);
        switch (c.kind) {
        case Kind::Label:
            widget = new QLabel(caption, client);
            break;
        case Kind::Input:
            widget = new QLineEdit(client);
            break;
        case Kind::Result: {
            auto* box = new QLineEdit(caption, client);
            box->setReadOnly(true);
            widget = box;
            break;
        }
        case Kind::Button:
        case Kind::CheckButton: {
            auto* button = new QPushButton(caption, client);
            button->setEnabled(c.kind == Kind::Button);
            widget = button;
            break;
        }
        }
        widget->setGeometry(px(c.left), px(c.top), px(c.width), px(c.height));
        if (ownFont) {
            QFont font = cjkFont();
            font.setPointSizeF(c.points);
            font.setBold(c.bold);
            widget->setFont(font);
        }
    }
    window.setCentralWidget(client);

    QStatusBar* bar = window.statusBar();
    if (ownFont) {
        window.menuBar()->setFont(cjkFont());
        bar->setFont(cjkFont());
    }
    const auto panel = [&](const QString& shown) {
        auto* label = new QLabel(shown);
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
        label->setMinimumWidth(px(1440));
        return label;
    };
    bar->addWidget(panel(pick("Status", "状态")), 1);
    bar->addPermanentWidget(panel(QStringLiteral("2024/12/22")));
    bar->addPermanentWidget(panel(QStringLiteral("02:24")));

    // 6930 twips below the menu bar, the status bar included.
    window.resize(px(6060), px(6930) + window.menuBar()->sizeHint().height());
    window.show();
    return QApplication::exec();
}
