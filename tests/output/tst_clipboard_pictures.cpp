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
