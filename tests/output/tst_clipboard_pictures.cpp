// The bar-code pictures that Copy offers beside its text: SVG and PNG of the
// sample box's bar code in its family and size, read back with zxing-cpp;
// a sample that is not one bar code gets no pictures.
#define ZX_USE_UTF8
#include <ZXing/DecodeHints.h>
#include <ZXing/ReadBarcode.h>

#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <set>

#include "clipboard.h"

namespace {

QString decode(const QImage& picture) {
  const QImage image = picture.convertToFormat(QImage::Format_Grayscale8);
  ZXing::DecodeHints hints;
  hints.setFormats(ZXing::BarcodeFormat::Code39);
  const ZXing::ImageView view(image.constBits(), image.width(), image.height(), ZXing::ImageFormat::Lum,
                              static_cast<int>(image.bytesPerLine()));
  const auto result = ZXing::ReadBarcode(view, hints);
  return result.isValid() ? QString::fromStdString(result.text()) : QStringLiteral("<not read>");
}

// A sample box as Make leaves it: the whole text in one family and size.
void fill(QTextDocument& doc, const QString& family, double size, const QString& text) {
  QTextCursor cursor(&doc);
  QTextCharFormat format;
  format.setFontFamilies({family});
  format.setFontPointSize(size);
  cursor.insertText(text, format);
}

}  // namespace

class TestClipboardPictures : public QObject {
  Q_OBJECT

 private slots:
  void pictures_data() {
    QTest::addColumn<QString>("family");
    QTest::addColumn<double>("size");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("decoded");  // empty: no pictures
    QTest::newRow("d, 22 pt") << "Stavemark d" << 22.0 << "*ABC-12*  "
                              << "ABC-12";
    QTest::newRow("f HR, 48 pt") << "Stavemark f HR" << 48.0 << "*A~B*  "
                                 << "A B";
    QTest::newRow("a, 18 pt") << "Stavemark a" << 18.0 << "*$/+%*  "
                              << "$/+%";
    QTest::newRow("Arial: an error message") << "Arial" << 12.0 << "Error:- no input data"
                                             << "";
    QTest::newRow("edited: lower case") << "Stavemark d" << 22.0 << "*abc*  "
                                        << "";
    QTest::newRow("edited: no stop") << "Stavemark d" << 22.0 << "*ABC  "
                                     << "";
  }
  void pictures() {
    QFETCH(QString, family);
    QFETCH(double, size);
    QFETCH(QString, text);
    QFETCH(QString, decoded);
    QTextDocument doc;
    fill(doc, family, size, text);
    const auto data = output::makeClipboardData(doc);
    // The text formats are there as ever.
    for (const char* format : {"text/rtf", "application/rtf", "text/html", "text/plain"})
      QVERIFY2(data->hasFormat(QString::fromLatin1(format)), format);
    if (decoded.isEmpty()) {
      QVERIFY(!data->hasFormat(QStringLiteral("image/png")));
      QVERIFY(!data->hasFormat(QStringLiteral("image/svg+xml")));
      return;
    }
    const QImage png = QImage::fromData(data->data(QStringLiteral("image/png")), "PNG");
    QCOMPARE(png.dotsPerMeterX(), qRound(300 / 0.0254));
    QCOMPARE(decode(png), decoded);

    QTemporaryDir dir;
    const QString svg = dir.filePath(QStringLiteral("c.svg"));
    const QString raster = dir.filePath(QStringLiteral("c.png"));
    QFile file(svg);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(data->data(QStringLiteral("image/svg+xml")));
    file.close();
    QProcess convert;
    convert.start(QStringLiteral("rsvg-convert"), {"-d", "300", "-p", "300", "-b", "white", svg, "-o", raster});
    QVERIFY(convert.waitForFinished(60000) && convert.exitCode() == 0);
    QCOMPARE(decode(QImage(raster)), decoded);
  }

