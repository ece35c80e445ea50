// "Save picture..." and "Save sample sheet as PDF..." through the main window:
// the sample box's context menu, the save-file dialog answered by the test,
// and the files read back as a user's scanner would read them.
#include <sys/resource.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QMenu>
#include <QMimeData>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>

#include "appfixture.h"
#include "clipboard.h"
#include "decode.h"
#include "runencoder.h"
#include "samplesave.h"
#include "sheetbands.h"
#include "sheetpdf.h"
#include "testmain.h"

namespace {

QByteArray runTool(const QString& tool, const QStringList& args) {
  QProcess p;
  p.start(tool, args);
  if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
    return QByteArray("<") + tool.toUtf8() + " failed: " + p.readAllStandardError() + ">";
  return p.readAllStandardOutput();
}

QByteArray contentOf(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<cannot read>");
}

void writeFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(bytes);
}

// The sample box's menu entries as the user sees them.
struct MenuState {
  QStringList entries;  // texts, without separators
  bool picture = false;
  bool sheet = false;
};

MenuState lookAtMenu() {
  MenuState state;
  testing_support::rightClickSample([&](QMenu& menu) {
    for (QAction* a : menu.actions()) {
      if (a->isSeparator()) continue;
      state.entries << a->text();
      if (a->objectName() == QLatin1String("SavePicture")) state.picture = a->isEnabled();
      if (a->objectName() == QLatin1String("SaveSheet")) state.sheet = a->isEnabled();
    }
    QTest::keyClick(&menu, Qt::Key_Escape);
  });
  return state;
}

// Chooses an entry; the save-file dialog is answered by the fake.
void choose(const QString& entry) {
  testing_support::rightClickSample([&](QMenu& menu) { testing_support::chooseEntry(menu, entry); });
}

// The words of a PDF with their boxes, as pdftotext -bbox gives them: the
// page as drawn, without the document's metadata.
QStringList wordsOf(const QString& pdf) {
  const QString html = QString::fromUtf8(runTool(QStringLiteral("pdftotext"), {"-bbox", pdf, "-"}));
  static const QRegularExpression word(QStringLiteral("<word [^>]*>[^<]*</word>"));
  QStringList words;
  for (auto it = word.globalMatch(html); it.hasNext();) words << it.next().captured(0);
  return words;
}

}  // namespace

class TestSampleSave : public testing_support::MainWindowTest {
  Q_OBJECT

  QTemporaryDir dir;

  void prepare() override {
    mainControls().CheckBox1->setChecked(false);
    mainControls().CheckBox2->setChecked(false);
    mainControls().PointSize->setCurrentIndex(2);
    mainControls().FontD->setChecked(true);
    mainControls().RadioButton1->setChecked(true);
  }

  // After a menu no window is active; the focus that the command gave shows
  // once the main window is active again.
  void started() override {
    // A page at 600 dpi is more than the image reader takes by default.
    QImageReader::setAllocationLimit(0);
  }

  void focusIsOnData() {
    testing_support::reactivate();
    QTRY_VERIFY(mainControls().BarTextInput->hasFocus());
  }

  // Moves the focus away, so a test sees it come back.
  void focusElsewhere() {
    mainControls().BarTextOut->setFocus();
    QTRY_VERIFY(mainControls().BarTextOut->hasFocus());
  }

 private slots:

  // Runs first: no Make has happened yet in this program.
  void entriesFollowTheResult_data() {
    QTest::addColumn<QString>("data");  // "-": no Make
    QTest::addColumn<bool>("enabled");
    QTest::newRow("before any Make") << "-" << false;
    QTest::newRow("after a Make") << "ABC" << true;
    QTest::newRow("after a failed Make") << "abc" << false;
    QTest::newRow("made again") << "XYZ" << true;
  }
  void entriesFollowTheResult() {
    QFETCH(QString, data);
    QFETCH(bool, enabled);
    if (data != QLatin1String("-")) QCOMPARE(testing_support::make(data), enabled);
    const MenuState state = lookAtMenu();
    // Beside "Check scanning...", after the box's own entries.
    const qsizetype check = state.entries.indexOf(QStringLiteral("Check scanning..."));
    QVERIFY2(check >= 0, qPrintable(state.entries.join('|')));
    QCOMPARE(state.entries.mid(check), (QStringList{"Check scanning...", "Save picture...",
                                                    "Save sample sheet as PDF...", "Labels from a list..."}));
    QCOMPARE(state.picture, enabled);
    QCOMPARE(state.sheet, enabled);
    QVERIFY(fake.saveDialogs.empty());
  }

