// The second program of the tips-file fault tests. Its tips file is its own
// (this executable's path + "tips.ini"), which the test prepares.
//
//   tipfaults_helper step N     shows N tips with the real tip window, as a
//                               user clicking Next would; any warning or
//                               error is printed and gives exit status 1
//   tipfaults_helper count      writes Position = Position + 1 over and
//                               over, printing each value once it is in the
//                               file, until it is killed
#include <unistd.h>

#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "fakeservices.h"
#include "inifile.h"
#include "platform.h"
#include "tips.h"
#include "tipsfile.h"

namespace {

int step(int times) {
  testing_support::FakeServices fake;
  TTip tip;
  for (int i = 0; i < times; ++i) {
    try {
      tip.ShowTip();
    } catch (const platform::Error& e) {
      fake.errors << e.message();
    }
  }
  for (const QString& w : fake.warnings) std::fprintf(stderr, "warning: %s\n", qPrintable(w));
  for (const QString& e : fake.errors) std::fprintf(stderr, "error: %s\n", qPrintable(e));
  return fake.warnings.isEmpty() && fake.errors.isEmpty() ? 0 : 1;
}

[[noreturn]] void count() {
  platform::TIniFile ini(tipsfile::TipsFilePath());
  for (;;) {
    const int next = ini.ReadInteger(tipsfile::kSection, tipsfile::kPosition, 0) + 1;
    ini.WriteInteger(tipsfile::kSection, tipsfile::kPosition, next);
    // Unbuffered: what the test reads is what was written before the kill.
    char line[16];
    const int n = std::snprintf(line, sizeof line, "%d\n", next);
    if (write(STDOUT_FILENO, line, static_cast<size_t>(n)) != n) std::_Exit(2);
  }
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QStringList args = QCoreApplication::arguments();
  if (args.size() == 3 && args[1] == QStringLiteral("step")) return step(args[2].toInt());
  if (args.size() == 2 && args[1] == QStringLiteral("count")) count();
  std::fprintf(stderr, "usage: tipfaults_helper step N | count\n");
  return 2;
}
