// The real program as main.cpp starts it, through the same start-up
// function; once the main window is shown and the loop is idle it prints
// the monotonic time and its peak resident size, and quits.
#include <QCoreApplication>
#include <QWidget>
#include <cstdio>

#include "forms.h"
#include "harness.h"

int main(int argc, char** argv) {
  return app::run(argc, argv, [](QWidget& window) {
    bench::whenIdle(&window, [] {
      std::printf("ready %lld %ld\n", static_cast<long long>(bench::nowNs()), bench::peakRssKiB());
      std::fflush(stdout);
      QCoreApplication::quit();
    });
  });
}
