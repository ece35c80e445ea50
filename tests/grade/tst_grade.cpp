// The grader on made-up scan profiles whose grades follow from the
// standard's formulas by hand, and the printer model on bars whose widths
// are known.
#include <QtTest>
#include <cmath>
#include <string>
#include <vector>

#include "grade.h"
#include "patterns.h"
#include "printmodel.h"

Q_DECLARE_METATYPE(grade::Parameter)
Q_DECLARE_METATYPE(grade::DecodeFailure)

namespace {

constexpr int kSamplesPerX = 10;
constexpr double kWhite = 0.85, kBlack = 0.05;

// One element of a made-up symbol: its width in narrow bars and its
// reflectance.
struct Element {
  double width;
  double reflectance;
};

// The font string's elements as ideal bars and spaces (wide = ratio X), one
// narrow gap between characters, quiet zones either side.
std::vector<Element> symbolElements(const std::string& fontString, double ratio = 3, double quiet = 10) {
  std::vector<Element> e{{quiet, kWhite}};
  for (size_t c = 0; c < fontString.size(); ++c) {
    for (const code39::BarPattern& p : code39::kBarPatterns) {
      if (p.ch != fontString[c]) continue;
      for (size_t i = 0; i < 9; ++i) e.push_back({p.elements[i] == 'w' ? ratio : 1.0, i % 2 ? kWhite : kBlack});
    }
    if (c + 1 < fontString.size()) e.push_back({1, kWhite});
  }
  e.push_back({quiet, kWhite});
  return e;
}

// The elements sampled ten times to the narrow bar; an element may carry a
// spot of another reflectance in its middle third.
std::vector<double> profileOf(const std::vector<Element>& elements, int spotAt = -1, double spot = 0) {
  std::vector<double> p;
  for (size_t k = 0; k < elements.size(); ++k) {
    const int n = static_cast<int>(std::lround(elements[k].width * kSamplesPerX));
    for (int i = 0; i < n; ++i) {
      const bool inSpot = static_cast<int>(k) == spotAt && i >= n / 3 && i < 2 * n / 3;
      p.push_back(inSpot ? spot : elements[k].reflectance);
    }
  }
  return p;
}

// The first element of character c (0 = the start character).
size_t elementOf(int c, int element) {
  return 1 + 10 * static_cast<size_t>(c) + static_cast<size_t>(element);
}

}  // namespace

class TestGrade : public QObject {
  Q_OBJECT

 private slots:
  void cleanSymbolGradesA() {
    const grade::ProfileGrade g = grade::gradeProfile(profileOf(symbolElements("*AB-1*")));
    QVERIFY(g.decodes);
    QCOMPARE(QString::fromStdString(g.text), QStringLiteral("AB-1"));
    QCOMPARE(g.grade, 4);
    QCOMPARE(g.limit, grade::Parameter::None);
    QCOMPARE(g.symbolContrast, kWhite - kBlack);
    QCOMPARE(g.modulation, 1.0);
    QCOMPARE(g.defects, 0.0);
    QCOMPARE(g.decodability, 1.0);
    QCOMPARE(g.ratio, 3.0);
    QCOMPARE(g.narrow, 10.0);
    QCOMPARE(g.quietLeft, 10.0);
    // Every element's edge where it should be: 9 per character, a gap
    // between, quiet zones either side.
    QCOMPARE(g.edges.size(), size_t(6 * 10));
    QCOMPARE(g.edges.front(), 100.0);
  }

