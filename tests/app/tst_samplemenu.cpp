// The sample box's context menu through the main window: which entries it
// offers before and after a Make, "Check scanning..." and the report it
// opens, "Save picture..." and "Save sample sheet as PDF..." with the
// save-file dialog answered by the test and the files read back as a user's
// scanner would read them, and "Bar width reduction..." with the pictures
// and sheets it narrows.
#include <sys/resource.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <csignal>
#include <functional>

#include "appfixture.h"
#include "barwidth.h"
#include "clipboard.h"
#include "decode.h"
#include "runencoder.h"
#include "samplesave.h"
#include "scancheck.h"
#include "scanreport.h"
#include "sheetbands.h"
#include "sheetpdf.h"
#include "testmain.h"
#include "warning.h"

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

// Makes a bar code of data with the options as they stand.
void makeAsSet(const QString& data, bool expectMade = true) {
  const bool made =
      testing_support::make(data, mainControls().CheckBox2->isChecked(), mainControls().CheckBox1->isChecked());
  QCOMPARE(made, expectMade);
}

// Runs atDialog on the next modal dialog of type D, inside its own loop,
// and closes the dialog if a failed check left it open.
template <typename D>
class OnModal {
 public:
  explicit OnModal(std::function<void(D&)> atDialog) {
    timer_.callOnTimeout([this, atDialog] {
      const QPointer<D> dialog = qobject_cast<D*>(QApplication::activeModalWidget());
      if (!dialog || !dialog->isVisible()) return;
      timer_.stop();
      seen = true;
      atDialog(*dialog);
      if (dialog && dialog->isVisible()) dialog->reject();
    });
    timer_.start(5);
  }
  bool seen = false;

 private:
  QTimer timer_;
};

// The sample box's menu entries as the user sees them.
struct MenuState {
  QStringList entries;  // texts, without separators
  bool check = false;   // enabled or not
  bool picture = false;
  bool sheet = false;
  bool labels = false;
  bool reduction = false;
};

MenuState lookAtMenu() {
  MenuState state;
  testing_support::rightClickSample([&](QMenu& menu) {
    for (QAction* a : menu.actions()) {
      if (a->isSeparator()) continue;
      state.entries << a->text();
      const QString name = a->objectName();
      if (name == QLatin1String("CheckScanning")) state.check = a->isEnabled();
      if (name == QLatin1String("SavePicture")) state.picture = a->isEnabled();
      if (name == QLatin1String("SaveSheet")) state.sheet = a->isEnabled();
      if (name == QLatin1String("LabelsFromList")) state.labels = a->isEnabled();
      if (name == QLatin1String("BarWidthReduction")) state.reduction = a->isEnabled();
    }
    QTest::keyClick(&menu, Qt::Key_Escape);
  });
  return state;
}

// Chooses an entry; the save-file dialog is answered by the fake.
void choose(const QString& entry) {
  testing_support::rightClickSample([&](QMenu& menu) { testing_support::chooseEntry(menu, entry); });
}

// What "Check scanning..." showed.
struct Seen {
  bool checkEnabled = false;
  bool reportShown = false;
  QString report;
  QStringList boldLines;  // the report's lines set in bold
  bool pictures = false;  // the report shows the devices' drawings
};

enum class CloseBy { EscapeKey, CloseButton };

