// The two conversions of text to a whole number, on the same texts: what a
// user types (StrToInt) and what a profile file holds (profileInteger).
#include <QTest>
#include <optional>

#include "errors.h"
#include "integers.h"

namespace {

// A result as the table writes it: the number, or "none".
QString shown(std::optional<int> value) {
  return value ? QString::number(*value) : QStringLiteral("none");
}

}  // namespace

class TestIntegers : public QObject {
  Q_OBJECT

 private slots:
  void bothRules_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("typed");    // StrToInt; "none": it throws
    QTest::addColumn<QString>("profile");  // profileInteger
    const QString none = QStringLiteral("none");
    const auto is = [](int v) { return QString::number(v); };
    QTest::newRow("22") << "22" << is(22) << is(22);
    QTest::newRow("leading blanks") << "  36" << is(36) << none;
    QTest::newRow("minus") << "-5" << is(-5) << is(-5);
    QTest::newRow("plus") << "+7" << is(7) << is(7);
    QTest::newRow("hex $") << "$1F" << is(31) << none;
    QTest::newRow("hex 0x") << "0x0A" << is(10) << is(10);
    QTest::newRow("hex 0X, lower case digits") << "0Xff" << is(255) << is(255);
    QTest::newRow("hex, all 32 bits") << "0xFFFFFFFF" << is(-1) << is(-1);
    QTest::newRow("hex over 32 bits") << "0x100000000" << none << none;
    QTest::newRow("sign before hex") << "-0x10" << is(-16) << none;
    QTest::newRow("0x alone") << "0x" << none << none;
    QTest::newRow("largest") << "2147483647" << is(2147483647) << is(2147483647);
    QTest::newRow("smallest") << "-2147483648" << is(int(-2147483648LL)) << is(int(-2147483648LL));
    QTest::newRow("too large") << "2147483648" << none << none;
    QTest::newRow("too small") << "-2147483649" << none << none;
    QTest::newRow("over 32 bits") << "99999999999" << none << none;
    QTest::newRow("empty") << "" << none << none;
    QTest::newRow("sign alone") << "-" << none << none;
    QTest::newRow("trailing blank") << "22 " << none << none;
    QTest::newRow("letters") << "2x" << none << none;
    QTest::newRow("hex digit in decimal") << "1f" << none << none;
    QTest::newRow("fraction") << "22.5" << none << none;
    QTest::newRow("arabic digit") << "\u0662" << none << none;
  }
  void bothRules() {
    QFETCH(QString, text);
    QFETCH(QString, typed);
    QFETCH(QString, profile);
    std::optional<int> got;
    try {
      got = platform::StrToInt(text);
    } catch (const platform::Error& e) {
      QCOMPARE(e.message(), "'" + text + "' is not a valid integer value");
    }
    QCOMPARE(shown(got), typed);
    QCOMPARE(shown(platform::profileInteger(text)), profile);
  }
};

QTEST_APPLESS_MAIN(TestIntegers)
#include "tst_integers.moc"