  // Each fault alone in an otherwise perfect "*AB*", and the grade it gives
  // by the standard's bands.
  void faults_data() {
    QTest::addColumn<QString>("fault");
    QTest::addColumn<int>("grade");
    QTest::addColumn<grade::Parameter>("limit");
    QTest::addColumn<grade::DecodeFailure>("failure");
    QTest::addColumn<int>("character");   // where the decode fails, counted from 0
    QTest::addColumn<double>("measure");  // the value behind the grade

    // A narrow space of the A printed over: its bars run together.
    QTest::newRow("dropped narrow space")
        << "dropped" << 0 << grade::Parameter::Decode << grade::DecodeFailure::ElementCount << 1 << 0.0;
    QTest::newRow("ratio 3.5") << "ratio" << 0 << grade::Parameter::Decode << grade::DecodeFailure::Ratio << 0 << 3.5;
    // The picture ends inside the B: bars that run off it have no quiet
    // zone after them.
    QTest::newRow("cut off") << "cut" << 0 << grade::Parameter::Decode << grade::DecodeFailure::QuietZone << 2 << 0.0;
    QTest::newRow("quiet zone 8 X") << "quiet" << 0 << grade::Parameter::Decode << grade::DecodeFailure::QuietZone << 0
                                    << 8.0;
    // SC = 0.30 - 0.10 = 0.20: D; Rmin 0.10 <= 0.15, ECmin 0.20 >= 0.15.
    QTest::newRow("low contrast") << "contrast" << 1 << grade::Parameter::SymbolContrast << grade::DecodeFailure::None
                                  << -1 << 0.20;
    // Rmin 0.50 > Rmax / 2: F, whatever the rest.
    QTest::newRow("grey bars") << "rmin" << 0 << grade::Parameter::MinReflectance << grade::DecodeFailure::None << -1
                               << 0.50;
    // The narrow spaces reach only 0.50: ECmin 0.45, MOD 0.45 / 0.80 = 0.5625: C.
    QTest::newRow("shallow spaces") << "modulation" << 2 << grade::Parameter::Modulation << grade::DecodeFailure::None
                                    << -1 << 0.5625;
    // A spot of 0.25 in a wide bar: ERN 0.20, defects 0.20 / 0.80 = 0.25: C.
    QTest::newRow("void in a bar") << "defect" << 2 << grade::Parameter::Defects << grade::DecodeFailure::None << -1
                                   << 0.25;
    // One narrow bar of the A 1.6 X wide: the A's narrow mean 1.1, wide 3,
    // threshold 2.05; V = (2.05 - 1.6) / (2.05 - 1.1) = 0.4737: C.
    QTest::newRow("wide narrow bar") << "decodability" << 2 << grade::Parameter::Decodability
                                     << grade::DecodeFailure::None << -1 << 0.45 / 0.95;
    // A gap of 6 X between the A and the B: more than 5.3 X.
    QTest::newRow("wide gap") << "gap" << 0 << grade::Parameter::Decode << grade::DecodeFailure::InterCharacterGap << 1
                              << 6.0;
  }

  void faults() {
    QFETCH(QString, fault);
    QFETCH(int, grade);
    QFETCH(grade::Parameter, limit);
    QFETCH(grade::DecodeFailure, failure);
    QFETCH(int, character);
    QFETCH(double, measure);

    // Quiet zones of 12 X, so that a fault that moves the mean narrow bar
    // leaves them long enough.
    std::vector<Element> e = symbolElements("*AB*", fault == "ratio" ? 3.5 : 3, fault == "quiet" ? 8 : 12);
    int spotAt = -1;
    double spot = 0;
    if (fault == "dropped") e[elementOf(1, 1)].reflectance = kBlack;
    if (fault == "contrast" || fault == "rmin") {
      for (Element& x : e) {
        if (fault == "contrast") x.reflectance = x.reflectance == kWhite ? 0.30 : 0.10;
        if (fault == "rmin" && x.reflectance == kBlack) x.reflectance = 0.50;
      }
    }
    if (fault == "modulation") {
      for (size_t k = 1; k + 1 < e.size(); ++k)
        if (e[k].reflectance == kWhite && e[k].width == 1) e[k].reflectance = 0.50;
    }
    if (fault == "defect") {
      spotAt = static_cast<int>(elementOf(1, 0));  // the A's first bar is wide
      spot = 0.25;
    }
    if (fault == "decodability") e[elementOf(1, 2)].width = 1.6;
    if (fault == "gap") e[elementOf(1, 9)].width = 6;
    if (fault == "cut") e.resize(elementOf(2, 4));  // the B's first four elements, a space last

    const grade::ProfileGrade g = grade::gradeProfile(profileOf(e, spotAt, spot));
    QCOMPARE(g.grade, grade);
    QCOMPARE(g.limit, limit);
    QCOMPARE(g.failure, failure);
    if (failure != grade::DecodeFailure::None) {
      QCOMPARE(g.failedCharacter, character);
      QVERIFY(!grade::failureText(g).empty());
    }
    if (fault == "ratio") QCOMPARE(g.failedValue, measure);
    if (fault == "quiet") QCOMPARE(g.failedValue, measure);
    if (fault == "gap") QCOMPARE(g.failedValue, measure);
    if (fault == "contrast") QCOMPARE(g.symbolContrast, measure);
    if (fault == "rmin") QCOMPARE(g.rmin, measure);
    if (fault == "modulation") QCOMPARE(g.modulation, measure);
    if (fault == "defect") QCOMPARE(g.defects, measure);
    if (fault == "decodability") QCOMPARE(g.decodability, measure);
  }

