// The floor: the least a Qt Widgets program does to show a window. One empty
// window; at the first idle it prints the monotonic time and its peak
// resident size, and quits.
#include <QApplication>
#include <QWidget>
#include <cstdio>

#include "harness.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QWidget window;
  window.resize(465, 322);  // the main window's size
  window.show();
  bench::whenIdle(&window, [] {
    std::printf("ready %lld %ld\n", static_cast<long long>(bench::nowNs()), bench::peakRssKiB());
    std::fflush(stdout);
    QCoreApplication::quit();
  });
  return application.exec();
}