// Chooses "Check scanning..." when it is available, reads the report that
// opens and closes it.
Seen checkScanning(CloseBy closeBy = CloseBy::EscapeKey) {
  Seen seen;
  OnModal<TScanReport> atReport([&](TScanReport& report) {
    seen.report = report.ReportText->toPlainText();
    for (QTextBlock b = report.ReportText->document()->begin(); b.isValid(); b = b.next()) {
      QTextCursor first(b);
      first.movePosition(QTextCursor::NextCharacter);  // the format of the line's first character
      if (b.length() > 1 && first.charFormat().fontWeight() == QFont::Bold) seen.boldLines << b.text();
    }
    QVERIFY(report.ReportText->isReadOnly());
    seen.pictures = report.Pictures && report.Pictures->isVisible() && !report.Pictures->grab().isNull();
    if (closeBy == CloseBy::EscapeKey)
      QTest::keyClick(&report, Qt::Key_Escape);
    else
      QTest::mouseClick(report.findChild<QPushButton*>(QStringLiteral("CloseButton")), Qt::LeftButton);
  });
  testing_support::rightClickSample([&](QMenu& menu) {
    auto* check = menu.findChild<QAction*>(QStringLiteral("CheckScanning"));
    seen.checkEnabled = check && check->isEnabled();
    if (seen.checkEnabled)
      testing_support::chooseEntry(menu, QStringLiteral("CheckScanning"));
    else
      QTest::keyClick(&menu, Qt::Key_Escape);
  });
  seen.reportShown = atReport.seen;
  return seen;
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

// A page of a PDF as a grey image at dpi.
QImage pageOf(const QString& pdf, int dpi) {
  const QString png = pdf + QStringLiteral("-page");
  if (!runTool(QStringLiteral("pdftoppm"), {"-r", QString::number(dpi), "-gray", "-png", "-singlefile", pdf, png})
           .isEmpty())
    return {};
  return QImage(png + QStringLiteral(".png")).convertToFormat(QImage::Format_Grayscale8);
}

// The widths of the dark runs across the middle row of a picture.
std::vector<int> barsAcross(const QImage& picture) {
  const QImage image = picture.convertToFormat(QImage::Format_Grayscale8);
  const uchar* row = image.constScanLine(image.height() / 2);
  std::vector<int> bars;
  int start = -1;
  for (int x = 0; x <= image.width(); ++x) {
    const bool dark = x < image.width() && row[x] < 128;
    if (dark && start < 0) start = x;
    if (!dark && start >= 0) {
      bars.push_back(x - start);
      start = -1;
    }
  }
  return bars;
}

}  // namespace

class TestSampleMenu : public testing_support::MainWindowTest {
  Q_OBJECT

  QTemporaryDir dir;

  void prepare() override {
    mainControls().CheckBox1->setChecked(false);
    mainControls().CheckBox2->setChecked(false);
    mainControls().PointSize->setCurrentIndex(2);
    mainControls().FontD->setChecked(true);
    mainControls().RadioButton1->setChecked(true);
    app::setBarWidthReduction(0);
  }

  void started() override {
    // A page at 600 dpi is more than the image reader takes by default.
    QImageReader::setAllocationLimit(0);
  }

  // After a menu no window is active; the focus that the command gave shows
  // once the main window is active again.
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

