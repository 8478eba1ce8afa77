// The monkey: thousands of random user actions on the real main window, in
// process on the offscreen platform, with the window's invariants checked
// after every one of them.
//
//   KEMVAR_MONKEY_SEED=N      repeat a run (the seed is printed at the start)
//   KEMVAR_MONKEY_ACTIONS=N   how many actions (default 20000)
//
// The solvers serve as the oracle: before a press the test reads the same
// boxes the window will read, asks the solver for the effects, and then
// expects exactly those texts, button states, message boxes and printed lines.

#include "app/fonts.h"
#include "app/frmMain.h"
#include "panels/panels.h"
#include "support/captions.h"
#include "support/result_texts.h"
#include "support/window.h"
#include "solvers/press.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <cstdlib>
#include <deque>
#include <exception>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace kemvar {
namespace {

constexpr int kMaxBoxLength = 32767; // QLineEdit's own limit, as the boxes keep it

struct Panel {
    const char* solve;
    const char* check;
    std::vector<const char*> inputs; // in the order the operations take them
};

// Every name in panels.h is a string literal, so its data is a C string.
const std::array<Panel, 4> kPanels = [] {
    std::array<Panel, 4> result;
    for (std::size_t i = 0; i < result.size(); ++i) {
        const panels::Panel& panel = panels::kAll[i];
        result[i] = {panel.solveButton.data(), panel.checkButton.data(), {}};
        for (std::string_view name : panel.inputs)
            result[i].inputs.push_back(name.data());
    }
    return result;
}();

const std::array<const char*, 7> kResultBoxes = [] {
    std::array<const char*, 7> result;
    // The index goes through at() below, so an eighth result name in panels::kAll would throw at
    // start-up instead of writing past the array.
    std::size_t n = 0;
    for (const panels::Panel& panel : panels::kAll) {
        for (std::string_view name : panel.results)
            result.at(n++) = name.data();
    }
    return result;
}();

// The effects the press of `button` must have, with the texts it will read.
Effects oracle(const std::string& button, const std::vector<std::string>& t)
{
    // These views point into t, which holds UTF-8. A button of no panel gives no effects, so the
    // window must then stay as it is. Inside Monkey the name press means the member function; the
    // solvers' press() is reached from this free function.
    const std::vector<std::string_view> texts(t.begin(), t.end());
    for (const panels::Panel& panel : panels::kAll) {
        if (button == panel.solveButton || button == panel.checkButton)
            return press(panel.id, button == panel.solveButton ? Press::Solve : Press::Check, texts);
    }
    return {};
}

// ---- what a result box may show ---------------------------------------------

bool resultFormOk(const QString& box, const QString& text)
{
    // Each result box holds 0 at the start and after a reset, so it passes for all of them.
    if (text == u'0')
        return true;
    const std::string t = text.toStdString();
    // A complex text passes only with its own sign: + in Text7, - in Text8. With the signs
    // exchanged it is a failure, though its form is right.
    const auto complexWith = [&t](char sign) {
        const auto parts = test::complexText(t);
        return parts && parts->sign == sign;
    };
    if (box == u"Text3" || box == u"Text12")
        return test::isFixedText(t, 18);
    if (box == u"Text7")
        return test::isFixedText(t, 16) || complexWith('+');
    if (box == u"Text8")
        return test::isFixedText(t, 16) || complexWith('-');
    if (box == u"Text24" && text.isEmpty())
        return true;
    return test::isFixedText(t, 12);
}

// ---- random input -------------------------------------------------------------

class Random {
public:
    explicit Random(std::uint64_t seed)
        : engine_(seed)
    {
    }
    // mt19937_64's output is fixed by the standard, so a seed repeats a run
    // with any library; the distributions are not, hence no <random> ones.
    int below(int n) { return static_cast<int>(engine_() % static_cast<std::uint64_t>(n)); }
    bool chance(int percent) { return below(100) < percent; }
    template <typename T, std::size_t N>
    const T& pick(const std::array<T, N>& from) { return from[static_cast<std::size_t>(below(int(N)))]; }

private:
    // Each of the calls above takes exactly one number from this engine, so one more or one fewer
    // call anywhere moves all later choices of a seed. below() needs n above 0.
    std::mt19937_64 engine_;
};

QString digits(Random& r, int count, const char* alphabet = "0123456789")
{
    const int size = int(std::strlen(alphabet));
    QString s;
    for (int i = 0; i < count; ++i)
        s += QLatin1Char(alphabet[r.below(size)]);
    return s;
}

// One piece of what a student (or a cat on the keyboard) might type.
QString piece(Random& r)
{
    // Each piece has at least one character, which randomText() needs for its loop to end. Pieces
    // are joined without regard to each other, so 35 and E-2 may make the number 35E-2, and just
    // as well -.+ may come out.
    switch (r.below(12)) {
    case 0:
    case 1:
        return digits(r, 1 + r.below(6));
    case 2:
        return r.chance(50) ? QStringLiteral("-") : QStringLiteral("+");
    case 3:
        return QStringLiteral(".");
    case 4: {
        const std::array<const char*, 4> marks{"E", "e", "D", "d"};
        return QLatin1String(r.pick(marks)) + (r.chance(50) ? QStringLiteral("-") : QString())
               + digits(r, 1 + r.below(4));
    }
    case 5:
        // Twenty hexadecimal digits are 80 bits and overflow a 64-bit integer; twenty octal ones
        // are 60 bits.
        return r.chance(50) ? QStringLiteral("&H") + digits(r, 1 + r.below(20), "0123456789ABCDEFabcdef")
                            : QStringLiteral("&O") + digits(r, 1 + r.below(20), "01234567");
    case 6: {
        // The blank is listed twice and so comes up in two of five draws. The last two are the
        // ideographic space and the no-break space.
        const std::array<char16_t, 5> blanks{u' ', u' ', u'\t', u'\u3000', u'\u00A0'};
        return QString(QChar(r.pick(blanks)));
    }
    case 7: {
        QString s;
        for (int i = 1 + r.below(5); i > 0; --i)
            s += QChar(char16_t(0x21 + r.below(0x7F - 0x21)));
        return s;
    }
    case 8: {
        QString s;
        for (int i = 1 + r.below(4); i > 0; --i)
            s += QChar(char16_t(0x4E00 + r.below(0x9FA5 - 0x4E00)));
        return s;
    }
    case 9: // full-width digits and minus, as a Chinese input method types them
        return QString(QChar(char16_t(r.chance(20) ? 0xFF0D : 0xFF10 + r.below(10))));
    case 10: {
        // A face, a zero-width joiner, a fire and a variation selector, cut after one to four code
        // points, so a sequence may end on a bare joiner. Code points above 0xFFFF take two QChars
        // each.
        const char32_t emoji[] = {char32_t(0x1F600 + r.below(0x50)), 0x200D, 0x1F525, 0xFE0F};
        return QString::fromUcs4(emoji, 1 + r.below(4));
    }
    default: {
        // Among these are edges of double: 1E400 is above its range, 1E-320 is subnormal, and the
        // number of eighteen digits cannot be held exactly.
        const std::array<const char*, 8> numbers{"3E+6", "3E-6", "1E400", "-1E400", "1E-320", "0.1", "-0", "123456789012345678"};
        return QLatin1String(r.pick(numbers));
    }
    }
}

QString randomText(Random& r, int length)
{
    QString s;
    while (s.size() < length)
        s += piece(r);
    // The last piece may run over, so the text is cut to the exact length. The cut may fall inside
    // a number or between the two halves of an emoji; a length of 0 gives an empty text.
    s.truncate(length);
    return s;
}

// Lengths of 0 to 9, and one time in ten 0 to 39. With 0 the action types or pastes an empty text.
int shortLength(Random& r) { return r.chance(10) ? r.below(40) : r.below(10); }

int pasteLength(Random& r)
{
    // Four pastes in a hundred are long, and 30 % of those have the full 32767 characters, about
    // 1.2 % of all; the other long ones have 1000 to 32766.
    if (r.chance(4))
        return r.chance(30) ? kMaxBoxLength : 1000 + r.below(kMaxBoxLength - 1000);
    return shortLength(r);
}

// ---- the monkey ---------------------------------------------------------------

class Monkey : public QObject, test::WindowTest {
    Q_OBJECT

private slots:
    void initTestCase();
    // Qt Test runs the slots in the order of declaration, between initTestCase() and
    // cleanupTestCase(), all on the one window; inputMethodIntoResultBox() therefore meets the
    // boxes as this run leaves them.
    void randomActions();
    void inputMethodIntoResultBox();
    void cleanupTestCase();

private:
    void act();
    void typeInto(QLineEdit* target, const QString& text);
    void pasteInto(QLineEdit* target, const QString& text);
    void press(QPushButton* target);
    void reset(bool byShortcut);
    void about(bool byShortcut);
    void makeActive();

