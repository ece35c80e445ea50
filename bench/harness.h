// Small helpers shared by the window benchmarks: the clock, the peak
// resident size, "the event loop is idle" and the figures they print.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

class QWidget;

namespace bench {

// CLOCK_MONOTONIC in nanoseconds: one clock for every process of the
// machine, so a parent can compare it with a time its child printed.
std::int64_t nowNs();

// Peak resident set size of this process so far (VmHWM), in KiB.
long peakRssKiB();

// Calls fn once, the first time the event loop has nothing left to do
// (no posted event, no window-system event, no due timer) while `window`
// is shown and exposed. Works with Qt's GLib event loop (the default) and
// its plain Unix one (QT_NO_GLIB=1).
void whenIdle(QWidget* window, std::function<void()> fn);

// Runs a nested event loop until whenIdle(window) fires.
void waitIdle(QWidget* window);

// Median and 99th percentile (nearest rank) of durations in nanoseconds.
struct Summary {
  std::size_t n = 0;
  double medianMs = 0;
  double p99Ms = 0;
};
Summary summarize(std::vector<std::int64_t> samplesNs);

// One line of the common table, tab-separated, for scripts/bench:
// "row <TAB> name <TAB> n <TAB> median <TAB> p99 <TAB> note".
void printRow(const QString& name, const Summary& s, const QString& note = {});
// A figure that is not a timing (a size, a ratio): "row name n value value note".
void printValue(const QString& name, const QString& value, const QString& note = {});

}  // namespace bench
