// The whole-string entry point: the Code 39 applications against their
// standards' published examples and the peer zint (2.11, "zint -b N --dump",
// its modules read back as characters), and the messages a person reads.
#include <QTest>
#include <string>

#include "code39.h"

namespace {

QByteArray bytes(const std::string& s) {
  return QByteArray(s.data(), static_cast<qsizetype>(s.size()));
}

// The answer as one text: the font string, or "!" and the message. The
// quick way for lists (Encoder::writeFontString) must write the same font
// string, and nothing where encode() fails.
QByteArray answer(const QByteArray& data, const code39::Options& options) {
  const std::string_view text(data.constData(), std::size_t(data.size()));
  const auto made = code39::encode(text, options);
  std::string quick(code39::Encoder::fontStringCapacity(text.size()), '\0');
  quick.resize(code39::Encoder(options).writeFontString(text, quick.data()));
  if (quick != (made.ok ? made.fontString : std::string()))
    qWarning("writeFontString gave \"%s\" for \"%s\"", quick.c_str(), data.constData());
  if (!made.ok) return "!" + bytes(made.message) + (quick.empty() ? "" : " (but the quick way wrote it)");
  return quick == made.fontString ? bytes(made.fontString) : "quick way: " + bytes(quick);
}

}  // namespace

class TestVariants : public QObject {
  Q_OBJECT

 private slots:
  void variants_data();
  void variants();
  void names();
  void conflicts();
  void messages_data();
  void messages();
  void humanReadable_data();
  void humanReadable();
  void checkCharacterOfBarData();
};

