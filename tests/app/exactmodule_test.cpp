// The exact module's loader: the module beside the binary gives its entry
// points; a module that cannot be loaded is reported once, however many
// solves ask for it, and the solves go on without exact values.

#include "app/exactmodule.h"

#include <QRegularExpression>
#include <QTest>

#include <string_view>
#include <vector>

class ExactModuleTest : public QObject {
    Q_OBJECT

private slots:
    void installedModuleLoads()
    {
        kemvar::ExactModule module;
        const ExactFormsFunction forms = module.forms();
        QVERIFY(forms);
        const std::vector<std::string_view> texts{"2", "1"};
        const std::vector<std::string_view> set{kemvar::panels::kLinear.results[0]};
        std::vector<kemvar::exact::BoxForm> out;
        forms(static_cast<int>(kemvar::exact::Panel::Linear), texts.data(), texts.size(), set.data(), set.size(), &out);
        QCOMPARE(out.size(), std::size_t(1));
        QCOMPARE(out[0].form, std::string("-1/2"));

        const ExactFindingsFunction findings = module.findings();
        QVERIFY(findings);
        const std::vector<std::string_view> quadratic{"1", "0.2", "0.01"};
        const std::vector<kemvar::exact::ShownBox> shown{{"Text7", "-0.099999998682911"}, {"Text8", "-0.100000001317089"}};
        std::vector<kemvar::exact::Finding> found;
        findings(static_cast<int>(kemvar::panels::Id::Quadratic), quadratic.data(), quadratic.size(), shown.data(),
                 shown.size(), &found);
        QCOMPARE(found.size(), std::size_t(2));
        QCOMPARE(found[1].box, std::string_view("Text8"));
        QCOMPARE(found[1].sentence, kemvar::exact::kEqualRootsSentence);
        QCOMPARE(found[1].value, std::string("−1/10"));
    }

    void missingModuleWarnsOnce()
    {
        const QRegularExpression warning(QStringLiteral("^Kemvar: no exact values, the module did not load: "));
        QTest::ignoreMessage(QtWarningMsg, warning);
        QTest::failOnWarning(warning);
        kemvar::ExactModule module(QStringLiteral("/nonexistent/kemvar-exact.so"));
        for (int press = 0; press < 3; ++press) {
            QVERIFY(!module.forms());
            QVERIFY(!module.findings());
        }
    }
};

QTEST_GUILESS_MAIN(ExactModuleTest)
#include "exactmodule_test.moc"
