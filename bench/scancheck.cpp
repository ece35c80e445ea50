// Opening Check scanning on an 80-character bar code, timed: the report
// (the screen as the sample box draws it, the printers of 203, 300 and 600
// dpi each read back and graded over their sub-dot phases) and its window
// until the loop is idle, so the pictures are painted. Two sizes of the
// window's own: 22 pt, the sample as a Make leaves it, and 8 pt, where the
// printers' bars are too thin and the report looks for a size that reads.
//
//   bench_scancheck [RUNS]    (default 10)
//   bench_scancheck --shots DIR   the window at each size as DIR/scancheck-<size>pt.png,
//                                 to set beside another build's
//
// Instructions rather than milliseconds hold on a busy machine: one opening
// is the function openCheckScanning, so
//
//   valgrind --tool=callgrind --collect-atstart=no
//            --toggle-collect='*openCheckScanning*' bench_scancheck 1
//
// (one command) counts the instructions of the openings alone, both sizes
// once each.
#include <QApplication>
#include <QTextDocument>
#include <QTextEdit>
#include <cstdio>
#include <cstdlib>

#include "barfonts.h"
#include "harness.h"
#include "sample.h"
#include "scanreport.h"

namespace {

// The sample as a Make leaves it in the box: Standard D.
void makeSample(QTextEdit& box, const QString& fontString, int pointSize) {
  QFont font(QStringLiteral("Stavemark d"));
  font.setPointSize(pointSize);
  font.setHintingPreference(output::kSampleHinting);
  box.document()->setDefaultFont(font);
  box.setPlainText(output::sampleText(fontString));
}

// What the sample box's menu entry does: the report from the box as it
// shows, then the window, shown until the loop is idle. With a file name,
// the window is saved there as a picture.
[[gnu::noinline]] void openCheckScanning(QTextEdit& box, const QString& shot = {}) {
  app::ScanSubject subject;
  subject.sample = box.document();
  subject.drawn = box.viewport()->grab().toImage();
  const app::ScanReport report = app::scanReport(subject);
  TScanReport window(report);
  window.show();
  bench::waitIdle(&window);
  if (!shot.isEmpty()) window.grab().save(shot);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const bool shots = argc > 2 && QByteArray(argv[1]) == "--shots";
  const int runs = shots ? 1 : argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
  barfonts::loadBarFonts(QCoreApplication::applicationDirPath());

  QString data;
  for (int i = 0; i < 78; ++i) data += QLatin1Char("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-."[i % 38]);
  const QString fontString = QStringLiteral("*") + data + QStringLiteral("*");
  QTextEdit box;
  box.resize(900, 80);
  box.show();

  for (const int pointSize : {22, 8}) {
    makeSample(box, fontString, pointSize);
    bench::waitIdle(&box);
    if (shots) {
      openCheckScanning(box,
                        QStringLiteral("%1/scancheck-%2pt.png").arg(QString::fromLocal8Bit(argv[2])).arg(pointSize));
      continue;
    }
    std::vector<std::int64_t> samples;
    for (int i = 0; i < runs; ++i) {
      const std::int64_t start = bench::nowNs();
      openCheckScanning(box);
      samples.push_back(bench::nowNs() - start);
    }
    bench::printRow(QStringLiteral("Check scanning, 80 characters at %1 pt").arg(pointSize), bench::summarize(samples),
                    QStringLiteral("report and window painted; under 150 ms wanted"));
  }
  return 0;
}
