// The window in Traditional Chinese. Runs under zh_TW, zh_HK and zh_MO, and
// once more under zh_TW at twice the scale (see CMakeLists.txt). Every text a
// user sees is either the program's own, as the translation file gives it, or
// Qt's, and none has a Simplified-only character; the texts fit their
// controls and come from the Song face cut from the TW face, never as empty
// boxes. The status bar's time in every locale is here too.

#include "app/fonts.h"
#include "app/startup.h"
#include "app/controls.h"
#include "app/frmAbout.h"
#include "app/frmMain.h"
#include "app/layout.h"
#include "app/signs.h"
#include "app/statusbar.h"
#include "app/texts.h"
#include "support/captions.h"
#include "support/window.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QTest>
#include <QTranslator>
#include <QXmlStreamReader>

#include <memory>

using namespace kemvar;
using namespace kemvar::test;

namespace {

// Characters of the source texts (and of Qt's Simplified ones) that
// Traditional Chinese writes otherwise.
const QString kSimplifiedOnly = QStringLiteral(
    "验组数实题时说关于这项为两个请简欢点确帮内状态计误试顺调无虚轭据载脑电记负显观较决该单输将围"
    "证贴删选复");

const QRegularExpression kHan(QStringLiteral("[\\x{4e00}-\\x{9fff}]"));
const QRegularExpression kLatinLetter(QStringLiteral("[A-Za-z]"));

// Source text to translation, as the translation file in the repository has them.
QMap<QString, QString> readTranslations(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    QXmlStreamReader xml(&file);
    QMap<QString, QString> result;
    QString source;
    QString* current = nullptr;
    QString translation;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (xml.name() == u"source") {
                source.clear();
                current = &source;
            } else if (xml.name() == u"translation") {
                translation.clear();
                current = &translation;
            } else if (xml.name() == u"byte" && current) {
                // lupdate writes a CR so.
                *current += QChar(xml.attributes().value(QStringLiteral("value")).mid(1).toInt(nullptr, 16));
            }
        } else if (xml.isCharacters() && current) {
            *current += xml.text();
        } else if (xml.isEndElement() && (xml.name() == u"source" || xml.name() == u"translation")) {
            current = nullptr;
            if (xml.name() == u"translation")
                result.insert(source, translation);
        }
    }
    if (xml.hasError())
        qFatal("%s: %s", qPrintable(path), qPrintable(xml.errorString()));
    return result;
}

QString withoutMnemonic(QString text)
{
    return text.remove(QRegularExpression(QStringLiteral("\\(&.\\)\\s*$"))).remove(u'&').section(u'\t', 0, 0);
}

} // namespace

class TraditionalTest : public QObject, WindowTest {
    Q_OBJECT

    enum class Origin { Ours, Qt };

    // A text the user sees: ours must be a translation from the file; none may
    // have a Simplified-only character.
    void expectTraditional(const QString& where, const QString& text, Origin origin)
    {
        for (const QChar c : text)
            QVERIFY2(!kSimplifiedOnly.contains(c), qPrintable(where + u' ' + text));
        if (origin == Origin::Ours && text.contains(kHan)) {
            QString shown = text;
            shown.replace(u'\n', QStringLiteral("\r\n")); // the description, as the file keeps it
            QVERIFY2(shownTranslations_.contains(text) || shownTranslations_.contains(shown),
                     qPrintable(where + QStringLiteral(": not a translation: ") + text));
        }
        seen_ += text;
    }

    void expectWidgetsTraditional(const QWidget* parent)
    {
        for (const QLabel* label : parent->findChildren<QLabel*>()) {
            // The clock's panels: the locale's formats, Qt's words.
            const bool clock = label->objectName() == u"sbDate" || label->objectName() == u"sbTime";
            expectTraditional(label->objectName(), label->text(), clock ? Origin::Qt : Origin::Ours);
        }
        for (const QAbstractButton* button : parent->findChildren<QAbstractButton*>()) {
            const bool ours = !button->objectName().isEmpty() || !button->accessibleName().isEmpty();
            expectTraditional(button->objectName(), button->text(), ours ? Origin::Ours : Origin::Qt);
        }
        for (const QWidget* widget : parent->findChildren<QWidget*>()) {
            if (!widget->accessibleName().isEmpty())
                expectTraditional(widget->objectName(), widget->accessibleName(), Origin::Ours);
        }
    }

    // The exact value's words and the form, which is maths or one of the layer's sentences.
    void expectExactTraditional(const QLineEdit* box)
    {
        const QString prefix = translations_.value(QStringLiteral("精确值："));
        QVERIFY2(box->whatsThis().startsWith(prefix), qPrintable(box->whatsThis()));
        expectTraditional(box->objectName(), prefix, Origin::Ours);
        expectTraditional(box->objectName(), box->whatsThis().mid(prefix.size()), Origin::Ours);
    }