    void answerModal();
    void checkInvariants();
    QMap<QString, QString> texts() const { return test::WindowState::of(*window_).texts; }
    // Problems are collected, not raised on the spot: answerModal() runs inside a nested event
    // loop, and a QFAIL there would only return from that function. randomActions() reads the list
    // after each action.
    void problem(const QString& what) { problems_ << what; }

    std::uint64_t seed_ = 0;
    std::unique_ptr<Random> random_;
    std::unique_ptr<Random> answers_; // own stream, so answering does not shift the actions
    QTimer modalTimer_;
    int lineHeight_ = 0;

    // The model: every button, the result boxes (the test does not follow what
    // typing does to the input boxes), and what the last press on each panel was.
    test::WindowState model_;
    std::map<QString, QString> lastOnPanel_; // check button -> "solve" or "check"
    struct Seen {
        QString caption, text;
        int icon;
        int buttons;
        bool ok;
    };
    // Grows through the whole run. press() remembers the size before its click and looks only at
    // what was added.
    std::vector<Seen> messages_;
    int abouts_ = 0;
    // A QPointer turns null when its widget is destroyed, so a new dialog that happens to get the
    // same address is not taken for the one already answered.
    QPointer<QWidget> answered_;

    QStringList problems_;
    std::deque<QString> recent_;
    int count_ = 0;
    std::map<QString, int> tally_;
    std::map<QString, qint64> spent_;
    QString lastKind_;
};

void Monkey::initTestCase()
{
    const QByteArray fixed = qgetenv("KEMVAR_MONKEY_SEED");
    // Two 32-bit values from random_device fill the 64 bits. An empty variable counts as unset,
    // and a text that is no number gives seed 0.
    seed_ = fixed.isEmpty() ? (std::uint64_t(std::random_device{}()) << 32 | std::random_device{}()) : fixed.toULongLong();
    qInfo("monkey seed %llu (KEMVAR_MONKEY_SEED=%llu repeats this run)", static_cast<unsigned long long>(seed_),
          static_cast<unsigned long long>(seed_));
    test::quietOffscreenDialogs();
    random_ = std::make_unique<Random>(seed_);
    // Derived from the same seed, so one number repeats both streams, yet not equal to it, so the
    // answers do not mirror the actions.
    answers_ = std::make_unique<Random>(seed_ ^ 0x9E3779B97F4A7C15ull);

    // Comes before openWindow(), so that the fonts are in place when the window is built and when
    // lineHeight_ is measured below.
    substituteFonts();
    // The monkey answers every dialog itself, at random.
    openWindow(Wait::Exposed, Guard::None);
    // A failure inside openWindow() returns only from that helper, so the test has to ask for it
    // before it uses window_.
    if (QTest::currentTestFailed())
        return;
    makeActive();
    lineHeight_ = QFontMetrics(window_->findChild<QWidget*>(QStringLiteral("surface"))->font()).height();

    for (const Panel& panel : kPanels) {
        QVERIFY(button(QLatin1String(panel.solve)) && button(QLatin1String(panel.check)));
        model_.enabled[QLatin1String(panel.solve)] = true;
        model_.enabled[QLatin1String(panel.check)] = false;
        for (const char* name : panel.inputs)
            QVERIFY(box(QLatin1String(name)));
    }
    for (const char* name : kResultBoxes)
        model_.texts[QLatin1String(name)] = QStringLiteral("0");

    // An interval of 0 fires whenever the event loop has nothing else to do, in a dialog's nested
    // loop as well. The timer is started only around an action.
    modalTimer_.setInterval(0);
    connect(&modalTimer_, &QTimer::timeout, this, &Monkey::answerModal);
    checkInvariants();
    QVERIFY2(problems_.isEmpty(), qPrintable(problems_.join(u'\n')));
}

void Monkey::cleanupTestCase()
{
    closeWindow();
}

void Monkey::randomActions()
{
    // A value that is no number reads as 0 and gives a run without actions.
    const int actions = qEnvironmentVariableIsSet("KEMVAR_MONKEY_ACTIONS")
                            ? qEnvironmentVariableIntValue("KEMVAR_MONKEY_ACTIONS")
                            : 20000;
    // Reported, not judged: a run's boxes may end up holding long pasted texts.
    const test::MemoryUse before = test::MemoryUse::settled();
    QElapsedTimer clock;
    clock.start();
    for (count_ = 0; count_ < actions; ++count_) {
        // Started before the action, because a press or a menu call that opens a modal dialog does
        // not return until the dialog is closed, and this timer is what closes it.
        modalTimer_.start();
        QElapsedTimer one;
        one.start();
        try {
            act();
            QCoreApplication::processEvents();
        } catch (const std::exception& e) {
            problem(QStringLiteral("exception: ") + QString::fromLocal8Bit(e.what()));
        } catch (...) {
            problem(QStringLiteral("exception of unknown type"));
        }
        modalTimer_.stop();
        spent_[lastKind_] += one.nsecsElapsed();
        checkInvariants();
        // The first action with a problem ends the run, so the report shows the cause and not what
        // followed from it. The %2 stands twice in the text below, and one arg() fills both.
        if (!problems_.isEmpty()) {
            QStringList report{QStringLiteral("action %1 of seed %2 (KEMVAR_MONKEY_SEED=%2):")
                                   .arg(count_ + 1)
                                   .arg(seed_)};
            report << problems_ << QStringLiteral("last actions:");
            for (const QString& line : recent_)
                report << QStringLiteral("  ") + line;
            QFAIL(qPrintable(report.join(u'\n')));
        }
    }
    QStringList kinds;
    for (const auto& [kind, n] : tally_)
        kinds << QStringLiteral("%1 %2 (%3 ms)").arg(kind).arg(n).arg(spent_[kind] / 1000000);
    const double seconds = clock.elapsed() / 1000.0;
    const test::MemoryUse after = test::MemoryUse::settled();
    std::printf("monkey: %d actions in %.1f s (seed %llu): %s; %d message boxes, %d About dialogs\n", count_,
                seconds, static_cast<unsigned long long>(seed_), qPrintable(kinds.join(QStringLiteral(", "))),
                int(messages_.size()), abouts_);
    std::printf("monkey: heap %lld kB before, %lld kB after (%+lld kB); resident %lld kB before, %lld kB after "
                "(%+lld kB)\n",
                before.heap / 1024, after.heap / 1024, (after.heap - before.heap) / 1024, before.resident / 1024,
                after.resident / 1024, (after.resident - before.resident) / 1024);
}

// What a Chinese input method does when the user types into a result box.
void Monkey::inputMethodIntoResultBox()
{
    QLineEdit* target = box(QStringLiteral("Text3"));
    target->setFocus();
    const QString before = target->text();
    if (target->inputMethodQuery(Qt::ImEnabled).toBool()) {
        QInputMethodEvent commit;
        commit.setCommitString(QStringLiteral("你好"));
        QApplication::sendEvent(target, &commit);
    }
    QCOMPARE(target->text(), before);
}

void Monkey::act()
{
    Random& r = *random_;
    // Of 100 rolls 30 type, 10 paste, 5 press an editing key, 7 fill a panel, 38 press a button, 7
    // reset and 3 open About.
    const int roll = r.below(100);
    QString line;
    QString kind;
    if (roll < 30) {
        // Mostly the input boxes; now and then a result box, which must refuse.
        const Panel& panel = kPanels[std::size_t(r.below(4))];
        const QString target = r.chance(85) ? QLatin1String(panel.inputs[std::size_t(r.below(int(panel.inputs.size())))])
                                            : QLatin1String(kResultBoxes[std::size_t(r.below(7))]);
        const QString text = randomText(r, shortLength(r));
        kind = QStringLiteral("type");
        line = QStringLiteral("type %1 chars into %2").arg(text.size()).arg(target);
        // Ctrl+A selects the old text, so what is typed replaces it; in the other 70 % the new
        // text is added to what the box holds.
        if (r.chance(30))
            QTest::keyClick(box(target), Qt::Key_A, Qt::ControlModifier);
        typeInto(box(target), text);
    } else if (roll < 40) {
        const Panel& panel = kPanels[std::size_t(r.below(4))];
        const QString target = r.chance(90) ? QLatin1String(panel.inputs[std::size_t(r.below(int(panel.inputs.size())))])
                                            : QLatin1String(kResultBoxes[std::size_t(r.below(7))]);
        const QString text = randomText(r, pasteLength(r));
        kind = QStringLiteral("paste");
        line = QStringLiteral("paste %1 chars into %2").arg(text.size()).arg(target);
        if (r.chance(60))
            QTest::keyClick(box(target), Qt::Key_A, Qt::ControlModifier);
        pasteInto(box(target), text);
    } else if (roll < 45) {
        const Panel& panel = kPanels[std::size_t(r.below(4))];
        const QString target = QLatin1String(panel.inputs[std::size_t(r.below(int(panel.inputs.size())))]);
        const std::array<Qt::Key, 7> keys{Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Home, Qt::Key_End,
                                          Qt::Key_Left,      Qt::Key_Right,  Qt::Key_Z};
        const Qt::Key key = r.pick(keys);
        kind = QStringLiteral("edit");
        line = QStringLiteral("edit key %1 in %2").arg(int(key)).arg(target);
        QTest::keyClick(box(target), key, key == Qt::Key_Z ? Qt::ControlModifier : Qt::NoModifier);
    } else if (roll < 52) {
        // A whole panel of plain small numbers, so that the solvers' deeper
        // paths (complex roots, three unknowns, exact checks) come up often.
        const Panel& panel = kPanels[std::size_t(r.below(4))];
        kind = QStringLiteral("fill");
        line = QStringLiteral("fill the panel of %1").arg(QLatin1String(panel.solve));
        for (const char* name : panel.inputs) {
            QLineEdit* target = box(QLatin1String(name));
            QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(target, Qt::Key_Delete);
            // About one box in seven stays empty; the others get an integer from -10 to 10.
            if (!r.chance(15))
                QTest::keyClicks(target, QString::number(r.below(21) - 10));
        }
    } else if (roll < 90) {
        std::vector<QPushButton*> enabled;
        std::vector<QPushButton*> disabled;
        for (const Panel& panel : kPanels) {
            for (const char* name : {panel.solve, panel.check}) {
                QPushButton* b = button(QLatin1String(name));
                (b->isEnabled() ? enabled : disabled).push_back(b);
            }
        }
        // A disabled button is asked for only when there is one, since below() cannot take a count
        // of 0. Such a press must change nothing.
        const bool dead = !disabled.empty() && r.chance(8);
        std::vector<QPushButton*>& from = dead ? disabled : enabled;
        QPushButton* target = from[std::size_t(r.below(int(from.size())))];
        kind = dead ? QStringLiteral("press disabled") : QStringLiteral("press");
        line = QStringLiteral("press %1").arg(target->objectName());
        press(target);
    } else if (roll < 97) {
        const bool byShortcut = r.chance(50);
        kind = QStringLiteral("reset");
        line = byShortcut ? QStringLiteral("Ctrl+N") : QStringLiteral("menu reset");
        reset(byShortcut);
    } else {
        const bool byShortcut = r.chance(50);
        kind = QStringLiteral("about");
        line = byShortcut ? QStringLiteral("Ctrl+H") : QStringLiteral("menu About");
        about(byShortcut);
    }
    ++tally_[kind];
    lastKind_ = kind;
    // The number is the one that the report gives for the failing action, counted from 1; lines
    // older than the last twelve are dropped.
    recent_.push_back(QString::number(count_ + 1) + u' ' + line);
    if (recent_.size() > 12)
        recent_.pop_front();
}

// Latin letters as key presses; anything else as an input method commits it,
// since no keyboard has keys for CJK or emoji.
void Monkey::typeInto(QLineEdit* target, const QString& text)
{
    const QString before = target->text();
    const bool readOnly = target->isReadOnly();
    target->setFocus();
    qsizetype i = 0;
    while (i < text.size()) {
        qsizetype j = i;
        // A tab counts as not Latin, because as a key press it would move the focus to another
        // widget instead of typing.
        const bool latin = text.at(i).unicode() < 0x7F && text.at(i) != u'\t';
        // Takes the longest run of one kind: 12你好3 is sent as the keys 12, one commit of 你好 and
        // the key 3.
        while (j < text.size() && (text.at(j).unicode() < 0x7F && text.at(j) != u'\t') == latin)
            ++j;
        const QString run = text.mid(i, j - i);
        if (latin) {
            QTest::keyClicks(target, run);
        } else if (target->inputMethodQuery(Qt::ImEnabled).toBool()) {
            // An input method commits only to a widget that says it takes
            // input methods; read-only boxes say so too, and must refuse it.
            QInputMethodEvent commit;
            commit.setCommitString(run);
            QApplication::sendEvent(target, &commit);
        }
        i = j;
    }
    if (readOnly && target->text() != before)
        problem(target->objectName() + QStringLiteral(" is read-only but typing changed it"));
}

void Monkey::pasteInto(QLineEdit* target, const QString& text)
{
    const QString before = target->text();
    // The paste goes through the clipboard and Ctrl+V, the way a user does it, so the limit of the
    // box and its read-only state both apply. Text over the limit is cut by QLineEdit.
    QApplication::clipboard()->setText(text);
    target->setFocus();
    QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
    if (target->isReadOnly() && target->text() != before)
        problem(target->objectName() + QStringLiteral(" is read-only but pasting changed it"));
}

void Monkey::press(QPushButton* target)
{
    const QString name = target->objectName();
    const test::WindowState before = test::WindowState::of(*window_);
    const std::size_t messagesBefore = messages_.size();

    // Stays empty for a disabled button, so the wanted state is then the state before, and no
    // message box may appear.
    Effects expected;
    if (target->isEnabled()) {
        for (const Panel& panel : kPanels) {
            if (name == QLatin1String(panel.solve) || name == QLatin1String(panel.check)) {
                std::vector<std::string> inputs;
                for (const char* box : panel.inputs)
                    inputs.push_back(before.texts.value(QLatin1String(box)).toStdString());
                expected = oracle(name.toStdString(), inputs);
                // Kept under the check button's name for both presses; checkInvariants() looks
                // there to see whether that button may be enabled.
                lastOnPanel_[QLatin1String(panel.check)] = name == QLatin1String(panel.solve) ? QStringLiteral("solve")
                                                                                            : QStringLiteral("check");
            }
        }
    }

    // Returns only after any message box is closed. answerModal() runs meanwhile and adds to
    // messages_, so the new entries are complete here.
    QTest::mouseClick(target, Qt::LeftButton);

    // What the effects say must now stand, and nothing else may have changed.
    test::WindowState want = before;
    std::vector<const Effect*> wantMessages;
    for (const Effect& effect : expected) {
        // The effects are applied in order to a copy of the old state, so a box that no effect
        // names must keep its text, and that goes for the input boxes too.
        want.apply(effect, lineHeight_);
        if (effect.kind == Effect::Kind::Message)
            wantMessages.push_back(&effect);
    }
    if (const QString wrong = test::WindowState::of(*window_).differences(want); !wrong.isEmpty())
        problem(QStringLiteral("after %1: %2").arg(name, wrong));
    // The model takes over the wanted state, not the window's, so a wrong window cannot become the
    // new norm. Only the result boxes are copied, as typing changes the input boxes unseen by the
    // model.
    model_.enabled = want.enabled;
    for (const char* result : kResultBoxes)
        model_.texts[QLatin1String(result)] = want.texts.value(QLatin1String(result));

    const std::size_t shown = messages_.size() - messagesBefore;
    // The counts must agree before the message boxes are compared one by one, as both lists are
    // indexed by i.
    if (shown != wantMessages.size()) {
        problem(QStringLiteral("%1 showed %2 message boxes, expected %3").arg(name).arg(shown).arg(wantMessages.size()));
    } else {
        for (std::size_t i = 0; i < shown; ++i) {
            const Seen& seen = messages_[messagesBefore + i];
            const Effect& effect = *wantMessages[i];
            const int icon = effect.icon == Icon::None      ? QMessageBox::NoIcon
                             : effect.icon == Icon::Warning ? QMessageBox::Warning
                                                            : QMessageBox::Critical;
            if (seen.text != QString::fromStdString(effect.text) || seen.icon != icon)
                problem(QStringLiteral("%1 showed «%2» (icon %3), expected «%4» (icon %5)")
                            .arg(name, seen.text)
                            .arg(seen.icon)
                            .arg(QString::fromStdString(effect.text))
                            .arg(icon));
        }
    }
}

void Monkey::reset(bool byShortcut)
{
    const QMap<QString, QString> before = texts();
    if (byShortcut) {
        makeActive();
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : window_.get();
        QTest::keyClick(target, Qt::Key_N, Qt::ControlModifier);
    } else {
        action(QStringLiteral("mnuFileNew"))->trigger();
    }
    const QMap<QString, QString> after = texts();
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        const bool result = std::find_if(kResultBoxes.begin(), kResultBoxes.end(), [&](const char* n) {
                                return it.key() == QLatin1String(n);
                            }) != kResultBoxes.end();
        const QString want = result ? QStringLiteral("0") : QString();
        if (after.value(it.key()) != want)
            problem(QStringLiteral("after reset %1 holds «%2»").arg(it.key(), after.value(it.key()).left(80)));
    }
    // Only the texts return to the start. The button states in the model stay, so
    // checkInvariants() also requires that a reset enables or disables nothing.
    for (const char* result : kResultBoxes)
        model_.texts[QLatin1String(result)] = QStringLiteral("0");
}

