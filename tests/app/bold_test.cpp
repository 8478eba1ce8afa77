// Bold text stays bold on scaled screens: every bold text of both windows,
// drawn at the screen's device pixel ratio (QT_SCALE_FACTOR, one run of this
// test per ratio), carries plainly more ink than the same text in regular
// weight.

#include "app/fonts.h"
#include "app/controls.h"
#include "app/frmAbout.h"
#include "app/frmMain.h"
#include "app/layout.h"
#include "support/window.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QTest>

#include <cmath>

using namespace kemvar;
using namespace kemvar::test;

namespace {

// Measured, lowest and median over all bold texts: 1x 1.44 and 1.62 (the Song
// face's bitmaps, thickened), 1.25x 1.68 and 2.49, 1.5x 1.58 and 2.58, 2x 1.44
// and 2.57 (the built-in bold face). The lowest at 1.25x and above is the
// brush face's bold line in the About dialog; a lone 12 pt "+" at 2x gives
// 1.59, where the bold face's own plus, before its bars were thickened, gave
// 1.27 and the emboldened Song outlines 1.11.
constexpr double kMinimumInkRatio = 1.3;

// What the boxes show while a user works; labels and buttons show their own.
const QString kBoxSample = QStringLiteral("-12.5E+3");

// Dark pixels of `text` drawn black on white in `font` at the screen's ratio.
int ink(const QString& text, const QFont& font)
{
    const qreal ratio = qApp->devicePixelRatio();
    const QFontMetrics metrics(font);
    const QSize size(metrics.horizontalAdvance(text) + 2 * metrics.height(), 2 * metrics.height());
    QImage image((QSizeF(size) * ratio).toSize(), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QRect(QPoint(0, 0), size), Qt::AlignCenter, text);
    painter.end();
    return inkPixels(image, image.rect());
}

} // namespace

class BoldTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void boldCarriesMoreInk_data();
    void boldCarriesMoreInk();
};

void BoldTest::initTestCase()
{
    substituteFonts();
    qInfo("device pixel ratio %g", qApp->devicePixelRatio());
}

void BoldTest::boldCarriesMoreInk_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("face");
    QTest::addColumn<double>("points");
    for (const layout::Control& control : layout::kMainControls) {
        if (!control.font.bold)
            continue;
        const bool box = control.kind == layout::Kind::InputBox || control.kind == layout::Kind::ResultBox;
        KEMVAR_NEW_ROW(control.name.data()) << "frmMain" << toQString(control.name)
                                           << (box ? kBoxSample : toQString(control.text)) << int(control.font.face)
                                           << control.font.points;
    }
    for (const layout::Control& control : layout::kAboutControls) {
        if (control.font.bold)
            KEMVAR_NEW_ROW(control.name.data()) << "frmAbout" << toQString(control.name) << toQString(control.text)
                                               << int(control.font.face) << control.font.points;
    }
}

void BoldTest::boldCarriesMoreInk()
{
    QFETCH(QString, window);
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(int, face);
    QFETCH(double, points);
    frmMain main;
    frmAbout about(&main);
    QWidget* top = window == QLatin1String("frmMain") ? static_cast<QWidget*>(&main) : &about;
    const QWidget* widget = top->findChild<QWidget*>(name);
    QVERIFY(widget);
    const QFont bold = widget->font();
    QVERIFY(bold.bold());
    // As the window would draw the same text if its row were not bold.
    const QFont regular = fontFor({static_cast<layout::Face>(face), points, false}, QApplication::font());
    const int boldInk = ink(text, bold);
    const int regularInk = ink(text, regular);
    const double ratio = double(boldInk) / regularInk;
    qInfo("%s «%s» at %gx: bold %d, regular %d dark pixels, %.2fx", qPrintable(name), qPrintable(text),
          qApp->devicePixelRatio(), boldInk, regularInk, ratio);
    QVERIFY2(ratio >= kMinimumInkRatio, qPrintable(QStringLiteral("%1x").arg(ratio, 0, 'f', 2)));
}

QTEST_MAIN(BoldTest)
#include "bold_test.moc"