    QMap<QString, QString> translations_;
    // The translations as the window shows them, the version with its numbers.
    QSet<QString> shownTranslations_;
    QStringList seen_;
    std::unique_ptr<QTranslator> qt_;
    std::unique_ptr<QTranslator> ours_;

private slots:
    void initTestCase();
    void cleanup() { closeWindow(); }
    void everyTextIsTranslated();
    void windowIsTraditional();
    void textsFitTheirControls();
    void songTextsFromTheTaiwanFace();
    void statusBarTime_data();
    void statusBarTime();
};

void TraditionalTest::initTestCase()
{
    QVERIFY(traditionalChinese(QLocale()));
    quietOffscreenDialogs();
    substituteFonts();
    qt_.reset(installQtTranslation(QLocale()));
    ours_.reset(installKemvarTranslation(QLocale()));
    QVERIFY(qt_);
    QVERIFY2(qt_->filePath().endsWith(QStringLiteral("/qtbase_zh_TW.qm")), qPrintable(qt_->filePath()));
    QVERIFY(ours_);
    QCOMPARE(ours_->filePath(), QStringLiteral(":/i18n/kemvar_zh_Hant.qm"));
    translations_ = readTranslations(QStringLiteral(KEMVAR_TRANSLATIONS));
    QVERIFY(!translations_.isEmpty());
    for (const QString& text : std::as_const(translations_))
        shownTranslations_.insert(text.contains(QLatin1String("%1")) ? text.arg(test::kVersion.section(u'.', 0, 1)) : text);
    shownTranslations_.insert(versionText());
}

// Every text of the translation file is in the built-in translation as the
// file has it, and every Chinese text of the window's tables is among them.
void TraditionalTest::everyTextIsTranslated()
{
    static constexpr const char* kContexts[] = {kTextContext, "kemvar::steps", "kemvar::graph"};
    for (auto it = translations_.cbegin(); it != translations_.cend(); ++it) {
        const QByteArray source = it.key().toUtf8();
        QVERIFY2(!it.value().isEmpty(), source.constData());
        // The window's context, the worked solutions' and the graphs'.
        const bool found = std::any_of(std::begin(kContexts), std::end(kContexts), [&](const char* context) {
            return ours_->translate(context, source.constData()) == it.value();
        });
        QVERIFY2(found, source.constData());
    }
    const auto expectInTable = [&](std::string_view text) {
        const QString qtext = toQString(text);
        if (qtext.contains(kHan))
            QVERIFY2(translations_.contains(qtext), qPrintable(qtext));
    };
    for (const auto* rows : {&layout::kMainControls}) {
        for (const layout::Control& control : *rows) {
            expectInTable(control.text);
            expectInTable(control.accessibleName);
        }
    }
    for (const layout::Control& control : layout::kAboutControls) {
        expectInTable(control.text);
        expectInTable(control.accessibleName);
    }
    expectInTable(layout::kDescription);
}

