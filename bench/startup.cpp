// Start-up against the floor: starts bench_floor and bench_zebrin_start in
// turn, each time from before the spawn to the moment the child reports its
// window shown and its loop idle, and reads each child's peak resident size
// at that moment.
//
//   bench_startup [RUNS]      (default 20 runs of each, after one warm-up)
//
// The program reads its tips file beside itself; this writes the shipped
// tips with "Enabled" 0 there first, so no tip window opens.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <QString>

#include "harness.h"

extern char** environ;

namespace {

struct Start {
  std::int64_t ns = 0;
  long rssKiB = 0;
};

Start startOnce(const std::string& exe) {
  int out[2];
  if (pipe(out) != 0) std::exit(2);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  char* argv[] = {const_cast<char*>(exe.c_str()), nullptr};
  pid_t pid = 0;
  const std::int64_t begin = bench::nowNs();
  if (posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv, environ) != 0) {
    std::fprintf(stderr, "cannot start %s\n", exe.c_str());
    std::exit(2);
  }
  posix_spawn_file_actions_destroy(&actions);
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

}  // namespace

int main(int argc, char** argv) {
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
  bench::printRow(QStringLiteral("start-up: floor (empty QWidget), start to shown and idle"), f);
  bench::printRow(QStringLiteral("start-up: zebrin, start to main window shown and idle"), z);
  bench::printValue(QStringLiteral("start-up: time ratio zebrin / floor (medians)"),
                    QString::asprintf("%.2fx", z.medianMs / f.medianMs), QStringLiteral("aim <= 1.3x"));
  const long fr = median(floorRss), zr = median(zebrinRss);
  bench::printValue(QStringLiteral("start-up: peak RSS floor"), QString::asprintf("%ld KiB", fr));
  bench::printValue(QStringLiteral("start-up: peak RSS zebrin"), QString::asprintf("%ld KiB", zr));
  bench::printValue(QStringLiteral("start-up: memory ratio zebrin / floor"),
                    QString::asprintf("%.2fx", double(zr) / double(fr)), QStringLiteral("aim <= 1.3x"));
  return 0;
}