void TestVariants::variants_data() {
  QTest::addColumn<QString>("variant");
  QTest::addColumn<QByteArray>("data");
  QTest::addColumn<bool>("checksum");
  QTest::addColumn<QByteArray>("expected");  // font string, or "!" and the message
  // What zint gives for the same data: its font string, "!" when it refuses,
  // or empty where it differs from the standard (said in the row's comment).
  QTest::addColumn<QByteArray>("zint");

  // HIBC LIC, zint -b 99. The flag "+" is added, the check character always.
  QTest::newRow("hibc: primary, HIBCC example") << "hibc" << QByteArray("A123BJC5D6E71") << false
                                                << QByteArray("*+A123BJC5D6E71G*") << QByteArray("*+A123BJC5D6E71G*");
  QTest::newRow("hibc: check character '.'") << "hibc" << QByteArray("A999BJC5D6E71") << false
                                             << QByteArray("*+A999BJC5D6E71.*") << QByteArray("*+A999BJC5D6E71.*");
  QTest::newRow("hibc: primary and secondary, HIBCC example")
      << "hibc" << QByteArray("A99912345/$$52001510X3") << false << QByteArray("*+A99912345/$$52001510X33*")
      << QByteArray("*+A99912345/$$52001510X33*");
  QTest::newRow("hibc: longest primary") << "hibc" << QByteArray("A1231234567890123456789") << false
                                         << QByteArray("*+A1231234567890123456789I*")
                                         << QByteArray("*+A1231234567890123456789I*");
  QTest::newRow("hibc: secondary alone") << "hibc" << QByteArray("$$52001510X3") << true
                                         << QByteArray("*+$$52001510X3/*") << QByteArray("*+$$52001510X3/*");
  QTest::newRow("hibc: secondary with a julian date")
      << "hibc" << QByteArray("05264") << false << QByteArray("*+05264F*") << QByteArray("*+05264F*");
  // zint takes any Code 39 text and raises small letters; the standard's
  // data structures do not allow these.
  QTest::newRow("hibc: labeler code too short")
      << "hibc" << QByteArray("A1") << false
      << QByteArray(
             "!Error: HIBC primary data is a labeler code of four letters or digits beginning with a letter, a product "
             "number of 1 to 18 letters or digits and a unit-of-measure digit")
      << QByteArray();
  QTest::newRow("hibc: product number too long")
      << "hibc" << QByteArray("A12312345678901234567890") << false
      << QByteArray(
             "!Error: HIBC primary data is a labeler code of four letters or digits beginning with a letter, a product "
             "number of 1 to 18 letters or digits and a unit-of-measure digit")
      << QByteArray();
  QTest::newRow("hibc: flag given too") << "hibc" << QByteArray("+A123BJC5D6E71") << false
                                        << QByteArray(
                                               "!Error: HIBC data begins with a labeler code (a letter) or with "
                                               "secondary data (a digit or \"$\"); the \"+\" flag is added")
                                        << QByteArray();
  QTest::newRow("hibc: small letters") << "hibc" << QByteArray("a123BJC5D6E71") << false
                                       << QByteArray("!Error: input character \"a\" not legal in bar code 3 of 9")
                                       << QByteArray();

  // Code 32, zint -b 129: six base-32 characters, no check character.
  QTest::newRow("code32: 8 digits, check digit added")
      << "code32" << QByteArray("01234567") << false << QByteArray("*0CSSBD*") << QByteArray("*0CSSBD*");
  // zint 2.11 takes 8 digits at most; the decree's code has 9, the last the
  // check digit.
  QTest::newRow("code32: 9 digits, check digit right")
      << "code32" << QByteArray("012345676") << false << QByteArray("*0CSSBD*") << QByteArray();
  QTest::newRow("code32: 9 digits, check digit wrong")
      << "code32" << QByteArray("012345677") << false
      << QByteArray("!Error: Code 32 check digit \"7\" is wrong, it should be \"6\"") << QByteArray();
  QTest::newRow("code32: other digits") << "code32" << QByteArray("12345678") << false << QByteArray("*3PRM8N*")
                                        << QByteArray("*3PRM8N*");
  QTest::newRow("code32: zeros") << "code32" << QByteArray("00000000") << false << QByteArray("*000000*")
                                 << QByteArray("*000000*");
  QTest::newRow("code32: largest") << "code32" << QByteArray("99999999") << false << QByteArray("*XTPLHS*")
                                   << QByteArray("*XTPLHS*");
  // zint pads fewer digits with zeros in front; the code has a fixed length.
  QTest::newRow("code32: 7 digits") << "code32" << QByteArray("1234567") << false
                                    << QByteArray("!Error: Code 32 takes 8 or 9 digits, not 7") << QByteArray();
  QTest::newRow("code32: leading A") << "code32" << QByteArray("A12345678") << false
                                     << QByteArray("!Error: input character \"A\" not legal in bar code 3 of 9")
                                     << QByteArray("!");

  // VIN, zint -b 73: no check character; position 9 verified for North
  // American manufacturers.
  QTest::newRow("vin: 49 CFR 565 example") << "vin" << QByteArray("1M8GDM9AXKP042788") << false
                                           << QByteArray("*1M8GDM9AXKP042788*") << QByteArray("*1M8GDM9AXKP042788*");
  QTest::newRow("vin: another North American")
      << "vin" << QByteArray("1ZZAB12C8DE345678") << false << QByteArray("*1ZZAB12C8DE345678*")
      << QByteArray("*1ZZAB12C8DE345678*");
  QTest::newRow("vin: European, position 9 free")
      << "vin" << QByteArray("WVWZZZ1JZ3W386752") << false << QByteArray("*WVWZZZ1JZ3W386752*")
      << QByteArray("*WVWZZZ1JZ3W386752*");
  QTest::newRow("vin: wrong check digit")
      << "vin" << QByteArray("1M8GDM9A1KP042788") << false
      << QByteArray("!Error: VIN check digit \"1\" is wrong, it should be \"X\"") << QByteArray("!");
  QTest::newRow("vin: 16 characters") << "vin" << QByteArray("1M8GDM9AXKP04278") << false
                                      << QByteArray("!Error: a VIN has 17 characters, not 16") << QByteArray("!");
  QTest::newRow("vin: letter O") << "vin" << QByteArray("1M8GDM9AXKP04O788") << false
                                 << QByteArray("!Error: input character \"O\" not legal in bar code 3 of 9")
                                 << QByteArray("!");
  QTest::newRow("vin: small letters") << "vin" << QByteArray("1m8gdm9axkp042788") << false
                                      << QByteArray("!Error: input character \"m\" not legal in bar code 3 of 9")
                                      << QByteArray("!");

  // LOGMARS, zint -b 50 (--vers=1 for the check character).
  QTest::newRow("logmars: MIL-STD-1189B text") << "logmars" << QByteArray("BOX 42 OF 100") << false
                                               << QByteArray("*BOX~42~OF~100*") << QByteArray("*BOX~42~OF~100*");
  QTest::newRow("logmars: with check") << "logmars" << QByteArray("BOX 42 OF 100") << true
                                       << QByteArray("*BOX~42~OF~100D*") << QByteArray("*BOX~42~OF~100D*");
  QTest::newRow("logmars: 30 characters")
      << "logmars" << QByteArray("123456789012345678901234567890") << false
      << QByteArray("*123456789012345678901234567890*") << QByteArray("*123456789012345678901234567890*");
  QTest::newRow("logmars: 31 characters")
      << "logmars" << QByteArray("1234567890123456789012345678901") << false
      << QByteArray("!Error: LOGMARS takes at most 30 characters, not 31") << QByteArray("!");
  // zint counts 30 without the check character; the standard counts it in.
  QTest::newRow("logmars: 30 and a check character")
      << "logmars" << QByteArray("123456789012345678901234567890") << true
      << QByteArray("!Error: LOGMARS takes at most 30 characters with the check character, so 29 of data, not 30")
      << QByteArray();
  // zint raises small letters; the standard's character set has none.
  QTest::newRow("logmars: small letters")
      << "logmars" << QByteArray("abc") << false
      << QByteArray("!Error: input character \"a\" not legal in bar code 3 of 9") << QByteArray();
  QTest::newRow("logmars: empty") << "logmars" << QByteArray("") << false << QByteArray("!Error:- no input data")
                                  << QByteArray("!");
}

