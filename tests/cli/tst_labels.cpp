// zebrin-encode --labels, --list-templates and folders of pictures as a user
// runs them: every label of every page is cut out of the printed page by the
// template's geometry and decoded on its own; bad rows stop the run and
// leave an old file as it was.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include "decode.h"
#include "gltemplates.h"
#include "labelreads.h"
#include "runencoder.h"
#include "templates.h"

using testing_support::Run;
using testing_support::runEncoder;

namespace {

const QString kFixtureData = QStringLiteral(ZEBRIN_TEST_DATA "/labels");

void writeFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(bytes);
}

QByteArray contentOf(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<cannot read>");
}

// The labels a run should give: blank ones skipped, then the data in order,
// then blanks to the end of the last page.
QStringList expectedReads(const QStringList& data, int skip, std::size_t perPage) {
  QStringList reads(skip, testing_support::kNoRead);
  reads += data;
  while (reads.size() % static_cast<qsizetype>(perPage) != 0) reads << testing_support::kNoRead;
  return reads;
}

}  // namespace

class TestLabels : public QObject {
  Q_OBJECT

 private slots:
  void readBack_data() {
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("skip");
    QTest::addColumn<bool>("fromDatabase");
    // Two sheets and part of the first skipped; a header row naming the
    // column; the text line under Human readable bars; a sheet read from
    // gLabels' XML.
    QTest::newRow("L7160, skip 2") << "Avery L7160" << QStringList{} << 23 << 2 << false;
    QTest::newRow("5160, HR F, text line")
        << "Avery 5160" << QStringList{"--type", "hr", "--size", "f", "--text", "Item"} << 8 << 0 << false;
    QTest::newRow("L7651, checksum") << "Avery L7651" << QStringList{"--checksum", "--size", "a"} << 70 << 64 << false;
    QTest::newRow("gLabels Zweckform 3475") << "Zweckform 3475" << QStringList{"--type", "hr"} << 5 << 0 << true;
  }
  void readBack() {
    QFETCH(QString, sheet);
    QFETCH(QStringList, options);
    QFETCH(int, count);
    QFETCH(int, skip);
    QFETCH(bool, fromDatabase);
    const std::vector<labels::Template> all = labels::allTemplates();
    const labels::Template* t = labels::findTemplate(all, sheet.toStdString());
    if (!t && fromDatabase) QSKIP("glabels-data is not installed");
    QVERIFY(t);

    QTemporaryDir dir;
    QStringList data;
    QByteArray csv = "Item,Part\n";
    for (int i = 1; i <= count; ++i) {
      data << QStringLiteral("P%1").arg(i, 3, 10, QChar(u'0'));
      csv += "Widget " + QByteArray::number(i) + "," + data.back().toLatin1() + "\n";
      if (i % 5 == 0) csv += "\n";  // blank lines are skipped
    }
    writeFile(dir.filePath("list.csv"), csv);
    const QString pdf = dir.filePath("labels.pdf");
    const int dpi = 300;
    const Run run = runEncoder(QStringList{"--labels", pdf, "--template", sheet, "--header", "--column", "Part",
                                           "--dpi", QString::number(dpi), "--skip", QString::number(skip)} +
                               options + QStringList{dir.filePath("list.csv")});
    QVERIFY2(run.status == 0, run.err.constData());
    QVERIFY2(run.err.isEmpty(), run.err.constData());

    const bool checksum = options.contains("--checksum");
    const QStringList reads = testing_support::readLabels(pdf, *t, dpi, dir.path(), checksum);
    QCOMPARE(reads, expectedReads(data, skip, t->labelsPerPage()));

    // The font is embedded once for the whole file, not once a page.
    const QStringList fonts =
        QString::fromUtf8(testing_support::runPoppler(QStringLiteral("pdffonts"), {pdf})).split(u'\n');
    QCOMPARE(fonts.filter(QStringLiteral("Stavemark")).size(), 1);
    QVERIFY2(fonts.filter(QStringLiteral("Stavemark")).front().contains(QLatin1String(" yes ")),
             qPrintable(fonts.join(u'\n')));
  }

