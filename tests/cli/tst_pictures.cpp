// zebrin-encode --svg, --png and --check as a user runs them: the pictures
// are read back with zxing-cpp (the SVG after librsvg rasterises it),
// the PNG's bars and spaces are measured in dots, and --check's exit status
// tells a size that scans from one that cannot.
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <set>

#include "decode.h"
#include "runencoder.h"

using testing_support::decodeCode39;
using testing_support::Run;
using testing_support::runEncoder;
using testing_support::runWithoutDisplay;

namespace {

// Widths of the runs of dark and light dots along a row through the bars,
// from the first bar to the last.
std::vector<int> runsAcross(const QImage& image, int y) {
  std::vector<int> runs;
  const uchar* row = image.constScanLine(y);
  int x = 0;
  while (x < image.width() && row[x] >= 128) ++x;
  int end = image.width() - 1;
  while (end >= 0 && row[end] >= 128) --end;
  while (x <= end) {
    const bool dark = row[x] < 128;
    int w = 0;
    while (x <= end && (row[x] < 128) == dark) ++x, ++w;
    runs.push_back(w);
  }
  return runs;
}

// The largest file zebrin-encode may write in runWithFileLimit, in kB.
constexpr int kLimitKb = 4;

// zebrin-encode run as runEncoder runs it, from a shell whose files may grow
// to kLimitKb only (ulimit -f) and that ignores the signal a longer write
// would raise: the write stops short with "File too large", as on a disk
// that fills up.
Run runWithFileLimit(const QStringList& args) {
  return runWithoutDisplay(QStringLiteral("bash"),
                           QStringList{QStringLiteral("-c"),
                                       QStringLiteral("trap '' XFSZ; ulimit -f %1 && exec \"$0\" \"$@\"").arg(kLimitKb),
                                       QStringLiteral(ZEBRIN_ENCODE)} +
                               args);
}

}  // namespace

class TestPictures : public QObject {
  Q_OBJECT

 private slots:
  void pictures_data() {
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("data");
    QTest::addColumn<int>("dpi");
    QTest::addColumn<int>("dots");  // the narrow bar in the PNG
    QTest::newRow("22 pt, 300 dpi") << QStringList{"--checksum"} << "ABC-12" << 300 << 6;
    QTest::newRow("hr, f, 18 pt, 203 dpi")
        << QStringList{"--type", "hr", "--size", "f", "--point-size", "18"} << "A B" << 203 << 3;
    QTest::newRow("full ascii, a, 10 pt, 600 dpi")
        << QStringList{"--full-ascii", "--size=a", "--point-size=10"} << "Ab.1" << 600 << 5;
    QTest::newRow("4 pt, 96 dpi: one dot") << QStringList{"--point-size", "4"} << "XYZ" << 96 << 1;
  }
  void pictures() {
    QFETCH(QStringList, options);
    QFETCH(QString, data);
    QFETCH(int, dpi);
    QFETCH(int, dots);
    const bool fullAscii = options.contains(QStringLiteral("--full-ascii"));
    const bool checksum = options.contains(QStringLiteral("--checksum"));

    const QString png = dir_.filePath(QStringLiteral("p.png"));
    Run run = runEncoder(QStringList{"--png", png, "--dpi", QString::number(dpi)} + options + QStringList{data});
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.status, 0);
    const QImage image = QImage(png).convertToFormat(QImage::Format_Grayscale8);
    QVERIFY(!image.isNull());
    QCOMPARE(decodeCode39(image, fullAscii, checksum), data);
    QCOMPARE(image.dotsPerMeterX(), qRound(dpi / 0.0254));
    // Every bar and space a whole number of narrow bars, narrow ones exactly
    // `dots` wide and wide ones exactly three times that.
    const std::vector<int> runs = runsAcross(image, image.height() / 4);
    QVERIFY(runs.size() > 9);
    for (int w : runs) QVERIFY2(w == dots || w == 3 * dots || (w == 2 * dots), qPrintable(QString::number(w)));
    QVERIFY(std::find(runs.begin(), runs.end(), 3 * dots) != runs.end());
    // Quiet zone: ten narrow bars at least on both sides.
    const uchar* row = image.constScanLine(image.height() / 4);
    for (int x = 0; x < 10 * dots; ++x) QVERIFY(row[x] >= 128 && row[image.width() - 1 - x] >= 128);