  // A bar width reduction narrows the pictures' bars by whole dots at 300
  // dpi and widens the spaces as much; the text formats stay as they were.
  // At 22 pt a narrow bar is 6 dots there.
  void barWidthReduction_data() {
    QTest::addColumn<int>("reduction");
    QTest::addColumn<QList<int>>("bars");    // the widths found, in dots
    QTest::addColumn<QList<int>>("spaces");  // between bars, inside the symbol
    // Whether the picture reads as it is, before a printer's spread: with a
    // few dots off a 6-dot bar it does; with more the narrow bars are too
    // thin beside the spaces until the printer spreads them.
    QTest::addColumn<bool>("reads");
    QTest::newRow("0") << 0 << QList<int>{6, 18} << QList<int>{6, 18} << true;
    QTest::newRow("1") << 1 << QList<int>{5, 17} << QList<int>{7, 19} << true;
    QTest::newRow("2") << 2 << QList<int>{4, 16} << QList<int>{8, 20} << true;
    QTest::newRow("4") << 4 << QList<int>{2, 14} << QList<int>{10, 22} << false;
    // Never the whole bar: 9 leaves a dot of the narrow one.
    QTest::newRow("9, cut") << 9 << QList<int>{1, 13} << QList<int>{11, 23} << false;
  }
  void barWidthReduction() {
    QFETCH(int, reduction);
    QFETCH(QList<int>, bars);
    QFETCH(QList<int>, spaces);
    QFETCH(bool, reads);
    QTextDocument doc;
    fill(doc, QStringLiteral("Stavemark d"), 22, QStringLiteral("*ABC-12*  "));
    const auto plain = output::makeClipboardData(doc);
    const auto reduced = output::makeClipboardData(doc, reduction);
    for (const char* format : {"text/rtf", "application/rtf", "text/html", "text/plain"})
      QVERIFY2(reduced->data(QString::fromLatin1(format)) == plain->data(QString::fromLatin1(format)), format);
    if (reduction == 0) {
      QCOMPARE(reduced->data(QStringLiteral("image/png")), plain->data(QStringLiteral("image/png")));
      QCOMPARE(reduced->data(QStringLiteral("image/svg+xml")), plain->data(QStringLiteral("image/svg+xml")));
    }

    const QImage png =
        QImage::fromData(reduced->data(QStringLiteral("image/png")), "PNG").convertToFormat(QImage::Format_Grayscale8);
    const uchar* row = png.constScanLine(png.height() / 2);
    std::set<int> barWidths, spaceWidths;
    int start = 0;
    bool dark = false, seenBar = false;
    for (int x = 0; x <= png.width(); ++x) {
      const bool d = x < png.width() && row[x] < 128;
      if (d == dark) continue;
      if (dark)
        barWidths.insert(x - start);
      else if (seenBar && x < png.width())
        spaceWidths.insert(x - start);
      seenBar = seenBar || d;
      start = x;
      dark = d;
    }
    QCOMPARE(QList<int>(barWidths.begin(), barWidths.end()), bars);
    // The gap between characters is a narrow space too.
    QCOMPARE(QList<int>(spaceWidths.begin(), spaceWidths.end()), spaces);
    if (!reads) return;
    QCOMPARE(decode(png), QStringLiteral("ABC-12"));

    // The SVG takes the same dots at 300 dpi off its bars.
    QTemporaryDir dir;
    const QString svg = dir.filePath(QStringLiteral("r.svg"));
    QFile file(svg);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(reduced->data(QStringLiteral("image/svg+xml")));
    file.close();
    const QString raster = dir.filePath(QStringLiteral("r.png"));
    QProcess convert;
    convert.start(QStringLiteral("rsvg-convert"), {"-d", "300", "-p", "300", "-b", "white", svg, "-o", raster});
    QVERIFY(convert.waitForFinished(60000) && convert.exitCode() == 0);
    QCOMPARE(decode(QImage(raster)), QStringLiteral("ABC-12"));
  }

  // After a restyle the blanks keep Make's font; the picture takes the bar
  // code's own.
  void restyled() {
    QTextDocument doc;
    fill(doc, QStringLiteral("Stavemark b"), 36, QStringLiteral("*XY*"));
    QTextCursor(&doc).movePosition(QTextCursor::End);
    QTextCursor end(&doc);
    end.movePosition(QTextCursor::End);
    QTextCharFormat format;
    format.setFontFamilies({QStringLiteral("Stavemark d")});
    format.setFontPointSize(18);
    end.insertText(QStringLiteral("  "), format);
    const output::BarPictureSpec spec = output::samplePicture(output::documentRuns(doc));
    QCOMPARE(spec.fontString, QStringLiteral("*XY*"));
    QCOMPARE(spec.sizeLetter, 'B');
    QCOMPARE(spec.pointSize, 36.0);
    QVERIFY(!spec.humanReadable);
  }
};

QTEST_MAIN(TestClipboardPictures)
#include "tst_clipboard_pictures.moc"