  // Runs first: no Make has happened yet in this program. The entries that
  // act on the result are there only while one stands; the others always.
  void entriesFollowTheResult_data() {
    QTest::addColumn<QString>("data");  // "-": no Make
    QTest::addColumn<bool>("enabled");
    QTest::newRow("before any Make") << "-" << false;
    QTest::newRow("after a Make") << "ABC" << true;
    QTest::newRow("after a failed Make") << "abc" << false;
    QTest::newRow("after an empty Make") << "" << false;
    QTest::newRow("made again") << "XYZ" << true;
  }
  void entriesFollowTheResult() {
    QFETCH(QString, data);
    QFETCH(bool, enabled);
    if (data != QLatin1String("-")) QCOMPARE(testing_support::make(data), enabled);
    const OnModal<TScanReport> report([](TScanReport& r) { r.reject(); });
    const MenuState state = lookAtMenu();
    QVERIFY(!report.seen);
    // After the box's own entries, which stay.
    QVERIFY2(state.entries.filter(QStringLiteral("Copy")).size() == 1, qPrintable(state.entries.join('|')));
    QVERIFY(state.entries.filter(QStringLiteral("Select All")).size() == 1);
    const qsizetype check = state.entries.indexOf(QStringLiteral("Check scanning..."));
    QVERIFY2(check >= 0, qPrintable(state.entries.join('|')));
    QCOMPARE(state.entries.mid(check),
             (QStringList{"Check scanning...", "Save picture...", "Save sample sheet as PDF...",
                          "Labels from a list...", "Bar width reduction..."}));
    QCOMPARE(state.check, enabled);
    QCOMPARE(state.picture, enabled);
    QCOMPARE(state.sheet, enabled);
    QVERIFY(state.labels);
    QVERIFY(state.reduction);
    QVERIFY(fake.saveDialogs.empty());
    QVERIFY(fake.errors.isEmpty());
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
  // The report for the screen, as the sample box shows the bar code, and
  // before any Print for printers of 203, 300 and 600 dpi, each target with
  // its verdict first, then the advice, then the figures.
  void reportForTheScreen_data() {
    QTest::addColumn<QString>("data");
    QTest::addColumn<bool>("fullAscii");
    QTest::addColumn<bool>("checksum");
    QTest::addColumn<QString>("size");  // typed into the point size box
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QString>("verdict");  // the screen's
    QTest::addColumn<QString>("figures");  // how the screen's figures begin
    // The program's defaults: the bars of Standard D are 6.35 mm high and
    // more, but under 15 % of eight characters' length; E's are not.
    QTest::newRow("default") << "ABCD4567" << false << false << "22"
                             << "Stavemark d at 22 pt: *ABCD4567*"
                             << "Reads on this screen, but the bars are short for so long a bar code: a scanner must "
                                "be held straight across it. Use size letter E or taller, or shorter data."
                             << "  Figures: as drawn here it reads \"ABCD4567\"; narrow bar 2 pixels (";
    // Read as a scanner that checks and strips the check character does.
    QTest::newRow("checksum") << "ABCD" << false << true << "22"
                              << "Stavemark d at 22 pt: *ABCD3*"
                              << "Reads on this screen."
                              << "  Figures: as drawn here it reads \"ABCD\"";
    // Read as a scanner with Full ASCII on: the pairs give the text back.
    QTest::newRow("full ascii") << "a b" << true << false << "30"
                                << "Stavemark d at 30 pt: *+A~+B*"
                                << "Reads on this screen."
                                << "  Figures: as drawn here it reads \"a b\"";
    // By its size the narrow bar is a third of a pixel, but the fonts'
    // hinting never draws a bar under one pixel; it is the height that
    // falls short.
    QTest::newRow("small") << "ABC" << false << false << "4"
                           << "Stavemark d at 4 pt: *ABC*"
                           << "Reads on this screen, but the bars are too short for many hand scanners at 4 pt."
                           << "  Figures: as drawn here it reads \"ABC\"; narrow bar 1 pixel (";
  }
  void reportForTheScreen() {
    QFETCH(QString, data);
    QFETCH(bool, fullAscii);
    QFETCH(bool, checksum);
    QFETCH(QString, size);
    QFETCH(QString, heading);
    QFETCH(QString, verdict);
    QFETCH(QString, figures);
    mainControls().CheckBox1->setChecked(checksum);
    mainControls().CheckBox2->setChecked(fullAscii);
    mainControls().PointSize->setEditText(size);
    makeAsSet(data);
    // Options changed after the Make do not change how its bar code reads.
    mainControls().CheckBox1->setChecked(!checksum);
    mainControls().CheckBox2->setChecked(!fullAscii);

    const Seen seen = checkScanning();
    QVERIFY(seen.reportShown);
    const QStringList lines = seen.report.split('\n');
    QCOMPARE(lines.value(0), heading);
    QCOMPARE(lines.value(1), QStringLiteral("Until you print, the report checks printers of 203, 300 and 600 dpi; "
                                            "after a Print it checks the printer you chose."));
    QVERIFY2(lines.value(3).startsWith(verdict), qPrintable(seen.report));
    QVERIFY2(lines.value(4).startsWith(QStringLiteral("  Verifier: grade ")), qPrintable(seen.report));
    QVERIFY2(lines.value(5).startsWith(QStringLiteral("  Advice: ")), qPrintable(seen.report));
    QVERIFY2(lines.value(6).startsWith(figures), qPrintable(seen.report));
    // The three printers follow, each with its four lines.
    QCOMPARE(lines.size(), 3 + 4 * 5 - 1);
    QVERIFY2(lines.value(8).contains(QStringLiteral(" on a 203 dpi label printer")), qPrintable(seen.report));
    QVERIFY2(lines.value(13).contains(QStringLiteral(" on a 300 dpi label printer")), qPrintable(seen.report));
    QVERIFY2(lines.value(18).contains(QStringLiteral(" on a 600 dpi printer")), qPrintable(seen.report));
    // Each device's picture, as it draws the bar code.
    QVERIFY(seen.pictures);
    // The focus goes back to the data field, as after every command.
    testing_support::reactivate();
    QTRY_VERIFY(mainControls().BarTextInput->hasFocus());
  }

  // With no printer installed the report says so, and promises nothing.
  void noPrinterInstalled() {
    fake.printerIsInstalled = false;
    makeAsSet("ABC");
    // The box has the focus, as after a right click: its caret is no bar.
    mainControls().BarCodeOut->setFocus();
    const Seen seen = checkScanning();
    QVERIFY(seen.reportShown);
    const QStringList lines = seen.report.split('\n');
    QCOMPARE(lines.value(1),
             QStringLiteral("No printer is installed: the report checks printers of 203, 300 and 600 dpi."));
    QVERIFY2(!seen.report.contains(QStringLiteral("Print")), qPrintable(seen.report));
    QVERIFY2(seen.report.contains(QStringLiteral("Reads on a 203 dpi label printer.")), qPrintable(seen.report));
    QVERIFY2(seen.report.contains(QStringLiteral("Reads on a 600 dpi printer.")), qPrintable(seen.report));
    // The verdicts stand out in bold, and nothing else does.
    QCOMPARE(seen.boldLines, (QStringList{"Reads on this screen.", "Reads on a 203 dpi label printer.",
                                          "Reads on a 300 dpi label printer.", "Reads on a 600 dpi printer."}));
  }

  // A restyle changes what is checked: the family and size of the sample.
  void reportFollowsTheRestyle() {
    makeAsSet("ABC");
    QTest::mouseClick(mainControls().RadioButton2, Qt::LeftButton);  // Human readable
    mainControls().PointSize->setCurrentIndex(5);                    // 28
    emit mainControls().PointSize->activated(5);
    const Seen seen = checkScanning(CloseBy::CloseButton);
    QVERIFY(seen.reportShown);
    QVERIFY2(seen.report.startsWith(QStringLiteral("Stavemark d HR at 28 pt: *ABC*")), qPrintable(seen.report));
    QVERIFY2(seen.report.contains(QStringLiteral("\nReads on this screen.\n")), qPrintable(seen.report));
  }

  // The user typed over the sample: nothing to check, and it says so.
  void editedSample() {
    makeAsSet("ABC");
    mainControls().BarCodeOut->setPlainText(QStringLiteral("my notes"));
    const Seen seen = checkScanning();
    QVERIFY(seen.checkEnabled);
    QVERIFY(seen.reportShown);
    QVERIFY2(seen.report.startsWith(QStringLiteral("The sample box holds no bar code to check.")),
             qPrintable(seen.report));
  }

  // A broken installation without the reader: the report says what is
  // missing instead of a verdict, and the next check after it is back reads.
  void readerMissing() {
    makeAsSet("ABC");
    QTemporaryDir empty;
    QVERIFY(empty.isValid());
    platform::setModuleFolder(empty.path());
    const Seen seen = checkScanning();
    platform::setModuleFolder(QStringLiteral(ZEBRIN_BIN_DIR));
    QVERIFY(seen.reportShown);
    // The loader's reason between the brackets, in the user's language.
    QVERIFY2(seen.report.startsWith(
                 QStringLiteral("Check scanning cannot read bar codes back: its reader could not be loaded (%1/"
                                "zebrin-scanreader.so: ")
                     .arg(empty.path())),
             qPrintable(seen.report));
    QVERIFY2(seen.report.endsWith(QStringLiteral("). Installing Zebrin again puts it back.")), qPrintable(seen.report));
    QCOMPARE(seen.report.count(u'\n'), 0);
    QVERIFY(seen.boldLines.isEmpty());
    QVERIFY2(checkScanning().report.contains(QStringLiteral("\nReads on this screen.\n")), "reader back");
  }

  // "Bar width reduction...": the dialog shows the stored setting and
  // stores what the user chooses with OK, in the file that keeps the
  // program's settings; Cancel keeps the old one. The dialog takes whole
  // dots from 0 to 9 and nothing else; a bad value in the file reads as 0.
  void barWidthReductionSetting() {
    auto ask = [&](const std::function<void(TBarWidthReduction&)>& atDialog) {
      focusElsewhere();
      OnModal<TBarWidthReduction> onDialog(atDialog);
      choose(QStringLiteral("BarWidthReduction"));
      QVERIFY(onDialog.seen);
      focusIsOnData();
    };
    int shown = -1;
    ask([&](TBarWidthReduction& dialog) {
      shown = dialog.Dots->value();
      QCOMPARE(dialog.Dots->minimum(), 0);
      QCOMPARE(dialog.Dots->maximum(), 9);
      // Typed digits past the range do not make a value.
      dialog.Dots->selectAll();
      QTest::keyClicks(dialog.Dots, QStringLiteral("12"));
      QCOMPARE(dialog.Dots->value(), 1);
      dialog.Dots->selectAll();
      QTest::keyClicks(dialog.Dots, QStringLiteral("-3"));
      QCOMPARE(dialog.Dots->value(), 3);
      dialog.Dots->setValue(2);
      QTest::keyClick(&dialog, Qt::Key_Return);
    });
    QCOMPARE(shown, 0);
    QCOMPARE(app::barWidthReduction(), 2);
    // Kept in the file, where the next run reads it.
    QVERIFY2(contentOf(tipsfile::TipsFilePath()).contains("[Settings]\nBarWidthReduction=2\n"),
             contentOf(tipsfile::TipsFilePath()).constData());
    // The tips read as before.
    QCOMPARE(tipsfile::ReadTipsEnabled(), std::optional<bool>(false));

    ask([&](TBarWidthReduction& dialog) {
      shown = dialog.Dots->value();
      dialog.Dots->setValue(7);
      dialog.Buttons->button(QDialogButtonBox::Cancel)->click();
    });
    QCOMPARE(shown, 2);
    QCOMPARE(app::barWidthReduction(), 2);

    const QByteArray tips = contentOf(tipsfile::TipsFilePath());
    for (const char* bad : {"10", "-1", "two", ""}) {
      testing_support::writeTipsFile(
          QByteArray(tips).replace("BarWidthReduction=2", QByteArray("BarWidthReduction=") + bad));
      QCOMPARE(app::barWidthReduction(), 0);
    }
    try {
      app::setBarWidthReduction(10);
      QFAIL("10 dots stored");
    } catch (const platform::Error& e) {
      QCOMPARE(e.message(), QStringLiteral("The bar width reduction must be a whole number of dots from 0 to 9"));
    }
    QVERIFY(fake.errors.isEmpty());
  }

  // The clipboard's picture and the saved one take the reduction: every bar
  // that many dots at 300 dpi narrower, and still read. The text Copy puts
  // on the clipboard is the same as without.
  void reducedPictures_data() {
    QTest::addColumn<int>("reduction");
    QTest::newRow("0") << 0;
    QTest::newRow("1") << 1;
    QTest::newRow("2") << 2;
  }
  void reducedPictures() {
    QFETCH(int, reduction);
    app::setBarWidthReduction(reduction);
    control<QCheckBox>(WarningBox, "NoWarningBox")->setChecked(true);
    QVERIFY(testing_support::make("ABC-12"));
    QTest::mouseClick(mainControls().BitBtn2, Qt::LeftButton);
    const QMimeData* clip = QApplication::clipboard()->mimeData();
    QVERIFY(clip);
    const auto unreduced = output::makeClipboardData(*mainControls().BarCodeOut->document());
    for (const char* format : {"text/rtf", "text/html", "text/plain"})
      QVERIFY2(clip->data(QString::fromLatin1(format)) == unreduced->data(QString::fromLatin1(format)), format);
    const QImage picture = QImage::fromData(clip->data(QStringLiteral("image/png")), "PNG");
    const std::vector<int> bars = barsAcross(picture);
    const std::vector<int> before = barsAcross(QImage::fromData(unreduced->data(QStringLiteral("image/png")), "PNG"));
    QCOMPARE(bars.size(), before.size());
    for (std::size_t i = 0; i < bars.size(); ++i) QCOMPARE(bars[i], before[i] - reduction);
    QCOMPARE(testing_support::decodeCode39(picture, false, false), QStringLiteral("ABC-12"));

    const QString path = dir.filePath(QStringLiteral("reduced-%1.png").arg(reduction));
    fake.saveAnswer = path;
    choose(QStringLiteral("SavePicture"));
    QCOMPARE(fake.errors, QStringList());
    QCOMPARE(contentOf(path), clip->data(QStringLiteral("image/png")));
    control<QCheckBox>(WarningBox, "NoWarningBox")->setChecked(false);
  }

  // The sheet saved as PDF takes the reduction at its 600 dpi: the same
  // page as zebrin-encode --sheet --bar-width-reduction draws (the
  // command-line tests measure its bars), not the page without, and every
  // sample still reads.
  void reducedSheet() {
    app::setBarWidthReduction(1);
    mainControls().RadioButton2->setChecked(true);
    QVERIFY(testing_support::make("Zeb 1", true, false));
    const QString pdf = dir.filePath(QStringLiteral("reduced sheet.pdf"));
    fake.saveAnswer = pdf;
    choose(QStringLiteral("SaveSheet"));
    QCOMPARE(fake.errors, QStringList());
    focusIsOnData();

    const QString encoded = dir.filePath(QStringLiteral("encoded-reduced.pdf"));
    const testing_support::Run run = testing_support::runEncoder(
        {"--sheet", encoded, "--type", "hr", "--full-ascii", "--bar-width-reduction", "1", "Zeb 1"});
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.status, 0);
    QCOMPARE(wordsOf(pdf), wordsOf(encoded));
    const QImage page = pageOf(pdf, output::kSheetPdfDpi);
    QVERIFY(!page.isNull());
    QVERIFY(page == pageOf(encoded, output::kSheetPdfDpi));
    // And not the page without the reduction.
    const QString plain = dir.filePath(QStringLiteral("encoded-plain.pdf"));
    QCOMPARE(testing_support::runEncoder({"--sheet", plain, "--type", "hr", "--full-ascii", "Zeb 1"}).status, 0);
    QVERIFY(page != pageOf(plain, output::kSheetPdfDpi));

    const QString family = ZebrinInput->BarFontName();
    const auto texts = output::layoutSheet(output::kSheetPdfDpi, output::kSheetPdfDpi, ZebrinInput->sheetInput());
    const std::vector<QImage> bands =
        testing_support::sheetSampleBands(page, texts, family, QStringLiteral(ZEBRIN_BIN_DIR "/fonts/StavemarkDHR.ttf"),
                                          output::kSheetPdfDpi, output::kSheetMarginPoints);
    QCOMPARE(bands.size(), std::size_t(6));
    for (std::size_t i = 0; i < bands.size(); ++i)
      QVERIFY2(testing_support::decodeCode39(bands[i], true, false) == QStringLiteral("Zeb 1"),
               qPrintable(QStringLiteral("the %1 pt sample: %2")
                              .arg(16 + 4 * i)
                              .arg(testing_support::decodeCode39(bands[i], true, false))));
  }

