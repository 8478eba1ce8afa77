#include "app/frmAbout.h"

#include "app/controls.h"
#include "app/layout.h"
#include "app/texts.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>

namespace kemvar {

namespace {

// A palette set on a widget is a new palette for every dialog, and the style keeps the pixmaps
// of its buttons and scroll bars in Qt's pixmap cache under the palette's identity, dead or not,
// until the cache is full: memory grew with every opening. A palette for the class is one
// palette for all of them. With an empty resolve mask no dialog copies it, which would give the
// copy a new identity; a dialog takes it when polished, before it is first shown.
void shareBackground()
{
    static const bool registered = [] {
        QPalette background = QApplication::palette();
        background.setColor(QPalette::Window, rgb(layout::kActiveBorder));
        background.setResolveMask(0);
        QApplication::setPalette(background, frmAbout::staticMetaObject.className());
        return true;
    }();
    Q_UNUSED(registered);
}

} // namespace

QString versionText()
{
    return translated("版本 %1.%2.%3").arg(KEMVAR_VERSION_MAJOR).arg(KEMVAR_VERSION_MINOR).arg(KEMVAR_VERSION_PATCH);
}

QString descriptionForDisplay()
{
    // A lone CR would start a paragraph of its own in the text box.
    QString text = translated(layout::kDescription);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return text;
}

frmAbout::frmAbout(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                         | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("Kemvar 2.8"));
    setFixedSize(layout::px(layout::kAboutWidth), layout::px(layout::kAboutHeight));
    setAutoFillBackground(true);
    shareBackground();

    for (const layout::Control& control : layout::kAboutControls)
        createControl(control, this);

    cmdOK_ = findChild<QPushButton*>(QStringLiteral("cmdOK"));
    cmdOK_->setDefault(true);
    auto* description = findChild<QPlainTextEdit*>(QStringLiteral("Text1"));
    description->setPlainText(descriptionForDisplay());
    setTabOrder(cmdOK_, description);
    connect(cmdOK_, &QPushButton::clicked, this, &frmAbout::cmdOK_Click);

    Form_Load();
    cmdOK_->setFocus();
}

void frmAbout::Form_Load()
{
    findChild<QLabel*>(QStringLiteral("lblVersion"))->setText(versionText());
}

void frmAbout::cmdOK_Click()
{
    accept();
}

void frmAbout::reject()
{
    cmdOK_->click();
}

void frmAbout::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    drawLines(painter, layout::kAboutLines, palette().color(QPalette::WindowText));
}

} // namespace kemvar
