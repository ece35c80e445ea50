// TIniFile: the profile-file rules, over small fixture files.
#include <sys/resource.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>

#include "fakeservices.h"
#include "inifile.h"
#include "platform.h"
#include "readonlyfile.h"
#include "testmain.h"

using platform::TIniFile;

namespace {

// Builds a path into the test data's tips folder without checking that it exists; the missing-file
// rows pass a name that is not there on purpose.
QString fixture(const QString& name) {
  return QStringLiteral(ZEBRIN_TEST_DATA "/tips/") + name;
}

// Reads raw bytes with no text-mode conversion, so CRLF line ends and a byte-order mark survive
// and comparisons are byte for byte; a file that cannot be opened gives an empty array instead of
// failing the test.
QByteArray bytesOf(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll();
}

}  // namespace

// Slots are declared here and defined below; Qt Test runs each name_data slot to fill the rows
// that its same-named test fetches.
class TestIniFile : public QObject {
  Q_OBJECT

 private slots:
  void readString_data();
  void readString();
  void readInteger_data();
  void readInteger();
  void readBool_data();
  void readBool();
  void sectionExists_data();
  void sectionExists();
  void readsTheFileAnewAtEveryCall();
  void write_data();
  void write();
  void writeCreatesAMissingFile();
  void writeFailsInAMissingFolder();
  void writeFailsOnAReadOnlyFile();
  void writeFailsWhenTheDiskFills();
  void writeRemovesOldLeftovers();
};

// Every row reads with "default" as the fallback, so an expected "default" means the key was not
// found, while an expected "" means the key was found with an empty value.
void TestIniFile::readString_data() {
  QTest::addColumn<QString>("file");
  QTest::addColumn<QString>("section");
  QTest::addColumn<QString>("key");
  QTest::addColumn<QString>("expected");

  const QString v = QStringLiteral("values.ini");
  QTest::newRow("blanks round key and value") << v << "TipoftheDay"
                                              << "Position"
                                              << "0x0A";
  QTest::newRow("inner blanks kept") << v << "TipoftheDay"
                                     << "spaced"
                                     << "a value with  inner  blanks";
  QTest::newRow("empty value is not the default") << v << "TipoftheDay"
                                                  << "Empty"
                                                  << "";
  QTest::newRow("blank value is empty") << v << "TipoftheDay"
                                        << "Blank"
                                        << "";
  QTest::newRow("quotes kept") << v << "TipoftheDay"
                               << "Quoted"
                               << "\"in quotes\"";
  QTest::newRow("value holds '='") << v << "TipoftheDay"
                                   << "Equals"
                                   << "a=b";
  QTest::newRow("section and key any case") << v << "TIPOFTHEDAY"
                                            << "mixedcase"
                                            << "Lower";
  QTest::newRow("first of repeated keys") << v << "TipoftheDay"
                                          << "repeat"
                                          << "first";
  // The key sits only under a later header of the same section name, and the default comes back,
  // so the lookup uses only the first section of that name.
  QTest::newRow("first of repeated sections") << v << "TipoftheDay"
                                              << "LaterSection"
                                              << "default";
  QTest::newRow("comment line") << v << "TipoftheDay"
                                << "; Commented"
                                << "default";
  QTest::newRow("hash comment line") << v << "TipoftheDay"
                                     << "# Hashed"
                                     << "default";
  QTest::newRow("line without '='") << v << "TipoftheDay"
                                    << "NoEqualsSign"
                                    << "default";
  // A key above every header is not found under the empty section name, while a key under an
  // explicit "[]" header is, as the next rows show.
  QTest::newRow("key before any section") << v << ""
                                          << "Orphan"
                                          << "default";
  QTest::newRow("key of another section") << v << "TipoftheDay"
                                          << "Key"
                                          << "default";
  QTest::newRow("empty header opens a section") << v << ""
                                                << "Nameless"
                                                << "under an empty header";
  QTest::newRow("empty header ends the one before") << v << "TipoftheDay"
                                                    << "Nameless"
                                                    << "default";
  QTest::newRow("blanks round section name") << v << "Spaced Section"
                                             << "KEY"
                                             << "spaced header";
  // A missing file is no error for reading: every lookup falls back to the default.
  QTest::newRow("missing file") << "no-such-file.ini"
                                << "TipoftheDay"
                                << "Enabled"
                                << "default";
  // "Enabled" reads as "0", so the carriage return of a CRLF line is not kept as part of the
  // value.
  QTest::newRow("CRLF and byte-order mark") << "crlf-bom.ini"
                                            << "TipoftheDay"
                                            << "Enabled"
                                            << "0";
  QTest::newRow("CRLF value") << "crlf-bom.ini"
                              << "Tips"
                              << "0"
                              << "CRLF tip";
  // The same file holds one value in UTF-8 and one in Latin-1, and both must come back as the same
  // accented text.
  QTest::newRow("UTF-8 value") << "crlf-bom.ini"
                               << "Tips"
                               << "1" << QString::fromUtf8("caf\u00e9 in UTF-8");
  QTest::newRow("Latin-1 value") << "crlf-bom.ini"
                                 << "Tips"
                                 << "2" << QString::fromUtf8("caf\u00e9 in Latin-1");
  QTest::newRow("no tip mark is exact") << "no-tip-mark.ini"
                                        << "Tips"
                                        << "0"
                                        << "xxxx";
  // An overlong value is cut to its first 2,047 characters, not refused.
  QTest::newRow("long value cut at 2,047") << "long-tip.ini"
                                           << "Tips"
                                           << "0" << QString(2047, u'a');
}

