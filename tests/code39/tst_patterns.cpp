// The bar-pattern table against the one the fonts are built from, and read
// back: every pattern drawn in whole pixels decodes as its character.
#define ZX_USE_UTF8
#include <ZXing/DecodeHints.h>
#include <ZXing/ReadBarcode.h>

#include <QFile>
#include <QRegularExpression>
#include <QTest>
#include <vector>

#include "patterns.h"

class TestPatterns : public QObject {
  Q_OBJECT

 private slots:
  void sameAsFontSource() {
    QFile file(QStringLiteral(ZEBRIN_SOURCE_DIR "/fonts/make_barfonts.py"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString source = QString::fromUtf8(file.readAll());
    static const QRegularExpression row(QStringLiteral("^    \"(.)\": \"([nw]{9})\","),
                                        QRegularExpression::MultilineOption);
    int rows = 0;
    for (auto it = row.globalMatch(source); it.hasNext(); ++rows) {
      const auto m = it.next();
      const code39::BarPattern* p = code39::findBarPattern(m.captured(1).at(0).toLatin1());
      QVERIFY2(p, qPrintable(m.captured(1)));
      QCOMPARE(QString::fromLatin1(p->elements.data(), static_cast<qsizetype>(p->elements.size())), m.captured(2));
    }
    QCOMPARE(rows, 44);

    // The bar heights: BAR_HEIGHTS for the Standard fonts, HR_BAR_HEIGHTS
    // for the HR fonts.
    for (const bool hr : {false, true}) {
      const QRegularExpression heights(QStringLiteral("^%1BAR_HEIGHTS = \\{(.*)\\}$").arg(hr ? "HR_" : ""),
                                       QRegularExpression::MultilineOption);
      const auto m = heights.match(source);
      QVERIFY2(m.hasMatch(), hr ? "HR" : "Standard");
      QStringList fromFonts;
      for (const QString& item : m.captured(1).split(u','))
        fromFonts << item.section(u':', 0, 0).trimmed() + item.section(u':', 1).trimmed();
      QStringList ours;
      for (char letter = 'A'; letter <= 'F'; ++letter)
        ours << QStringLiteral("\"%1\"%2").arg(QLatin1Char(letter)).arg(code39::barHeightOf(hr, letter));
      QCOMPARE(ours, fromFonts);
    }
  }

  void decodes() {
    // Each data character between start and stop, two pixels a narrow bar.
    for (const code39::BarPattern& p : code39::kBarPatterns) {
      if (p.ch == '*') continue;
      const std::string text = std::string("*") + p.ch + "*";
      std::vector<unsigned char> row(20, 255);
      for (const char c : text) {
        bool bar = true;
        for (const char e : code39::findBarPattern(c)->elements) {
          row.insert(row.end(), e == 'w' ? 6 : 2, bar ? 0 : 255);
          bar = !bar;
        }
        row.insert(row.end(), 2, 255);
      }
      row.insert(row.end(), 20, 255);
      const int width = static_cast<int>(row.size());
      std::vector<unsigned char> image;
      for (int y = 0; y < 30; ++y) image.insert(image.end(), row.begin(), row.end());
      ZXing::DecodeHints hints;
      hints.setFormats(ZXing::BarcodeFormat::Code39);
      const auto result = ZXing::ReadBarcode({image.data(), width, 30, ZXing::ImageFormat::Lum}, hints);
      QVERIFY2(result.isValid(), &p.ch);
      QCOMPARE(QString::fromStdString(result.text()), QString(QChar(p.ch == '~' ? ' ' : p.ch)));
    }
  }
};

QTEST_APPLESS_MAIN(TestPatterns)
#include "tst_patterns.moc"
