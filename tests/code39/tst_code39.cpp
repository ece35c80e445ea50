// The encoding core: alphabet, check character, Full ASCII translation and the
// encoding steps of Make.
#include <QTest>
#include <climits>
#include <string>

#include "code39.h"

namespace {

// The message a failed Make gives, with the offending byte as it stands.
QByteArray messageOf(const code39::MakeResult& made) {
  const auto text = [](std::string_view s) { return QByteArray(s.data(), qsizetype(s.size())); };
  switch (made.error) {
    case code39::MakeError::None:
      return {};
    case code39::MakeError::NoInputData:
      return text(code39::kNoInputDataMessage);
    case code39::MakeError::IllegalCharacter:
      // Named as the window names it: a byte stands for the Latin-1 character.
      return QByteArray::fromStdString(code39::illegalCharacterMessage(static_cast<unsigned char>(made.offending)));
  }
  return {};
}

std::string_view view(const QByteArray& bytes) {
  return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

QByteArray bytes(const std::string& s) {
  return QByteArray(s.data(), static_cast<qsizetype>(s.size()));
}

// The Code 39 data characters, each at the position of its value.
constexpr std::string_view kAlphabet = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%";

// What one printable byte 32..126 becomes, in byte order. The caret's entry is
// empty: alone it is a trailing caret and is dropped.
constexpr std::string_view kPrintable[95] = {
    " ",  "/A", "/B", "/C", "/D", "/E", "/F", "/G", "/H", "/I", "/J", "/K",  //  !"#$%&'()*+
    "/L", "-",  ".",  "/O", "0",  "1",  "2",  "3",  "4",  "5",  "6",  "7",   // ,-./01234567
    "8",  "9",  "/Z", "%F", "%G", "%H", "%I", "%J", "%V", "A",  "B",  "C",   // 89:;<=>?@ABC
    "D",  "E",  "F",  "G",  "H",  "I",  "J",  "K",  "L",  "M",  "N",  "O",   // DEFGHIJKLMNO
    "P",  "Q",  "R",  "S",  "T",  "U",  "V",  "W",  "X",  "Y",  "Z",  "%K",  // PQRSTUVWXYZ[
    "%L", "%M", "",   "%O", "%W", "+A", "+B", "+C", "+D", "+E", "+F", "+G",  // \]^_`abcdefg
    "+H", "+I", "+J", "+K", "+L", "+M", "+N", "+O", "+P", "+Q", "+R", "+S",  // hijklmnopqrs
    "+T", "+U", "+V", "+W", "+X", "+Y", "+Z", "%P", "%Q", "%R", "%S",        // tuvwxyz{|}~
};

const QByteArray kIllegalA = "Error: input character \"a\" not legal in bar code 3 of 9";

}  // namespace

class TestCode39 : public QObject {
  Q_OBJECT

