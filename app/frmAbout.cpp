#include "app/frmAbout.h"

#include "app/controls.h"
#include "app/layout.h"
#include "app/looks.h"
#include "app/texts.h"
#include "app/version.h"
#include "panels/translatable.h"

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
// copy a new identity; a dialog takes it when polished, before it is first shown. It is made
// anew only when the look has changed since, or when Qt dropped it, as a new application
// palette or style does.
void shareBackground()
{
    static QPalette asked;
    static qint64 kept = 0;
    const char* const name = frmAbout::staticMetaObject.className();
    QPalette background = QApplication::palette();
    background.setColor(QPalette::Window, rgb(layout::kActiveBorder));
    background.setResolveMask(0);
    if (QApplication::palette(name).cacheKey() == kept && background == asked)
        return;
    asked = background;
    QApplication::setPalette(background, name);
    kept = QApplication::palette(name).cacheKey();
}

// The fixed background where the dialog shows it: a style may put its own in its place.
std::int32_t shownBackground()
{
    const QColor shown = QApplication::palette(frmAbout::staticMetaObject.className()).color(QPalette::Window);
    return shown == rgb(layout::kActiveBorder) ? layout::kActiveBorder : layout::kNoColour;
}

} // namespace

QString versionText()
{
    return translated(KEMVAR_TRANSLATE_NOOP("Kemvar", "版本 %1.%2.%3"))
        .arg(version::kMajor)
        .arg(version::kMinor)
        .arg(version::kPatch);
}

QString descriptionForDisplay()
{
    // A lone CR would start a paragraph of its own in the text box.
    QString text = translated(layout::kDescription).arg(QLatin1String(version::kShortText));
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return text;
}

frmAbout::frmAbout(QWidget* owner)
    : QDialog(owner,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                  Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmAbout"));
    // A fixed caption, not the version: it stays whatever the release.
    setWindowTitle(QStringLiteral("Kemvar 2.8"));
    setFixedSize(layout::px(layout::kAboutWidth), layout::px(layout::kAboutHeight));
    setAutoFillBackground(true);

    for (const layout::Control& control : layout::kAboutControls)
        createControl(control, this);

    cmdOK_ = findChild<QPushButton*>(QStringLiteral("cmdOK"));
    cmdOK_->setDefault(true);
    auto* description = findChild<QPlainTextEdit*>(QStringLiteral("Text1"));
    description->setPlainText(descriptionForDisplay());
    followLook();
    setTabOrder(cmdOK_, description);
    connect(cmdOK_, &QPushButton::clicked, this, &frmAbout::cmdOK_Click);

    Form_Load();
    cmdOK_->setFocus();
}

void frmAbout::Form_Load() { findChild<QLabel*>(QStringLiteral("lblVersion"))->setText(versionText()); }

void frmAbout::cmdOK_Click() { accept(); }

void frmAbout::reject() { cmdOK_->click(); }

void frmAbout::followLook()
{
    shareBackground();
    for (const layout::Control& control : layout::kAboutControls) {
        if (auto* widget = findChild<QWidget*>(toQString(control.name)))
            showColours(widget, control, shownBackground());
    }
}

void frmAbout::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) {
        followLook();
        // Qt tells windows nothing of a new class palette: take it up, as polishing does.
        if (palette().cacheKey() != QApplication::palette(staticMetaObject.className()).cacheKey())
            setPalette(QPalette());
    }
    QDialog::changeEvent(event);
}

void frmAbout::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // In the colour of the texts beside them.
    const QColor ink = looks::textColour(QApplication::palette(), layout::kNoColour, shownBackground());
    drawLines(painter, layout::kAboutLines, ink.isValid() ? ink : palette().color(QPalette::WindowText));
}

} // namespace kemvar
