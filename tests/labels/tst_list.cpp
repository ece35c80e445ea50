// The list a run of labels is made from (CSV, the column and header rules,
// blank lines), the pictures' file names, and the sheet's arithmetic: how
// large a bar code may be on a label, and which label each row takes.
#include <QTest>

#include "list.h"
#include "sheetplan.h"
#include "templates.h"

namespace {

QString rowsOf(const labels::List& list) {
  QStringList out;
  for (const labels::ListRow& r : list.rows)
    out << QStringLiteral("%1:%2|%3").arg(r.line).arg(QString::fromStdString(r.data), QString::fromStdString(r.text));
  for (const labels::RowError& e : list.errors)
    out << QStringLiteral("!%1:%2").arg(e.line).arg(QString::fromStdString(e.reason));
  if (!list.problem.empty()) out << QStringLiteral("?") + QString::fromStdString(list.problem);
  return out.join(u' ');
}

const labels::Template& builtIn(const char* name) {
  return *labels::findTemplate(labels::builtInTemplates(), name);
}

}  // namespace

class TestList : public QObject {
  Q_OBJECT

 private slots:
  void columns_data() {
    QTest::addColumn<QString>("csv");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("header");
    QTest::addColumn<QString>("rows");  // line:data|text, !line:error, ?problem
    QTest::newRow("plain lines, blank ones skipped") << "A1\n\nB2\r\n\r\nC3"
                                                     << "1"
                                                     << "" << false << "1:A1| 3:B2| 5:C3|";
    QTest::newRow("second column by number") << "x,P-1,first\ny,P-2,second\n"
                                             << "2"
                                             << "3" << false << "1:P-1|first 2:P-2|second";
    QTest::newRow("by name, header skipped") << "Item,Part\nbolt,B-10\n\nnut,N-4\n"
                                             << "Part"
                                             << "Item" << true << "2:B-10|bolt 4:N-4|nut";
    QTest::newRow("header numbered") << "Part\nB-10\n"
                                     << "1"
                                     << "" << true << "2:B-10|";
    QTest::newRow("blank lines before the header") << "\n\nPart\nB-10\n"
                                                   << "Part"
                                                   << "" << true << "4:B-10|";
    QTest::newRow("name needs a header") << "Part\nB-10\n"
                                         << "Part"
                                         << "" << false << "?--column 'Part' names a column: it needs --header";
    QTest::newRow("unknown name") << "Part\nB-10\n"
                                  << "Size"
                                  << "" << true << "?no column 'Size' in the header";
    QTest::newRow("column 0") << "A\n"
                              << "0"
                              << "" << false << "?--column counts columns from 1";
    QTest::newRow("row without the column") << "A,1\nB\nC,3\n"
                                            << "2"
                                            << "" << false << "1:1| 3:3| !2:no column 2 (the row has 1)";
    QTest::newRow("quoted comma and line break, lines counted") << "\"A,1\",x\n\"multi\nline\",y\nZ,z\n"
                                                                << "1"
                                                                << "2" << false << "1:A,1|x 2:multi\nline|y 4:Z|z";
    QTest::newRow("open quote") << "A\n\"B\n"
                                << "1"
                                << "" << false << "1:A| 2:B\n| !2:quoted field not closed at end of input";
    QTest::newRow("empty field is data, not a blank line") << "A,\n,B\n"
                                                           << "2"
                                                           << "" << false << "1:| 2:B|";
  }
  void columns() {
    QFETCH(QString, csv);
    QFETCH(QString, column);
    QFETCH(QString, text);
    QFETCH(bool, header);
    QFETCH(QString, rows);
    labels::ListSpec spec;
    spec.column.spec = column.toStdString();
    spec.textColumn.spec = text.toStdString();
    spec.header = header;
    QCOMPARE(rowsOf(labels::readList(csv.toStdString(), spec)), rows);
  }

  void fileNames() {
    std::vector<labels::ListRow> rows;
    for (const char* data : {"A-1", "a/b", "A-1", ".hidden", "", "A-1", "x:*?\"<>|\\\t", "A-1-2"})
      rows.push_back({0, data, {}});
    const std::vector<std::string> names = labels::pictureFileNames(rows, ".png");
    QStringList got;
    for (const std::string& n : names) got << QString::fromStdString(n);
    QCOMPARE(got, (QStringList{"A-1.png", "a_b.png", "A-1-2.png", "_hidden.png", "barcode.png", "A-1-3.png",
                               "x_________.png", "A-1-2-2.png"}));
    // A long name is cut, and never inside a character.
    const std::string euro = "\xE2\x82\xAC";
    std::string longData;
    for (int i = 0; i < 100; ++i) longData += euro;
    const std::string cut = labels::pictureFileNames({{0, longData, {}}}, ".svg").front();
    QVERIFY(cut.size() <= 204);
    QCOMPARE(QString::fromStdString(cut), QString(66, QChar(0x20AC)) + QStringLiteral(".svg"));
  }

