// Label sheets: lengths in the database's units, gLabels' XML read by its
// rules (small fixtures of our own in tests/data/labels), the built-in
// sheets, names, and the real database where it is installed.
#include <QDir>
#include <QTest>
#include <cmath>

#include "gltemplates.h"
#include "templates.h"

using labels::Template;

namespace {

const QString kFixtureData = QStringLiteral(ZEBRIN_TEST_DATA "/labels");
const QString kFixtures = kFixtureData + QStringLiteral("/libglabels-3.0/templates");

std::vector<Template> fixtureTemplates() {
  const labels::RawDatabase db = labels::readTemplateFolder(kFixtures);
  return labels::resolveTemplates(db.templates, db.papers);
}

bool near(double a, double b) {
  return std::abs(a - b) < 1e-6;
}

}  // namespace

class TestTemplates : public QObject {
  Q_OBJECT

 private slots:
  void lengths_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("points");  // -1: refused
    QTest::newRow("plain number is points") << "72" << 72.0;
    QTest::newRow("pt") << "10.5pt" << 10.5;
    QTest::newRow("in") << "2in" << 144.0;
    QTest::newRow("mm") << "25.4mm" << 72.0;
    QTest::newRow("cm") << "2.54cm" << 72.0;
    QTest::newRow("pc") << "3pc" << 36.0;
    QTest::newRow("blank before unit") << "1 in" << 72.0;
    QTest::newRow("unknown unit") << "9 furlongs" << -1.0;
    QTest::newRow("no number") << "mm" << -1.0;
    QTest::newRow("negative") << "-1mm" << -1.0;
    QTest::newRow("empty") << "" << -1.0;
  }
  void lengths() {
    QFETCH(QString, text);
    QFETCH(double, points);
    const std::optional<double> got = labels::parseLength(text.toStdString());
    if (points < 0) {
      QVERIFY2(!got, qPrintable(QString::number(got.value_or(0))));
    } else {
      QVERIFY(got);
      QVERIFY2(near(*got, points), qPrintable(QString::number(*got)));
    }
  }

  // Each rule of the reader on the fixture of its own.
  void readerRules() {
    const std::vector<Template> all = fixtureTemplates();
    QStringList names;
    for (const Template& t : all) names << QString::fromStdString(t.name());
    // Offered: rectangles, and equivs that lead to one; not the rest.
    QCOMPARE(names,
             (QStringList{"Test MM-2x3", "Test EQ-1", "Test EQ-2", "Test UNITS", "Test TWO-LAYOUTS", "Avery L7160"}));

    const Template* mm = labels::findTemplate(all, "test mm-2x3");
    QVERIFY(mm);
    QCOMPARE(QString::fromStdString(mm->paper), QStringLiteral("A4"));
    QVERIFY(near(mm->pageWidth, 210 * labels::kPointsPerMm));
    QVERIFY(near(mm->labelWidth, 90 * labels::kPointsPerMm));
    QCOMPARE(mm->labelsPerPage(), std::size_t{6});

    // An equiv, even through another, has the geometry of the one it names
    // and a name of its own.
    const Template* eq = labels::findTemplate(all, "Test EQ-2");
    QVERIFY(eq);
    QCOMPARE(QString::fromStdString(eq->part), QStringLiteral("EQ-2"));
    QCOMPARE(QString::fromStdString(eq->description), QStringLiteral("Two by three"));
    QVERIFY(near(eq->labelHeight, mm->labelHeight));
    QCOMPARE(eq->layouts.size(), std::size_t{1});
    QVERIFY(near(eq->layouts[0].dy, 50 * labels::kPointsPerMm));

    const Template* units = labels::findTemplate(all, "Test UNITS");
    QVERIFY(units);
    QVERIFY(near(units->pageWidth, 612) && near(units->pageHeight, 792));
    QVERIFY(near(units->labelWidth, 144) && near(units->labelHeight, 72));
    QVERIFY(near(units->layouts[0].x0, 36) && near(units->layouts[0].y0, 72) && near(units->layouts[0].dy, 100));

    // Two layouts: five labels in two rows, read top row first.
    const Template* two = labels::findTemplate(all, "Test TWO-LAYOUTS");
    QVERIFY(two);
    QCOMPARE(QString::fromStdString(two->paper), QString());
    QVERIFY(near(two->pageWidth, 300) && near(two->pageHeight, 200));
    const std::vector<labels::Rect> rects = labels::labelRects(*two);
    QCOMPARE(rects.size(), std::size_t{5});
    const double xs[] = {10, 110, 210, 40, 160};
    const double ys[] = {20, 20, 20, 110, 110};
    for (std::size_t i = 0; i < rects.size(); ++i)
      QVERIFY2(near(rects[i].x, xs[i]) && near(rects[i].y, ys[i]),
               qPrintable(QStringLiteral("label %1 at %2, %3").arg(i).arg(rects[i].x).arg(rects[i].y)));
  }

  // A file that is not well-formed is left out whole and named; the others
  // are read.
  void brokenFileSkipped() {
    const labels::RawDatabase db = labels::readTemplateFolder(kFixtures);
    QCOMPARE(db.problems.size(), 1);
    QVERIFY2(db.problems[0].contains(QLatin1String("broken-templates.xml")), qPrintable(db.problems[0]));
    for (const labels::RawTemplate& t : db.templates) QVERIFY(t.part != "BROKEN");
  }

  // Found through XDG_DATA_DIRS as gLabels finds it; a built-in sheet keeps
  // its name before a database entry of the same name.
  void foldersAndBuiltIns() {
    qputenv("XDG_DATA_DIRS", kFixtureData.toLocal8Bit() + ":/nonexistent");
    QCOMPARE(labels::templateFolders(), QStringList{QDir(kFixtureData).filePath("libglabels-3.0/templates")});
    const std::vector<Template> all = labels::allTemplates();
    qunsetenv("XDG_DATA_DIRS");
    const Template* l7160 = labels::findTemplate(all, "Avery L7160");
    QVERIFY(l7160);
    QCOMPARE(l7160->labelsPerPage(), std::size_t{21});
    QVERIFY(labels::findTemplate(all, "Test EQ-1"));
  }

  // The built-in sheets: the makers' counts and sizes, every label on the
  // page and none over another.
  void builtIns_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("line");
    QTest::newRow("L7160") << "Avery L7160"
                           << "Avery L7160  A4  3 x 7  63.5 x 38.1 mm";
    QTest::newRow("L7163") << "Avery L7163"
                           << "Avery L7163  A4  2 x 7  99.1 x 38.1 mm";
    QTest::newRow("L7651") << "Avery L7651"
                           << "Avery L7651  A4  5 x 13  38.1 x 21.2 mm";
    QTest::newRow("5160") << "Avery 5160"
                          << "Avery 5160  US Letter  3 x 10  2.625 x 1 in";
    QTest::newRow("5163") << "Avery 5163"
                          << "Avery 5163  US Letter  2 x 5  4 x 2 in";
  }
  void builtIns() {
    QFETCH(QString, name);
    QFETCH(QString, line);
    const Template* t = labels::findTemplate(labels::builtInTemplates(), name.toStdString());
    QVERIFY(t);
    QCOMPARE(QString::fromStdString(labels::describe(*t)).simplified().replace(u' ', QString()),
             QString(line).replace(u' ', QString()));
    const std::vector<labels::Rect> rects = labels::labelRects(*t);
    for (std::size_t i = 0; i < rects.size(); ++i) {
      const labels::Rect& r = rects[i];
      QVERIFY2(r.x >= 0 && r.y >= 0 && r.x + r.width <= t->pageWidth + 1e-6 && r.y + r.height <= t->pageHeight + 1e-6,
               qPrintable(QStringLiteral("label %1 off the page").arg(i)));
      if (i > 0) {
        const labels::Rect& p = rects[i - 1];
        QVERIFY2(p.y + p.height <= r.y + 1e-6 || p.x + p.width <= r.x + 1e-6,
                 qPrintable(QStringLiteral("label %1 over %2").arg(i).arg(i - 1)));
      }
    }
  }

  void names_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("closest");
    QTest::newRow("part alone") << "L7160"
                                << "Avery L7160";
    QTest::newRow("digits swapped") << "Avery L7106"
                                    << "Avery L7160";
    QTest::newRow("missing letter") << "Avery 516"
                                    << "Avery 5160";
  }
  void names() {
    QFETCH(QString, typed);
    QFETCH(QString, closest);
    const auto& builtIn = labels::builtInTemplates();
    QVERIFY(labels::findTemplate(builtIn, "  avery   l7651 "));
    QVERIFY(!labels::findTemplate(builtIn, typed.toStdString()));
    const std::vector<std::string> near = labels::closestNames(builtIn, typed.toStdString(), 3);
    QVERIFY(!near.empty());
    QCOMPARE(QString::fromStdString(near.front()), closest);
  }

  // gLabels' own database (Debian's glabels-data, which scripts/deps
  // installs): every rectangular template read, our sheets still ours.
  void realDatabase() {
    const QString folder = QStringLiteral("/usr/share/libglabels-3.0/templates");
    if (!QDir(folder).exists()) QSKIP("glabels-data is not installed");
    const labels::RawDatabase db = labels::readTemplateFolder(folder);
    QVERIFY2(db.problems.isEmpty(), qPrintable(db.problems.join(u'\n')));
    const std::vector<Template> all = labels::resolveTemplates(db.templates, db.papers);
    QVERIFY2(all.size() > 500, qPrintable(QString::number(all.size())));
    // Avery 8160 is an equiv of 5160 in the database.
    const Template* t = labels::findTemplate(all, "Avery 8160");
    QVERIFY(t);
    QCOMPARE(t->labelsPerPage(), std::size_t{30});
    QCOMPARE(QString::fromStdString(t->paper), QStringLiteral("US Letter"));
  }
};

QTEST_APPLESS_MAIN(TestTemplates)
#include "tst_templates.moc"
