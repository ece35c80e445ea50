// The Stavemark fonts: they load, they have every glyph we set in them, and
// what they draw reads back as the data with two independent decoders at
// every size the program shows or prints.
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <vector>

#include "barfonts.h"
#include "barpicture.h"
#include "decode.h"
#include "patterns.h"
#include "symbols.h"
#include "testmain.h"

using namespace barfont_symbols;
using testing_support::decodeCode39Zbar;
using testing_support::haveZbar;

namespace {

const QStringList kLetters = {"a", "b", "c", "d", "e", "f"};

// Every glyph of the fonts: 43 data characters, the space's "~" and "*".
const QString kAllGlyphs = QStringLiteral("*~0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-.$/+%");

QString family(const QString& letter, bool hr) {
  return QStringLiteral("Stavemark ") + letter + (hr ? QStringLiteral(" HR") : QString());
}

QStringList allFamilies() {
  QStringList out;
  for (bool hr : {false, true})
    for (const QString& l : kLetters) out << family(l, hr);
  return out;
}

struct Rendering {
  double points;
  int dpi;
  bool printed;  // a printer draws hard edges from unhinted outlines
};

QFont barFont(const QString& fam, const Rendering& r) {
  QFont f(fam);
  f.setPointSizeF(r.points);
  // No stand-in glyphs from other fonts: a missing glyph must show as a fault.
  f.setStyleStrategy(r.printed ? QFont::StyleStrategy(QFont::NoFontMerging | QFont::NoAntialias)
                               : QFont::NoFontMerging);
  if (r.printed) f.setHintingPreference(QFont::PreferNoHinting);
  return f;
}

// The font string set in the family on white, with a quiet zone of at least
// ten narrow elements on each side (an em is sixteen of them).
QImage render(const QString& fam, const Rendering& r, const QString& text) {
  QImage probe(1, 1, QImage::Format_Grayscale8);
  const int dpm = qRound(r.dpi / 0.0254);
  probe.setDotsPerMeterX(dpm);
  probe.setDotsPerMeterY(dpm);
  const QFont f = barFont(fam, r);
  const QFontMetricsF fm(f, &probe);
  const double em = r.points * r.dpi / 72.0;
  const int quiet = qCeil(em);
  const int width = qCeil(fm.horizontalAdvance(text)) + 2 * quiet;
  const int height = qCeil(fm.ascent() + fm.descent()) + 2 * quiet;

  QImage img(width, height, QImage::Format_Grayscale8);
  img.setDotsPerMeterX(dpm);
  img.setDotsPerMeterY(dpm);
  img.fill(Qt::white);
  QPainter p(&img);
  p.setRenderHint(QPainter::TextAntialiasing, !r.printed);
  p.setFont(f);
  p.setPen(Qt::black);
  p.drawText(QPointF(quiet, quiet + fm.ascent()), text);
  p.end();
  return img;
}

QString readZxing(const QImage& img, const Symbol& s) {
  return testing_support::decodeCode39(img, s.fullAscii, s.checkChar);
}

QString saveForInspection(const QImage& img, const QString& name) {
  QString safe = name;
  safe.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("_"));
  const QString path = QDir::temp().filePath(QStringLiteral("zebrin-barfont-") + safe + ".png");
  img.save(path);
  return path;
}

}  // namespace