  void failureTextsNameTheMeasure() {
    std::vector<Element> e = symbolElements("*AB*", 3, 8);
    const grade::ProfileGrade g = grade::gradeProfile(profileOf(e));
    QCOMPARE(QString::fromStdString(grade::failureText(g)),
             QStringLiteral("the quiet zone on the left is 8.0 narrow bars (10 needed)"));
    e = symbolElements("*AB*", 3.6);
    QCOMPARE(QString::fromStdString(grade::failureText(grade::gradeProfile(profileOf(e)))),
             QStringLiteral("the wide:narrow ratio is 3.60, worst at character 1 (2.0 to 3.0 allowed)"));
  }

  // The ratio as a verifier reports it, to one decimal, from 2.0 to 3.0.
  void ratioLimits_data() {
    QTest::addColumn<double>("ratio");
    QTest::addColumn<bool>("decodes");
    QTest::newRow("1.9") << 1.9 << false;
    QTest::newRow("2.0") << 2.0 << true;
    QTest::newRow("3.0") << 3.0 << true;
    QTest::newRow("3.04") << 3.04 << true;
    QTest::newRow("3.1") << 3.1 << false;
  }
  void ratioLimits() {
    QFETCH(double, ratio);
    QFETCH(bool, decodes);
    // At 100 samples to the narrow bar, so that 3.04 X is whole samples.
    std::vector<double> p;
    for (const Element& e : symbolElements("*AB*", ratio, 12))
      for (int i = 0; i < std::lround(e.width * 100); ++i) p.push_back(e.reflectance);
    const grade::ProfileGrade g = grade::gradeProfile(p);
    QCOMPARE(g.decodes, decodes);
    QCOMPARE(g.failure, decodes ? grade::DecodeFailure::None : grade::DecodeFailure::Ratio);
  }

  // The inter-character gap may be 3 X or 1.32 mm once X is 0.287 mm or
  // more: at X = 0.3 mm a gap of 4.5 X (1.35 mm) fails, at 0.2 mm 4.5 X passes.
  void gapLimitFollowsX() {
    std::vector<Element> e = symbolElements("*AB*");
    e[elementOf(1, 9)].width = 4.5;
    grade::Options options;
    options.pixelsPerMm = kSamplesPerX / 0.3;
    QCOMPARE(grade::gradeProfile(profileOf(e), options).failure, grade::DecodeFailure::InterCharacterGap);
    options.pixelsPerMm = kSamplesPerX / 0.2;
    QVERIFY(grade::gradeProfile(profileOf(e), options).decodes);
  }

  void apertureAverages() {
    // A picture of one dark column in white, three rows high.
    grade::Image image{9, 3, std::vector<float>(27, 1.0f)};
    for (int y = 0; y < 3; ++y) image.reflectance[static_cast<size_t>(y * 9 + 4)] = 0.0f;
    // Narrower than a pixel: the pixels themselves.
    const std::vector<double> sharp = grade::scanProfile(image, 1.5, 0.5);
    QCOMPARE(sharp[4], 0.0);
    QCOMPARE(sharp[3], 1.0);
    // Three pixels across: the column takes its chord's share of the circle
    // at the centre, spread evenly to both sides, and nothing two away.
    const std::vector<double> wide = grade::scanProfile(image, 1.5, 3.0);
    QVERIFY(wide[4] > 0.3 && wide[4] < 0.7);
    QCOMPARE(wide[3], wide[5]);
    QVERIFY(wide[3] > wide[4] && wide[3] < 1.0);
    QCOMPARE(wide[1], 1.0);
  }

