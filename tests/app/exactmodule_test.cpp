// The exact module's loader: the module beside the binary gives its entry
// point; a module that cannot be loaded is reported once, however many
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
    }

    void missingModuleWarnsOnce()
    {
        const QRegularExpression warning(QStringLiteral("^Kemvar: no exact values, the module did not load: "));
        QTest::ignoreMessage(QtWarningMsg, warning);
        QTest::failOnWarning(warning);
        kemvar::ExactModule module(QStringLiteral("/nonexistent/kemvar-exact.so"));
        for (int press = 0; press < 3; ++press)
            QVERIFY(!module.forms());
    }
};

QTEST_GUILESS_MAIN(ExactModuleTest)
#include "exactmodule_test.moc"
