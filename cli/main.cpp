// zebrin-encode: turns data into Code 39 font strings from the command line,
// with the same encoding core as the window program.
//
// This program links no Qt: a list of a million lines is encoded by plain
// C++ in a few megabytes. The sample sheet, the pictures and the scan check
// need fonts and painting; for those it runs zebrin-encode-qt, its other
// half, with the same command line.
#include <limits.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <exception>
#include <string>
#include <string_view>

#include "installpaths.h"
#include "lineencoder.h"
#include "options.h"
#include "report.h"
#include "settings.h"
#include "stream.h"

namespace {

using cli::kProgram;
using cli::reportError;

// Where an input came from, for error messages: "line 3", "argument 2".
struct Place {
  std::string_view kind;
  std::size_t number;
};

class Encoder {
 public:
  Encoder(const cli::Options& options, cli::ByteWriter& out) : lines_(cli::encodeOptions(options)), out_(out) {}

  void fail(Place where, std::string_view message) {
    failed_ = true;
    // Output so far goes first, so both streams stay in order on a terminal.
    out_.flush();
    reportError(placed(where, message));
  }

  // A line the encoder refused: its message and, after an illegal
  // character, a second line with what the code accepts.
  void fail(Place where, const code39::Encoded& made) {
    fail(where, made.message);
    if (!made.accepts.empty()) reportError(placed(where, cli::acceptsLine(made)));
  }

  // Plain mode: the font string on a line of its own, nothing on failure.
  void line(std::string_view text, Place where) {
    if (!lines_.encode(text)) return fail(where, lines_.failure());
    lines_.write(out_);
    out_.put("\n");
  }

  // CSV mode: input field and font string, the latter empty on failure.
  void record(const cli::CsvRecord& rec, Place where) {
    bool ok = false;
    if (rec.unterminatedQuote)
      fail(where, "Error: quoted field not closed at end of input");
    else if (rec.fieldCount > 1)
      fail(where, "Error: found " + std::to_string(rec.fieldCount) + " fields, --csv takes one column");
    else if (!(ok = lines_.encode(rec.fields[0])))
      fail(where, lines_.failure());
    cli::putCsvField(out_, rec.fields[0]);
    out_.put(",");
    if (ok) lines_.write(out_);
    out_.put("\r\n");
  }

  bool anyFailed() const { return failed_; }

 private:
  static std::string placed(Place where, std::string_view message) {
    return std::string(where.kind) + " " + std::to_string(where.number) + ": " + std::string(message);
  }

  cli::LineEncoder lines_;
  cli::ByteWriter& out_;
  bool failed_ = false;
};

void encodeArguments(const cli::Options& options, Encoder& encoder) {
  for (std::size_t i = 0; i < options.data.size(); ++i) {
    const Place where{"argument", i + 1};
    if (options.csv) {
      cli::CsvRecord rec;
      rec.fields[0] = options.data[i];
      rec.fieldCount = 1;
      encoder.record(rec, where);
    } else {
      encoder.line(options.data[i], where);
    }
  }
}

// A line longer than this is not kept in memory once it is done with.
constexpr std::size_t kKeptLineCapacity = 1024 * 1024;

void encodeInput(const cli::Options& options, Encoder& encoder, cli::ByteWriter& out) {
  cli::ByteReader in(STDIN_FILENO, [&out] { out.flush(); });
  if (options.csv) {
    cli::CsvReader reader(in);
    cli::CsvRecord rec;
    while (reader.next(rec)) {
      encoder.record(rec, Place{"line", rec.line});
      if (rec.fields[0].capacity() > kKeptLineCapacity) rec.fields[0] = std::string();
    }
    return;
  }
  std::string storage;
  std::string_view line;
  for (std::size_t number = 1; in.nextLine(storage, line); ++number) {
    if (line.ends_with('\r')) line.remove_suffix(1);
    encoder.line(line, Place{"line", number});
    if (storage.capacity() > kKeptLineCapacity) storage = std::string();
  }
}

// The folder this program was started from, with a trailing '/'.
std::string ownFolder() {
  char path[PATH_MAX];
  const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return {};
  const std::string_view self(path, static_cast<std::size_t>(n));
  return std::string(self.substr(0, self.rfind('/') + 1));
}

// Runs the Qt half with the same command line; returns only when it cannot.
// It lies beside this program (the build tree) or in the private folder of
// the same installation (libexec/zebrin/).
int runQtPart(char** argv) {
  const std::string folder = ownFolder();
  const std::string_view privateDir = settings::kCommandsToPrivateDir;
  const std::string installed = (privateDir.starts_with('/') ? std::string() : folder) + std::string(privateDir);
  const std::string candidates[] = {folder + "zebrin-encode-qt", installed + "/zebrin-encode-qt"};
  int reason = ENOENT;
  for (const std::string& path : candidates) {
    ::execv(path.c_str(), argv);
    if (errno != ENOENT) reason = errno;
  }
  reportError(std::string("cannot run zebrin-encode-qt (installed with zebrin-encode): ") + std::strerror(reason));
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  cli::Options options;
  if (const std::string error = cli::parse(argc, argv, options); !error.empty()) return cli::usageError(error);
  if (cli::needsQt(options)) return runQtPart(argv);

  cli::ByteWriter out(STDOUT_FILENO);
  if (options.help) {
    out.put(cli::kUsage);
    out.put(cli::kHelp);
    return out.flush() ? 0 : 1;
  }
  if (options.version) {
    out.put(std::string(kProgram) + " " + settings::kProgramVersion + "\n");
    return out.flush() ? 0 : 1;
  }

  Encoder encoder(options, out);
  try {
    if (options.data.empty())
      encodeInput(options, encoder, out);
    else
      encodeArguments(options, encoder);
  } catch (const std::exception& e) {
    out.flush();
    reportError(e.what());
    return 1;
  }
  if (!out.flush()) {
    reportError(std::string("write error: ") + std::strerror(out.error()));
    return 1;
  }
  return encoder.anyFailed() ? 1 : 0;
}