  void symbolGradeIsTheMeanOfTenLines() {
    // "*A*" eight rows high; the lower half of the A's first narrow space
    // filled in: the scan lines there do not decode.
    const std::vector<double> row = profileOf(symbolElements("*A*"));
    std::vector<double> spoiled = row;
    size_t at = 0;
    const std::vector<Element> e = symbolElements("*A*");
    for (size_t k = 0; k < elementOf(1, 1); ++k) at += static_cast<size_t>(std::lround(e[k].width * kSamplesPerX));
    for (size_t i = at; i < at + kSamplesPerX; ++i) spoiled[i] = kBlack;
    grade::Image image{static_cast<int>(row.size()), 10, {}};
    for (int y = 0; y < 10; ++y)
      for (double v : y < 5 ? row : spoiled) image.reflectance.push_back(static_cast<float>(v));
    grade::Options options;
    options.apertureDiameter = 0.5;  // one row: the halves stay apart
    const grade::SymbolGrade s = grade::gradeSymbol(image, options);
    QCOMPARE(s.profiles.size(), size_t(10));
    QCOMPARE(s.value, 2.0);  // five lines of A, five of F
    QCOMPARE(s.letter, 'C');
    QCOMPARE(s.limit, grade::Parameter::Decode);
    QCOMPARE(s.profiles[static_cast<size_t>(s.worst)].grade, 0);
  }

  void lettersOfMeans_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<char>("letter");
    QTest::newRow("4.0") << 4.0 << 'A';
    QTest::newRow("3.5") << 3.5 << 'A';
    QTest::newRow("3.4") << 3.4 << 'B';
    QTest::newRow("2.5") << 2.5 << 'B';
    QTest::newRow("1.5") << 1.5 << 'C';
    QTest::newRow("0.5") << 0.5 << 'D';
    QTest::newRow("0.4") << 0.4 << 'F';
  }
  void lettersOfMeans() {
    QFETCH(double, value);
    QFETCH(char, letter);
    QCOMPARE(grade::letterOf(value), letter);
  }

  // Whole-dot bars print as designed; the same string set in a font whose
  // em is not a whole number of narrow bars rounds each edge to a dot.
  void printerModel() {
    grade::Printer printer;
    printer.dpi = 300;
    const grade::Prediction exact = grade::predictWholeDots("*ABCD4567*", 48, printer);
    QCOMPARE(exact.mean, 4.0);
    QCOMPARE(exact.xDots, 3.0);
    // Glyphs drawn at their nominal widths, an em of 48 dots: every bar
    // lands on whole dots in every phase, as the exact bars do.
    std::vector<grade::GlyphBars> glyphs;
    for (char c : std::string("*ABCD4567*")) glyphs.push_back(grade::patternGlyph(c));
    QCOMPARE(grade::predictFont(glyphs, 48, printer).mean, 4.0);
    // Two dots of spread on a three-dot narrow bar: the narrow spaces
    // close to one dot, and the grade drops.
    printer.inkSpread = 2;
    const grade::Prediction spread = grade::predictWholeDots("*ABCD4567*", 48, printer);
    QVERIFY2(spread.worst < 3.0, qPrintable(QString::number(spread.worst)));
    // The picture is the worst phase's, one row of four pixels a dot.
    QCOMPARE(spread.worstImage.height, 1);
    QVERIFY(spread.worstImage.width > (10 * 16 + 30) * 3 * 4);
  }

  void rasterisingTakesTheDotsWhoseCentresAreCovered() {
    // A bar from 0.3 to 2.6 dots covers the centres 0.5, 1.5 and 2.5.
    const std::vector<grade::Span> dots = grade::rasteriseGlyphs({{{0.3 / 16, 2.6 / 16}}}, 16, 0);
    QCOMPARE(dots.size(), size_t(1));
    QCOMPARE(dots[0].left, 0.0);
    QCOMPARE(dots[0].right, 3.0);
    // One from 0.6 to 1.4 covers no centre and is lost; moved 0.2 dot on,
    // it covers the centre 1.5.
    QVERIFY(grade::rasteriseGlyphs({{{0.6 / 16, 1.4 / 16}}}, 16, 0).empty());
    const std::vector<grade::Span> moved = grade::rasteriseGlyphs({{{0.6 / 16, 1.4 / 16}}}, 16, 0.2);
    QCOMPARE(moved.size(), size_t(1));
    QCOMPARE(moved[0].left, 1.0);
    QCOMPARE(moved[0].right, 2.0);
  }
};

QTEST_GUILESS_MAIN(TestGrade)
#include "tst_grade.moc"