  // The thinnest bar is the whole number of dots at or above 0.191 mm.
  void thinnestBar_data() {
    QTest::addColumn<int>("dpi");
    QTest::addColumn<int>("dots");
    QTest::newRow("203") << 203 << 2;
    QTest::newRow("300") << 300 << 3;
    QTest::newRow("600") << 600 << 5;
    QTest::newRow("127: one dot") << 127 << 1;
  }
  void thinnestBar() {
    QFETCH(int, dpi);
    QFETCH(int, dots);
    QCOMPARE(labels::minNarrowDots(dpi), dots);
  }

  // On Avery L7651 at 600 dpi a label is 35.1 mm inside its margins: nine
  // characters (seven of data and the asterisks) fit at five dots, ten not
  // at all; short data gets bars as wide as the label allows.
  void sizeOnLabel() {
    const labels::Template& l7651 = builtIn("Avery L7651");
    labels::SymbolStyle style;
    QCOMPARE(labels::narrowDotsFor(l7651, 9, style), 5);
    QCOMPARE(labels::narrowDotsFor(l7651, 10, style), 0);
    QCOMPARE(labels::narrowDotsFor(l7651, 3, style), 12);
    // The height limits too: tall bars on a short label.
    const labels::Template& l7163 = builtIn("Avery L7163");
    style.sizeLetter = 'F';
    bool tooShort = true;
    QCOMPARE(labels::narrowDotsFor(l7163, 3, style, &tooShort), 27);  // 35.1 mm / 30 narrow bars
    QVERIFY(!tooShort);
    labels::Template thin = l7163;
    thin.labelHeight = 8 * labels::kPointsPerMm;
    QCOMPARE(labels::narrowDotsFor(thin, 3, style, &tooShort), 0);
    QVERIFY(tooShort);
  }

  // The bar code is centred in its label and lies inside its margins with
  // its quiet zones.
  void placement() {
    const labels::Template& t = builtIn("Avery 5160");
    labels::SymbolStyle style;
    style.dpi = 300;
    style.withText = true;
    const labels::Rect label = labels::labelRects(t)[4];
    const int dots = labels::narrowDotsFor(t, 8, style);
    QVERIFY(dots > 0);
    const labels::Placement p = labels::place(label, 8, dots, style);
    const double scale = 300 / 72.0;
    const int bars = (8 * 16 - 1) * dots;
    const double leftRoom = p.left - label.x * scale;
    const double rightRoom = (label.x + label.width) * scale - (p.left + bars);
    QVERIFY2(std::abs(leftRoom - rightRoom) <= 1, qPrintable(QStringLiteral("%1 / %2").arg(leftRoom).arg(rightRoom)));
    QVERIFY(leftRoom >= 10 * dots);
    const int barTop = p.baseline - 19 * dots;
    QVERIFY(barTop >= label.y * scale);
    QVERIFY(p.textTop > p.baseline);
    QVERIFY(p.textTop + p.textPixels <= (label.y + label.height) * scale);
  }

  // Rows fill the sheet in reading order after the labels skipped, then
  // the next sheet from its first label.
  void pages() {
    const labels::Template& t = builtIn("Avery 5163");  // 2 x 5
    const std::vector<std::size_t> lengths(14, 6);
    const labels::SheetPlan plan = labels::planSheet(t, lengths, {}, 7);
    QCOMPARE(plan.pages.size(), std::size_t{3});
    QCOMPARE(plan.pages[0].size(), std::size_t{3});
    QCOMPARE(plan.pages[1].size(), std::size_t{10});
    QCOMPARE(plan.pages[2].size(), std::size_t{1});
    const std::vector<labels::Rect> rects = labels::labelRects(t);
    QCOMPARE(plan.pages[0][0].label.x, rects[7].x);
    QCOMPARE(plan.pages[0][0].label.y, rects[7].y);
    QCOMPARE(plan.pages[1][0].row, std::size_t{3});
    QCOMPARE(plan.pages[1][0].label.y, rects[0].y);
    QCOMPARE(plan.pages[1][1].label.x, rects[1].x);
  }

  void errorReport() {
    std::vector<labels::RowError> errors;
    for (std::size_t i = 1; i <= 12; ++i) errors.push_back({i * 2, "bad"});
    const std::vector<std::string> lines = labels::errorLines(errors);
    QCOMPARE(lines.size(), std::size_t{11});
    QCOMPARE(QString::fromStdString(lines.front()), QStringLiteral("line 2: bad"));
    QCOMPARE(QString::fromStdString(lines[9]), QStringLiteral("line 20: bad"));
    QCOMPARE(QString::fromStdString(lines.back()), QStringLiteral("... and 2 more"));
  }
};

QTEST_APPLESS_MAIN(TestList)
#include "tst_list.moc"
