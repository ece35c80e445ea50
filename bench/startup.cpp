// Start-up against the floor: starts bench_floor and bench_zebrin_start in
// turn, each time from before the spawn to the moment the child reports its
// window shown and its loop idle, and reads each child's peak resident size
// at that moment.
//
//   bench_startup [RUNS]      (default 20 runs of each, after one warm-up)
//
// With --mapped, any programs, also ones that cannot be hooked (another
// maker's), on the X server of $DISPLAY: each is started in turn and timed
// from before the spawn to the moment its first top-level window is mapped
// (a MapNotify seen on the root window); its peak resident size is read from
// /proc at that moment and it is then ended. Run it on a private Xvfb with no
// window manager, so the map is the program's own and nothing else draws.
//
//   bench_startup --mapped RUNS NAME=PROGRAM...
//
// The program reads its tips file beside itself; this writes the shipped
// tips with "Enabled" 0 there first, so no tip window opens.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QString>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#ifdef ZEBRIN_BENCH_XCB
#include <xcb/xcb.h>
#endif

#include "harness.h"

extern char** environ;

namespace {

struct Start {
  std::int64_t ns = 0;
  long rssKiB = 0;
};

// Starts exe (looked up on PATH when it has no slash) with the given file
// actions, which it consumes; returns its pid and the time just before the
// spawn.
std::pair<pid_t, std::int64_t> spawn(const std::string& exe, posix_spawn_file_actions_t& actions) {
  char* argv[] = {const_cast<char*>(exe.c_str()), nullptr};
  pid_t pid = 0;
  const std::int64_t begin = bench::nowNs();
  if (posix_spawnp(&pid, exe.c_str(), &actions, nullptr, argv, environ) != 0) {
    std::fprintf(stderr, "cannot start %s\n", exe.c_str());
    std::exit(2);
  }
  posix_spawn_file_actions_destroy(&actions);
  return {pid, begin};
}

Start startOnce(const std::string& exe) {
  int out[2];
  if (pipe(out) != 0) std::exit(2);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  const auto [pid, begin] = spawn(exe, actions);
  close(out[1]);
  std::string text;
  char buffer[256];
  for (ssize_t got; (got = read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, std::size_t(got));
  close(out[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  long long ready = 0;
  long rss = 0;
  if (std::sscanf(text.c_str(), "ready %lld %ld", &ready, &rss) != 2) {
    std::fprintf(stderr, "%s reported nothing (status %d): %s\n", exe.c_str(), status, text.c_str());
    std::exit(2);
  }
  return {ready - begin, rss};
}

void writeTipsFile(const std::filesystem::path& exe) {
  std::ifstream shipped(ZEBRIN_TIPS_SOURCE);
  std::stringstream all;
  all << shipped.rdbuf();
  const std::string tips = std::regex_replace(all.str(), std::regex("Enabled=1"), "Enabled=0");
  std::ofstream(exe.string() + "tips.ini") << tips;
}

long median(std::vector<long> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

#ifdef ZEBRIN_BENCH_XCB
long peakRssOf(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
  return 0;
}

// Starts exe and waits for its first top-level window to be mapped on the
// root window of `x`; ends the program after reading its peak memory.
Start mappedOnce(xcb_connection_t* x, const std::string& exe) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  const auto [pid, begin] = spawn(exe, actions);
  Start result;
  while (xcb_generic_event_t* e = xcb_wait_for_event(x)) {
    const bool mapped =
        (e->response_type & 0x7f) == XCB_MAP_NOTIFY && !reinterpret_cast<xcb_map_notify_event_t*>(e)->override_redirect;
    std::free(e);
    if (!mapped) continue;
    result = {bench::nowNs() - begin, peakRssOf(pid)};
    break;
  }
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  if (result.ns == 0) {
    std::fprintf(stderr, "lost the X server while waiting for %s\n", exe.c_str());
    std::exit(2);
  }
  return result;
}
#endif

int runMapped(int argc, char** argv) {
#ifndef ZEBRIN_BENCH_XCB
  (void)argc;
  (void)argv;
  std::fprintf(stderr, "bench_startup was built without xcb (libxcb1-dev): --mapped is not available\n");
  return 0;
#else
  if (argc < 4) {
    std::fprintf(stderr, "usage: bench_startup --mapped RUNS NAME=PROGRAM...\n");
    return 2;
  }
  const int runs = std::max(1, std::atoi(argv[2]));
  // The programs draw on the X server, not offscreen.
  setenv("QT_QPA_PLATFORM", "xcb", 1);
  xcb_connection_t* x = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(x)) {
    std::fprintf(stderr, "cannot open the X display %s\n", getenv("DISPLAY") ? getenv("DISPLAY") : "(unset)");
    return 2;
  }
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
  const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_change_window_attributes(x, root, XCB_CW_EVENT_MASK, &mask);
  xcb_flush(x);

  struct Program {
    std::string name, exe;
    std::vector<std::int64_t> ns;
    std::vector<long> rss;
  };
  std::vector<Program> programs;
  for (int i = 3; i < argc; ++i) {
    const std::string arg = argv[i];
    const auto eq = arg.find('=');
    programs.push_back({eq == std::string::npos ? arg : arg.substr(0, eq),
                        eq == std::string::npos ? arg : arg.substr(eq + 1),
                        {},
                        {}});
  }
  for (Program& p : programs) mappedOnce(x, p.exe);  // warm the caches
  for (int i = 0; i < runs; ++i)
    for (Program& p : programs) {
      const Start s = mappedOnce(x, p.exe);
      p.ns.push_back(s.ns);
      p.rss.push_back(s.rssKiB);
    }
  xcb_disconnect(x);

  std::vector<double> ms;
  std::vector<long> kib;
  for (const Program& p : programs) {
    const bench::Summary s = bench::summarize(p.ns);
    ms.push_back(s.medianMs);
    kib.push_back(median(p.rss));
    bench::printRow(QStringLiteral("start-up on Xvfb: %1, exec to window mapped").arg(QString::fromStdString(p.name)),
                    s, QStringLiteral("peak RSS %1 KiB").arg(kib.back()));
  }
  // Every program against the first (the floor), and the ones after the
  // second (peers) against the second (ours too).
  const auto ratio = [&](std::size_t i, std::size_t j) {
    bench::printValue(QStringLiteral("start-up on Xvfb: %1 / %2, time and peak RSS (medians)")
                          .arg(QString::fromStdString(programs[i].name), QString::fromStdString(programs[j].name)),
                      QString::asprintf("%.2fx time, %.2fx memory", ms[i] / ms[j], double(kib[i]) / double(kib[j])));
  };
  for (std::size_t i = 1; i < programs.size(); ++i) ratio(i, 0);
  for (std::size_t i = 2; i < programs.size(); ++i) ratio(i, 1);
  return 0;
#endif
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::string(argv[1]) == "--mapped") return runMapped(argc, argv);
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  const std::filesystem::path dir = std::filesystem::read_symlink("/proc/self/exe").parent_path();
  const std::string floorExe = (dir / "bench_floor").string();
  const std::string zebrinExe = (dir / "bench_zebrin_start").string();
  writeTipsFile(zebrinExe);

  startOnce(floorExe);  // warm the page cache and the font cache
  startOnce(zebrinExe);
  std::vector<std::int64_t> floorNs, zebrinNs;
  std::vector<long> floorRss, zebrinRss;
  for (int i = 0; i < runs; ++i) {
    const Start f = startOnce(floorExe);
    const Start z = startOnce(zebrinExe);
    floorNs.push_back(f.ns);
    floorRss.push_back(f.rssKiB);
    zebrinNs.push_back(z.ns);
    zebrinRss.push_back(z.rssKiB);
  }
  const bench::Summary f = bench::summarize(floorNs);
  const bench::Summary z = bench::summarize(zebrinNs);
  bench::printRow(QStringLiteral("start-up: floor (label, edit box, button), start to shown and idle"), f);
  bench::printRow(QStringLiteral("start-up: zebrin, start to main window shown and idle"), z);
  bench::printValue(QStringLiteral("start-up: time ratio zebrin / floor (medians)"),
                    QString::asprintf("%.2fx", z.medianMs / f.medianMs), QStringLiteral("aim <= 1.2x"));
  const long fr = median(floorRss), zr = median(zebrinRss);
  bench::printValue(QStringLiteral("start-up: peak RSS floor"), QString::asprintf("%ld KiB", fr));
  bench::printValue(QStringLiteral("start-up: peak RSS zebrin"), QString::asprintf("%ld KiB", zr));
  bench::printValue(QStringLiteral("start-up: memory ratio zebrin / floor"),
                    QString::asprintf("%.2fx", double(zr) / double(fr)), QStringLiteral("aim <= 1.2x"));
  return 0;
}
