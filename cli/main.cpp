// zebrin-encode: turns data into Code 39 font strings from the command line,
// with the same encoding core as the window program.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "code39.h"
#include "settings.h"
#include "sheetfile.h"
#include "stream.h"

namespace {

constexpr std::string_view kProgram = "zebrin-encode";

constexpr std::string_view kUsage =
    "Usage: zebrin-encode [OPTION]... [DATA]...\n"
    "  or:  zebrin-encode --sheet OUT.pdf [OPTION]... DATA\n";

constexpr std::string_view kHelp = R"(
Print the Code 39 font string of each DATA, one per line: "*", the data with
"~" for every space, the check character when asked, and "*". Set in one of
the Stavemark bar-code fonts, the string draws the bar code.

With no DATA, read standard input line by line and print one line for each
line read, in order. Lines end in "\n" or "\r\n"; a last line without a
newline counts. Output is written as it is made.

Options:
      --full-ascii  translate any ASCII text into Code 39 Full ASCII pairs;
                    a control character is written as "^" and a letter
                    ("^I" is tab, "^M" carriage return), "^0" is NUL and
                    "^1".."^9" ESC; control characters typed directly are
                    dropped
      --checksum    append the modulo 43 check character
      --csv         read CSV (RFC 4180) with one column and write CSV with
                    two: the input field and its font string (see below)
      --sheet OUT   write the printed sample sheet of DATA to the PDF file
                    OUT instead of printing the font string (see below)
      --dpi N       with --sheet: lay the sheet out for a printer of N dots
                    per inch, 1 to 10000 (default 600)
      --type TYPE   with --sheet: the font type, "standard" (default) or
                    "hr" (human readable, the data as text below the bars)
      --size L      with --sheet: the size letter of the font, a to f, for
                    bars from short to tall (default d)
  -h, --help        show this help and exit
      --version     show the version and exit
      --            end of options: the arguments after it are DATA, even
                    when they begin with "-"

Bytes: input is taken byte by byte, not as characters. Code 39 covers ASCII
only, so with UTF-8 (or any other) text every byte from 0x80 up is dropped
with --full-ascii (rejected when it follows a "^") and rejected without it.
Without --full-ascii only 0-9, A-Z, space and - . $ / + % are accepted; a
"~" is rejected, since in the font string it stands for the space.

Errors: a line that cannot be encoded is reported on standard error as
  zebrin-encode: line N: Error:- no input data
  zebrin-encode: line N: Error: input character "x" not legal in bar code 3 of 9
(for DATA arguments "argument N" in place of "line N"), nothing is printed
for it on standard output, and the next line is processed. An empty line is
an error: there is no data in it.

CSV mode (--csv): each record of standard input (or each DATA) gives exactly
one output record "input,fontstring", ended by "\r\n". A field is quoted
when it holds a quote, comma, CR or LF, with quotes doubled. Input fields
may be quoted, with "" for a quote and with commas and line breaks inside;
a line break inside quotes is part of the data. Text after a closing quote
is kept as it stands. A record that cannot be encoded is reported on
standard error with the line it starts on, and written with an empty second
field, so output records stay paired with input records. Records with more
than one field, and a quoted field that is still open at the end of input,
are errors too; the first field is echoed.

Sample sheet (--sheet): the same one-page sheet that the Zebrin window
program prints: the publisher's header, notes on reader settings, the data
as given, the font name, the options in force, and the bar code at 16, 20,
24, 28, 32 and 36 points in the Stavemark family chosen with --type and
--size. Exactly one DATA is taken. The page is US Letter; the layout is
measured from a point a quarter of an inch in from the top-left corner of
the page, where a printer's printable area typically begins. The fonts are
embedded in the PDF. Data that cannot be encoded is reported as above and
no file is written.

Exit status: 0 when every line was encoded, 1 when any line failed (or on a
read or write error, or when the sheet could not be written), 2 for a bad
command line, a bad option value among them.
)";

// Everything the command line can ask for. Options that take a value are
// written "--name VALUE" or "--name=VALUE".
struct Options {
  bool fullAscii = false;
  bool checksum = false;
  bool csv = false;
  bool help = false;
  bool version = false;
  std::vector<std::string_view> data;
  // The sample sheet: its options count only with --sheet.
  std::optional<std::string_view> sheet;
  std::optional<int> dpi;
  std::optional<bool> humanReadable;
  std::optional<char> sizeLetter;
};

// Each option's action returns an error message for a bad value, or empty.
struct OptionDef {
  std::string_view name;  // with its dashes
  bool takesValue;
  std::string (*apply)(Options&, std::string_view value);
};

