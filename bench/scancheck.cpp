// Opening Check scanning on an 80-character bar code, timed: the report
// (the screen as the sample box draws it, the printers of 203, 300 and 600
// dpi each read back and graded over their sub-dot phases) and its window
// until the loop is idle, so the pictures are painted.
//
//   bench_scancheck [RUNS]    (default 10)
#include <QApplication>
#include <QTextDocument>
#include <QTextEdit>
#include <cstdio>
#include <cstdlib>

#include "barfonts.h"
#include "harness.h"
#include "sample.h"
#include "scanreport.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
  barfonts::loadBarFonts(QCoreApplication::applicationDirPath());

  // Eighty characters, the sample as a Make leaves it in the box: Standard D
  // at 22 pt.
  QString data;
  for (int i = 0; i < 78; ++i) data += QLatin1Char("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-."[i % 38]);
  const QString fontString = QStringLiteral("*") + data + QStringLiteral("*");
  QTextEdit box;
  QFont font(QStringLiteral("Stavemark d"));
  font.setPointSize(22);
  font.setHintingPreference(output::kSampleHinting);
  box.document()->setDefaultFont(font);
  box.setPlainText(output::sampleText(fontString));
  box.resize(900, 80);
  box.show();
  bench::waitIdle(&box);

  std::vector<std::int64_t> samples;
  for (int i = 0; i < runs; ++i) {
    const std::int64_t start = bench::nowNs();
    app::ScanSubject subject;
    subject.sample = box.document();
    subject.drawn = box.viewport()->grab().toImage();
    const app::ScanReport report = app::scanReport(subject);
    TScanReport window(report);
    window.show();
    bench::waitIdle(&window);
    samples.push_back(bench::nowNs() - start);
  }
  bench::printRow(QStringLiteral("Check scanning, 80 characters"), bench::summarize(samples),
                  QStringLiteral("report and window painted; under 150 ms wanted"));
  return 0;
}
