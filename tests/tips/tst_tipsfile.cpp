// The tips file's name and its start-up flag.
#include <QCoreApplication>
#include <QDir>
#include <QScopeGuard>
#include <QTest>
#include <optional>

#include "fakeservices.h"
#include "platform.h"
#include "readonlyfile.h"
#include "testmain.h"
#include "tipsfile.h"
#include "tipsfixture.h"

using testing_support::ConfigHome;
using testing_support::TipsFile;

Q_DECLARE_METATYPE(std::optional<bool>)

class TestTipsFile : public QObject {
  Q_OBJECT

 private slots:
  void init() { fake.reset(); }

  void pathRule_data();
  void pathRule();
  void pathOfThisExecutable();
  void readEnabled_data();
  void readEnabled();
  void writeEnabledOnAMissingFile();
  void writeEnabledKeepsTheTips();
  void userCopyPath_data();
  void userCopyPath();
  void userCopy_data();
  void userCopy();
  void userCopyCannotBeMade();

 private:
  testing_support::FakeServices fake;
};

void TestTipsFile::pathRule_data() {
  QTest::addColumn<QString>("exe");
  QTest::addColumn<QString>("expected");

  QTest::newRow("no extension") << "/opt/z/zebrin"
                                << "/opt/z/zebrintips.ini";
  QTest::newRow("dot in a folder name") << "/opt/a.b/zebrin"
                                        << "/opt/a.b/zebrintips.ini";
  QTest::newRow("extension replaced") << "/opt/z/zebrin.bin"
                                      << "/opt/z/zebrintips.ini";
  QTest::newRow("last extension only") << "/opt/z/zebrin.tar.gz"
                                       << "/opt/z/zebrin.tartips.ini";
  QTest::newRow("dot file") << "/opt/z/.zebrin"
                            << "/opt/z/tips.ini";
  QTest::newRow("bare name") << "zebrin"
                             << "zebrintips.ini";
  QTest::newRow("bare name with extension") << "zebrin.exe"
                                            << "zebrintips.ini";
  QTest::newRow("backslash is a name character here") << "/opt/a\\b.c/zebrin"
                                                      << "/opt/a\\b.c/zebrintips.ini";
}

void TestTipsFile::pathRule() {
  QFETCH(QString, exe);
  QFETCH(QString, expected);
  QCOMPARE(tipsfile::tipsFilePathFor(exe), expected);
}

// This executable has no extension, so its tips file is its path + "tips.ini".
void TestTipsFile::pathOfThisExecutable() {
  QCOMPARE(tipsfile::TipsFilePath(), QCoreApplication::applicationFilePath() + QStringLiteral("tips.ini"));
}

void TestTipsFile::readEnabled_data() {
  QTest::addColumn<QByteArray>("file");  // empty: no file at all
  QTest::addColumn<std::optional<bool>>("expected");

  const std::optional<bool> absent;
  QTest::newRow("on") << QByteArray("[TipoftheDay]\nEnabled=1\n") << std::optional(true);
  QTest::newRow("off") << QByteArray("[TipoftheDay]\nEnabled=0\n") << std::optional(false);
  QTest::newRow("2 is on") << QByteArray("[TipoftheDay]\nEnabled=2\n") << std::optional(true);
  QTest::newRow("no is on") << QByteArray("[TipoftheDay]\nEnabled=no\n") << std::optional(true);
  QTest::newRow("empty is on") << QByteArray("[TipoftheDay]\nEnabled=\n") << std::optional(true);
  QTest::newRow("missing key is on") << QByteArray("[TipoftheDay]\nPosition=3\n") << std::optional(true);
  QTest::newRow("any letter case") << QByteArray("[tipoftheday]\nENABLED=0\n") << std::optional(false);
  QTest::newRow("no file") << QByteArray() << absent;
  QTest::newRow("header with no key") << QByteArray("[TipoftheDay]\n[Tips]\n0=tip\n") << absent;
  QTest::newRow("Enabled in another section") << QByteArray("[Tips]\nEnabled=1\n") << absent;
}

void TestTipsFile::readEnabled() {
  QFETCH(QByteArray, file);
  QFETCH(std::optional<bool>, expected);
  TipsFile tips;
  if (!file.isEmpty()) QVERIFY(tips.useText(file));

  QCOMPARE(tipsfile::ReadTipsEnabled(), expected);
  const QStringList warnings =
      expected ? QStringList()
               : QStringList{"The Tip-of-the-Day file could not be found! Please re-install this product."};
  QCOMPARE(fake.warnings, warnings);
  QCOMPARE(TipsFile::bytes(), file);  // reading writes nothing
}

// Unticking the box with no tips file makes one that the next start reads.
void TestTipsFile::writeEnabledOnAMissingFile() {
  TipsFile tips;
  tipsfile::WriteTipsEnabled(false);
  QCOMPARE(TipsFile::bytes(), QByteArray("[TipoftheDay]\nEnabled=0\n"));
  QCOMPARE(tipsfile::ReadTipsEnabled(), std::optional(false));
  QCOMPARE(fake.warnings, QStringList());
}

void TestTipsFile::writeEnabledKeepsTheTips() {
  TipsFile tips;
  QVERIFY(tips.useFixture(QStringLiteral("ten.ini")));
  QByteArray expected = TipsFile::bytes();
  expected.replace("Enabled=1", "Enabled=0");
  tipsfile::WriteTipsEnabled(false);
  QCOMPARE(TipsFile::bytes(), expected);
  QCOMPARE(tipsfile::ReadTipsEnabled(), std::optional(false));
  tipsfile::WriteTipsEnabled(true);
  QCOMPARE(tipsfile::ReadTipsEnabled(), std::optional(true));
}

