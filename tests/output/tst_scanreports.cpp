// The scan check's whole report, word for word, over a table of bar codes:
// sizes from 8 to 48 pt, Standard and HR families, data of 1 to 80
// characters, ink spreads from -0.5 to +2 dots, the screen drawn anew and
// as a box shows it, a printer chosen at Print. The expected reports are in
// tests/data/output/scanreports.txt.
//
// The report is computed with a good deal of care for speed (each glyph
// rasterised once, the scan lines only where they cross); this test holds
// every such shortcut to the same words, grades and verdicts. When the
// report is meant to change (new wording, new fonts), write the file anew
// with ZEBRIN_WRITE_SCAN_REPORTS=1 and read the difference before
// committing it.
#include <QFile>
#include <QGuiApplication>
#include <QTest>

#include "barfonts.h"
#include "barpicture.h"
#include "modules.h"
#include "scancheck.h"

namespace {

const QString kFixture = QStringLiteral(ZEBRIN_TEST_DATA "/output/scanreports.txt");

// Data of n characters from the whole Code 39 set, space ("~") included.
QString dataOf(int n) {
  static const QString set = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-.~$/+%");
  QString data;
  for (int i = 0; i < n; ++i) data += set[(i * 7 + 3) % set.size()];
  return data;
}

struct Case {
  const char* name;
  QString fontString;
  bool humanReadable;
  char letter;
  double size;
  double inkSpread;
  bool fullAscii = false;
  bool checksum = false;
  int printer = 0;    // a printer chosen at Print (dpi), after the common ones
  int drawnCut = -1;  // the screen judged on a drawing cut by this many pixels on the right; -1: drawn anew
};

QString star(const QString& data) {
  return QLatin1Char('*') + data + QLatin1Char('*');
}

std::vector<Case> cases() {
  return {
      {"default", star(QStringLiteral("ABCD4567")), false, 'D', 22, 0},
      {"8 pt", star(QStringLiteral("ABCD4567")), false, 'D', 8, 0},
      {"HR 17 pt spread 0.5", star(QStringLiteral("PN10442B")), true, 'D', 17, 0.5},
      {"one character", star(QStringLiteral("A")), false, 'B', 16, 0},
      {"space only", star(QStringLiteral("~")), true, 'A', 26, -0.5},
      {"30 chars A 30 pt spread 1", star(dataOf(30)), false, 'A', 30, 1.0},
      {"80 chars D 22 pt", star(dataOf(78)), false, 'D', 22, 0},
      {"80 chars HR F 12 pt spread -0.5", star(dataOf(78)), true, 'F', 12, -0.5},
      {"80 chars C 8 pt", star(dataOf(78)), false, 'C', 8, 0},
      {"80 chars E 48 pt", star(dataOf(78)), false, 'E', 48, 0.25},
      {"8 chars E 36 pt spread 2", star(QStringLiteral("ABCD4567")), false, 'E', 36, 2.0},
      {"48 pt whole dots", star(QStringLiteral("PN10442B")), false, 'F', 48, 0},
      {"13.5 pt", star(QStringLiteral("X-1.5")), true, 'B', 13.5, 0.5},
      {"full ascii and check", star(QStringLiteral("+A+B+C$M8")), false, 'D', 24, 0, true, true},
      {"printer 1200 dpi", star(QStringLiteral("ABCD4567")), true, 'C', 20, -1.0, false, false, 1200},
      {"printer 150 dpi", star(dataOf(20)), false, 'D', 28, 0.5, false, false, 150},
      {"screen as drawn", star(QStringLiteral("ABC")), false, 'D', 24, 0, false, false, 0, 0},
      {"screen cut", star(QStringLiteral("ABC")), false, 'D', 24, 0, false, false, 0, 14},
  };
}

QStringList reportOf(const Case& c) {
  output::ScanRequest r;
  r.fontString = c.fontString;
  r.humanReadable = c.humanReadable;
  r.sizeLetter = c.letter;
  r.pointSize = c.size;
  r.inkSpread = c.inkSpread;
  r.fullAscii = c.fullAscii;
  r.checksum = c.checksum;
  if (c.drawnCut >= 0) {
    output::BarPictureSpec picture;
    picture.fontString = c.fontString;
    picture.humanReadable = c.humanReadable;
    picture.sizeLetter = c.letter;
    picture.pointSize = c.size;
    const QImage whole = output::barCodeImage(picture, 96);
    r.drawn = whole.copy(0, 0, whole.width() - c.drawnCut, whole.height());
  }
  std::vector<output::ScanTarget> targets = output::commonTargets();
  if (c.printer > 0) targets.push_back({c.printer, false, true});
  const std::vector<output::ScanResult> results = output::checkScanning(r, targets);
  QStringList lines = output::formatScanReport(results);
  // Where the window's pictures come from: the worst line's length and
  // threshold, and how many edges it found.
  for (const output::ScanResult& result : results)
    lines << QStringLiteral("picture %1x%2 at %3 per dot, profile %4, threshold %5, %6 edges, focus %7")
                 .arg(result.picture.width())
                 .arg(result.picture.height())
                 .arg(result.pixelsPerDot)
                 .arg(result.profile.size())
                 .arg(result.threshold, 0, 'f', 6)
                 .arg(result.edges.size())
                 .arg(result.focus, 0, 'f', 3);
  return lines;
}

// The fixture: "== name" before each case's lines.
QHash<QString, QString> readFixture() {
  QHash<QString, QString> reports;
  QFile file(kFixture);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return reports;
  QString name;
  QStringList lines;
  const auto keep = [&] {
    if (!name.isEmpty()) reports.insert(name, lines.join(QLatin1Char('\n')));
  };
  QString text = QString::fromUtf8(file.readAll());
  if (text.endsWith(QLatin1Char('\n'))) text.chop(1);
  for (const QString& line : text.split(QLatin1Char('\n'))) {
    if (line.startsWith(QStringLiteral("== "))) {
      keep();
      name = line.mid(3);
      lines.clear();
    } else if (!name.isEmpty()) {
      lines << line;
    }
  }
  keep();
  return reports;
}

}  // namespace

