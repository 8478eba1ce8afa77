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

#include "app/layout.h"

#include <string_view>
#include <utility>

namespace {

using kemvar::layout::px;

// In the plain form these Latin texts stand for the window's Chinese
// captions; every other control shows its own text in both forms.
constexpr std::pair<std::string_view, std::string_view> kLatin[] = {
    {"Label1_0", "Linear equation:"},
    {"Label1_1", "Quadratic:"},
    {"Label1_2", "Cubic equation:"},
    {"Label1_3", "System of equations:"},
    {"Command4", "Solve"},
    {"Command5", "Check"},
    {"Command6", "Check"},
    {"Command7", "Check"},
    {"Command8", "Check"},
};

std::string_view latin(const kemvar::layout::Control& c)
{
    for (const auto& [name, text] : kLatin) {
        if (name == c.name)
            return text;
    }
    return c.text;
}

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
    QMenu* steps = window.menuBar()->addMenu(pick("&Steps", "解题(&J)"));
    steps->addAction(pick("&Steps", "解题过程(&J)"), QKeySequence(Qt::CTRL | Qt::Key_J), [] {});
    QMenu* help = window.menuBar()->addMenu(pick("&Help", "帮助(&H)"));
    help->addAction(pick("&About", "内容(&H) "), QKeySequence(Qt::CTRL | Qt::Key_H), [] {});

    auto* client = new QWidget;
    using kemvar::layout::Kind;
    for (const kemvar::layout::Control& c : kemvar::layout::kMainControls) {
        QWidget* widget = nullptr;
        const QString caption = pick(latin(c), c.text);
        switch (c.kind) {
        case Kind::Label:
        case Kind::OpaqueLabel:
            widget = new QLabel(caption, client);
            break;
        case Kind::InputBox:
            widget = new QLineEdit(client);
            break;
        case Kind::ResultBox: {
            auto* box = new QLineEdit(caption, client);
            box->setReadOnly(true);
            widget = box;
            break;
        }
        case Kind::Button: {
            auto* button = new QPushButton(caption, client);
            button->setEnabled(c.enabled);
            widget = button;
            break;
        }
        case Kind::TextView:
            continue; // only in the About dialog
        }
        widget->setGeometry(px(c.left), px(c.top), px(c.width), px(c.height));
        if (ownFont) {
            QFont font = cjkFont();
            // 9 points where the window keeps the toolkit's default size.
            font.setPointSizeF(c.font.points > 0 ? c.font.points : 9);
            font.setBold(c.font.bold);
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
        label->setMinimumWidth(px(kemvar::layout::kStatusPanelMinWidth));
        return label;
    };
    bar->addWidget(panel(pick("Status", "状态")), 1);
    bar->addPermanentWidget(panel(QStringLiteral("2024/12/22")));
    bar->addPermanentWidget(panel(QStringLiteral("02:24")));

    // The client area below the menu bar, the status bar included.
    window.resize(px(kemvar::layout::kMainWidth),
                  px(kemvar::layout::kMainHeight) + window.menuBar()->sizeHint().height());
    window.show();
    return QApplication::exec();
}