// A whole number 1..10000 in plain decimal digits; 0 when it is not one.
int parseDpi(std::string_view text) {
  if (text.empty() || text.size() > 5) return 0;
  int value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return 0;
    value = value * 10 + (c - '0');
  }
  return value <= 10000 ? value : 0;
}

std::string setFlag(bool& flag) {
  flag = true;
  return {};
}

constexpr OptionDef kOptions[] = {
    {"--full-ascii", false, [](Options& o, std::string_view) { return setFlag(o.fullAscii); }},
    {"--checksum", false, [](Options& o, std::string_view) { return setFlag(o.checksum); }},
    {"--csv", false, [](Options& o, std::string_view) { return setFlag(o.csv); }},
    {"--sheet", true,
     [](Options& o, std::string_view v) {
       if (v.empty()) return std::string("option '--sheet' needs a file name");
       o.sheet = v;
       return std::string();
     }},
    {"--dpi", true,
     [](Options& o, std::string_view v) {
       const int dpi = parseDpi(v);
       if (dpi == 0) return "invalid dots per inch '" + std::string(v) + "' (1 to 10000)";
       o.dpi = dpi;
       return std::string();
     }},
    {"--type", true,
     [](Options& o, std::string_view v) {
       if (v != "standard" && v != "hr") return "invalid font type '" + std::string(v) + "' (standard or hr)";
       o.humanReadable = v == "hr";
       return std::string();
     }},
    {"--size", true,
     [](Options& o, std::string_view v) {
       const char c = v.size() == 1 ? v[0] : '\0';
       if (c >= 'a' && c <= 'f')
         o.sizeLetter = static_cast<char>(c - 'a' + 'A');
       else if (c >= 'A' && c <= 'F')
         o.sizeLetter = c;
       else
         return "invalid size letter '" + std::string(v) + "' (a to f)";
       return std::string();
     }},
    {"--help", false, [](Options& o, std::string_view) { return setFlag(o.help); }},
    {"-h", false, [](Options& o, std::string_view) { return setFlag(o.help); }},
    {"--version", false, [](Options& o, std::string_view) { return setFlag(o.version); }},
};

void printErr(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stderr);
}

// A usage error: the message, the usage line and a pointer to --help.
int usageError(const std::string& message) {
  printErr(std::string(kProgram) + ": " + message + "\n");
  printErr(kUsage);
  printErr("Try 'zebrin-encode --help' for more information.\n");
  return 2;
}

// The combinations that make no sense, once every option has been read.
std::string checkSheetOptions(const Options& o) {
  if (!o.sheet) {
    if (o.dpi) return "option '--dpi' needs --sheet";
    if (o.humanReadable) return "option '--type' needs --sheet";
    if (o.sizeLetter) return "option '--size' needs --sheet";
    return {};
  }
  if (o.csv) return "options '--sheet' and '--csv' cannot be used together";
  if (o.help || o.version) return {};
  if (o.data.size() != 1) return "option '--sheet' needs exactly one DATA";
  return {};
}

// Fills options from argv; returns an error message, or empty when all is well.
std::string parse(int argc, char** argv, Options& options) {
  bool optionsEnded = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
      options.data.push_back(arg);
      continue;
    }
    if (arg == "--") {
      optionsEnded = true;
      continue;
    }
    const auto eq = arg.find('=');
    const std::string_view name = arg.starts_with("--") ? arg.substr(0, eq) : arg;
    const OptionDef* option = nullptr;
    for (const auto& candidate : kOptions)
      if (candidate.name == name) option = &candidate;
    if (!option) return "unknown option '" + std::string(name) + "'";

    std::string_view value;
    if (eq != std::string_view::npos && name.size() == eq) {
      if (!option->takesValue) return "option '" + std::string(name) + "' takes no value";
      value = arg.substr(eq + 1);
    } else if (option->takesValue) {
      if (i + 1 == argc) return "option '" + std::string(name) + "' needs a value";
      value = argv[++i];
    }
    if (std::string error = option->apply(options, value); !error.empty()) return error;
  }
  return checkSheetOptions(options);
}

// Writes standard output in large blocks; flushed whenever the input side is
// about to wait, and before every error message so that the two streams stay
// in order on a terminal.
class Output {
 public:
  Output() { std::setvbuf(stdout, nullptr, _IOFBF, 64 * 1024); }
  void write(std::string_view text) { std::fwrite(text.data(), 1, text.size(), stdout); }
  void flush() { std::fflush(stdout); }
  bool failed() { return std::fflush(stdout) != 0 || std::ferror(stdout); }
};

