// The commands of the real main window, timed: Make (one click on BitBtn3,
// until the loop is idle again, so the sample box's layout and paint are in),
// the tip window with 1,000 tips, Copy of a 10,000-character sample and the
// printed sheet to PDF at 600 dpi.
//
//   bench_gui [SCALE]     SCALE multiplies the number of samples (default 1)
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMimeData>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>
#include <cstdio>
#include <cstdlib>

#include "application.h"
#include "clipboard.h"
#include "forms.h"
#include "harness.h"
#include "platform.h"
#include "settings.h"
#include "sheet.h"
#include "tips.h"
#include "tipsfile.h"
#include "zebrin.h"

namespace {

// Set once in main from the first argument, never below 1; it multiplies each benchmark's timed
// samples, not its warm-ups.
int scale = 1;

// Counts the paints of the sample box, to show that a click's figure takes
// in the drawing of the new sample and not just the handler.
// A control of the main window, by its name.
template <typename T>
T* control(const char* name) {
  // Main creates the forms before any benchmark runs, so ZebrinInput exists here; a name that is
  // not found ends the run with status 2, which lets callers dereference the result directly.
  T* found = ZebrinInput->findChild<T*>(QString::fromLatin1(name));
  if (!found) std::exit(2);
  return found;
}

class PaintCounter : public QObject {
 public:
  int paints = 0;

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    // Only Paint events are counted, and every event goes on to the base filter, so the sample box
    // draws as it would without the counter.
    if (e->type() == QEvent::Paint) ++paints;
    return QObject::eventFilter(watched, e);
  }
};

// Deterministic data: Code 39 characters only, or every printable byte but
// the caret (lower case and punctuation take two characters each in Full ASCII).
QString makeData(int length, bool mixed) {
  // The 43 Code 39 characters; the mixed alphabet built below has the 94 printable bytes from
  // space to tilde minus the caret.
  static const QByteArray code39 = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%";
  QByteArray printable;
  for (char c = ' '; c <= '~'; ++c)
    if (c != '^') printable += c;
  const QByteArray& from = mixed ? printable : code39;
  QString s;
  s.reserve(length);
  quint32 state = 39;
  for (int i = 0; i < length; ++i) {
    // A fixed-seed linear congruential step: the same length and mode give the same text on every
    // run, and bits 8 and up pick the character modulo the alphabet size.
    state = state * 1664525u + 1013904223u;
    s += QLatin1Char(from[int((state >> 8) % quint32(from.size()))]);
  }
  return s;
}

void writeTipsFile(int tips) {
  QFile file(tipsfile::TipsFilePath());
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::exit(2);
  // The keys run from 0 to tips - 1, so 1,000 tips give Maximum=999.
  QByteArray text = "[TipoftheDay]\nEnabled=0\nPosition=0\nMaximum=" + QByteArray::number(tips - 1) + "\n\n[Tips]\n";
  for (int i = 0; i < tips; ++i)
    text += QByteArray::number(i) + "=Tip number " + QByteArray::number(i) +
            ": a sentence or two of advice, about as long as the tips that ship with the program, "
            "so that reading the file costs what it would cost with real tips in it.\n";
  file.write(text);
}

void benchMake() {
  struct Size {
    int length;
    int samples;
  };
  // Each size's sample count is multiplied by scale; the longer texts take fewer samples.
  const Size sizes[] = {{8, 200}, {80, 200}, {10'000, 40}, {100'000, 10}};
  PaintCounter counter;
  control<QTextEdit>("BarCodeOut")->viewport()->installEventFilter(&counter);
  // Both boxes are set together and the text mode follows them: the plain run uses only Code 39
  // characters, the other mixes in characters that Full ASCII spells with two.
  for (const bool fullAsciiAndCheck : {false, true}) {
    control<QCheckBox>("CheckBox1")->setChecked(fullAsciiAndCheck);
    control<QCheckBox>("CheckBox2")->setChecked(fullAsciiAndCheck);
    for (const Size& size : sizes) {
      control<QLineEdit>("BarTextInput")->setText(makeData(size.length, fullAsciiAndCheck));
      std::vector<std::int64_t> total, handler;
      const int samples = size.samples * scale;
      int paintsBefore = 0;
      // The counter is never reset between sizes, so the count after the last warm-up is the
      // baseline and only the timed clicks' paints are reported.
      for (int i = -2; i < samples; ++i) {  // two warm-up clicks
        const std::int64_t begin = bench::nowNs();
        control<QPushButton>("BitBtn3")->click();
        // Taken as soon as click() returns, so it covers the handler alone; waitIdle then lets the
        // layout and paint it posted run before end is taken.
        const std::int64_t handled = bench::nowNs();
        bench::waitIdle(ZebrinInput);
        const std::int64_t end = bench::nowNs();
        if (i < 0) {
          paintsBefore = counter.paints;
          continue;
        }
        total.push_back(end - begin);
        handler.push_back(handled - begin);
      }
      // BarCodeMade is checked only after every click for a size; any value but 1 aborts with
      // status 2.
      if (BarCodeMade != 1) {
        std::fprintf(stderr, "Make failed for %d characters\n", size.length);
        std::exit(2);
      }
      const bench::Summary h = bench::summarize(handler);
      bench::printRow(QStringLiteral("Make, %1 chars, %2")
                          .arg(size.length)
                          .arg(fullAsciiAndCheck ? QStringLiteral("Full ASCII + check") : QStringLiteral("plain")),
                      bench::summarize(total),
                      QStringLiteral("click to idle; handler alone %1 ms; sample box painted %2 times in %3 clicks")
                          .arg(h.medianMs, 0, 'f', 3)
                          .arg(counter.paints - paintsBefore)
                          .arg(samples));
    }
  }
  // Both boxes end unchecked, so the later benchmarks make their samples without Full ASCII or the
  // check character.
  control<QCheckBox>("CheckBox1")->setChecked(false);
  control<QCheckBox>("CheckBox2")->setChecked(false);
}

