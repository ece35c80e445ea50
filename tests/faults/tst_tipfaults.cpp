// The tips file under faults: permissions, a folder in its place, content
// that is no tips file, a huge file, other line endings, two programs
// stepping it at once and a program killed in the middle of a write. In
// every case the tip window shows a tip or its warning, a failed write
// reaches the standard error box, the program goes on, and the file is never
// left half written. A file that cannot be written has its user's copy
// made in the configuration folder; here that folder cannot be made either,
// so the write fails, naming the copy.
#include <signal.h>
#include <sys/types.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTest>
#include <optional>

#include "fakeservices.h"
#include "inifile.h"
#include "platform.h"
#include "readonlyfile.h"
#include "testmain.h"
#include "tips.h"
#include "tipsfile.h"
#include "tipsfixture.h"

using testing_support::TipsFile;

namespace {

const QString kNotFound = QStringLiteral("The Tip-of-the-Day file could not be found! Please re-install this product.");
const QString kBadFile = QStringLiteral("The Tip-of-the-Day file is bad! Please re-install this product.");

QByteArray readAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeAll(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// Ten tips "tip 0" .. "tip 9" with the given Position line.
QByteArray tenTips(const QByteArray& position) {
  QByteArray text = "[TipoftheDay]\nEnabled=1\nPosition=" + position + "\nMaximum=9\n\n[Tips]\n";
  for (int i = 0; i < 10; ++i) text += QByteArray::number(i) + "=tip " + QByteArray::number(i) + '\n';
  return text;
}

// The Position a ten-tips file holds, or nullopt when the file is anything
// but a ten-tips file with some Position: so a torn or mixed write shows.
std::optional<int> tenTipsPosition(const QByteArray& bytes) {
  const qsizetype at = bytes.indexOf("Position=");
  if (at < 0) return std::nullopt;
  const qsizetype end = bytes.indexOf('\n', at);
  bool ok = false;
  const int position = bytes.mid(at + 9, end - at - 9).toInt(&ok);
  if (!ok || bytes != tenTips(QByteArray::number(position))) return std::nullopt;
  return position;
}

// Files QSaveFile may leave beside the tips file when a writer is killed.
QStringList leftovers(const QString& tipsPath) {
  const QFileInfo info(tipsPath);
  return info.dir().entryList({info.fileName() + QStringLiteral(".*")}, QDir::Files | QDir::Hidden);
}

}  // namespace

class TestTipFaults : public QObject {
  Q_OBJECT

 private slots:
  void init() { fake.reset(); }

  void readOnlyFileThenWritableAgain();
  void unwritableFolder();
  void pathIsAFolder();
  void binaryGarbage_data();
  void binaryGarbage();
  void fiftyMegabytes();
  void byteOrderMarkAndLineEndings_data();
  void byteOrderMarkAndLineEndings();
  void twoProgramsAtOnce();
  void killedInTheMiddleOfAWrite();

 private:
  // "open", "next" or "prev" on the window; gives "tip | label | Position".
  QString step(TTip& tip, const QString& action);