void TestIniFile::readString() {
  QFETCH(QString, file);
  QFETCH(QString, section);
  QFETCH(QString, key);
  QFETCH(QString, expected);
  QCOMPARE(TIniFile(fixture(file)).ReadString(section, key, QStringLiteral("default")), expected);
}

// All rows read the TipoftheDay section of values.ini with -99 as the default, so -99 means the
// text was not taken as a number or the key was absent.
void TestIniFile::readInteger_data() {
  QTest::addColumn<QString>("key");
  QTest::addColumn<int>("expected");  // the default is -99

  QTest::newRow("hex 0x0A") << "Position" << 10;
  QTest::newRow("hex 0X1f") << "HexUpper" << 31;
  QTest::newRow("bare 0x is no number") << "HexBare" << -99;
  // A hex value that fills 32 bits comes back as the signed int with that bit pattern, here -1;
  // one digit more is refused on the next row.
  QTest::newRow("hex 32-bit pattern") << "HexWide" << -1;
  QTest::newRow("hex too wide") << "HexTooWide" << -99;
  QTest::newRow("negative") << "Negative" << -12;
  QTest::newRow("plus sign") << "Plus" << 7;
  QTest::newRow("leading zeros") << "Decimal" << 7;
  QTest::newRow("beyond 32 bits") << "TooBig" << -99;
  // Written through long long because 2147483648 does not fit in int, so the literal could not be
  // negated as an int.
  QTest::newRow("smallest") << "Smallest" << int(-2147483648LL);
  QTest::newRow("not a number") << "Enabled" << -99;
  QTest::newRow("empty") << "Empty" << -99;
  QTest::newRow("missing") << "Maximum" << -99;
}

void TestIniFile::readInteger() {
  QFETCH(QString, key);
  QFETCH(int, expected);
  QCOMPARE(TIniFile(fixture(QStringLiteral("values.ini"))).ReadInteger(QStringLiteral("TipoftheDay"), key, -99),
           expected);
}

// Any number other than 0 is true, hex included (0x0A is 10); text that is not a number gives the
// default, as both rows for Enabled show.
void TestIniFile::readBool_data() {
  QTest::addColumn<QString>("key");
  QTest::addColumn<bool>("def");
  QTest::addColumn<bool>("expected");

  QTest::newRow("2 is true") << "Two" << false << true;
  QTest::newRow("0 is false") << "Zero" << true << false;
  QTest::newRow("no is the default, true") << "Enabled" << true << true;
  QTest::newRow("no is the default, false") << "Enabled" << false << false;
  QTest::newRow("empty is the default") << "Empty" << true << true;
  QTest::newRow("missing is the default") << "Missing" << true << true;
  QTest::newRow("hex is a number") << "Position" << false << true;
}