void benchTips() {
  writeTipsFile(1000);
  std::vector<std::int64_t> samples;
  // Index -1 is one warm-up opening whose time is dropped.
  for (int i = -1; i < 30 * scale; ++i) {
    std::int64_t shown = 0;
    // The hook must be registered before the click, because click() runs the tip window's loop and
    // only returns once the window is closed; the hook fires inside that loop when the tip window
    // is shown and idle, records the time and closes it.
    bench::whenIdle(Tip, [&shown] {
      shown = bench::nowNs();
      Tip->reject();
    });
    const std::int64_t begin = bench::nowNs();
    control<QToolButton>("SpeedButton1")->click();  // runs the tip window's own loop
    if (i >= 0) samples.push_back(shown - begin);
    // Lets the main window settle after the tip window closes, so the next opening starts from an
    // idle loop.
    bench::waitIdle(ZebrinInput);
  }
  bench::printRow(QStringLiteral("tip window, 1,000 tips, click Tips to shown and idle"), bench::summarize(samples),
                  QStringLiteral("file %1 KiB").arg(QFileInfo(tipsfile::TipsFilePath()).size() / 1024));
}

void benchCopy() {
  // A 10,000-character plain sample is made first, so the clipboard data is built from that
  // document.
  control<QLineEdit>("BarTextInput")->setText(makeData(10'000, false));
  control<QPushButton>("BitBtn3")->click();
  bench::waitIdle(ZebrinInput);
  const QTextDocument& document = *control<QTextEdit>("BarCodeOut")->document();
  std::vector<std::int64_t> samples;
  qsizetype bytes = 0;
  for (int i = -1; i < 30 * scale; ++i) {
    const std::int64_t begin = bench::nowNs();
    std::unique_ptr<QMimeData> data = output::makeClipboardData(document);
    // RTF bytes, HTML as UTF-8 bytes and the plain text's QString length are summed; the figure
    // printed comes from the last iteration.
    bytes = data->data(QStringLiteral("text/rtf")).size() + data->html().toUtf8().size() + data->text().size();
    output::putOnClipboard(std::move(data));
    const std::int64_t end = bench::nowNs();
    if (i >= 0) samples.push_back(end - begin);
  }
  bench::printRow(QStringLiteral("Copy, 10,000-char sample (RTF + HTML + plain)"), bench::summarize(samples),
                  QStringLiteral("%1 KiB of clipboard data").arg(bytes / 1024));
}

void benchSheet(const QString& folder) {
  control<QLineEdit>("BarTextInput")->setText(QStringLiteral("ABCD4567"));
  control<QPushButton>("BitBtn3")->click();
  bench::waitIdle(ZebrinInput);
  // The sheet input is captured once, outside the loop, so each sample times only the printer's
  // set-up and printSheet.
  const output::SheetInput in = ZebrinInput->sheetInput();
  const QString path = QDir(folder).filePath(QStringLiteral("sheet.pdf"));
  std::vector<std::int64_t> samples;
  for (int i = -1; i < 10 * scale; ++i) {
    const std::int64_t begin = bench::nowNs();
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    // Each iteration writes the same path again, so the size printed below is that of the last
    // PDF.
    printer.setResolution(600);
    output::printSheet(printer, in);
    const std::int64_t end = bench::nowNs();
    if (i >= 0) samples.push_back(end - begin);
  }
  bench::printRow(QStringLiteral("sample sheet to PDF, 600 dpi, 8 chars"), bench::summarize(samples),
                  QStringLiteral("%1 KiB PDF").arg(QFileInfo(path).size() / 1024));
}

}  // namespace

int main(int argc, char** argv) {
  // atoi gives 0 for text that is not a number, which the max turns into 1.
  if (argc > 1) scale = std::max(1, std::atoi(argv[1]));
  // A platform set by the caller is kept; otherwise the window is drawn offscreen.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  platform::TApplication application(argc, argv);
  platform::setApplicationTitle(QString::fromUtf8(settings::kApplicationTitle));
  QGuiApplication::setApplicationName(QStringLiteral("zebrin"));
  writeTipsFile(19);  // "Enabled" 0: no tip window at start
  app::prepareFonts();
  app::createForms();
  ZebrinInput->show();
  ZebrinInput->activateWindow();
  // Waiting here keeps the start-up layout and paints out of the first Make sample.
  bench::waitIdle(ZebrinInput);

  // The folder and the sheet.pdf written into it are removed when the QTemporaryDir goes out of
  // scope at the end of main.
  QTemporaryDir folder;
  benchMake();
  benchTips();
  benchCopy();
  benchSheet(folder.path());
  app::destroyForms();
  // Removes the tips file, which benchTips left holding 1,000 tips.
  QFile::remove(tipsfile::TipsFilePath());
  return 0;
}