void TestVariants::variants() {
  QFETCH(QString, variant);
  QFETCH(QByteArray, data);
  QFETCH(bool, checksum);
  QFETCH(QByteArray, expected);
  QFETCH(QByteArray, zint);
  code39::Options options;
  options.variant = *code39::variantFromName(variant.toStdString());
  options.checksum = checksum;
  const QByteArray got = answer(data, options);
  QCOMPARE(got, expected);
  if (zint == "!")
    QVERIFY(got.startsWith('!'));
  else if (!zint.isEmpty())
    QCOMPARE(got, zint);
}

void TestVariants::names() {
  using code39::Variant;
  QCOMPARE(code39::variantFromName(""), std::optional(Variant::None));
  QCOMPARE(code39::variantFromName("HIBC"), std::optional(Variant::Hibc));
  QCOMPARE(code39::variantFromName("Code32"), std::optional(Variant::Code32));
  QCOMPARE(code39::variantFromName("vin"), std::optional(Variant::Vin));
  QCOMPARE(code39::variantFromName("LogMars"), std::optional(Variant::Logmars));
  QVERIFY(!code39::variantFromName("code 32"));
  QVERIFY(!code39::variantFromName("ean"));
  for (const Variant v : {Variant::Hibc, Variant::Code32, Variant::Vin, Variant::Logmars})
    QCOMPARE(code39::variantFromName(code39::variantName(v)), std::optional(v));
}