  // Any bad row stops the run: each listed with its line (the first ten),
  // exit status 1, and the old file of that name as it was.
  void badRows() {
    QTemporaryDir dir;
    QByteArray list = "GOOD1\n";
    for (int i = 0; i < 11; ++i) list += "bad" + QByteArray::number(i) + "\n";  // lower case
    list += "TOOLONGFORALABEL\nGOOD2\n";
    writeFile(dir.filePath("list.txt"), list);
    const QString pdf = dir.filePath("labels.pdf");
    writeFile(pdf, "an older file");
    const Run run = runEncoder({"--labels", pdf, "--template", "Avery L7651", dir.filePath("list.txt")});
    QCOMPARE(run.status, 1);
    const QStringList lines = QString::fromUtf8(run.err).split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 12);
    QCOMPARE(lines[0],
             QStringLiteral("zebrin-encode: line 2: Error: input character \"b\" not legal in bar code 3 of 9"));
    QVERIFY2(lines[9].startsWith(QLatin1String("zebrin-encode: line 11: ")), qPrintable(lines[9]));
    QCOMPARE(lines[10], QStringLiteral("zebrin-encode: ... and 2 more"));
    QCOMPARE(lines[11], QStringLiteral("zebrin-encode: 12 rows cannot be made: no labels written"));
    QCOMPARE(contentOf(pdf), QByteArray("an older file"));

    // The long row alone, and its reason.
    writeFile(dir.filePath("long.txt"), "OK\nTOOLONGFORALABEL\n");
    const Run tooLong = runEncoder({"--labels", pdf, "--template", "Avery L7651", dir.filePath("long.txt")});
    QCOMPARE(tooLong.status, 1);
    QVERIFY2(tooLong.err.contains("line 2: too long for a 38.1 mm label at 0.191 mm narrow bars"),
             tooLong.err.constData());
    QCOMPARE(contentOf(pdf), QByteArray("an older file"));
  }

  void templateNames() {
    const Run unknown = runEncoder({"--labels", "x.pdf", "--template", "Avery L7106", "/dev/null"});
    QCOMPARE(unknown.status, 2);
    QVERIFY2(unknown.err.startsWith("zebrin-encode: no label sheet 'Avery L7106'; the closest: Avery L7160"),
             unknown.err.constData());

    // The database's sheets follow the built-in ones, read where gLabels
    // reads them.
    qputenv("XDG_DATA_DIRS", kFixtureData.toLocal8Bit());
    const Run list = runEncoder({"--list-templates"});
    qunsetenv("XDG_DATA_DIRS");
    QCOMPARE(list.status, 0);
    const QStringList lines = QString::fromUtf8(list.out).split(u'\n', Qt::SkipEmptyParts);
    QVERIFY2(lines.size() == 10, list.out.constData());
    QCOMPARE(lines[0].simplified(), QStringLiteral("Avery L7160 A4 3 x 7 63.5 x 38.1 mm"));
    QCOMPARE(lines[9].simplified(),
             QStringLiteral("Test TWO-LAYOUTS 105.833 x 70.556 mm 2 x 1 + 3 x 1 28.222 x 17.639 mm"));
  }

  // A folder of pictures: one per row, named from the data, each reading
  // as its row; a bad row writes none.
  void pictureFolder() {
    QTemporaryDir dir;
    writeFile(dir.filePath("list.txt"), "A-1\nB/2\n\nA-1\n");
    const QString out = dir.filePath("pictures/");
    const Run run = runEncoder({"--png", out, dir.filePath("list.txt")});
    QVERIFY2(run.status == 0, run.err.constData());
    QCOMPARE(QDir(out).entryList(QDir::Files, QDir::Name), (QStringList{"A-1-2.png", "A-1.png", "B_2.png"}));
    QCOMPARE(testing_support::decodeCode39(QImage(QDir(out).filePath("B_2.png"))), QStringLiteral("B/2"));

    const Run svg = runEncoder({"--svg", out, "--column", "2", dir.filePath("list.txt")});
    QCOMPARE(svg.status, 1);  // no second column
    QVERIFY2(svg.err.contains("line 1: no column 2"), svg.err.constData());

    writeFile(dir.filePath("bad.txt"), "GOOD\nbad\n");
    const QString empty = dir.filePath("empty");
    QVERIFY(QDir().mkpath(empty));
    const Run bad = runEncoder({"--svg", empty, dir.filePath("bad.txt")});
    QCOMPARE(bad.status, 1);
    QVERIFY2(bad.err.contains("line 2: Error: input character \"b\""), bad.err.constData());
    QVERIFY(QDir(empty).isEmpty());
  }
};

QTEST_GUILESS_MAIN(TestLabels)
#include "tst_labels.moc"