void TestTipsFile::userCopyPath_data() {
  QTest::addColumn<QByteArray>("configHome");  // null: unset
  QTest::addColumn<QString>("expected");
  const QString home = QDir::homePath();
  QTest::newRow("set") << QByteArray("/var/cfg") << "/var/cfg/zebrin/zebrintips.ini";
  QTest::newRow("unset") << QByteArray() << home + "/.config/zebrin/zebrintips.ini";
  QTest::newRow("empty") << QByteArray("") << home + "/.config/zebrin/zebrintips.ini";
  QTest::newRow("relative is ignored") << QByteArray("cfg") << home + "/.config/zebrin/zebrintips.ini";
}

void TestTipsFile::userCopyPath() {
  QFETCH(QByteArray, configHome);
  QFETCH(QString, expected);
  ConfigHome env(configHome);
  QCOMPARE(tipsfile::userCopyPathFor(QStringLiteral("/usr/libexec/zebrin/zebrintips.ini")), expected);
}

// Where the file beside the program cannot be written, the first write
// copies it to the user's configuration folder and writes there; from then
// on reads and writes use the copy. Where it can be written, it is the one.
void TestTipsFile::userCopy_data() {
  QTest::addColumn<bool>("shippedReadOnly");
  QTest::addColumn<QByteArray>("shipped");  // empty: no file beside the program
  QTest::addColumn<QByteArray>("oldCopy");  // empty: no copy yet
  QTest::addColumn<QByteArray>("shippedAfter");
  QTest::addColumn<QByteArray>("copyAfter");  // empty: no copy

  const QByteArray on = "[TipoftheDay]\nEnabled=1\nPosition=4\n[Tips]\n0=a\n";
  const QByteArray off = "[TipoftheDay]\nEnabled=0\nPosition=4\n[Tips]\n0=a\n";
  const QByteArray copyOn = "[TipoftheDay]\nEnabled=1\nPosition=9\n";
  const QByteArray copyOff = "[TipoftheDay]\nEnabled=0\nPosition=9\n";
  QTest::newRow("writable: written in place") << false << on << QByteArray() << off << QByteArray();
  QTest::newRow("writable: an old copy is not looked at") << false << on << copyOn << off << copyOn;
  QTest::newRow("read-only: copied, the copy written") << true << on << QByteArray() << on << off;
  QTest::newRow("read-only: the existing copy written") << true << on << copyOn << on << copyOff;
  QTest::newRow("a folder in its place: a new copy holds the key")
      << true << QByteArray() << QByteArray() << QByteArray() << QByteArray("[TipoftheDay]\nEnabled=0\n");
}

void TestTipsFile::userCopy() {
  QFETCH(bool, shippedReadOnly);
  QFETCH(QByteArray, shipped);
  QFETCH(QByteArray, oldCopy);
  QFETCH(QByteArray, shippedAfter);
  QFETCH(QByteArray, copyAfter);
  TipsFile tips;
  if (!shipped.isEmpty()) QVERIFY(tips.useText(shipped));
  // A missing file is made unwritable by a folder in its place, which no
  // write can replace with a file.
  if (shipped.isEmpty()) QVERIFY(QDir().mkdir(TipsFile::path()));
  const auto cleanup = qScopeGuard([] { QDir().rmdir(TipsFile::path()); });
  if (!oldCopy.isEmpty()) QVERIFY(TipsFile::useCopyText(oldCopy));
  {
    std::optional<testing_support::ReadOnlyFile> readOnly;
    if (shippedReadOnly && !shipped.isEmpty()) {
      readOnly.emplace(TipsFile::path());
      if (!readOnly->effective()) QSKIP("cannot make a file read-only for the superuser here");
    }
    tipsfile::WriteTipsEnabled(false);
    QCOMPARE(tipsfile::ReadTipsEnabled(), std::optional(false));
    QCOMPARE(TipsFile::copyBytes(), copyAfter);
    // The next write goes to the same file.
    tipsfile::WriteTipsEnabled(true);
    QCOMPARE(tipsfile::ReadTipsEnabled(), std::optional(true));
    tipsfile::WriteTipsEnabled(false);
  }
  if (!shipped.isEmpty()) QCOMPARE(TipsFile::bytes(), shippedAfter);
  QCOMPARE(TipsFile::copyBytes(), copyAfter);
  QCOMPARE(fake.warnings, QStringList());
}

// Neither the file beside the program nor a copy can be written: the write
// reports the copy it could not make, and nothing changes.
void TestTipsFile::userCopyCannotBeMade() {
  TipsFile tips;
  QVERIFY(tips.useFixture(QStringLiteral("ten.ini")));
  const QByteArray before = TipsFile::bytes();
  ConfigHome env(testing_support::kUnmakeableConfigHome);
  READ_ONLY_FILE(readOnly, TipsFile::path());
  try {
    tipsfile::WriteTipsEnabled(false);
    QFAIL("no error");
  } catch (const platform::Error& e) {
    QCOMPARE(e.message(), QStringLiteral("Unable to write to ") + TipsFile::copyPath());
  }
  QVERIFY(TipsFile::copyPath().startsWith(QLatin1String(testing_support::kUnmakeableConfigHome)));
  QCOMPARE(tipsfile::ReadTipsEnabled(), std::optional(true));
  QCOMPARE(TipsFile::bytes(), before);
}

ZEBRIN_TEST_MAIN(TestTipsFile)
#include "tst_tipsfile.moc"