void Monkey::about(bool byShortcut)
{
    const int before = abouts_;
    const QMap<QString, QString> textsBefore = texts();
    if (byShortcut) {
        makeActive();
        // From inside a box: Ctrl+H must open the dialog, not erase a character.
        const Panel& panel = kPanels[std::size_t(random_->below(4))];
        QLineEdit* target = box(QLatin1String(panel.inputs[0]));
        target->setFocus();
        QTest::keyClick(target, Qt::Key_H, Qt::ControlModifier);
    } else {
        action(QStringLiteral("mnuHelpAbout"))->trigger();
    }
    // answerModal() raises the count while the dialog is open, so by now it must be exactly one
    // higher; a second dialog is a problem as well.
    if (abouts_ != before + 1)
        problem(QStringLiteral("the About dialog did not open"));
    if (texts() != textsBefore)
        problem(QStringLiteral("opening the About dialog changed the boxes"));
}

void Monkey::makeActive()
{
    // Shortcuts work only in the active window, and a dialog that was just closed may have left it
    // inactive.
    if (!window_->isActiveWindow()) {
        window_->activateWindow();
        if (!QTest::qWaitForWindowActive(window_.get()))
            problem(QStringLiteral("the main window cannot be made active"));
    }
}

// Runs from a zero timer inside the nested event loop of a modal dialog.
void Monkey::answerModal()
{
    QWidget* modal = QApplication::activeModalWidget();
    // The zero timer may fire while no dialog is open or before one is shown; nothing is answered
    // then, and the next tick looks again.
    if (!modal || !modal->isVisible())
        return;
    // The same dialog seen twice means that the answer did not close it. It is closed by force, or
    // the nested loop might not end and the problem would not be reported.
    if (modal == answered_) {
        problem(modal->objectName() + QStringLiteral(" stayed open after it was answered"));
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->done(QDialog::Accepted);
        return;
    }
    answered_ = modal;
    Random& r = *answers_;
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        const QList<QAbstractButton*> buttons = box->buttons();
        // The size is tested first, as first() may not be called on an empty list.
        const bool ok = buttons.size() == 1 && box->standardButton(buttons.first()) == QMessageBox::Ok;
        messages_.push_back({box->windowTitle(), box->text(), int(box->icon()), int(buttons.size()), ok});
        if (box->windowTitle() != test::kMessageCaption)
            problem(QStringLiteral("message box caption «%1»").arg(box->windowTitle()));
        if (!ok)
            problem(QStringLiteral("message box «%1» has %2 buttons, not one OK").arg(box->text()).arg(buttons.size()));
        if (!box->isModal())
            problem(QStringLiteral("message box «%1» is not modal").arg(box->text()));
        // Four ways to dismiss it: a click, Return, Escape or closing the window. Escape works
        // because QMessageBox takes its only button as the escape button.
        switch (r.below(4)) {
        case 0:
            if (!buttons.isEmpty())
                buttons.first()->click();
            break;
        case 1:
            QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key_Return);
            break;
        case 2:
            QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key_Escape);
            break;
        default:
            box->close();
            break;
        }
        return;
    }
    if (modal->objectName() == u"frmAbout") {
        ++abouts_;
        if (modal->parentWidget() != window_.get())
            problem(QStringLiteral("the About dialog is not owned by the main window"));
        QWidget* focus = modal->focusWidget() ? modal->focusWidget() : modal;
        switch (r.below(4)) {
        case 0:
            if (auto* ok = modal->findChild<QPushButton*>(QStringLiteral("cmdOK")))
                ok->click();
            break;
        case 1:
            QTest::keyClick(focus, Qt::Key_Return);
            break;
        case 2:
            QTest::keyClick(focus, Qt::Key_Escape);
            break;
        default:
            modal->close();
            break;
        }
        return;
    }
    problem(QStringLiteral("unexpected modal %1 «%2»").arg(QLatin1String(modal->metaObject()->className()),
                                                            modal->windowTitle()));
    // Closed all the same, since the action waits in the dialog's loop and could not return to
    // report.
    if (auto* dialog = qobject_cast<QDialog*>(modal))
        dialog->done(QDialog::Rejected);
    else
        modal->close();
}

