/*
 * Implements the shared benchmark helpers: the monotonic clock, the VmHWM reading from /proc, the
 * idle hook and the table printing. whenIdle allocates an IdleWatch that the idle hook owns: a
 * GLib idle source when built for GLib and the dispatcher is the GLib one, otherwise a connection
 * to the dispatcher's aboutToBlock signal. Either hook frees the watch before calling fn. waitIdle
 * builds on whenIdle by quitting a nested loop, and summarize sorts its own copy of the samples
 * before printRow writes a tab-separated line and flushes it at once.
 */
#include "harness.h"

#include <QAbstractEventDispatcher>
#include <QEventLoop>
#include <QFile>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <memory>

#ifdef ZEBRIN_BENCH_GLIB
#include <glib.h>
#endif

namespace bench {

std::int64_t nowNs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  // Seconds scaled to nanoseconds plus the remainder: 2 s and 5 ns give 2,000,000,005.
  return std::int64_t(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}

long peakRssKiB() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : status.readAll().split('\n')) {
    // A line such as "VmHWM:   12345 kB" gives "12345 kB" after mid(6) and trimmed(), then 12345
    // from the first space-separated field; an unreadable file or no such line gives -1.
    if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').value(0).toLong();
  }
  return -1;
}

namespace {

struct IdleWatch {
  // A QPointer, so a window destroyed before the loop goes idle reads as null and shown() returns
  // false instead of touching a dangling widget.
  QPointer<QWidget> window;
  std::function<void()> fn;
  QMetaObject::Connection connection;  // the Unix loop's aboutToBlock
};

bool shown(const QWidget* window) {
  return window && window->isVisible() && window->windowHandle() && window->windowHandle()->isExposed();
}

#ifdef ZEBRIN_BENCH_GLIB
// An idle source runs only when no source of higher priority is ready:
// Qt's posted events, window-system events and timers all run at the
// default priority, so this is the moment the loop would go to sleep.
gboolean onGlibIdle(gpointer data) {
  auto* watch = static_cast<IdleWatch*>(data);
  // Returning G_SOURCE_CONTINUE keeps the source, so the check is retried at the next idle until
  // the window is shown and exposed.
  if (!shown(watch->window)) return G_SOURCE_CONTINUE;
  // The watch is freed before fn runs, so nothing fn does, such as registering another whenIdle,
  // depends on it afterwards.
  std::function<void()> fn = std::move(watch->fn);
  delete watch;
  fn();
  return G_SOURCE_REMOVE;
}
#endif

}  // namespace

void whenIdle(QWidget* window, std::function<void()> fn) {
  auto* watch = new IdleWatch{window, std::move(fn), {}};
  QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
#ifdef ZEBRIN_BENCH_GLIB
  // The GLib dispatcher is recognised by its class name; any other dispatcher falls through to the
  // aboutToBlock connection below.
  if (QByteArray(dispatcher->metaObject()->className()).contains("Glib")) {
    g_idle_add_full(G_PRIORITY_DEFAULT_IDLE, onGlibIdle, watch, nullptr);
    return;
  }
#endif
  // The Unix loop emits aboutToBlock only when no posted event is left.
  watch->connection = QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, [watch] {
    if (!shown(watch->window)) return;
    // Disconnecting before anything else makes the handler run only once, even if fn spins the
    // loop again.
    QObject::disconnect(watch->connection);
    std::function<void()> fn = std::move(watch->fn);
    delete watch;
    fn();
  });
}

void waitIdle(QWidget* window) {
  QEventLoop loop;
  // The loop is captured by reference; this holds because exec() does not return until the
  // callback has quit it.
  whenIdle(window, [&loop] { loop.quit(); });
  loop.exec();
}

Summary summarize(std::vector<std::int64_t> samplesNs) {
  Summary s;
  s.n = samplesNs.size();
  if (samplesNs.empty()) return s;
  std::sort(samplesNs.begin(), samplesNs.end());
  const std::size_t n = samplesNs.size();
  // An odd count takes the middle sample; an even one averages the two middle ones: {1, 2, 3, 4}
  // gives 2.5.
  const double middle =
      n % 2 ? double(samplesNs[n / 2]) : (double(samplesNs[n / 2 - 1]) + double(samplesNs[n / 2])) / 2;
  // With 30 samples, ceil(29.7) is 30, the largest; with 10, ceil(9.9) is 10. The max below keeps
  // the index from going below 0.
  const std::size_t rank = std::size_t(std::ceil(0.99 * double(n)));  // nearest rank, 1-based
  s.medianMs = middle / 1e6;
  s.p99Ms = double(samplesNs[std::max<std::size_t>(rank, 1) - 1]) / 1e6;
  return s;
}

void printRow(const QString& name, const Summary& s, const QString& note) {
  std::printf("row\t%s\t%zu\t%.3f ms\t%.3f ms\t%s\n", qPrintable(name), s.n, s.medianMs, s.p99Ms, qPrintable(note));
  std::fflush(stdout);
}

void printValue(const QString& name, const QString& value, const QString& note) {
  // The n column holds "-", the value takes the median column and the p99 column stays empty, so
  // both kinds of row keep the same number of tab-separated columns.
  std::printf("row\t%s\t-\t%s\t\t%s\n", qPrintable(name), qPrintable(value), qPrintable(note));
  std::fflush(stdout);
}

}  // namespace bench
