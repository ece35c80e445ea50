// The bar codes a user gets, read back by a decoder: the sample box on the
// screen, and a paste into a word processor.

#include <QClipboard>
#include <QFile>
#include <QMimeData>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "appfixture.h"
#include "code39.h"
#include "decode.h"
#include "testmain.h"
#include "warning.h"

using testing_support::decodeCode39;
using testing_support::make;

class TestReadback : public testing_support::MainWindowTest {
  Q_OBJECT

  // A sample wider than the box scrolls; a wide box shows it whole.
  void started() override { mainControls().BarCodeOut->setFixedSize(1600, 160); }

 private slots:

  void sampleBox_data() {
    QTest::addColumn<QString>("data");
    QTest::addColumn<bool>("fullAscii");
    QTest::addColumn<bool>("checksum");
    QTest::addColumn<QString>("letter");
    QTest::addColumn<int>("item");  // of the point-size list
    QTest::addColumn<QString>("reads");
    QTest::newRow("default") << "ABCD4567" << false << false << "D" << 2 << "ABCD4567";
    QTest::newRow("space, check, A 18") << "A B-1" << false << true << "A" << 0 << "A B-1";
    QTest::newRow("full ascii, F 30") << "Hi, you!" << true << false << "F" << 6 << "Hi, you!";
    QTest::newRow("full ascii+check, C 48") << "a.b" << true << true << "C" << 9 << "a.b";
  }
  void sampleBox() {
    QFETCH(QString, data);
    QFETCH(bool, fullAscii);
    QFETCH(bool, checksum);
    QFETCH(QString, letter);
    QFETCH(int, item);
    QFETCH(QString, reads);
    ZebrinInput->findChild<QRadioButton*>("Font" + letter)->setChecked(true);
    mainControls().PointSize->setCurrentIndex(item);
    QVERIFY(make(data, fullAscii, checksum));
    const QImage shot = mainControls().BarCodeOut->viewport()->grab().toImage();
    QCOMPARE(decodeCode39(shot, fullAscii, checksum), reads);
  }

  // Any whole size a user types, 12 to 72 points, in every family: the box
  // as it stands on the screen scans with both decoders, its own margin
  // being the quiet zone before the bars.
  void typedSizes_data() {
    QTest::addColumn<QString>("letter");
    QTest::addColumn<bool>("hr");
    for (bool hr : {false, true})
      for (const char* letter : {"A", "B", "C", "D", "E", "F"})
        QTest::addRow("%s%s", letter, hr ? " HR" : "") << QString::fromLatin1(letter) << hr;
  }
  void typedSizes() {
    QFETCH(QString, letter);
    QFETCH(bool, hr);
    struct Data {
      const char* typed;
      bool fullAscii;
      bool checksum;
    };
    const Data data[] = {
        {"ABCD4567", false, false}, {"A B-1", false, true}, {"Hi, you!", true, false}, {"$/+%.Z", false, false}};
    ZebrinInput->findChild<QRadioButton*>("Font" + letter)->setChecked(true);
    (hr ? mainControls().RadioButton2 : mainControls().RadioButton1)->setChecked(true);
    QStringList faults;
    for (int pt = 12; pt <= 72; ++pt) {
      const Data& d = data[pt % std::size(data)];
      mainControls().PointSize->setEditText(QString::number(pt));
      QVERIFY(make(QString::fromLatin1(d.typed), d.fullAscii, d.checksum));
      const QImage shot =
          mainControls().BarCodeOut->viewport()->grab().toImage().convertToFormat(QImage::Format_Grayscale8);
      const QString zx = decodeCode39(shot, d.fullAscii, d.checksum);
      if (zx != QLatin1String(d.typed)) faults << QStringLiteral("%1 pt: zxing read \"%2\"").arg(pt).arg(zx);
      if (testing_support::haveZbar()) {
        // zbar reads the symbol characters themselves, the check character included.
        const QString symbol = mainControls().BarTextOut->text().mid(1).chopped(1).replace('~', ' ');
        const QString zb = testing_support::decodeCode39Zbar(shot);
        if (zb != symbol) faults << QStringLiteral("%1 pt: zbar read \"%2\"").arg(pt).arg(zb);
      }
    }
    if (!faults.isEmpty()) QFAIL(qPrintable(faults.join('\n')));
  }