  testing_support::FakeServices fake;
};

QString TestTipFaults::step(TTip& tip, const QString& action) {
  testing_support::stepTipWindow(tip, action);
  return control<QPlainTextEdit>(&tip, "Memo1")->toPlainText() + " | " + control<QLabel>(&tip, "TipLabel")->text() +
         " | " + TipsFile::position();
}

// The tip shows, each failed write reaches the standard error box with the
// path of the copy it could not make, nothing is written, and once the file is writable again the
// window goes on from where the file says.
void TestTipFaults::readOnlyFileThenWritableAgain() {
  const testing_support::ConfigHome noCopy(testing_support::kUnmakeableConfigHome);
  TipsFile file;
  QVERIFY(file.useText(tenTips("4")));
  const QString error = QStringLiteral("Unable to write to ") + TipsFile::copyPath() + u'.';
  TTip tip;
  {
    READ_ONLY_FILE(readOnly, TipsFile::path());
    QCOMPARE(step(tip, "open"), QStringLiteral("tip 4 | Tip 5 of 10 | 4"));
    QCOMPARE(step(tip, "next"), QStringLiteral("tip 4 | Tip 5 of 10 | 4"));
    // Previous stores its target first, so the failed write stops it there.
    QCOMPARE(step(tip, "prev"), QStringLiteral("tip 4 | Tip 5 of 10 | 4"));
    QCOMPARE(fake.errors, QStringList({error, error, error}));
    QCOMPARE(TipsFile::bytes(), tenTips("4"));
  }
  QCOMPARE(step(tip, "next"), QStringLiteral("tip 4 | Tip 5 of 10 | 5"));
  QCOMPARE(step(tip, "prev"), QStringLiteral("tip 3 | Tip 4 of 10 | 4"));
  QCOMPARE(fake.errors.size(), 3);
  QCOMPARE(fake.warnings, QStringList());
}

// The file may be written, its folder may not: the write goes through a
// temporary file in the folder, so it fails as a whole, and the file keeps
// its old content rather than being rewritten in place.
void TestTipFaults::unwritableFolder() {
  const testing_support::ConfigHome noCopy(testing_support::kUnmakeableConfigHome);
  TipsFile file;
  QVERIFY(file.useText(tenTips("2")));
  QVERIFY(QFile::setPermissions(TipsFile::path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                                      QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther));
  const QString folder = QFileInfo(TipsFile::path()).absolutePath();
  const QString error = QStringLiteral("Unable to write to ") + TipsFile::copyPath() + u'.';
  TTip tip;
  {
    READ_ONLY_FILE(guard, folder);
    QVERIFY(QFileInfo(TipsFile::path()).isWritable());
    QCOMPARE(step(tip, "open"), QStringLiteral("tip 2 | Tip 3 of 10 | 2"));
    QCOMPARE(fake.errors, QStringList{error});
    try {
      tipsfile::WriteTipsEnabled(false);
      QFAIL("no error");
    } catch (const platform::Error& e) {
      QCOMPARE(e.message(), QStringLiteral("Unable to write to ") + TipsFile::copyPath());
    }
    QCOMPARE(TipsFile::bytes(), tenTips("2"));
  }
  QCOMPARE(step(tip, "next"), QStringLiteral("tip 2 | Tip 3 of 10 | 3"));
  QCOMPARE(leftovers(TipsFile::path()), QStringList());
}

// A folder where the file should be reads as a missing file; writing to it
// fails with the standard error and leaves the folder alone.
void TestTipFaults::pathIsAFolder() {
  const testing_support::ConfigHome noCopy(testing_support::kUnmakeableConfigHome);
  TipsFile file;
  QVERIFY(QDir().mkdir(TipsFile::path()));
  const auto cleanup = qScopeGuard([] { QDir().rmdir(TipsFile::path()); });
  TTip tip;
  control<QPlainTextEdit>(&tip, "Memo1")->clear();
  QCOMPARE(step(tip, "open"), QStringLiteral(" |  | -"));
  QCOMPARE(step(tip, "next"), QStringLiteral(" |  | -"));
  QCOMPARE(step(tip, "prev"), QStringLiteral(" |  | -"));
  QVERIFY(!tipsfile::ReadTipsEnabled().has_value());
  QCOMPARE(fake.warnings, QStringList({kNotFound, kNotFound, kNotFound, kNotFound}));
  try {
    tipsfile::WriteTipsEnabled(false);
    QFAIL("no error");
  } catch (const platform::Error& e) {
    QCOMPARE(e.message(), QStringLiteral("Unable to write to ") + TipsFile::copyPath());
  }
  QVERIFY(QFileInfo(TipsFile::path()).isDir());
  QCOMPARE(QDir(TipsFile::path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
  QCOMPARE(fake.errors, QStringList());
}

// Random bytes (fixed seeds, so a failure repeats): alone they hold no tips
// section; around a good tips file they leave it readable, and only its
// Position line ever changes.
void TestTipFaults::binaryGarbage_data() {
  QTest::addColumn<QByteArray>("file");
  QTest::addColumn<QStringList>("expected");  // open, next, prev: tip | label | Position

  auto garbage = [](quint32 seed, int size) {
    QRandomGenerator random(seed);
    QByteArray bytes(size, Qt::Uninitialized);
    for (char& b : bytes) b = static_cast<char>(random.bounded(256));
    return bytes;
  };
  const QStringList none{" |  | -", " |  | -", " |  | -"};
  QTest::newRow("64 KiB of random bytes") << garbage(1, 65536) << none;
  QTest::newRow("random bytes with NULs and brackets")
      << garbage(2, 4096).replace('\x01', '\0').replace('\x02', '[').replace('\x03', '\n') << none;
  QTest::newRow("NULs only") << QByteArray(100000, '\0') << none;
  // Garbage lines before and after, each on lines of their own.
  QTest::newRow("tips file inside garbage")
      << garbage(3, 2048).replace('[', '(').replace('=', '-') + '\n' + tenTips("3") +
             garbage(4, 2048).replace('[', '(').replace('=', '-')
      << QStringList{"tip 3 | Tip 4 of 10 | 4", "tip 4 | Tip 5 of 10 | 5", "tip 3 | Tip 4 of 10 | 4"};
}

void TestTipFaults::binaryGarbage() {
  QFETCH(QByteArray, file);
  QFETCH(QStringList, expected);
  TipsFile tips;
  QVERIFY(tips.useText(file));
  TTip tip;
  control<QPlainTextEdit>(&tip, "Memo1")->clear();
  QStringList seen;
  for (const char* action : {"open", "next", "prev"}) seen << step(tip, QString::fromLatin1(action));
  QCOMPARE(seen, expected);
  QCOMPARE(fake.errors, QStringList());
  QByteArray after = TipsFile::bytes();
  if (expected == QStringList{" |  | -", " |  | -", " |  | -"}) {
    QCOMPARE(fake.warnings, QStringList({kNotFound, kNotFound, kNotFound}));
  } else {
    QCOMPARE(fake.warnings, QStringList());
    // Only the Position line changed.
    QCOMPARE(after.replace("Position=4", "Position=3"), file);
    return;
  }
  QCOMPARE(after, file);
}

// 50 MB of tips, made at run time: 5,000 tips of 10,000 bytes of UTF-8 each.
// The tip is cut at the longest value a profile read gives, the count is
// right, and the rest of the file is kept byte for byte.
void TestTipFaults::fiftyMegabytes() {
  constexpr int kTips = 5000;
  const QByteArray filler = QString(4995, QChar(0xE9)).toUtf8();  // "é": two bytes each
  QByteArray text = "[TipoftheDay]\nPosition=4998\nMaximum=" + QByteArray::number(kTips - 1) + "\n[Tips]\n";
  text.reserve(kTips * (filler.size() + 16));
  for (int i = 0; i < kTips; ++i) text += QByteArray::number(i) + "=tip " + QByteArray::number(i) + ' ' + filler + '\n';
  QVERIFY(text.size() > 50'000'000);
  TipsFile file;
  QVERIFY(file.useText(text));

  TTip tip;
  const QString cut = QString(QStringLiteral("tip 4998 ") + QString(4995, QChar(0xE9))).left(2047);
  QCOMPARE(step(tip, "open"), cut + QStringLiteral(" | Tip 4999 of 5000 | 4999"));
  QCOMPARE(step(tip, "next"), QString(QStringLiteral("tip 4999 ") + QString(4995, QChar(0xE9))).left(2047) +
                                  QStringLiteral(" | Tip 5000 of 5000 | 5000"));
  QCOMPARE(step(tip, "next"),
           QStringLiteral("tip 0 ") + QString(2041, QChar(0xE9)) + QStringLiteral(" | Tip 1 of 5000 | 1"));
  QCOMPARE(control<QPlainTextEdit>(&tip, "Memo1")->toPlainText().size(), 2047);
  QCOMPARE(fake.warnings, QStringList());
  QCOMPARE(fake.errors, QStringList());
  QVERIFY(TipsFile::bytes() == text.replace("Position=4998", "Position=1"));
}

// A byte-order mark and CRLF lines: the tips read without a stray "\r" or
// mark, and a write keeps both, and adds new lines in the file's ending.
void TestTipFaults::byteOrderMarkAndLineEndings_data() {
  QTest::addColumn<QByteArray>("file");
  QTest::addColumn<QByteArray>("after");  // after open, next, next, next

  const QByteArray bom = "\xEF\xBB\xBF";
  const QByteArray tips = "[Tips]\r\n0=caf\xC3\xA9 \r\n1=tip 1\r\n2=tip 2\r\n";
  QTest::newRow("mark and CRLF") << bom + "[TipoftheDay]\r\nPosition=0\r\nMaximum=2\r\n\r\n" + tips
                                 << bom + "[TipoftheDay]\r\nPosition=1\r\nMaximum=2\r\n\r\n" + tips;
  QTest::newRow("CRLF, no mark") << "[TipoftheDay]\r\nPosition=0\r\nMaximum=2\r\n" + tips
                                 << "[TipoftheDay]\r\nPosition=1\r\nMaximum=2\r\n" + tips;
  QTest::newRow("mark, no Position yet") << bom + "[TipoftheDay]\r\nMaximum=2\r\n" + tips
                                         << bom + "[TipoftheDay]\r\nMaximum=2\r\nPosition=1\r\n" + tips;
  QTest::newRow("mark and LF") << bom + QByteArray("[TipoftheDay]\nPosition=0\nMaximum=2\n") +
                                      QByteArray(tips).replace("\r\n", "\n")
                               << bom + QByteArray("[TipoftheDay]\nPosition=1\nMaximum=2\n") +
                                      QByteArray(tips).replace("\r\n", "\n");
  QTest::newRow("CRLF, last line without ending") << "[TipoftheDay]\r\nMaximum=2\r\n" + tips + "; end"
                                                  << "[TipoftheDay]\r\nMaximum=2\r\nPosition=1\r\n" + tips + "; end";
}

void TestTipFaults::byteOrderMarkAndLineEndings() {
  QFETCH(QByteArray, file);
  QFETCH(QByteArray, after);
  TipsFile tips;
  QVERIFY(tips.useText(file));
  TTip tip;
  QStringList seen;
  for (const char* action : {"open", "next", "next", "next"}) seen << step(tip, QString::fromLatin1(action));
  QCOMPARE(seen, QStringList({QStringLiteral("caf\u00e9 | Tip 1 of 3 | 1"), "tip 1 | Tip 2 of 3 | 2",
                              "tip 2 | Tip 3 of 3 | 3", QStringLiteral("caf\u00e9 | Tip 1 of 3 | 1")}));
  QCOMPARE(TipsFile::bytes(), after);
  QCOMPARE(fake.warnings, QStringList());
}

// Two programs step the same tips file many times at once, while this one
// reads it as fast as it can: every read finds a whole file (the ten tips and
// one Position), and neither program ever sees a bad or missing file. Steps
// of one may overwrite steps of the other; that loses a place in the tips,
// never the file.
void TestTipFaults::twoProgramsAtOnce() {
  const QString helperTips = tipsfile::tipsFilePathFor(QStringLiteral(TIPFAULTS_HELPER));
  QVERIFY(writeAll(helperTips, tenTips("0")));
  const auto cleanup = qScopeGuard([&] { QFile::remove(helperTips); });

  QProcess a, b;
  for (QProcess* p : {&a, &b}) {
    p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p->start(QStringLiteral(TIPFAULTS_HELPER), {QStringLiteral("step"), QStringLiteral("400")});
  }
  QVERIFY(a.waitForStarted() && b.waitForStarted());
  int reads = 0;
  while (a.state() != QProcess::NotRunning || b.state() != QProcess::NotRunning) {
    const std::optional<int> position = tenTipsPosition(readAll(helperTips));
    QVERIFY2(position && *position >= 0 && *position <= 10, "a read found a torn or foreign file");
    ++reads;
    a.waitForFinished(0);
    b.waitForFinished(0);
  }
  for (QProcess* p : {&a, &b}) {
    QCOMPARE(p->exitStatus(), QProcess::NormalExit);
    QCOMPARE(p->exitCode(), 0);  // no warning, no error in 400 steps
  }
  const std::optional<int> final = tenTipsPosition(readAll(helperTips));
  QVERIFY(final && *final >= 1 && *final <= 10);
  QCOMPARE(leftovers(helperTips), QStringList());
  qInfo("%d reads during 2 x 400 steps; final Position %d", reads, *final);
}

// A program killed at random moments while it writes Position over and over,
// 200 times: the file always holds the ten tips and the value of the last
// write the program finished, or of the one it was in the middle of.
void TestTipFaults::killedInTheMiddleOfAWrite() {
  const QString helperTips = tipsfile::tipsFilePathFor(QStringLiteral(TIPFAULTS_HELPER));
  QVERIFY(writeAll(helperTips, tenTips("0")));
  const auto cleanup = qScopeGuard([&] {
    QFile::remove(helperTips);
    for (const QString& name : leftovers(helperTips)) QFile::remove(QFileInfo(helperTips).dir().filePath(name));
  });

  QRandomGenerator random(20240612);
  int value = 0;  // what the file holds before each run
  int strayFiles = 0;
  for (int trial = 0; trial < 200; ++trial) {
    QProcess writer;
    writer.start(QStringLiteral(TIPFAULTS_HELPER), {QStringLiteral("count")});
    QVERIFY(writer.waitForStarted());
    // Once the first write is done the loop is running: kill it 0 to 3 ms on.
    QVERIFY2(writer.waitForReadyRead(20000), "the writer never wrote");
    const unsigned long delay = random.bounded(3000);
    usleep(static_cast<useconds_t>(delay));
    QCOMPARE(::kill(static_cast<pid_t>(writer.processId()), SIGKILL), 0);
    QVERIFY(writer.waitForFinished(20000));

    const QList<QByteArray> done = writer.readAllStandardOutput().split('\n');
    int lastDone = value;
    for (const QByteArray& line : done)
      if (!line.isEmpty()) lastDone = line.toInt();
    const std::optional<int> held = tenTipsPosition(readAll(helperTips));
    QVERIFY2(held, qPrintable(QStringLiteral("trial %1: the file is torn").arg(trial)));
    QVERIFY2(
        *held == lastDone || *held == lastDone + 1,
        qPrintable(QStringLiteral("trial %1: holds %2 after the write of %3").arg(trial).arg(*held).arg(lastDone)));
    value = *held;
    // A writer killed between creating its temporary file and the rename
    // leaves that file behind; it never takes the tips file's place.
    for (const QString& name : leftovers(helperTips)) {
      ++strayFiles;
      QFile::remove(QFileInfo(helperTips).dir().filePath(name));
    }
  }
  qInfo("200 kills; the last value written was %d; %d temporary files left behind", value, strayFiles);
}

ZEBRIN_TEST_MAIN(TestTipFaults)
#include "tst_tipfaults.moc"