  // Check scanning takes the reduction as the printers' ink spread (at most
  // the 2 dots the printer model allows); the screen has none.
  void reductionAsInkSpread_data() {
    QTest::addColumn<int>("reduction");
    QTest::addColumn<QString>("spread");  // in the printers' grade lines; empty: none named
    QTest::newRow("0") << 0 << "";
    QTest::newRow("1") << 1 << "1.0";
    QTest::newRow("5") << 5 << "2.0";
  }
  void reductionAsInkSpread() {
    QFETCH(int, reduction);
    QFETCH(QString, spread);
    app::setBarWidthReduction(reduction);
    makeAsSet("ABC");
    const Seen seen = checkScanning();
    QVERIFY(seen.reportShown);
    const QStringList grades = seen.report.split('\n').filter(QStringLiteral("  Verifier: "));
    QCOMPARE(grades.size(), 4);
    QVERIFY2(!grades[0].contains(QStringLiteral("ink spread")), qPrintable(grades[0]));
    for (qsizetype i = 1; i < grades.size(); ++i) {
      if (spread.isEmpty())
        QVERIFY2(!grades[i].contains(QStringLiteral("ink spread")), qPrintable(grades[i]));
      else
        QVERIFY2(grades[i].contains(QStringLiteral(", with an ink spread of %1 dots").arg(spread)),
                 qPrintable(grades[i]));
    }
    focusIsOnData();
  }