  // Every printable ASCII character but the caret, and a tab in the caret
  // notation, through Full ASCII and our font, reads back in extended mode.
  void fullAsciiThroughOurFont() {
    QStringList texts;
    for (char c = 32; c < 127; ++c)
      if (c != '^') texts << QStringLiteral("A%1b").arg(QChar(c));
    QFont font(QStringLiteral("Stavemark d"));
    font.setPixelSize(32);
    font.setHintingPreference(QFont::PreferNoHinting);
    for (const QString& typed : texts + QStringList{"A^Ib"}) {
      const code39::MakeResult made = code39::encodeBarData(typed.toStdString(), true, false);
      QVERIFY(made.ok());
      const QString fontString = QString::fromLatin1(made.fontString());
      QImage image(fontString.size() * 32 + 64, 80, QImage::Format_Grayscale8);
      image.fill(Qt::white);
      QPainter p(&image);
      p.setFont(font);
      p.setPen(Qt::black);
      p.drawText(QRect(32, 8, image.width(), 72), Qt::AlignLeft | Qt::AlignTop, fontString);
      p.end();
      const QString expected = typed == "A^Ib" ? QStringLiteral("A\tb") : typed;
      QCOMPARE(decodeCode39(image, true, false), expected);
    }
  }

  // Copy, then let LibreOffice Writer take the RTF with our fonts installed
  // for fontconfig: the PDF it makes must carry the font and scan.
  void pasteIntoWriter() {
    const QString soffice = QStandardPaths::findExecutable("soffice");
    if (soffice.isEmpty()) QSKIP("LibreOffice Writer (soffice) is not installed");
    QTemporaryDir dir;
    mainControls().FontD->setChecked(true);
    mainControls().PointSize->setCurrentIndex(2);
    QVERIFY(make("CODE 39", false, true));
    control<QCheckBox>(WarningBox, "NoWarningBox")->setChecked(true);
    QTest::mouseClick(mainControls().BitBtn2, Qt::LeftButton);
    const QByteArray rtf = QGuiApplication::clipboard()->mimeData()->data("text/rtf");
    QVERIFY(!rtf.isEmpty());
    QFile file(dir.filePath("paste.rtf"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(rtf);
    file.close();

    QFile conf(dir.filePath("fonts.conf"));
    QVERIFY(conf.open(QIODevice::WriteOnly));
    conf.write(
        "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n"
        "<include ignore_missing=\"yes\">/etc/fonts/fonts.conf</include>\n<dir>" ZEBRIN_BIN_DIR
        "/fonts</dir>\n"
        "<cachedir>" +
        dir.filePath("fc-cache").toUtf8() + "</cachedir>\n</fontconfig>\n");
    conf.close();

    QProcess office;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("FONTCONFIG_FILE", conf.fileName());
    env.insert("HOME", dir.path());
    office.setProcessEnvironment(env);
    office.setWorkingDirectory(dir.path());
    office.start(soffice, {"-env:UserInstallation=file://" + dir.filePath("profile"), "--headless", "--convert-to",
                           "pdf", "--outdir", dir.path(), file.fileName()});
    QVERIFY(office.waitForFinished(180000));
    const QString pdf = dir.filePath("paste.pdf");
    QVERIFY2(QFile::exists(pdf), office.readAllStandardError().constData());

    QProcess fonts;
    fonts.start("pdffonts", {pdf});
    QVERIFY(fonts.waitForFinished(30000));
    QVERIFY2(fonts.readAllStandardOutput().contains("Stavemark"), "the pasted text lost its bar-code font");

    QProcess render;
    render.start("pdftoppm", {"-r", "300", "-png", "-singlefile", pdf, dir.filePath("page")});
    QVERIFY(render.waitForFinished(60000));
    QCOMPARE(decodeCode39(QImage(dir.filePath("page.png")), false, true), QString("CODE 39"));
  }
};

ZEBRIN_TEST_MAIN(TestReadback)
#include "tst_readback.moc"