void TraditionalTest::windowIsTraditional()
{
    seen_.clear();
    openWindow(Wait::Exposed);
    if (QTest::currentTestFailed())
        return;
    frmMain& window = *window_;
    ModalWatcher& watcher = *watcher_;

    expectTraditional(QStringLiteral("caption"), window.windowTitle(), Origin::Ours);
    for (const QAction* title : window.menuBar()->actions()) {
        expectTraditional(QStringLiteral("menu"), title->text(), Origin::Ours);
        for (const QAction* entry : title->menu()->actions())
            expectTraditional(entry->objectName(), entry->text(), Origin::Ours);
    }
    expectWidgetsTraditional(&window);
    const auto* time = window.findChild<QLabel*>(QStringLiteral("sbTime"));
    QVERIFY2(!time->text().contains(kLatinLetter), qPrintable(time->text()));

    // Tool tips after solves: a root's exact value, and the system's sentence.
    const auto box = [&](const char* name) { return window.findChild<QLineEdit*>(QLatin1String(name)); };
    const auto press = [&](const char* name) {
        QTest::mouseClick(window.findChild<QPushButton*>(QLatin1String(name)), Qt::LeftButton);
    };
    box("Text1")->setText(QStringLiteral("3"));
    box("Text2")->setText(QStringLiteral("1"));
    press("Command1");
    expectExactTraditional(box("Text3"));
    const std::array<std::pair<const char*, const char*>, 6> system{
        {{"Text13", "0.1"}, {"Text14", "0.3"}, {"Text9", "-1"}, {"Text16", "0.3"}, {"Text17", "0.9"}, {"Text25", "-2"}}};
    for (const auto& [name, text] : system)
        box(name)->setText(QLatin1String(text));
    press("Command4");
    QVERIFY(watcher.unexpected().isEmpty());
    expectExactTraditional(box("Text22"));
    QCOMPARE(box("Text22")->whatsThis(), translations_.value(QStringLiteral("精确值："))
                                             + translations_.value(QStringLiteral("方程组无唯一解")));
    // The finding's sentence, and the way to the steps.
    QCOMPARE(box("Text22")->toolTip(), translations_.value(QStringLiteral("精确计算：方程组无唯一解")) + u'\n'
                                           + translations_.value(QStringLiteral("按 %1 看解题过程")).arg(u"Ctrl+J"));
    QCOMPARE(signSentence(box("Text22")), translations_.value(QStringLiteral("精确计算：方程组无唯一解")));

    // Message boxes, with Qt's button; the boxes' context menus, Qt's.
    QList<Message> messages;
    const auto read = [&](QWidget* dialog) {
        messages << readMessage(dialog);
        pressEnter(dialog);
    };
    watcher.expect(read);
    press("Command6"); // checks the linear solve
    box("Text1")->clear();
    watcher.expect(read);
    press("Command1"); // a zero coefficient
    QCOMPARE(watcher.waiting(), 0);
    QCOMPARE(messages.size(), 2);
    for (const Message& message : std::as_const(messages)) {
        expectTraditional(QStringLiteral("message caption"), message.caption, Origin::Ours);
        expectTraditional(QStringLiteral("message"), message.text, Origin::Ours);
        expectTraditional(QStringLiteral("message button"), message.defaultButton, Origin::Qt);
        QVERIFY(message.text.contains(kHan));
    }
    QCOMPARE(withoutMnemonic(messages[0].defaultButton), QStringLiteral("確定"));
    const std::unique_ptr<QMenu> context(box("Text4")->createStandardContextMenu());
    for (const QAction* entry : context->actions())
        expectTraditional(QStringLiteral("context menu"), withoutMnemonic(entry->text()), Origin::Qt);

    // The About dialog.
    watcher.expect([&](QWidget* about) {
        expectTraditional(QStringLiteral("About caption"), about->windowTitle(), Origin::Ours);
        expectWidgetsTraditional(about);
        auto* description = about->findChild<QPlainTextEdit*>(QStringLiteral("Text1"));
        expectTraditional(QStringLiteral("description"), description->toPlainText(), Origin::Ours);
        const std::unique_ptr<QMenu> menu(description->createStandardContextMenu());
        for (const QAction* entry : menu->actions())
            expectTraditional(QStringLiteral("About context menu"), withoutMnemonic(entry->text()), Origin::Qt);
        const auto* slogan = about->findChild<QLabel*>(QStringLiteral("Label2"));
        QCOMPARE(QFontInfo(slogan->font()).family(), QStringLiteral("AR PL UKai TW"));
        QString missing;
        QVERIFY2(drawsWithoutTofu(slogan->text(), slogan->font(), &missing), qPrintable(missing));
        pressEnter(about);
    });
    window.findChild<QAction*>(QStringLiteral("mnuHelpAbout"))->trigger();
    QCOMPARE(watcher.waiting(), 0);
    QVERIFY(watcher.unexpected().isEmpty());
    QVERIFY(seen_.join(QString()).contains(QStringLiteral("聯立方程式")));
}

// Translations longer than their source must still fit, at 1x and 2x alike:
// labels and buttons within their width, the About text's lines within its box.
void TraditionalTest::textsFitTheirControls()
{
    openWindow(Wait::Exposed, Guard::None);
    if (QTest::currentTestFailed())
        return;
    frmMain& window = *window_;
    frmAbout about(&window);
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    using Rows = std::pair<const QWidget*, std::span<const layout::Control>>;
    for (const auto& [parent, rows] : {Rows{&window, layout::kMainControls}, Rows{&about, layout::kAboutControls}}) {
        for (const layout::Control& control : rows) {
            const auto* widget = parent->findChild<QWidget*>(toQString(control.name));
            QString text;
            int room = widget->width();
            if (const auto* label = qobject_cast<const QLabel*>(widget)) {
                text = label->text();
            } else if (const auto* button = qobject_cast<const QPushButton*>(widget)) {
                text = button->text();
                room -= 2 * widget->style()->pixelMetric(QStyle::PM_ButtonMargin);
            }
            if (!text.contains(kHan))
                continue;
            const int width = QFontMetrics(widget->font()).horizontalAdvance(text);
            QVERIFY2(width <= room, qPrintable(QStringLiteral("%1 «%2»: %3 > %4").arg(control.name.data()).arg(text).arg(width).arg(room)));
        }
    }
    const auto* description = about.findChild<QPlainTextEdit*>(QStringLiteral("Text1"));
    const int room = description->viewport()->width() - 2 * qCeil(description->document()->documentMargin());
    for (const QString& line : description->toPlainText().split(u'\n')) {
        const int width = QFontMetrics(description->font()).horizontalAdvance(line);
        QVERIFY2(width <= room, qPrintable(QStringLiteral("«%1»: %2 > %3").arg(line).arg(width).arg(room)));
    }
}