void Monkey::checkInvariants()
{
    if (!window_->isVisible())
        problem(QStringLiteral("the main window closed"));
    if (QWidget* modal = QApplication::activeModalWidget())
        problem(QStringLiteral("a modal %1 is still open").arg(QLatin1String(modal->metaObject()->className())));

    // The model does not follow the print position between presses.
    test::WindowState now = test::WindowState::of(*window_);
    // Copied from the model so that this one field cannot differ here; press() compares it through
    // the effects.
    now.printPosition = model_.printPosition;
    if (const QString wrong = now.differences(model_); !wrong.isEmpty())
        problem(wrong);
    for (const Panel& panel : kPanels) {
        // One solve allows one check.
        const QString check = QLatin1String(panel.check);
        // Works one way only: an enabled check needs a solve as the last press. A panel that was
        // not pressed yet gets an empty entry, which does not count as a solve.
        if (now.enabled.value(check) && lastOnPanel_[check] != u"solve")
            problem(check + QStringLiteral(" is enabled without a solve since its last check"));
    }
    for (const char* name : kResultBoxes) {
        const QString key = QLatin1String(name);
        if (!resultFormOk(key, now.texts.value(key)))
            problem(QStringLiteral("%1 holds «%2», which no solve writes").arg(key, now.texts.value(key).left(80)));
    }
    for (int i = 1; i <= 26; ++i) {
        if (box(QStringLiteral("Text%1").arg(i))->text().size() > kMaxBoxLength)
            problem(QStringLiteral("Text%1 holds more than %2 characters").arg(i).arg(kMaxBoxLength));
    }
}

} // namespace
} // namespace kemvar

// Makes the QApplication and runs the slots of Monkey. The .moc below it is needed because a
// Q_OBJECT class is declared in a source file here.
QTEST_MAIN(kemvar::Monkey)
#include "monkey_test.moc"