void TestIniFile::readBool() {
  QFETCH(QString, key);
  QFETCH(bool, def);
  QFETCH(bool, expected);
  QCOMPARE(TIniFile(fixture(QStringLiteral("values.ini"))).ReadBool(QStringLiteral("TipoftheDay"), key, def), expected);
}

// A section counts only when it has a key: a header with nothing under it reports false, as does a
// missing file.
void TestIniFile::sectionExists_data() {
  QTest::addColumn<QString>("file");
  QTest::addColumn<QString>("section");
  QTest::addColumn<bool>("expected");

  QTest::newRow("with keys") << "values.ini"
                             << "tipsSection" << true;
  QTest::newRow("any case") << "crlf-bom.ini"
                            << "TIPS" << true;
  QTest::newRow("header with no key") << "empty-section.ini"
                                      << "TipoftheDay" << false;
  QTest::newRow("other section has keys") << "empty-section.ini"
                                          << "Tips" << true;
  QTest::newRow("only Enabled") << "enabled-only.ini"
                                << "TipoftheDay" << true;
  QTest::newRow("no such section") << "enabled-only.ini"
                                   << "Tips" << false;
  QTest::newRow("missing file") << "no-such-file.ini"
                                << "TipoftheDay" << false;
}

void TestIniFile::sectionExists() {
  QFETCH(QString, file);
  QFETCH(QString, section);
  QFETCH(bool, expected);
  QCOMPARE(TIniFile(fixture(file)).SectionExists(section), expected);
}

// The tip window reads, writes and reads again through one object; a
// change made by anyone between two calls must be seen.
void TestIniFile::readsTheFileAnewAtEveryCall() {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("t.ini"));
  QVERIFY(QFile::copy(fixture(QStringLiteral("enabled-only.ini")), path));
  // The copy is given owner read and write so that the write is not refused by whatever
  // permissions the fixture carries.
  QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
  TIniFile ini(path);
  QCOMPARE(ini.ReadInteger(QStringLiteral("TipoftheDay"), QStringLiteral("Position"), -1), -1);
  // A second object writes while the first is still alive; the first then reads 4, so it does not
  // keep an earlier reading of the file.
  TIniFile(path).WriteInteger(QStringLiteral("TipoftheDay"), QStringLiteral("Position"), 4);
  QCOMPARE(ini.ReadInteger(QStringLiteral("TipoftheDay"), QStringLiteral("Position"), -1), 4);
}

// Each row names a byte string found once in the fixture and what it must become; write() expects
// the whole file to equal the original with only that substitution.
void TestIniFile::write_data() {
  QTest::addColumn<QString>("file");
  QTest::addColumn<QString>("section");
  QTest::addColumn<QString>("key");
  QTest::addColumn<int>("value");  // written with WriteInteger
  QTest::addColumn<QByteArray>("from");
  QTest::addColumn<QByteArray>("to");  // the one change expected in the file

  const QString w = QStringLiteral("writes.ini");
  // Section and key match in any case, only the first of the repeated keys changes, and the line
  // keeps the file's own spelling of the key.
  QTest::newRow("replace the first of repeated keys")
      << w << "tipoftheday"
      << "POSITION" << 6 << QByteArray("Position=5\n") << QByteArray("Position=6\n");
  QTest::newRow("keep spelling and blanks round '='")
      << w << "TipoftheDay"
      << "Enabled" << 0 << QByteArray("  enabled = 1\n") << QByteArray("  enabled = 0\n");
  QTest::newRow("fill an empty value") << w << "TipoftheDay"
                                       << "Empty" << 3 << QByteArray("Empty=\n") << QByteArray("Empty=3\n");
  QTest::newRow("negative") << w << "TipoftheDay"
                            << "Position" << -3 << QByteArray("Position=5\n") << QByteArray("Position=-3\n");
  // A new key goes right after the last key line of its section, here "Empty=".
  QTest::newRow("new key after the section's last key")
      << w << "TipoftheDay"
      << "Maximum" << 9 << QByteArray("Empty=\n") << QByteArray("Empty=\nMaximum=9\n");
  // A new section is appended at the end after one blank line.
  QTest::newRow("new section at the end")
      << w << "Other"
      << "Key" << 1 << QByteArray("1=second tip\n") << QByteArray("1=second tip\n\n[Other]\nKey=1\n");
  // Lines added to a CRLF file end in CRLF as well.
  QTest::newRow("CRLF file, new key") << "crlf-bom.ini"
                                      << "Tips"
                                      << "3" << 7 << QByteArray("Latin-1\r\n") << QByteArray("Latin-1\r\n3=7\r\n");
  QTest::newRow("CRLF file, new section")
      << "crlf-bom.ini"
      << "New"
      << "Key" << 1 << QByteArray("Latin-1\r\n") << QByteArray("Latin-1\r\n\r\n[New]\r\nKey=1\r\n");
  QTest::newRow("CRLF file with byte-order mark, replace")
      << "crlf-bom.ini"
      << "TipoftheDay"
      << "Position" << 4 << QByteArray("Position=3\r\n") << QByteArray("Position=4\r\n");
  // A last line without a line ending gets one before the new key.
  QTest::newRow("last line without line ending")
      << "no-final-newline.ini"
      << "TipoftheDay"
      << "Position" << 0 << QByteArray("Enabled=1") << QByteArray("Enabled=1\nPosition=0\n");
  QTest::newRow("header with no key") << "empty-section.ini"
                                      << "TipoftheDay"
                                      << "Position" << 0 << QByteArray("[TipoftheDay]\n")
                                      << QByteArray("[TipoftheDay]\nPosition=0\n");
}