void TestVariants::conflicts() {
  using code39::Variant;
  QCOMPARE(answer("A", {false, false, true, Variant::None}), QByteArray("!Error: literal input needs Full ASCII"));
  QCOMPARE(answer("A", {true, false, false, Variant::Logmars}), QByteArray("!Error: LOGMARS does not use Full ASCII"));
  QCOMPARE(answer("1M8GDM9AXKP042788", {false, true, false, Variant::Vin}),
           QByteArray("!Error: a VIN has no modulo 43 check character"));
  QCOMPARE(answer("01234567", {false, true, false, Variant::Code32}),
           QByteArray("!Error: Code 32 has no modulo 43 check character"));
  // HIBC always has its check character: asking for it changes nothing.
  QCOMPARE(answer("A123BJC5D6E71", {false, true, false, Variant::Hibc}), QByteArray("*+A123BJC5D6E71G*"));
  QVERIFY(code39::hasCheckCharacter({false, false, false, Variant::Hibc}));
  QVERIFY(code39::hasCheckCharacter({false, true, false, Variant::Logmars}));
  QVERIFY(!code39::hasCheckCharacter({false, false, false, Variant::Logmars}));
  QVERIFY(!code39::hasCheckCharacter({false, true, false, Variant::Vin}));
  QVERIFY(code39::hasCheckCharacter({true, true, false, Variant::None}));
}

void TestVariants::messages_data() {
  QTest::addColumn<QByteArray>("data");
  QTest::addColumn<bool>("fullAscii");
  QTest::addColumn<bool>("literal");
  QTest::addColumn<QByteArray>("named");    // how the message names the character
  QTest::addColumn<QByteArray>("accepts");  // the second line
  QTest::addColumn<bool>("fullAsciiEncodes");
  QTest::addColumn<bool>("literalEncodes");
  const QByteArray code39 = "Code 39 accepts 0-9, A-Z, space and - . $ / + %";
  const QByteArray ascii = "Full ASCII covers the ASCII characters 0 to 127 only";
  const QByteArray caret =
      "Full ASCII takes a control character as \"^\" and a letter (\"^I\" is tab, \"^M\" carriage return, \"^0\" "
      "NUL, \"^1\" ESC)";
  QTest::newRow("small letter") << QByteArray("Ab") << false << false << QByteArray("\"b\"") << code39 << true << false;
  QTest::newRow("punctuation") << QByteArray("A!") << false << false << QByteArray("\"!\"") << code39 << true << false;
  QTest::newRow("caret, plain") << QByteArray("^I") << false << false << QByteArray("\"^\"") << code39 << false
                                << false;
  QTest::newRow("tab, plain") << QByteArray("\t") << false << false << QByteArray("\"^I\" (tab)") << code39 << false
                              << false;
  QTest::newRow("NUL, plain") << QByteArray("A\0", 2) << false << false << QByteArray("\"^0\" (NUL)") << code39 << false
                              << false;
  QTest::newRow("DEL, plain") << QByteArray("\x7f") << false << false << QByteArray("U+007F (DEL)") << code39 << false
                              << false;
  QTest::newRow("UTF-8 whole") << QByteArray("\xe6\x97\xa5") << false << false << QByteArray("\"\u65e5\"") << code39
                               << false << false;
  QTest::newRow("four-byte UTF-8") << QByteArray("\xf0\x9f\x98\x80") << true << false << QByteArray("\"\U0001F600\"")
                                   << ascii << false << false;
  QTest::newRow("Latin-1 byte") << QByteArray("caf\xe9") << true << false << QByteArray("\"\\xE9\"") << ascii << false
                                << false;
  QTest::newRow("cut UTF-8") << QByteArray("\xc3") << true << true << QByteArray("\"\\xC3\"") << ascii << false
                             << false;
  QTest::newRow("overlong UTF-8") << QByteArray("\xc0\xaf") << false << false << QByteArray("\"\\xC0\"") << code39
                                  << false << false;
  QTest::newRow("ESC, plain") << QByteArray("\x1b") << false << false << QByteArray("\"^1\" (ESC)") << code39 << false
                              << false;
  QTest::newRow("FS, no caret pair") << QByteArray("\x1c") << false << false << QByteArray("U+001C (FS)") << code39
                                     << false << false;
  QTest::newRow("C1 control in UTF-8") << QByteArray("\xc2\x85") << false << false << QByteArray("U+0085") << code39
                                       << false << false;
  QTest::newRow("zero-width space") << QByteArray("A\xe2\x80\x8b") << false << false << QByteArray("U+200B") << code39
                                    << false << false;
  QTest::newRow("raw LF, caret notation")
      << QByteArray("A\nB") << true << false << QByteArray("\"^J\" (LF)") << caret << false << true;
  QTest::newRow("after a caret") << QByteArray("^a") << true << false << QByteArray("\"a\"")
                                 << QByteArray(
                                        "after \"^\" comes a capital letter or a digit (\"^I\" is tab, \"^0\" NUL, "
                                        "\"^1\" ESC)")
                                 << false << false;
}