// Every translated text from the Song face cut from the TW face, in the Song
// texts' font and in the default font (menus, messages); Qt's own Chinese from
// it or from the installed TW face; no empty boxes.
void TraditionalTest::songTextsFromTheTaiwanFace()
{
    const QString subset = QStringLiteral("kemvar song tw");
    const QString full = QStringLiteral("ar pl uming tw");
    const QFont song = fontFor({layout::Face::Song, 10.5, false}, QApplication::font());
    const QFont songBold = fontFor({layout::Face::Song, 12, true}, QApplication::font());
    QLineEdit box;
    const std::unique_ptr<QMenu> context(box.createStandardContextMenu());
    QStringList theirs{QApplication::translate("QPlatformTheme", "OK")};
    for (const QAction* entry : context->actions())
        theirs << withoutMnemonic(entry->text());
    // The day periods of the status bar's time are in the window from the
    // start: from the subset too, or start-up would map the full collection.
    const QStringList clock{QLocale().amText(), QLocale().pmText()};
    for (const QFont& font : {song, songBold, QApplication::font()}) {
        for (QString text : translations_.values() + clock) {
            text.replace(QRegularExpression(QStringLiteral("[\r\n]")), QStringLiteral(" "));
            QString missing;
            QVERIFY2(drawsWithoutTofu(text, font, &missing), qPrintable(text + u' ' + missing));
            for (const QChar c : text) {
                if (QString(c).contains(kHan))
                    QCOMPARE(drawingFaces(c, font), QStringList{subset});
            }
        }
        for (const QString& text : std::as_const(theirs)) {
            QString missing;
            QVERIFY2(drawsWithoutTofu(text, font, &missing), qPrintable(text + u' ' + missing));
            for (const QChar c : text) {
                const QStringList faces = drawingFaces(c, font);
                QVERIFY2(!QString(c).contains(kHan) || faces == QStringList{subset} || faces == QStringList{full},
                         qPrintable(QString(c) + u' ' + faces.join(u',')));
            }
        }
    }
}

void TraditionalTest::statusBarTime_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QStringList>("expected"); // at 00:02, 11:59, 12:00, 15:07; empty: as Qt writes it
    KEMVAR_NEW_ROW("zh_TW") << "zh_TW" << QStringList{"上午12:02", "上午11:59", "下午12:00", "下午3:07"};
    KEMVAR_NEW_ROW("zh_HK") << "zh_HK" << QStringList{"上午12:02", "上午11:59", "下午12:00", "下午3:07"};
    KEMVAR_NEW_ROW("zh_MO") << "zh_MO" << QStringList{};
    KEMVAR_NEW_ROW("zh_CN") << "zh_CN" << QStringList{"00:02", "11:59", "12:00", "15:07"};
    KEMVAR_NEW_ROW("C") << "C" << QStringList{};
    KEMVAR_NEW_ROW("en_US") << "en_US" << QStringList{};
    KEMVAR_NEW_ROW("en_GB") << "en_GB" << QStringList{};
    KEMVAR_NEW_ROW("ja_JP") << "ja_JP" << QStringList{};
}

// The day-period letter that Qt 6.4 does not know is gone; every other
// locale's time reads exactly as Qt writes it.
void TraditionalTest::statusBarTime()
{
    QFETCH(QString, locale);
    QFETCH(QStringList, expected);
    const QLocale chosen(locale);
    const std::array times{QTime(0, 2), QTime(11, 59), QTime(12, 0), QTime(15, 7)};
    for (std::size_t i = 0; i < times.size(); ++i) {
        const QString shown = shortTime(chosen, times[i]);
        if (!expected.isEmpty())
            QCOMPARE(shown, expected[int(i)]);
        if (locale.startsWith(QLatin1String("zh")))
            QVERIFY2(!shown.contains(kLatinLetter), qPrintable(shown));
        if (!chosen.timeFormat(QLocale::ShortFormat).contains(u'B'))
            QCOMPARE(shown, chosen.toString(times[i], QLocale::ShortFormat));
    }
}

QTEST_MAIN(TraditionalTest)
#include "traditional_test.moc"