void TestIniFile::write() {
  QFETCH(QString, file);
  QFETCH(QString, section);
  QFETCH(QString, key);
  QFETCH(int, value);
  QFETCH(QByteArray, from);
  QFETCH(QByteArray, to);

  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("t.ini"));
  QVERIFY(QFile::copy(fixture(file), path));
  QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
  QByteArray expected = bytesOf(path);
  // Counting exactly one occurrence makes the replacement below unambiguous; a fixture with the
  // text twice would fail here, not later.
  QCOMPARE(expected.count(from), 1);
  expected.replace(from, to);

  TIniFile(path).WriteInteger(section, key, value);
  QCOMPARE(bytesOf(path), expected);
  // The value written must also read back through a fresh object.
  QCOMPARE(TIniFile(path).ReadInteger(section, key, -99), value);
}

// Creating a missing file writes just the header and the key, with booleans written as 0 and 1;
// the second write replaces the line instead of appending another.
void TestIniFile::writeCreatesAMissingFile() {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("new.ini"));
  TIniFile(path).WriteBool(QStringLiteral("TipoftheDay"), QStringLiteral("Enabled"), false);
  QCOMPARE(bytesOf(path), QByteArray("[TipoftheDay]\nEnabled=0\n"));
  TIniFile(path).WriteBool(QStringLiteral("TipoftheDay"), QStringLiteral("Enabled"), true);
  QCOMPARE(bytesOf(path), QByteArray("[TipoftheDay]\nEnabled=1\n"));
}

// The folder is not created: the write throws with the path in its message and leaves no file.
void TestIniFile::writeFailsInAMissingFolder() {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("missing/t.ini"));
  try {
    TIniFile(path).WriteInteger(QStringLiteral("TipoftheDay"), QStringLiteral("Position"), 1);
    QFAIL("no error");
  } catch (const platform::Error& e) {
    QCOMPARE(e.message(), QStringLiteral("Unable to write to ") + path);
  }
  QVERIFY(!QFile::exists(path));
}

void TestIniFile::writeFailsOnAReadOnlyFile() {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("t.ini"));
  QVERIFY(QFile::copy(fixture(QStringLiteral("writes.ini")), path));
  // Reading still works on the read-only file while the write must throw; the bytes after the
  // block must equal these.
  const QByteArray before = bytesOf(path);
  {
    READ_ONLY_FILE(readOnly, path);
    QCOMPARE(TIniFile(path).ReadInteger(QStringLiteral("TipoftheDay"), QStringLiteral("Position"), -1), 5);
    try {
      TIniFile(path).WriteInteger(QStringLiteral("TipoftheDay"), QStringLiteral("Position"), 6);
      QFAIL("no error");
    } catch (const platform::Error& e) {
      QCOMPARE(e.message(), QStringLiteral("Unable to write to ") + path);
    }
  }
  QCOMPARE(bytesOf(path), before);
}