 private slots:
  void everyByteValue();
  void code39CharOutsideTheValues();
  void checkCharacter_data();
  void checkCharacter();
  void make_data();
  void make();
  void fullAsciiSingleByte_data();
  void fullAsciiSingleByte();
  void fullAscii_data();
  void fullAscii();
  void barFontName_data();
  void barFontName();
};

void TestCode39::everyByteValue() {
  int members = 0;
  for (int b = 0; b < 256; ++b) {
    const char c = static_cast<char>(b);
    const auto pos = kAlphabet.find(c);
    const bool member = pos != std::string_view::npos;
    members += member;
    QCOMPARE(code39::IsCode39Char(c), member ? 1 : 0);
    QCOMPARE(code39::Code39Value(c), member ? static_cast<int>(pos) : 42);
    if (member) QCOMPARE(code39::Code39Char(code39::Code39Value(c)), c == ' ' ? '~' : c);
  }
  QCOMPARE(members, 43);
}

void TestCode39::code39CharOutsideTheValues() {
  for (int v : {42, 43, -1, 100, INT_MIN, INT_MAX}) QCOMPARE(code39::Code39Char(v), '%');
  QCOMPARE(code39::Code39Char(38), '~');
}

void TestCode39::checkCharacter_data() {
  QTest::addColumn<QByteArray>("text");
  QTest::addColumn<int>("check");
  QTest::addColumn<char>("checkChar");
  QTest::newRow("ABCD4567") << QByteArray("ABCD4567") << 25 << 'P';
  QTest::newRow("ABC") << QByteArray("ABC") << 33 << 'X';
  QTest::newRow("CODE 39") << QByteArray("CODE 39") << 27 << 'R';
  QTest::newRow("12345") << QByteArray("12345") << 15 << 'F';
  QTest::newRow("A B") << QByteArray("A B") << 16 << 'G';
  QTest::newRow("percent") << QByteArray("%") << 42 << '%';
  QTest::newRow("space") << QByteArray(" ") << 38 << '~';
  QTest::newRow("0") << QByteArray("0") << 0 << '0';
  QTest::newRow("Z8 sums to 43") << QByteArray("Z8") << 0 << '0';
}

void TestCode39::checkCharacter() {
  QFETCH(QByteArray, text);
  QFETCH(int, check);
  QFETCH(char, checkChar);
  QCOMPARE(code39::Code39Char(check), checkChar);
  const auto made = code39::encodeBarData(view(text), false, true);
  QVERIFY(made.ok());
  QCOMPARE(made.barData.back(), checkChar);
  // The check character of the finished bar data, spaces written as '~'.
  const std::string_view barData = std::string_view(made.barData).substr(0, made.barData.size() - 1);
  QCOMPARE(code39::checkCharacter(barData), checkChar);
}

void TestCode39::make_data() {
  QTest::addColumn<QByteArray>("text");
  QTest::addColumn<bool>("fullAscii");
  QTest::addColumn<bool>("checksum");
  QTest::addColumn<QByteArray>("barData");
  QTest::addColumn<int>("error");
  QTest::addColumn<char>("offending");
  QTest::addColumn<int>("offendingSource");
  QTest::addColumn<QByteArray>("message");

  constexpr int ok = int(code39::MakeError::None);
  constexpr int empty = int(code39::MakeError::NoInputData);
  constexpr int illegal = int(code39::MakeError::IllegalCharacter);
  const QByteArray none;

  QTest::newRow("default data") << QByteArray("ABCD4567") << false << false << QByteArray("ABCD4567") << ok << '\0' << 0
                                << none;
  QTest::newRow("default data, check") << QByteArray("ABCD4567") << false << true << QByteArray("ABCD4567P") << ok
                                       << '\0' << 0 << none;
  QTest::newRow("space becomes tilde") << QByteArray("A B") << false << false << QByteArray("A~B") << ok << '\0' << 0
                                       << none;
  QTest::newRow("space, check") << QByteArray("A B") << false << true << QByteArray("A~BG") << ok << '\0' << 0 << none;
  QTest::newRow("lone space, check is tilde too")
      << QByteArray(" ") << false << true << QByteArray("~~") << ok << '\0' << 0 << none;
  QTest::newRow("blanks at both ends kept")
      << QByteArray("  A ") << false << false << QByteArray("~~A~") << ok << '\0' << 0 << none;
  QTest::newRow("percent check") << QByteArray("%") << false << true << QByteArray("%%") << ok << '\0' << 0 << none;
  QTest::newRow("small letters not raised")
      << QByteArray("abc") << false << false << none << illegal << 'a' << 0 << kIllegalA;
  QTest::newRow("empty") << QByteArray("") << false << true << none << empty << '\0' << 0
                         << QByteArray("Error:- no input data");
  QTest::newRow("asterisk") << QByteArray("AB*C") << false << false << none << illegal << '*' << 2
                            << QByteArray("Error: input character \"*\" not legal in bar code 3 of 9");
  QTest::newRow("typed tilde") << QByteArray("AB~C") << false << false << none << illegal << '~' << 2
                               << QByteArray("Error: input character \"~\" not legal in bar code 3 of 9");
  QTest::newRow("caret without full ascii") << QByteArray("A^I") << false << false << none << illegal << '^' << 1
                                            << QByteArray("Error: input character \"^\" not legal in bar code 3 of 9");
  QTest::newRow("utf-8 without full ascii")
      << QByteArray("\xC3\xA9") << false << false << none << illegal << '\xC3' << 0
      << QByteArray("Error: input character \"\xC3\x83\" not legal in bar code 3 of 9");
  QTest::newRow("full ascii and check") << QByteArray("a") << true << true << QByteArray("+A8") << ok << '\0' << 0
                                        << none;
  QTest::newRow("full ascii, caret space")
      << QByteArray("a^ b") << true << false << QByteArray("+A$~+B") << ok << '\0' << 0 << none;
  // Nothing is left out without a word: a control character typed as itself
  // and a byte from 0x80 up outside a caret pair are refused.
  QTest::newRow("full ascii refuses a raw tab")
      << QByteArray("A\tB") << true << false << none << illegal << '\t' << 1
      << QByteArray("Error: input character \"^I\" (tab) not legal in bar code 3 of 9");
  QTest::newRow("full ascii refuses DEL")
      << QByteArray("AB\x7f") << true << true << none << illegal << '\x7f' << 2
      << QByteArray("Error: input character U+007F (DEL) not legal in bar code 3 of 9");
  QTest::newRow("full ascii refuses utf-8")
      << QByteArray("Caf\xC3\xA9") << true << false << none << illegal << '\xC3' << 3
      << QByteArray("Error: input character \"\xC3\x83\" not legal in bar code 3 of 9");
  QTest::newRow("full ascii refuses in the four-byte stride")
      << QByteArray("abcdefgh\x01ijk") << true << false << none << illegal << '\x01' << 8
      << QByteArray("Error: input character \"^A\" (SOH) not legal in bar code 3 of 9");
  QTest::newRow("full ascii, lone caret")
      << QByteArray("^") << true << false << none << empty << '\0' << 0 << QByteArray("Error:- no input data");
  // The offending byte is named as translated, and traced to the byte typed.
  QTest::newRow("caret small letter") << QByteArray("^i") << true << false << none << illegal << 'i' << 1
                                      << QByteArray("Error: input character \"i\" not legal in bar code 3 of 9");
  QTest::newRow("double caret") << QByteArray("x^^y") << true << false << none << illegal << '^' << 2
                                << QByteArray("Error: input character \"^\" not legal in bar code 3 of 9");
  QTest::newRow("caret tilde after pairs") << QByteArray("ab^~") << true << true << none << illegal << '~' << 3
                                           << QByteArray("Error: input character \"~\" not legal in bar code 3 of 9");
  QTest::newRow("caret high byte") << QByteArray("AB^\xC3\xA9") << true << false << none << illegal << '\xC3' << 3
                                   << QByteArray("Error: input character \"\xC3\x83\" not legal in bar code 3 of 9");

  // No length limit is applied.
  const std::string longText(100000, 'A');  // 10 * 100000 = 1000000 = 43 * 23255 + 35
  QTest::newRow("long text") << bytes(longText) << false << true << bytes(longText + 'Z') << ok << '\0' << 0 << none;
}

void TestCode39::make() {
  QFETCH(QByteArray, text);
  QFETCH(bool, fullAscii);
  QFETCH(bool, checksum);
  QFETCH(QByteArray, barData);
  QFETCH(int, error);
  QFETCH(char, offending);
  QFETCH(int, offendingSource);
  QFETCH(QByteArray, message);

  const auto made = code39::encodeBarData(view(text), fullAscii, checksum);
  QCOMPARE(int(made.error), error);
  QCOMPARE(messageOf(made), message);
  if (made.ok()) {
    QCOMPARE(bytes(made.barData), barData);
    QCOMPARE(bytes(made.fontString()), "*" + barData + "*");
    // Same input, same output: nothing is kept between calls.
    QCOMPARE(bytes(code39::encodeBarData(view(text), fullAscii, checksum).barData), barData);
  } else {
    QVERIFY(made.barData.empty());
  }
  if (made.error == code39::MakeError::IllegalCharacter) {
    QCOMPARE(made.offending, offending);
    QCOMPARE(int(made.offendingSource), offendingSource);
  }
}

void TestCode39::fullAsciiSingleByte_data() {
  QTest::addColumn<int>("byte");
  QTest::addColumn<QByteArray>("expected");
  for (int b = 0; b < 256; ++b) {
    const QByteArray expected = (b >= 32 && b <= 126) ? QByteArray(kPrintable[b - 32].data()) : QByteArray();
    QTest::addRow("0x%02X", b) << b << expected;
  }
}

void TestCode39::fullAsciiSingleByte() {
  QFETCH(int, byte);
  QFETCH(QByteArray, expected);
  const char c = static_cast<char>(byte);
  QCOMPARE(bytes(code39::FullAsciiEncode(std::string_view(&c, 1))), expected);
}

void TestCode39::fullAscii_data() {
  QTest::addColumn<QByteArray>("text");
  QTest::addColumn<QByteArray>("expected");
  QTest::newRow("greeting") << QByteArray("Hello, World!") << QByteArray("H+E+L+L+O/L W+O+R+L+D/A");
  QTest::newRow("shift characters") << QByteArray("$%+/") << QByteArray("/D/E/K/O");
  QTest::newRow("unchanged") << QByteArray("12-3.4ABC") << QByteArray("12-3.4ABC");
  QTest::newRow("braces and friends") << QByteArray("~{_:;") << QByteArray("%S%P%O/Z%F");
  QTest::newRow("at and grave") << QByteArray("@`") << QByteArray("%V%W");
  QTest::newRow("trailing caret") << QByteArray("A^") << QByteArray("A");
  QTest::newRow("^0 is NUL") << QByteArray("^0") << QByteArray("%U");
  for (char d = '1'; d <= '9'; ++d) QTest::addRow("^%c is ESC", d) << (QByteArray("^") + d) << QByteArray("%A");
  QTest::newRow("^I") << QByteArray("^I") << QByteArray("$I");
  QTest::newRow("^i copied as is") << QByteArray("^i") << QByteArray("$i");
  QTest::newRow("^^") << QByteArray("^^") << QByteArray("$^");
  QTest::newRow("^^0 pairs the first two") << QByteArray("^^0") << QByteArray("$^0");
  QTest::newRow("caret space") << QByteArray("^ ") << QByteArray("$ ");
  QTest::newRow("caret dollar") << QByteArray("^$") << QByteArray("$$");
  QTest::newRow("caret pairs in a row") << QByteArray("^0^M^J") << QByteArray("%U$M$J");
  QTest::newRow("controls dropped") << QByteArray(
                                           "A\tB\rC\x7f"
                                           "D\n")
                                    << QByteArray("ABCD");
  QTest::newRow("NUL dropped") << QByteArray("A\0B", 3) << QByteArray("AB");
  QTest::newRow("high bytes dropped") << QByteArray("caf\xC3\xA9!") << QByteArray("+C+A+F/A");
  QTest::newRow("high byte kept after caret") << QByteArray("^\xC3\xA9") << QByteArray("$\xC3");
}

void TestCode39::fullAscii() {
  QFETCH(QByteArray, text);
  QFETCH(QByteArray, expected);
  QCOMPARE(bytes(code39::FullAsciiEncode(view(text))), expected);
}

void TestCode39::barFontName_data() {
  QTest::addColumn<bool>("humanReadable");
  QTest::addColumn<char>("letter");
  QTest::addColumn<QByteArray>("name");
  for (char letter = 'A'; letter <= 'F'; ++letter) {
    const QByteArray lower(1, char(letter - 'A' + 'a'));
    QTest::addRow("%c", letter) << false << letter << "Stavemark " + lower;
    QTest::addRow("%c HR", letter) << true << letter << "Stavemark " + lower + " HR";
  }
  QTest::newRow("other letter") << false << 'G' << QByteArray("Stavemark f");
  QTest::newRow("small letter") << true << 'a' << QByteArray("Stavemark f HR");
  QTest::newRow("no letter") << false << '\0' << QByteArray("Stavemark f");
}

void TestCode39::barFontName() {
  QFETCH(bool, humanReadable);
  QFETCH(char, letter);
  QFETCH(QByteArray, name);
  QCOMPARE(bytes(code39::BarFontName(humanReadable, letter)), name);
}

QTEST_APPLESS_MAIN(TestCode39)
#include "tst_code39.moc"