class TestBarFonts : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QCOMPARE(barfonts::loadBarFonts(QStringLiteral(ZEBRIN_BIN_DIR)), 12); }

  void familyHasEveryGlyph_data() {
    QTest::addColumn<QString>("fam");
    for (const QString& fam : allFamilies()) QTest::newRow(qPrintable(fam)) << fam;
  }
  void familyHasEveryGlyph() {
    QFETCH(QString, fam);
    QVERIFY2(QFontDatabase::families().contains(fam), qPrintable(fam + " is not installed"));
    QFont f(fam);
    f.setStyleStrategy(QFont::NoFontMerging);
    const QRawFont raw = QRawFont::fromFont(f);
    QCOMPARE(raw.familyName(), fam);
    for (QChar c : kAllGlyphs + QLatin1Char(' '))
      QVERIFY2(raw.supportsCharacter(c), qPrintable(QStringLiteral("no glyph for ") + c));
  }

  // Shape checks in font units (a raw font of 2048 pixels has one pixel per unit).
  void barHeightsGrowFromAToF_data() {
    QTest::addColumn<bool>("hr");
    QTest::newRow("Standard") << false;
    QTest::newRow("HR") << true;
  }
  void barHeightsGrowFromAToF() {
    QFETCH(bool, hr);
    double previous = 0;
    for (const QString& letter : kLetters) {
      const QRawFont raw = rawFont(family(letter, hr));
      const double advance = raw.advancesForGlyphIndexes(raw.glyphIndexesForString("*")).at(0).x();
      QCOMPARE(advance, 2048.0);
      const double height = -barPath(raw, '*').boundingRect().top();
      QVERIFY2(height > previous, qPrintable(letter));
      previous = height;
      // Both types draw the bars the core's table gives (the pictures and the
      // scan check use it), in narrow bars of 128 units.
      QCOMPARE(height, 128.0 * code39::barHeightOf(hr, letter.toUpper().at(0).toLatin1()));
    }
  }

  // The line the fonts ask for holds all their ink: the headroom above the
  // bars, the HR text's descenders and a margin below, so no program clips
  // them. A font of 2048 pixels has one pixel per unit.
  void lineHoldsTheInk_data() {
    QTest::addColumn<QString>("fam");
    for (const QString& fam : allFamilies()) QTest::newRow(qPrintable(fam)) << fam;
  }
  void lineHoldsTheInk() {
    QFETCH(QString, fam);
    const QRawFont raw = rawFont(fam);
    QRectF ink;
    for (QChar c : kAllGlyphs) ink |= barPath(raw, c).boundingRect();
    QCOMPARE(raw.ascent(), 128.0 - ink.top());  // one narrow bar above the bars
    QVERIFY2(raw.descent() >= ink.bottom() && raw.descent() <= ink.bottom() + 256,
             qPrintable(QStringLiteral("descent %1, ink to %2").arg(raw.descent()).arg(ink.bottom())));
    QCOMPARE(raw.leading(), 0.0);
  }

  // At the point-size list's 22 pt on a 96 dpi screen, hinted as the sample
  // box draws it, the line of A to E fits the box: 62 pixels less a frame of
  // up to 2 pixels and the document's margins of 4 leave 50. F's taller bars
  // take more.
  void lineFitsTheSampleBoxAt22pt_data() {
    QTest::addColumn<QString>("fam");
    for (const QString& fam : allFamilies())
      if (!fam.startsWith(QStringLiteral("Stavemark f"))) QTest::newRow(qPrintable(fam)) << fam;
  }
  void lineFitsTheSampleBoxAt22pt() {
    QFETCH(QString, fam);
    QImage screen(1, 1, QImage::Format_Grayscale8);
    screen.setDotsPerMeterX(qRound(96 / 0.0254));
    screen.setDotsPerMeterY(qRound(96 / 0.0254));
    QFont font(fam);
    font.setStyleStrategy(QFont::NoFontMerging);
    font.setPointSize(22);
    font.setHintingPreference(QFont::PreferFullHinting);
    const QFontMetrics fm(font, &screen);
    QVERIFY2(fm.height() <= 50, qPrintable(QString::number(fm.height())));
  }

  // The pictures of zebrin-encode --svg and --png put the HR text where the
  // fonts have it: its baseline under the bars, its size, and room for the
  // lowest descender.
  void picturesPlaceTheTextAsTheFonts() {
    const QRawFont hr = rawFont(family("d", true));
    QPainterPath below;
    below.addRect(-4096, 1, 3 * 4096, 4096);
    const QRectF a = barPath(hr, 'A').intersected(below).boundingRect();  // the "A" under its bars
    QRectF ink;
    for (QChar c : kAllGlyphs) ink |= barPath(hr, c).boundingRect();
    QFont dejaVu(QStringLiteral("DejaVu Sans Mono"));
    dejaVu.setStyleStrategy(QFont::NoFontMerging);
    const QRawFont text = rawFont(dejaVu);
    QCOMPARE(text.familyName(), QStringLiteral("DejaVu Sans Mono"));
    const double capHeight = -text.pathForGlyph(text.glyphIndexesForString("A").at(0)).boundingRect().top();

    output::BarPictureSpec spec;
    spec.fontString = QStringLiteral("*A*");
    spec.humanReadable = true;
    spec.sizeLetter = 'D';
    const output::BarLayout layout = output::barLayout(spec);
    const double barBottom = layout.barTop + layout.barHeight;
    QCOMPARE((layout.textBaseline - barBottom) * 128.0, a.bottom());
    QVERIFY2(
        std::abs(layout.textSize * 128.0 * capHeight / 2048.0 - a.height()) < 2.0,
        qPrintable(QStringLiteral("%1 against %2").arg(layout.textSize * 128.0 * capHeight / 2048.0).arg(a.height())));
    QVERIFY((layout.height - barBottom) * 128.0 >= ink.bottom());
  }

  void readableTextOnlyInHR_data() {
    QTest::addColumn<QString>("fam");
    QTest::addColumn<bool>("hr");
    for (const QString& l : kLetters) {
      QTest::newRow(qPrintable(family(l, false))) << family(l, false) << false;
      QTest::newRow(qPrintable(family(l, true))) << family(l, true) << true;
    }
  }
  void readableTextOnlyInHR() {
    QFETCH(QString, fam);
    QFETCH(bool, hr);
    const QRawFont raw = rawFont(fam);
    for (QChar c : kAllGlyphs) {
      // Below the baseline is where the readable text goes; the space's bars
      // carry a blank there.
      const bool inkBelow = barPath(raw, c).boundingRect().bottom() > 0;
      QVERIFY2(inkBelow == (hr && c != QLatin1Char('~')), qPrintable(QString(c)));
    }
    QVERIFY(barPath(raw, ' ').isEmpty());
    QVERIFY(raw.advancesForGlyphIndexes(raw.glyphIndexesForString(" ")).at(0).x() >= 5 * 128);
  }

  void readsBack_data() {
    QTest::addColumn<QString>("fam");
    QTest::addColumn<double>("points");
    QTest::addColumn<int>("dpi");
    QTest::addColumn<bool>("printed");
    for (const QString& fam : allFamilies()) {
      for (int dpi : {203, 300, 600})
        for (int pt = 16; pt <= 36; pt += 4)
          QTest::addRow("%s %dpt %ddpi", qPrintable(fam), pt, dpi) << fam << double(pt) << dpi << true;
      for (int pt : {18, 20, 22, 24, 26, 28, 30, 36, 40, 48})  // the point-size list
        QTest::addRow("%s %dpt screen", qPrintable(fam), pt) << fam << double(pt) << 96 << false;
    }
  }
  void readsBack() {
    QFETCH(QString, fam);
    QFETCH(double, points);
    QFETCH(int, dpi);
    QFETCH(bool, printed);
    const Rendering r{points, dpi, printed};
    for (const Symbol& s : kSymbols) {
      const QImage img = render(fam, r, QString::fromLatin1(s.fontString));
      const QString where = QString::fromLatin1(QTest::currentDataTag()) + " " + s.fontString;
      const QString zx = readZxing(img, s);
      if (zx != QLatin1String(s.zxingText))
        QFAIL(qPrintable(
            QStringLiteral("zxing read \"%1\" from %2, saved as %3").arg(zx, where, saveForInspection(img, where))));
      if (!haveZbar()) continue;
      const QString zb = decodeCode39Zbar(img);
      if (zb != QLatin1String(s.zbarText))
        QFAIL(qPrintable(
            QStringLiteral("zbar read \"%1\" from %2, saved as %3").arg(zb, where, saveForInspection(img, where))));
    }
  }

  // The decoders really check what we ask them to: a wrong check character
  // and a Full ASCII pair read in plain mode do not pass as the data.
  void decodersAreStrict() {
    const Rendering r{24, 300, true};
    const Symbol wrongCheck{"*CODE39X*", "", "", false, true};
    QCOMPARE(readZxing(render(family("d", false), r, wrongCheck.fontString), wrongCheck), QStringLiteral("<no read>"));
    const Symbol plain{"*+A+B*", "", "", false, false};
    QCOMPARE(readZxing(render(family("d", false), r, plain.fontString), plain), QStringLiteral("+A+B"));
  }

  // Last: the copies it loads shadow the real fonts, and their folder is gone
  // when it ends.
  void loadingSkipsWhatIsMissingOrBroken() {
    QTemporaryDir exeDir;
    QVERIFY(exeDir.isValid());
    QCOMPARE(barfonts::loadBarFonts(exeDir.path()), 0);  // neither folder exists

    QDir(exeDir.path()).mkpath(QStringLiteral("fonts"));
    QDir(exeDir.path()).mkpath(QStringLiteral("share/fonts/truetype/zebrin"));
    QFile broken(exeDir.filePath(QStringLiteral("fonts/Broken.ttf")));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write("this is not a font");
    broken.close();
    QVERIFY(QFile::copy(QStringLiteral(ZEBRIN_BIN_DIR "/fonts/StavemarkA.ttf"),
                        exeDir.filePath(QStringLiteral("fonts/StavemarkA.ttf"))));
    QVERIFY(QFile::copy(QStringLiteral(ZEBRIN_BIN_DIR "/fonts/StavemarkB.ttf"),
                        exeDir.filePath(QStringLiteral("share/fonts/truetype/zebrin/StavemarkB.ttf"))));
    // The installed layout: the program in libexec/zebrin/, the fonts in
    // share/fonts/truetype/zebrin.
    QDir(exeDir.path()).mkpath(QStringLiteral("libexec/zebrin"));
    QCOMPARE(barfonts::loadBarFonts(exeDir.filePath(QStringLiteral("libexec/zebrin"))), 1);
    QCOMPARE(barfonts::loadBarFonts(exeDir.path()), 1);  // the build layout; the broken file is skipped
  }

 private:
  static QRawFont rawFont(const QString& fam) {
    QFont f(fam);
    f.setStyleStrategy(QFont::NoFontMerging);
    return rawFont(f);
  }
  static QRawFont rawFont(QFont f) {
    f.setPixelSize(2048);
    QRawFont raw = QRawFont::fromFont(f);
    raw.setPixelSize(2048);
    return raw;
  }
  static QPainterPath barPath(const QRawFont& raw, QChar c) {
    return raw.pathForGlyph(raw.glyphIndexesForString(QString(c)).at(0));
  }
};

ZEBRIN_TEST_MAIN(TestBarFonts)
#include "tst_barfonts.moc"