// Where an input came from, for error messages: "line 3", "argument 2".
struct Place {
  std::string_view kind;
  std::size_t number;
};

class Encoder {
 public:
  Encoder(const Options& options, Output& out) : options_(options), out_(out) {}

  // Encodes one text; reports a failure against its place and returns the
  // result either way.
  code39::MakeResult encode(std::string_view text, Place where) {
    code39::MakeResult made = code39::EncodeBarData(text, options_.fullAscii, options_.checksum);
    if (!made.ok()) fail(where, code39::MakeErrorMessage(made));
    return made;
  }

  void fail(Place where, std::string_view message) {
    failed_ = true;
    out_.flush();
    printErr(std::string(kProgram) + ": " + std::string(where.kind) + " " + std::to_string(where.number) + ": " +
             std::string(message) + "\n");
  }

  // Plain mode: the font string on a line of its own, nothing on failure.
  void line(std::string_view text, Place where) {
    const auto made = encode(text, where);
    if (!made.ok()) return;
    buf_.clear();
    buf_ += '*';
    buf_ += made.barData;
    buf_ += "*\n";
    out_.write(buf_);
  }

  // CSV mode: input field and font string, the latter empty on failure.
  void record(const cli::CsvRecord& rec, Place where) {
    code39::MakeResult made;
    if (rec.unterminatedQuote)
      fail(where, "Error: quoted field not closed at end of input");
    else if (rec.fieldCount > 1)
      fail(where, "Error: found " + std::to_string(rec.fieldCount) + " fields, --csv takes one column");
    else
      made = encode(rec.fields[0], where);
    buf_.clear();
    cli::appendCsvField(buf_, rec.fields[0]);
    buf_ += ',';
    if (made.ok() && !made.barData.empty()) {
      buf_ += '*';
      buf_ += made.barData;
      buf_ += '*';
    }
    buf_ += "\r\n";
    out_.write(buf_);
  }

  bool anyFailed() const { return failed_; }

 private:
  const Options& options_;
  Output& out_;
  std::string buf_;
  bool failed_ = false;
};

void encodeArguments(const Options& options, Encoder& encoder) {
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

void encodeInput(const Options& options, Encoder& encoder, Output& out) {
  cli::ByteReader in(STDIN_FILENO, [&out] { out.flush(); });
  if (options.csv) {
    cli::CsvReader reader(in);
    cli::CsvRecord rec;
    while (reader.next(rec)) encoder.record(rec, Place{"line", rec.line});
    return;
  }
  std::string text;
  for (std::size_t number = 1;; ++number) {
    text.clear();
    if (!in.getLine(text)) break;
    if (text.ends_with('\r')) text.pop_back();
    encoder.line(text, Place{"line", number});
  }
}

// --sheet: encode the one DATA as Make does, then draw the sheet. Nothing is
// written when the data cannot be encoded.
int writeSheet(const Options& options, Encoder& encoder, const char* argv0) {
  const code39::MakeResult made = encoder.encode(options.data[0], Place{"argument", 1});
  if (!made.ok()) return 1;
  cli::SheetRequest request;
  request.outPath = std::string(*options.sheet);
  request.dpi = options.dpi.value_or(600);
  request.humanReadable = options.humanReadable.value_or(false);
  request.sizeLetter = options.sizeLetter.value_or('D');
  request.checksum = options.checksum;
  request.fullAscii = options.fullAscii;
  request.data = std::string(options.data[0]);
  request.fontString = made.fontString();
  return cli::writeSheet(kProgram.data(), argv0, request);
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (const std::string error = parse(argc, argv, options); !error.empty()) return usageError(error);

  Output out;
  if (options.help) {
    out.write(kUsage);
    out.write(kHelp);
    return out.failed() ? 1 : 0;
  }
  if (options.version) {
    out.write(std::string(kProgram) + " " + settings::kProgramVersion + "\n");
    return out.failed() ? 1 : 0;
  }

  Encoder encoder(options, out);
  if (options.sheet) return writeSheet(options, encoder, argv[0]);
  try {
    if (options.data.empty())
      encodeInput(options, encoder, out);
    else
      encodeArguments(options, encoder);
  } catch (const std::exception& e) {
    out.flush();
    printErr(std::string(kProgram) + ": " + e.what() + "\n");
    return 1;
  }
  if (out.failed()) {
    printErr(std::string(kProgram) + ": write error: " + std::strerror(errno) + "\n");
    return 1;
  }
  return encoder.anyFailed() ? 1 : 0;
}