  void offeredNames_data() {
    QTest::addColumn<QString>("data");
    QTest::addColumn<QString>("name");
    QTest::newRow("plain") << "ABCD4567"
                           << "ABCD4567.png";
    QTest::newRow("path separators") << "A/B\\C"
                                     << "A_B_C.png";
    QTest::newRow("wildcards and quotes") << "a*b?c\"d<e>f|g:h"
                                          << "a_b_c_d_e_f_g_h.png";
    QTest::newRow("control characters") << QStringLiteral("A\tB\x01") + QChar(0x7F) << "A_B__.png";
    QTest::newRow("blanks and dots at the ends") << " ..A B. "
                                                 << "A B.png";
    QTest::newRow("nothing left") << " . "
                                  << "barcode.png";
    QTest::newRow("empty") << ""
                           << "barcode.png";
    QTest::newRow("Latin-1 kept") << QStringLiteral("Stra\u00dfe 5") << QStringLiteral("Stra\u00dfe 5.png");
    QTest::newRow("long") << QString(200, u'A') << QString(80, u'A') + ".png";
  }
  void offeredNames() {
    QFETCH(QString, data);
    QFETCH(QString, name);
    QCOMPARE(app::fileNameFor(data, QStringLiteral(".png")), name);
  }

  // The name offered comes from the data field; Cancel writes nothing and
  // gives the focus back.
  void cancelled() {
    QVERIFY(testing_support::make("A/B"));
    focusElsewhere();
    choose(QStringLiteral("SavePicture"));
    QCOMPARE(fake.saveDialogs.size(), std::size_t(1));
    const auto& asked = fake.saveDialogs.front();
    QCOMPARE(asked.caption, QStringLiteral("Save picture"));
    QCOMPARE(QFileInfo(asked.suggestedPath).fileName(), QStringLiteral("A_B.png"));
    QCOMPARE(asked.filters.size(), 2);
    QVERIFY(asked.filters[0].endsWith(QStringLiteral("(*.png)")));
    QVERIFY(asked.filters[1].endsWith(QStringLiteral("(*.svg)")));
    QCOMPARE(asked.selectedFilter, asked.filters[0]);
    focusIsOnData();

    focusElsewhere();
    choose(QStringLiteral("SaveSheet"));
    QCOMPARE(fake.saveDialogs.size(), std::size_t(2));
    QCOMPARE(fake.saveDialogs[1].caption, QStringLiteral("Save sample sheet as PDF"));
    QCOMPARE(QFileInfo(fake.saveDialogs[1].suggestedPath).fileName(), QStringLiteral("A_B sheet.pdf"));
    QCOMPARE(fake.saveDialogs[1].filters.size(), 1);
    QVERIFY(fake.saveDialogs[1].filters[0].endsWith(QStringLiteral("(*.pdf)")));
    focusIsOnData();
    QVERIFY(fake.errors.isEmpty());
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList());
  }

  // The picture file is the clipboard's picture of the sample, in its family
  // and size: a PNG of whole dots at 300 dpi, or an SVG at its true size.
  void savePicture_data() {
    QTest::addColumn<QString>("data");
    QTest::addColumn<bool>("fullAscii");
    QTest::addColumn<bool>("checksum");
    QTest::addColumn<bool>("humanReadable");
    QTest::addColumn<int>("sizeIndex");   // into the point-size list
    QTest::addColumn<QString>("answer");  // the file the user chooses
    QTest::addColumn<bool>("svgFilter");  // the SVG filter in use
    QTest::addColumn<bool>("svg");        // what is written
    QTest::newRow("PNG") << "ABCD4567" << false << false << false << 2 << "a.png" << false << false;
    QTest::newRow("PNG, HR, checksum, 36 pt") << "A B-9" << false << true << true << 7 << "b.png" << false << false;
    QTest::newRow("SVG by its filter") << "ABC" << false << false << false << 2 << "c.svg" << true << true;
    QTest::newRow("SVG, Full ASCII, 18 pt") << "Hello" << true << false << false << 0 << "d.svg" << true << true;
    // The name's suffix decides over the filter left in the dialog.
    QTest::newRow("suffix over filter") << "XYZ" << false << false << false << 4 << "e.SVG" << false << true;
    QTest::newRow("no suffix: the filter") << "XYZ" << false << false << false << 4 << "f" << true << true;
  }
  void savePicture() {
    QFETCH(QString, data);
    QFETCH(bool, fullAscii);
    QFETCH(bool, checksum);
    QFETCH(bool, humanReadable);
    QFETCH(int, sizeIndex);
    QFETCH(QString, answer);
    QFETCH(bool, svgFilter);
    QFETCH(bool, svg);
    (humanReadable ? mainControls().RadioButton2 : mainControls().RadioButton1)->setChecked(true);
    mainControls().PointSize->setCurrentIndex(sizeIndex);
    QVERIFY(testing_support::make(data, fullAscii, checksum));
    focusElsewhere();
    const QString path = dir.filePath(answer);
    fake.saveAnswer = path;
    if (svgFilter) fake.saveAnswerFilter = QStringLiteral("SVG picture (*.svg)");
    choose(QStringLiteral("SavePicture"));
    QCOMPARE(fake.saveDialogs.size(), std::size_t(1));
    QCOMPARE(fake.errors, QStringList());
    focusIsOnData();

    // Byte for byte the picture that Copy puts on the clipboard.
    const auto clip = output::makeClipboardData(*mainControls().BarCodeOut->document());
    const QByteArray bytes = contentOf(path);
    QCOMPARE(bytes, clip->data(svg ? QStringLiteral("image/svg+xml") : QStringLiteral("image/png")));

    const int pointSize = PointSizes[sizeIndex].toInt();
    const QString expected = data;
    QImage image;
    if (svg) {
      // True size: width and height in points, a narrow bar 1/16 of the size.
      const QString text = QString::fromUtf8(bytes);
      static const QRegularExpression size(QStringLiteral("<svg [^>]*width=\"([0-9.]+)pt\""));
      const QRegularExpressionMatch m = size.match(text);
      QVERIFY2(m.hasMatch(), qPrintable(text.left(300)));
      const int narrowBars = 2 * output::kQuietZone + int(mainControls().BarTextOut->text().size()) * 16 - 1;
      QVERIFY(qAbs(m.captured(1).toDouble() - narrowBars * pointSize / 16.0) < 0.01);
      const QString png = path + QStringLiteral(".png");
      QCOMPARE(runTool(QStringLiteral("rsvg-convert"), {"-d", "300", "-p", "300", "-o", png, path}), QByteArray());
      image = QImage(png);
      QVERIFY(qAbs(image.width() - narrowBars * pointSize / 16.0 * 300 / 72) <= 2);
    } else {
      image = QImage(path);
      QVERIFY(!image.isNull());
      // pHYs: 300 dots per inch.
      QCOMPARE(image.dotsPerMeterX(), 11811);
      QCOMPARE(image.dotsPerMeterY(), 11811);
      // Whole dots: every bar and space is a multiple of the narrow bar.
      const int narrow = output::narrowDots(pointSize, 300);
      const int row = image.height() / 4;
      int run = 0;
      bool dark = image.pixelColor(0, row).lightness() < 128;
      for (int x = 0; x < image.width(); ++x) {
        const bool d = image.pixelColor(x, row).lightness() < 128;
        if (d != dark) {
          if (x != run) QCOMPARE((x - run) % narrow, 0);
          run = x;
          dark = d;
        }
      }
    }
    QVERIFY(!image.isNull());
    QCOMPARE(testing_support::decodeCode39(image, fullAscii, checksum), expected);
  }

  // The user typed over the sample: there is no bar code to draw.
  void pictureOfAnEditedSample() {
    QVERIFY(testing_support::make("ABC"));
    mainControls().BarCodeOut->setPlainText(QStringLiteral("my notes"));
    focusElsewhere();
    fake.saveAnswer = dir.filePath(QStringLiteral("notes.png"));
    choose(QStringLiteral("SavePicture"));
    QVERIFY(fake.saveDialogs.empty());
    QCOMPARE(fake.errors.size(), 1);
    QVERIFY2(fake.errors[0].startsWith(QStringLiteral("The sample box holds no bar code to save.")),
             qPrintable(fake.errors[0]));
    QVERIFY(!QFile::exists(fake.saveAnswer));
    focusIsOnData();
  }

  // The sheet is the page Print draws, as zebrin-encode --sheet writes it:
  // the same words in the same places, the bar-code font embedded, and the
  // six samples read back from the page.
  void saveSheet_data() {
    QTest::addColumn<QString>("data");
    QTest::addColumn<bool>("fullAscii");
    QTest::addColumn<bool>("checksum");
    QTest::addColumn<bool>("humanReadable");
    QTest::addColumn<QString>("letter");
    QTest::addColumn<QStringList>("options");  // the same for zebrin-encode
    QTest::newRow("default") << "ABCD4567" << false << false << false << "D" << QStringList{};
    // Short enough that the largest sample still fits across the page.
    QTest::newRow("HR F, both options") << "Zeb 1" << true << true << true << "F"
                                        << QStringList{"--type", "hr", "--size", "f", "--full-ascii", "--checksum"};
  }
  void saveSheet() {
    QFETCH(QString, data);
    QFETCH(bool, fullAscii);
    QFETCH(bool, checksum);
    QFETCH(bool, humanReadable);
    QFETCH(QString, letter);
    QFETCH(QStringList, options);
    (humanReadable ? mainControls().RadioButton2 : mainControls().RadioButton1)->setChecked(true);
    ZebrinInput->findChild<QRadioButton*>(QStringLiteral("Font") + letter)->setChecked(true);
    QVERIFY(testing_support::make(data, fullAscii, checksum));
    focusElsewhere();
    const QString pdf = dir.filePath(QStringLiteral("sheet-%1.pdf").arg(QTest::currentDataTag()).replace(' ', '-'));
    fake.saveAnswer = pdf;
    choose(QStringLiteral("SaveSheet"));
    QCOMPARE(fake.errors, QStringList());
    QCOMPARE(fake.saveDialogs.size(), std::size_t(1));
    QCOMPARE(fake.printDialogs, 0);  // no printer needed
    focusIsOnData();
    QVERIFY(QFile::exists(pdf));

    const QString family = ZebrinInput->BarFontName();
    const QString encoded = dir.filePath(QStringLiteral("encoded.pdf"));
    const testing_support::Run run =
        testing_support::runEncoder(QStringList{"--sheet", encoded} + options + QStringList{data});
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.status, 0);
    const QStringList words = wordsOf(pdf);
    QVERIFY2(words.join(' ').contains(QStringLiteral(">Zebrin</word>")), qPrintable(words.join('\n')));
    QCOMPARE(words, wordsOf(encoded));

    // The bar-code font travels inside the file.
    const QString fonts = QString::fromUtf8(runTool(QStringLiteral("pdffonts"), {pdf}));
    const QString fontName = QString(family).remove(' ');
    const QStringList lines = fonts.split('\n');
    const qsizetype emb = lines[0].indexOf(QStringLiteral("emb"));
    bool embedded = false;
    for (const QString& line : lines)
      if (line.section(' ', 0, 0).compare(fontName, Qt::CaseInsensitive) == 0 && line.mid(emb, 3) == "yes")
        embedded = true;
    QVERIFY2(embedded, qPrintable(fonts));

    const QString page = dir.filePath(QStringLiteral("page"));
    QCOMPARE(runTool(QStringLiteral("pdftoppm"), {"-r", "600", "-gray", "-png", "-singlefile", pdf, page}),
             QByteArray());
    const QImage image = QImage(page + QStringLiteral(".png")).convertToFormat(QImage::Format_Grayscale8);
    QVERIFY(!image.isNull());
    const auto texts = output::layoutSheet(output::kSheetPdfDpi, output::kSheetPdfDpi, ZebrinInput->sheetInput());
    const QString fontFile =
        QStringLiteral(ZEBRIN_BIN_DIR "/fonts/Stavemark%1%2.ttf").arg(letter, humanReadable ? "HR" : "");
    const std::vector<QImage> bands = testing_support::sheetSampleBands(
        image, texts, family, fontFile, output::kSheetPdfDpi, output::kSheetMarginPoints);
    QCOMPARE(bands.size(), std::size_t(6));
    for (const QImage& band : bands) QCOMPARE(testing_support::decodeCode39(band, fullAscii, checksum), data);
  }

  // Saving over a file the user agreed to replace.
  void replacesAFile() {
    QVERIFY(testing_support::make("ABC"));
    const QString path = dir.filePath(QStringLiteral("old.png"));
    writeFile(path, "an older picture");
    fake.saveAnswer = path;
    choose(QStringLiteral("SavePicture"));
    QCOMPARE(fake.errors, QStringList());
    QVERIFY(contentOf(path).startsWith("\x89PNG"));
  }

  // The disk fills up while the file is written (a file size limit stands in
  // for the full disk): the reason is shown, the earlier file of that name
  // stays as it was, and no temporary file is left beside it.
  void diskFull_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("name");
    QTest::newRow("picture") << "SavePicture"
                             << "kept.svg";
    QTest::newRow("sheet") << "SaveSheet"
                           << "kept.pdf";
  }
  void diskFull() {
    QFETCH(QString, entry);
    QFETCH(QString, name);
    QTemporaryDir folder;
    const QString path = folder.filePath(name);
    writeFile(path, "earlier file");
    QVERIFY(testing_support::make("ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
    fake.saveAnswer = path;
    rlimit before{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &before), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = before;
    small.rlim_cur = 200;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
    choose(entry);
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, oldHandler);
    QCOMPARE(fake.errors.size(), 1);
    QVERIFY2(fake.errors[0].startsWith(QStringLiteral("Cannot save %1: File too large").arg(path)),
             qPrintable(fake.errors[0]));
    QCOMPARE(contentOf(path), QByteArray("earlier file"));
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{name});
    focusIsOnData();
  }

  // A place that cannot be written, not even by root: the standard error box
  // with the system's reason, no file, nothing else changed, the focus back.
  void unwritable_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("where");  // "@" is the test's folder
    QTest::addColumn<QString>("reason");
    QTest::newRow("picture, a file in place of the folder") << "SavePicture"
                                                            << "@/afile/ABC.png"
                                                            << "Not a directory";
    QTest::newRow("sheet, a file in place of the folder") << "SaveSheet"
                                                          << "@/afile/ABC sheet.pdf"
                                                          << "Not a directory";
    QTest::newRow("picture, no such folder") << "SavePicture"
                                             << "@/missing/ABC.svg"
                                             << "No such file or directory";
    QTest::newRow("sheet in /proc") << "SaveSheet"
                                    << "/proc/ABC sheet.pdf"
                                    << "";
  }
  void unwritable() {
    QFETCH(QString, entry);
    QFETCH(QString, where);
    QFETCH(QString, reason);
    writeFile(dir.filePath(QStringLiteral("afile")), "a file, not a folder");
    QVERIFY(testing_support::make("ABC"));
    focusElsewhere();
    const QString path = QString(where).replace(u'@', dir.path());
    fake.saveAnswer = path;
    choose(entry);
    QCOMPARE(fake.saveDialogs.size(), std::size_t(1));
    QCOMPARE(fake.errors.size(), 1);
    const QString prefix = QStringLiteral("Cannot save %1: ").arg(path);
    QVERIFY2(fake.errors[0].startsWith(prefix) && fake.errors[0].size() > prefix.size() + 3,
             qPrintable(fake.errors[0]));
    QVERIFY2(fake.errors[0].contains(reason), qPrintable(fake.errors[0]));
    QVERIFY(!QFileInfo::exists(path));
    QCOMPARE(contentOf(dir.filePath(QStringLiteral("afile"))), QByteArray("a file, not a folder"));
    QCOMPARE(BarCodeMade, 1);
    QCOMPARE(mainControls().BarCodeOut->toPlainText(), QStringLiteral("*ABC*  "));
    focusIsOnData();
  }
};

ZEBRIN_TEST_MAIN(TestSampleSave)
#include "tst_samplesave.moc"