// The disk fills up in the middle of the write (a file size limit stands in
// for the full disk): the error, the file as it was, no temporary file left.
void TestIniFile::writeFailsWhenTheDiskFills() {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("t.ini"));
  QVERIFY(QFile::copy(fixture(QStringLiteral("writes.ini")), path));
  QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
  const QByteArray before = bytesOf(path);
  rlimit saved{};
  QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
  // Going past RLIMIT_FSIZE sends SIGXFSZ, whose default action ends the process; ignored, the
  // write instead fails with an error that the code under test can report.
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  // Half the file's size, so rewriting the whole file cannot fit: for a 200-byte fixture the limit
  // is 100 bytes.
  small.rlim_cur = static_cast<rlim_t>(before.size() / 2);
  QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
  QString message;
  try {
    TIniFile(path).WriteInteger(QStringLiteral("TipoftheDay"), QStringLiteral("Position"), 6);
  } catch (const platform::Error& e) {
    message = e.message();
  }
  // The limit and the handler are restored before any check, since a failing QCOMPARE returns from
  // the slot and would leave them in force for later tests.
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, oldHandler);
  QCOMPARE(message, QStringLiteral("Unable to write to ") + path);
  QCOMPARE(bytesOf(path), before);
  // Hidden files are listed too, so a leftover temporary file would show up next to t.ini.
  QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("t.ini")});
}

// Temporary files of writers killed before their rename: a successful write
// removes those of the file's own name older than a minute, nothing else.
void TestIniFile::writeRemovesOldLeftovers() {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("t.ini"));
  QVERIFY(QFile::copy(fixture(QStringLiteral("writes.ini")), path));
  QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
  // Two minutes back, well past the one-minute age at which a leftover counts as old.
  const QDateTime old = QDateTime::currentDateTime().addSecs(-120);
  const auto make = [&](const QString& name, bool isOld) {
    QFile f(dir.filePath(name));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("[TipoftheDay]\nPosition=1\n");
    f.flush();  // else the write at closing would make it new again
    if (isOld) QVERIFY(f.setFileTime(old, QFileDevice::FileModificationTime));
  };
  make(QStringLiteral("t.ini.AbC123"), true);                       // removed
  make(QStringLiteral("t.ini.zzzzzz"), true);                       // removed
  make(QStringLiteral("t.ini.Xyz789"), false);                      // a writer may be at work
  make(QStringLiteral("t.ini.AbC12"), true);                        // not the pattern
  make(QStringLiteral("t.ini.AbC1234"), true);                      // not the pattern
  make(QStringLiteral("t.ini.bak-12"), true);                       // not the pattern
  make(QStringLiteral("u.ini.AbC123"), true);                       // another file's
  make(QStringLiteral("xt.ini.AbC123"), true);                      // another file's
  // A folder whose name has the leftover shape must survive the clean-up.
  QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("t.ini.Folder")));  // not a file
  // A symbolic link of the pattern's shape, pointing to an old file, must survive as well.
  QVERIFY(QFile::link(dir.filePath(QStringLiteral("u.ini.AbC123")), dir.filePath(QStringLiteral("t.ini.Link12"))));

  TIniFile(path).WriteInteger(QStringLiteral("TipoftheDay"), QStringLiteral("Position"), 6);
  // AllEntries and System also list folders and links, including broken ones, so anything removed
  // by mistake would be missed here.
  QStringList left = QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
  // Sorted so that the comparison does not depend on the order in which the folder lists its
  // entries.
  left.sort();
  QCOMPARE(left, QStringList({"t.ini", "t.ini.AbC12", "t.ini.AbC1234", "t.ini.Folder", "t.ini.Link12", "t.ini.Xyz789",
                              "t.ini.bak-12", "u.ini.AbC123", "xt.ini.AbC123"}));
}

ZEBRIN_TEST_MAIN(TestIniFile)
#include "tst_inifile.moc"