    const QString svg = dir_.filePath(QStringLiteral("p.svg"));
    run = runEncoder(QStringList{"--svg", svg} + options + QStringList{data});
    QCOMPARE(run.status, 0);
    const QString raster = dir_.filePath(QStringLiteral("svg.png"));
    QProcess convert;
    convert.start(QStringLiteral("rsvg-convert"), {"-d", "300", "-p", "300", "-b", "white", svg, "-o", raster});
    QVERIFY(convert.waitForFinished(60000) && convert.exitCode() == 0);
    QCOMPARE(decodeCode39(QImage(raster), fullAscii, checksum), data);
  }

  // --variant draws what the variant encodes: a reader gives back the
  // variant's characters (for HIBC the flag, checked against its check
  // character), and --check reads the same.
  void variantPictures_data() {
    QTest::addColumn<QString>("variant");
    QTest::addColumn<QString>("data");
    QTest::addColumn<bool>("checkChar");
    QTest::addColumn<QString>("reads");
    QTest::newRow("hibc") << "hibc"
                          << "A123BJC5D6E71" << true << "+A123BJC5D6E71";
    QTest::newRow("code32") << "code32"
                            << "01234567" << false << "0CSSBD";
    QTest::newRow("vin") << "vin"
                         << "1M8GDM9AXKP042788" << false << "1M8GDM9AXKP042788";
    QTest::newRow("logmars") << "logmars"
                             << "BOX 42 OF 100" << false << "BOX 42 OF 100";
  }
  void variantPictures() {
    QFETCH(QString, variant);
    QFETCH(QString, data);
    QFETCH(bool, checkChar);
    QFETCH(QString, reads);
    const QString png = dir_.filePath(QStringLiteral("v.png"));
    Run run = runEncoder({"--png", png, "--variant", variant, data});
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.status, 0);
    QCOMPARE(decodeCode39(QImage(png).convertToFormat(QImage::Format_Grayscale8), false, checkChar), reads);
    const QString svg = dir_.filePath(QStringLiteral("v.svg"));
    run = runEncoder({"--svg", svg, "--variant", variant, data});
    QCOMPARE(run.status, 0);
    QVERIFY(QFile::exists(svg));
    run = runEncoder({"--check", "--variant", variant, data});
    QCOMPARE(run.status, 0);
    QVERIFY2(QString::fromUtf8(run.out).contains("reads \"" + reads), run.out.constData());
    // Data the variant refuses is reported as any bad data, and no file is written.
    QFile::remove(png);
    run = runEncoder({"--png", png, "--variant", variant, data + "a"});
    QCOMPARE(run.status, 1);
    QVERIFY2(run.err.startsWith("zebrin-encode: argument 1: Error: "), run.err.constData());
    QVERIFY(!QFile::exists(png));
  }

  void pictureErrors_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");
    QTest::newRow("bad data") << QStringList{"--png", "@", "abc"} << 1 << "argument 1: Error: input character \"a\"";
    QTest::newRow("folder missing") << QStringList{"--svg", "missing/x.svg", "ABC"} << 1
                                    << "cannot write missing/x.svg";
    QTest::newRow("point size 0") << QStringList{"--png", "@", "--point-size", "0", "ABC"} << 2 << "invalid point size";
    QTest::newRow("point size alone") << QStringList{"--point-size", "20", "ABC"} << 2 << "'--point-size' needs";
    QTest::newRow("two pictures") << QStringList{"--svg", "@", "--png", "@", "ABC"} << 2 << "cannot be used together";
    QTest::newRow("dpi with svg") << QStringList{"--svg", "@", "--dpi", "300", "ABC"} << 2
                                  << "'--dpi' cannot be used with '--svg'";
    QTest::newRow("two data") << QStringList{"--check", "A", "B"} << 2 << "exactly one DATA";
  }
  void pictureErrors() {
    QFETCH(QStringList, args);
    QFETCH(int, status);
    QFETCH(QString, message);
    const QString kept = dir_.filePath(QStringLiteral("kept"));
    QFile::remove(kept);
    args.replaceInStrings(QStringLiteral("@"), kept);
    args.replaceInStrings(QStringLiteral("missing/"), dir_.filePath(QStringLiteral("missing/")));
    message.replace(QStringLiteral("missing/"), dir_.filePath(QStringLiteral("missing/")));
    const Run run = runEncoder(args);
    QCOMPARE(run.status, status);
    QVERIFY2(QString::fromLocal8Bit(run.err).contains(message), run.err.constData());
    QCOMPARE(run.out, QByteArray());
    QVERIFY(!QFile::exists(kept));
  }

  // The disk fills up in the middle of the picture (a file size limit, with
  // the signal that would stop the program ignored, stands in for the full
  // disk): an error and a failing status, the earlier file as it was and no
  // temporary file left behind, never a short picture reported as written.
  void diskFillsUp_data() {
    // Pictures of 8 to 16 kB: over twice the limit, and within what a
    // buffered writer would keep until it closes the file.
    const QString data = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $");
    QTest::addColumn<QStringList>("args");  // "@": the file
    QTest::newRow("png") << QStringList{"--png", "@", "--type", "hr", data + data};
    QTest::newRow("svg") << QStringList{"--svg", "@", data};
  }
  void diskFillsUp() {
    QFETCH(QStringList, args);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("picture"));
    const QByteArray before("an earlier picture\n");
    {
      QFile earlier(path);
      QVERIFY(earlier.open(QIODevice::WriteOnly));
      earlier.write(before);
    }
    args.replaceInStrings(QStringLiteral("@"), path);
    const Run full = runWithFileLimit(args);
    QCOMPARE(full.status, 1);
    QVERIFY2(full.err.startsWith("zebrin-encode: cannot write " + path.toLocal8Bit() + ": "), full.err.constData());
    QCOMPARE(full.out, QByteArray());
    QFile kept(path);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), before);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("picture")});
    // Without the limit the same picture is written, and is over it.
    const Run room = runEncoder(args);
    QCOMPARE(room.status, 0);
    const qint64 size = QFileInfo(path).size();
    QVERIFY2(size > 2 * 1024 * kLimitKb && size < 16 * 1024, qPrintable(QString::number(size)));
  }

  // 22 pt reads on the screen and on every printer: four blocks of a
  // verdict, the advice and the figures. At 4 pt the screen still draws
  // whole-pixel bars (the fonts' hinting gives at least one), but a 203 dpi
  // printer's narrow bar is under a dot and cannot read; the exit status
  // follows the verdicts.
  void check() {
    Run run = runEncoder({"--check", "--checksum", "ABC"});
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.status, 0);
    QStringList blocks = QString::fromUtf8(run.out).trimmed().split(QStringLiteral("\n\n"));
    QCOMPARE(blocks.size(), 4);
    const QStringList verdicts = {"Reads on this screen.", "Reads on a 203 dpi label printer.",
                                  "Reads on a 300 dpi label printer.", "Reads on a 600 dpi printer."};
    for (int i = 0; i < 4; ++i) {
      const QStringList lines = blocks[i].split(u'\n');
      QCOMPARE(lines.size(), 4);
      QCOMPARE(lines[0], verdicts[i]);
      QVERIFY2(
          QRegularExpression(QStringLiteral("^  Verifier: grade [A-F] \\([0-4]\\.[0-9]\\)")).match(lines[1]).hasMatch(),
          qPrintable(lines[1]));
      QVERIFY2(lines[2].startsWith(QStringLiteral("  Advice: at ")), qPrintable(lines[2]));
      QVERIFY2(
          lines[3].startsWith(QStringLiteral("  Figures: ")) && lines[3].contains(QStringLiteral(" reads \"ABC\"; ")),
          qPrintable(lines[3]));
    }
    QVERIFY2(blocks[1].contains(
                 QStringLiteral("Advice: at 17 pt or at 34 pt every bar is a whole number of dots wide (3 or 6)")),
             qPrintable(blocks[1]));

    run = runEncoder({"--check", "--point-size", "4", "ABC"});
    QCOMPARE(run.status, 1);
    blocks = QString::fromUtf8(run.out).trimmed().split(QStringLiteral("\n\n"));
    QCOMPARE(blocks.size(), 4);
    QVERIFY2(blocks[0].contains(QStringLiteral("narrow bar 1 pixel (")), qPrintable(blocks[0]));
    QVERIFY2(
        blocks[1].startsWith(QStringLiteral("Will not read on a 203 dpi label printer: the bars are too thin at 4 pt. "
                                            "Use 12 pt or larger.\n")),
        qPrintable(blocks[1]));
    QVERIFY2(blocks[1].contains(QStringLiteral("Figures: a perfect print does not read")), qPrintable(blocks[1]));

    // An ink spread lowers the predicted grades; the verdicts stay.
    run = runEncoder({"--check", "--point-size", "17", "--ink-spread", "2", "ABC"});
    QVERIFY2(run.out.contains("Verifier: grade F (0.0), with an ink spread of 2.0 dots; held down because "),
             run.out.constData());
  }

  // The reader lies beside the programs, as installed. Without it --check
  // says so and fails rather than report that nothing reads; put back, the
  // same copy of the programs reads again.
  void checkNeedsItsReader() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QDir bin = QFileInfo(QStringLiteral(ZEBRIN_ENCODE)).absoluteDir();
    for (const char* program : {"zebrin-encode", "zebrin-encode-qt"})
      QVERIFY(QFile::copy(bin.filePath(QLatin1String(program)), dir.filePath(QLatin1String(program))));
    QVERIFY(QFile::link(bin.filePath(QStringLiteral("fonts")), dir.filePath(QStringLiteral("fonts"))));
    const QString encoder = dir.filePath(QStringLiteral("zebrin-encode"));

    Run run = runWithoutDisplay(encoder, {QStringLiteral("--check"), QStringLiteral("ABC")});
    QCOMPARE(run.status, 1);
    QCOMPARE(run.out, QByteArray());
    QVERIFY2(run.err.contains("Check scanning cannot read bar codes back: its reader could not be loaded (" +
                              QFile::encodeName(dir.path()) + "/zebrin-scanreader.so: "),
             run.err.constData());
    QVERIFY2(run.err.contains("). Installing Zebrin again puts it back."), run.err.constData());

    QVERIFY(QFile::copy(bin.filePath(QStringLiteral("zebrin-scanreader.so")),
                        dir.filePath(QStringLiteral("zebrin-scanreader.so"))));
    run = runWithoutDisplay(encoder, {QStringLiteral("--check"), QStringLiteral("ABC")});
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.status, 0);
    QVERIFY2(run.out.startsWith("Reads on this screen.\n"), run.out.constData());
  }

  // A bar width reduction takes whole dots off every bar and adds them to
  // the spaces: at 17 pt and 203 dpi, 3-dot narrow bars become 2, 9-dot
  // wide bars 8, and the spaces 4 and 10; the picture still reads.
  void barWidthReduction() {
    const QString png = dir_.filePath(QStringLiteral("reduced.png"));
    const Run run =
        runEncoder({"--png", png, "--dpi", "203", "--point-size", "17", "--bar-width-reduction", "1", "ABC"});
    QCOMPARE(run.status, 0);
    const QImage image(png);
    const std::vector<int> runs = runsAcross(image, image.height() / 2);
    std::set<int> bars, spaces;
    for (size_t i = 0; i < runs.size(); ++i) (i % 2 ? spaces : bars).insert(runs[i]);
    QCOMPARE(bars, (std::set<int>{2, 8}));
    QCOMPARE(spaces, (std::set<int>{4, 10}));
    QCOMPARE(decodeCode39(image), QStringLiteral("ABC"));
  }

 private:
  QTemporaryDir dir_;
};

QTEST_MAIN(TestPictures)
#include "tst_pictures.moc"