  // Runs last: from here on the window keeps its printer.
  void reportForThePrinter() {
    makeAsSet("ABC");
    const QString pdf = dir.filePath("sheet.pdf");
    answerPrintDialogWithPdf(pdf, 203);
    QTest::mouseClick(mainControls().BitBtn1, Qt::LeftButton);
    fake.onPrintDialog = nullptr;
    QCOMPARE(fake.printDialogs, 1);
    testing_support::reactivate();

    const Seen seen = checkScanning();
    QVERIFY(seen.reportShown);
    const QStringList lines = seen.report.split('\n');
    // The screen, then the printer chosen: no other printers, no note.
    QCOMPARE(lines.value(2), QStringLiteral("Reads on this screen."));
    QCOMPARE(lines.value(7), QStringLiteral("Reads on your printer (203 dpi)."));
    QVERIFY2(lines.value(8).startsWith(QStringLiteral("  Verifier: grade ")), qPrintable(seen.report));
    // 22 pt is 62 dots per em at 203 dpi, a narrow bar of 3.875 dots;
    // 17 pt (48 dots per em) and 34 pt (96) give whole dots.
    QVERIFY2(lines.value(9).startsWith(
                 QStringLiteral("  Advice: at 17 pt or at 34 pt every bar is a whole number of dots wide (3 or 6)")),
             qPrintable(seen.report));
    QVERIFY2(
        lines.value(10).startsWith(QStringLiteral("  Figures: a perfect print reads \"ABC\"; narrow bar 3.88 dots (")),
        qPrintable(seen.report));
    QVERIFY2(lines.value(10).contains(QStringLiteral("printed 3 or 4 dots wide")), qPrintable(seen.report));
    QCOMPARE(lines.size(), 11);
  }
};

ZEBRIN_TEST_MAIN(TestSampleMenu)
#include "tst_samplemenu.moc"