void TestVariants::messages() {
  QFETCH(QByteArray, data);
  QFETCH(bool, fullAscii);
  QFETCH(bool, literal);
  QFETCH(QByteArray, named);
  QFETCH(QByteArray, accepts);
  QFETCH(bool, fullAsciiEncodes);
  QFETCH(bool, literalEncodes);
  const auto made = code39::encode(std::string_view(data.constData(), std::size_t(data.size())),
                                   {fullAscii, false, literal, code39::Variant::None});
  QVERIFY(!made.ok);
  QCOMPARE(bytes(made.message), "Error: input character " + named + " not legal in bar code 3 of 9");
  QCOMPARE(bytes(made.accepts), accepts);
  QCOMPARE(made.fullAsciiEncodes, fullAsciiEncodes);
  QCOMPARE(made.literalEncodes, literalEncodes);
}

void TestVariants::humanReadable_data() {
  QTest::addColumn<QByteArray>("data");
  QTest::addColumn<QString>("variant");
  QTest::addColumn<bool>("fullAscii");
  QTest::addColumn<bool>("checksum");
  QTest::addColumn<QByteArray>("text");
  QTest::newRow("plain, check") << QByteArray("A B") << "" << false << true << QByteArray("A BG");
  QTest::newRow("full ascii: the data") << QByteArray("a^Ib") << "" << true << false << QByteArray("a^Ib");
  QTest::newRow("code32: A and 9 digits")
      << QByteArray("01234567") << "code32" << false << false << QByteArray("A012345676");
  QTest::newRow("hibc: flag and check") << QByteArray("A123BJC5D6E71") << "hibc" << false << false
                                        << QByteArray("+A123BJC5D6E71G");
  QTest::newRow("vin") << QByteArray("1M8GDM9AXKP042788") << "vin" << false << false << QByteArray("1M8GDM9AXKP042788");
}

void TestVariants::humanReadable() {
  QFETCH(QByteArray, data);
  QFETCH(QString, variant);
  QFETCH(bool, fullAscii);
  QFETCH(bool, checksum);
  QFETCH(QByteArray, text);
  const auto made =
      code39::encode(data.toStdString(), {fullAscii, checksum, false, *code39::variantFromName(variant.toStdString())});
  QVERIFY(made.ok);
  QCOMPARE(bytes(made.humanReadable), text);
}

void TestVariants::checkCharacterOfBarData() {
  // Font characters: '~' counts as the space it draws.
  QCOMPARE(code39::checkCharacter("A~B"), 'G');
  QCOMPARE(code39::checkCharacter("ABCD4567"), 'P');
  QCOMPARE(code39::checkCharacter("~"), '~');
  code39::CheckAccumulator pieces;
  pieces.add("ABCD");
  pieces.add("4567");
  QCOMPARE(pieces.character(), 'P');
}

QTEST_APPLESS_MAIN(TestVariants)
#include "tst_variants.moc"
