// The bar-pattern table read back: every pattern drawn in whole pixels
// decodes as its character.
#define ZX_USE_UTF8
#include <ZXing/DecodeHints.h>
#include <ZXing/ReadBarcode.h>

#include <QTest>
#include <vector>

#include "patterns.h"

class TestPatterns : public QObject {
  Q_OBJECT

 private slots:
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