class TestScanReports : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QVERIFY(barfonts::loadBarFonts(QStringLiteral(ZEBRIN_BIN_DIR)) >= 12);
    platform::setModuleFolder(QStringLiteral(ZEBRIN_BIN_DIR));
  }

  void sameReport_data() {
    QTest::addColumn<int>("index");
    const std::vector<Case> all = cases();
    for (size_t i = 0; i < all.size(); ++i) QTest::newRow(all[i].name) << static_cast<int>(i);
  }
  void sameReport() {
    QFETCH(int, index);
    if (!qEnvironmentVariableIsEmpty("ZEBRIN_WRITE_SCAN_REPORTS")) QSKIP("writing the reports");
    const Case c = cases()[static_cast<size_t>(index)];
    const QString actual = reportOf(c).join(QLatin1Char('\n'));
    static const QHash<QString, QString> expected = readFixture();
    QVERIFY2(expected.contains(QString::fromLatin1(c.name)),
             qPrintable(QStringLiteral("no report for this case in %1").arg(kFixture)));
    if (actual != expected.value(QString::fromLatin1(c.name)))
      qWarning(
          "The report differs from %s. If the change is meant (new wording, new fonts), write the file anew "
          "with ZEBRIN_WRITE_SCAN_REPORTS=1 and read its diff.",
          qPrintable(kFixture));
    QCOMPARE(actual, expected.value(QString::fromLatin1(c.name)));
  }

  // ZEBRIN_WRITE_SCAN_REPORTS=1: the fixture written from the reports of now.
  void writeFixture() {
    if (qEnvironmentVariableIsEmpty("ZEBRIN_WRITE_SCAN_REPORTS")) QSKIP("set ZEBRIN_WRITE_SCAN_REPORTS=1 to write");
    QStringList out;
    for (const Case& c : cases()) out << QStringLiteral("== ") + QString::fromLatin1(c.name) << reportOf(c);
    QFile file(kFixture);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text));
    file.write((out.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
  }
};

QTEST_MAIN(TestScanReports)
#include "tst_scanreports.moc"
