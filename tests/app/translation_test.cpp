// Qt's own texts in the user's language: the message box button and the boxes'
// context menus, from Qt's translation, while the program's own texts stay as
// they are. Runs under a Chinese locale (see CMakeLists.txt).

#include "app/fonts.h"
#include "app/startup.h"
#include "app/frmMain.h"
#include "support/captions.h"
#include "support/window.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QTranslator>

#include <memory>

using namespace kemvar;
using namespace kemvar::test;

namespace {

const QString kSong = QStringLiteral("kemvar song");
const QString kFullSong = QStringLiteral("ar pl uming cn");

// The entries of a box's context menu without mnemonics and shortcuts.
QStringList entries(QMenu* menu)
{
    QStringList texts;
    for (const QAction* action : menu->actions()) {
        if (action->isSeparator())
            continue;
        QString text = action->text().section(u'\t', 0, 0);
        text.remove(QRegularExpression(QStringLiteral("\\(&.\\)$")));
        text.remove(u'&');
        texts << text;
    }
    return texts;
}

} // namespace

class TranslationTest : public QObject, WindowTest {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup() { closeWindow(); }
    void startsInTheUsersLanguage();
    void qtTextsFollowTheLocale_data();
    void qtTextsFollowTheLocale();
    void translatedTextsHaveGlyphs();
    void windowLooksAsBefore();
};

void TranslationTest::initTestCase()
{
    substituteFonts();
}

void TranslationTest::startsInTheUsersLanguage()
{
    QCOMPARE(QLocale().name(), QStringLiteral("zh_CN"));
    const std::unique_ptr<QTranslator> translator(installQtTranslation(QLocale()));
    QVERIFY(translator);
    QVERIFY(translator->filePath().endsWith(QStringLiteral("/qtbase_zh_CN.qm")));
}

void TranslationTest::qtTextsFollowTheLocale_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("ok");
    QTest::addColumn<QStringList>("menu");
    const QStringList english{"&Undo", "&Redo", "Cu&t", "&Copy", "&Paste", "Delete", "Select All"};
    QStringList plain;
    for (const QString& entry : english)
        plain << QString(entry).remove(u'&');
    KEMVAR_NEW_ROW("zh_CN") << "zh_CN" << "确定" << QStringList{"撤消", "重做", "剪切", "复制", "粘贴", "删除", "全选"};
    KEMVAR_NEW_ROW("zh_TW") << "zh_TW" << "確定" << QStringList{"復原", "重做", "剪下", "複製", "貼上", "刪除", "全部選擇"};
    KEMVAR_NEW_ROW("C") << "C" << "OK" << plain;
    KEMVAR_NEW_ROW("en_US") << "en_US" << "OK" << plain;
    KEMVAR_NEW_ROW("en_GB") << "en_GB" << "OK" << plain;
}

// A message box and a box's context menu, with the translation for the
// locale installed; the window's own texts are the same in every locale.
void TranslationTest::qtTextsFollowTheLocale()
{
    QFETCH(QString, locale);
    QFETCH(QString, ok);
    QFETCH(QStringList, menu);
    const std::unique_ptr<QTranslator> translator(installQtTranslation(QLocale(locale)));
    QCOMPARE(bool(translator), !ok.startsWith(u'O'));

    openWindow(Wait::Exposed);
    if (QTest::currentTestFailed())
        return;
    frmMain& window = *window_;
    ModalWatcher& watcher = *watcher_;
    Message seen;
    watcher.expect([&](QWidget* dialog) {
        seen = readMessage(dialog);
        pressEnter(dialog);
    });
    window.carryOut({Effect::message(Icon::Warning, "两直线平行，方程组无解！")});
    QCOMPARE(watcher.waiting(), 0);
    QCOMPARE(seen.defaultButton.remove(u'&'), ok);
    QCOMPARE(seen.caption, kMessageCaption);
    QCOMPARE(seen.text, QStringLiteral("两直线平行，方程组无解！"));

    const std::unique_ptr<QMenu> context(window.findChild<QLineEdit*>(QStringLiteral("Text1"))->createStandardContextMenu());
    QCOMPARE(entries(context.get()), menu);

    QCOMPARE(window.windowTitle(), kWindowCaption);
    QStringList bar;
    for (const QAction* action : window.menuBar()->actions())
        bar << action->text();
    QCOMPARE(bar, (QStringList{QStringLiteral("控制(&C)"), QStringLiteral("解题(&J)"), QStringLiteral("帮助(&H)")}));
    QCOMPARE(window.findChild<QPushButton*>(QStringLiteral("Command4"))->text(), QStringLiteral("解得"));
    QVERIFY(watcher.unexpected().isEmpty());
}

// Qt's Chinese texts are not in the built-in subset; they must come from the
// installed Song face, never as empty boxes or from the brush face.
void TranslationTest::translatedTextsHaveGlyphs()
{
    const std::unique_ptr<QTranslator> translator(installQtTranslation(QLocale()));
    QLineEdit box;
    const std::unique_ptr<QMenu> context(box.createStandardContextMenu());
    QStringList texts{QApplication::translate("QPlatformTheme", "OK")};
    for (const QAction* action : context->actions())
        texts << action->text();
    for (const QString& text : std::as_const(texts)) {
        QString missing;
        QVERIFY2(drawsWithoutTofu(text, context->font(), &missing), qPrintable(text + u' ' + missing));
        for (const QChar c : text) {
            if (c.unicode() < 0x2E80)
                continue;
            const QStringList faces = drawingFaces(c, context->font());
            QVERIFY2(faces == QStringList{kSong} || faces == QStringList{kFullSong},
                     qPrintable(QString(c) + u' ' + faces.join(u',')));
        }
    }
}

// The whole window under zh_CN at 1x, pixel for pixel as it was before its
// texts went through the translation system. The clock's panels are blanked.
void TranslationTest::windowLooksAsBefore()
{
    const std::unique_ptr<QTranslator> translator(installQtTranslation(QLocale()));
    openWindow(Wait::Exposed);
    if (QTest::currentTestFailed())
        return;
    frmMain& window = *window_;
    if (QWidget* focused = QApplication::focusWidget())
        focused->clearFocus();
    QImage pixels = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QPainter painter(&pixels);
    for (const char* name : {"sbDate", "sbTime"}) {
        const QWidget* panel = window.findChild<QWidget*>(QLatin1String(name));
        painter.fillRect(QRect(panel->mapTo(&window, QPoint(0, 0)), panel->size()), Qt::magenta);
    }
    painter.end();
    const QString reference = QStringLiteral(KEMVAR_TEST_DATA "/frmMain-zh_CN-1x.png");
    if (qEnvironmentVariableIsSet("KEMVAR_WRITE_REFERENCE"))
        QVERIFY(pixels.save(reference));
    const QImage expected = QImage(reference).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(pixels.size(), expected.size());
    QVERIFY2(pixels == expected, qPrintable(QStringLiteral("differs from ") + reference));
}

QTEST_MAIN(TranslationTest)
#include "translation_test.moc"
