#include "options.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "patterns.h"
#include "report.h"

namespace cli {

const std::string_view kUsage =
    "Usage: zebrin-encode [OPTION]... [DATA]...\n"
    "  or:  zebrin-encode --sheet OUT.pdf [OPTION]... DATA\n"
    "  or:  zebrin-encode --svg OUT.svg | --png OUT.png [OPTION]... DATA\n"
    "  or:  zebrin-encode --check [OPTION]... DATA\n"
    "  or:  zebrin-encode --labels OUT.pdf --template NAME [OPTION]... [FILE]\n"
    "  or:  zebrin-encode --svg DIR | --png DIR [OPTION]... [FILE]\n"
    "  or:  zebrin-encode --list-templates\n";

const std::string_view kHelp = R"(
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
                    "^1".."^9" ESC; a control character typed directly is
                    refused, as is any byte from 0x80 up
      --literal     with --full-ascii: every byte 0 to 127 is taken as
                    itself, with no caret notation, and encoded by the
                    whole Full ASCII table (tab, NUL, "^" and DEL included)
      --checksum    append the modulo 43 check character
      --variant NAME  encode by the rules of hibc (HIBC LIC), code32 (the
                    Italian pharmaceutical code), vin (vehicle
                    identification number) or logmars (MIL-STD-1189B);
                    see below
      --csv         read CSV (RFC 4180) with one column and write CSV with
                    two: the input field and its font string (see below)
      --sheet OUT   write the printed sample sheet of DATA to the PDF file
                    OUT instead of printing the font string (see below)
      --svg OUT     write a picture of the bar code of DATA to the SVG file
                    OUT, at its true size for the point size
      --png OUT     write a picture of the bar code of DATA to the PNG file
                    OUT, for a printer of --dpi dots per inch
      --check       tell whether the bar code of DATA, set in the font,
                    scans at 96, 203, 300 and 600 dots per inch (see below)
      --dpi N       with --sheet or --png: the printer's dots per inch,
                    1 to 10000 (default 600 for --sheet, 300 for --png)
      --type TYPE   the font type, "standard" (default) or "hr" (human
                    readable, the data as text below the bars)
      --size L      the size letter of the font, a to f, for bars from
                    short to tall (default d)
      --point-size P  with --svg, --png or --check: the size of the font in
                    points, 1 to 1000 (default 22)
      --bar-width-reduction N  with --png, --svg or --sheet: take N whole
                    dots (0 to 9, at --dpi) off every bar, for a printer
                    that spreads ink (default 0)
      --ink-spread D  with --check: how much wider the printer draws every
                    bar, in dots from -2 to 2 (default 0), as label
                    programs ask for it; the grades allow for it
      --labels OUT  write labels from a list to the PDF file OUT, one bar
                    code per label, as many sheets as it takes (see below)
      --template NAME  with --labels: the label sheet, as --list-templates
                    names it ("Avery L7160")
      --list-templates  list the label sheets --template takes
      --column N    with --labels or a folder of pictures: the column of
                    the list that holds the data, by number from 1
                    (default 1) or, with --header, by name
      --header      the list's first row names its columns: not a label
      --text COLUMN  with --labels: a line of plain text from this column
                    under each bar code
      --skip N      with --labels: leave the first N labels of the first
                    sheet blank, for a sheet already partly used
  -h, --help        show this help and exit
      --version     show the version and exit
      --            end of options: the arguments after it are DATA, even
                    when they begin with "-"

--type and --size go with --sheet, --svg, --png and --check. --full-ascii,
--literal, --checksum and --variant go with every mode.

Bytes: input is taken byte by byte, not as characters. Code 39 covers ASCII
only, so with UTF-8 (or any other) text a byte from 0x80 up is refused,
with --full-ascii or without. Without --full-ascii only 0-9, A-Z, space and
- . $ / + % are accepted; a "~" is rejected, since in the font string it
stands for the space. With --literal, lines end at "\n" (a "\r" before it
is removed), a NUL byte is data, and a quoted CSV field may hold CR and LF.

Errors: a line that cannot be encoded is reported on standard error as
  zebrin-encode: line N: Error:- no input data
  zebrin-encode: line N: Error: input character "x" not legal in bar code 3 of 9
  zebrin-encode: line N: Code 39 accepts 0-9, A-Z, space and - . $ / + %
(for DATA arguments "argument N" in place of "line N"), nothing is printed
for it on standard output, and the next line is processed. The second line
follows an illegal character and says what is accepted; for lower case and
punctuation it adds that --full-ascii encodes them. The character is named
as typed: a control character by its caret pair and name ("^I" (tab)), or
its code point (U+007F (DEL)), a UTF-8 character whole, a byte that starts
none as \xHH. An empty line is an
error: there is no data in it.

Variants (--variant): each follows its published standard, and bad data is
an error as above.
  hibc     HIBC LIC: give the data without the "+" flag and check
           character; both are added (the check character always). Primary
           data: a labeler code of 4 letters or digits beginning with a
           letter, a product number of 1 to 18, a unit-of-measure digit,
           optionally "/" and secondary data; secondary data alone begins
           with a five-digit date or "$".
  code32   8 digits (the check digit is added) or 9 (it is verified),
           written as six base-32 characters; no check character.
  vin      17 digits and capital letters but I, O and Q; no check
           character; the check digit in position 9 is verified for North
           American numbers (first character 1 to 5).
  logmars  at most 30 characters, counting the check character when
           --checksum asks for it.
--full-ascii does not go with a variant, nor --checksum with code32 or vin.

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
embedded in the PDF. With --bar-width-reduction N the six samples' bars
are drawn as shapes at the font's places, each N dots at --dpi narrower
(half from each side), and their characters stay text below them. Data
that cannot be encoded is reported as above and no file is written.

Pictures (--svg, --png): the bar code as the font draws it at the point
size: a narrow bar is 1/16 of the size, a wide one three narrow, the bars
as tall as the size letter makes them, with the data as text below for
--type hr, and a quiet zone of ten narrow bars on each side. The PNG is
drawn in whole printer dots: the narrow bar is the whole number of dots
nearest to its true width (at least one), so every wide bar is exactly
three narrow ones; the file records its resolution.

Scan check (--check): for each of 96 dpi (a screen) and printers of 203,
300 and 600 dpi, the bar code of DATA is drawn in the font as the window and
the printed sheet draw it and read back, and three lines are printed: a
verdict in plain words ("Reads on a 203 dpi label printer.", or why it will
not and the size to use instead), advice on the nearest point sizes at which
every bar is a whole number of dots, and the figures: what was read, the
narrow bar in dots and millimetres, the bar height, the symbol's length and
the quiet zone against the usual minimums (narrow bar 0.191 mm for the
thinnest bar printed; bars 6.35 mm and 15 % of the length; quiet zone ten
narrow bars). Between the verdict and the advice, the print quality as a
bar-code verifier would grade it (ISO/IEC 15416: grade A to F, and 4.0 to
0.0): for the screen of the bar code as drawn, for a printer predicted from
the font's outlines rasterised to whole dots, wherever the characters fall
between dots, with the ink spread of --ink-spread and a blur of about a
dot; below B, what holds it down and the cure. Last, the sheet's sizes that
run past the printable width of a US Letter page at each printer's
resolution, if any. Exit status 0 when no verdict says it will not read, 1
when one does.

Labels (--labels): each row of a list (FILE, or standard input when FILE is
missing or "-") becomes one label, in rows across the sheet and then down,
on as many pages as it takes. The list is CSV as --csv reads it; a plain
list has one column, one row a line. Blank lines are skipped. The data is
encoded with --full-ascii, --checksum or --variant as any line is, and set
in the Stavemark font of --type and --size, which is embedded in the PDF.
Each bar code is centred on its label and as large as the label allows
with a margin of 1.5 mm and quiet zones of ten narrow bars, its narrow bar
a whole number of printer dots at --dpi (default 600). --list-templates
prints each sheet's name, paper, labels across x down and label size:
Avery L7160, L7163 and L7651 (A4) and Avery 5160 and 5163 (US Letter) are
built in, and where gLabels' template database is installed (Debian's
glabels-data) every rectangular template in it is offered too.
A row that cannot be made stops the run: a character the code does not
take, or data too long for the label with narrow bars of 0.191 mm. Every
such row is listed with its line (the first ten), the exit status is 1, and
no file is written: a file of that name stays as it was.

A folder of pictures (--png DIR, --svg DIR): when the name given is a
folder (one that exists, or written with a "/" at its end), each row of a
list (FILE or standard input, read as for --labels) becomes one picture in
it, drawn as the single picture is. Each file is named from its data, with
the characters a file name cannot hold made "_"; a name met before gets
-2, -3 and so on. A row that cannot be encoded stops the run as for
--labels, before any file is written.

Exit status: 0 when every line was encoded, 1 when any line failed (or on a
read or write error, or when the sheet or picture could not be written), 2
for a bad command line, a bad option value or options that do not go
together among them.
)";

namespace {

// Each option's action returns an error message for a bad value, or empty.
struct OptionDef {
  std::string_view name;  // with its dashes
  bool takesValue;
  std::string (*apply)(Options&, std::string_view name, std::string_view value);
};

// A whole number from 1 to max in plain decimal digits; 0 when it is not one.
int parseNumber(std::string_view text, int max) {
  if (text.empty() || text.size() > 6) return 0;
  int value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return 0;
    value = value * 10 + (c - '0');
  }
  return value <= max ? value : 0;
}

// A number option: what names it in the message, and its upper bound.
std::string setNumber(std::optional<int>& field, std::string_view value, int max, const char* what) {
  const int number = parseNumber(value, max);
  if (number == 0)
    return "invalid " + std::string(what) + " '" + std::string(value) + "' (1 to " + std::to_string(max) + ")";
  field = number;
  return {};
}

// A number of dots from -2 to 2, with at most two decimals ("0.5", "-1",
// "+0.25"); a printer's ink spread.
std::string setDots(std::optional<double>& field, std::string_view value, const char* what) {
  std::string_view digits = value;
  const bool negative = !digits.empty() && digits[0] == '-';
  if (!digits.empty() && (digits[0] == '-' || digits[0] == '+')) digits.remove_prefix(1);
  const auto point = digits.find('.');
  const std::string_view whole = digits.substr(0, point);
  const std::string_view fraction = point == std::string_view::npos ? std::string_view() : digits.substr(point + 1);
  const auto allDigits = [](std::string_view t) {
    return std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  const bool ok = !whole.empty() && whole.size() <= 2 && allDigits(whole) && fraction.size() <= 2 &&
                  allDigits(fraction) && (point == std::string_view::npos || !fraction.empty());
  double number = 0;
  for (const char c : whole) number = number * 10 + (c - '0');
  double scale = 0.1;
  for (const char c : fraction) {
    number += (c - '0') * scale;
    scale /= 10;
  }
  if (!ok || number > 2 + 1e-9)
    return "invalid " + std::string(what) + " '" + std::string(value) + "' (dots from -2 to 2)";
  field = negative ? -number : number;
  return {};
}

std::string setFlag(bool& flag) {
  flag = true;
  return {};
}

// --sheet, --svg, --png and --check: one of them at most.
std::string setMode(Options& o, Mode mode, std::string_view name, std::string_view path) {
  if (o.mode != Mode::FontStrings && o.modeOption != name)
    return "options '" + std::string(o.modeOption) + "' and '" + std::string(name) + "' cannot be used together";
  if (mode != Mode::Check && mode != Mode::ListTemplates && path.empty())
    return "option '" + std::string(name) + "' needs a file name";
  o.mode = mode;
  o.modeOption = name;
  o.outPath = path;
  return {};
}

std::string setColumn(std::string_view& field, std::string_view name, std::string_view value) {
  if (value.empty()) return "option '" + std::string(name) + "' needs a column number or name";
  field = value;
  return {};
}

// Whether --png or --svg names a folder: one that exists, or any path
// written with a "/" at its end.
bool namesFolder(std::string_view path) {
  std::error_code error;
  return path.ends_with('/') || std::filesystem::is_directory(std::filesystem::path(path), error);
}

// The options of lists: labels, and one picture per row.
std::string checkListOptions(Options& o) {
  const Mode m = o.mode;
  o.batch = (m == Mode::Png || m == Mode::Svg) && namesFolder(o.outPath);
  const bool labels = m == Mode::Labels;
  if (!o.templateName.empty() && !labels) return "option '--template' needs --labels";
  if (labels && o.templateName.empty() && !o.help && !o.version)
    return "option '--labels' needs --template (zebrin-encode --list-templates lists them)";
  if (!o.textColumn.empty() && !labels) return "option '--text' needs --labels";
  if (o.skip && !labels) return "option '--skip' needs --labels";
  if ((!o.column.empty() || o.header) && !takesList(o))
    return std::string(o.header ? "option '--header'" : "option '--column'") +
           " needs --labels, or --png or --svg with a folder";
  if (labels && o.pointSize)
    return "option '--point-size' cannot be used with '--labels': each bar code is as large as its label allows";
  if (m == Mode::ListTemplates && !o.data.empty()) return "option '--list-templates' takes no DATA";
  if (takesList(o) && o.csv)
    return "options '" + std::string(o.modeOption) + "' and '--csv' cannot be used together: the list is CSV";
  if (takesList(o) && o.data.size() > 1)
    return "option '" + std::string(o.modeOption) + "' reads one FILE (or standard input), not " +
           std::to_string(o.data.size());
  return {};
}

constexpr OptionDef kOptions[] = {
    {"--full-ascii", false, [](Options& o, std::string_view, std::string_view) { return setFlag(o.fullAscii); }},
    {"--checksum", false, [](Options& o, std::string_view, std::string_view) { return setFlag(o.checksum); }},
    {"--literal", false, [](Options& o, std::string_view, std::string_view) { return setFlag(o.literal); }},
    {"--variant", true,
     [](Options& o, std::string_view, std::string_view v) {
       const auto variant = code39::variantFromName(v);
       if (!variant || v.empty())
         return "invalid variant '" + std::string(v) + "' (" + std::string(code39::kVariantNames) + ")";
       o.variant = *variant;
       return std::string();
     }},
    {"--csv", false, [](Options& o, std::string_view, std::string_view) { return setFlag(o.csv); }},
    {"--sheet", true, [](Options& o, std::string_view n, std::string_view v) { return setMode(o, Mode::Sheet, n, v); }},
    {"--svg", true, [](Options& o, std::string_view n, std::string_view v) { return setMode(o, Mode::Svg, n, v); }},
    {"--png", true, [](Options& o, std::string_view n, std::string_view v) { return setMode(o, Mode::Png, n, v); }},
    {"--check", false, [](Options& o, std::string_view n, std::string_view) { return setMode(o, Mode::Check, n, {}); }},
    {"--dpi", true,
     [](Options& o, std::string_view, std::string_view v) { return setNumber(o.dpi, v, 10000, "dots per inch"); }},
    {"--bar-width-reduction", true,
     [](Options& o, std::string_view, std::string_view v) {
       const int dots = v == "0" ? 0 : parseNumber(v, code39::kMaxBarWidthReduction);
       if (dots == 0 && v != "0")
         return "invalid bar width reduction '" + std::string(v) + "' (0 to " +
                std::to_string(code39::kMaxBarWidthReduction) + " dots)";
       o.barWidthReduction = dots;
       return std::string();
     }},
    {"--ink-spread", true,
     [](Options& o, std::string_view, std::string_view v) { return setDots(o.inkSpread, v, "ink spread"); }},
    {"--point-size", true,
     [](Options& o, std::string_view, std::string_view v) { return setNumber(o.pointSize, v, 1000, "point size"); }},
    {"--type", true,
     [](Options& o, std::string_view, std::string_view v) {
       if (v != "standard" && v != "hr") return "invalid font type '" + std::string(v) + "' (standard or hr)";
       o.humanReadable = v == "hr";
       return std::string();
     }},
    {"--size", true,
     [](Options& o, std::string_view, std::string_view v) {
       const char c = v.size() == 1 ? v[0] : '\0';
       if (c >= 'a' && c <= 'f')
         o.sizeLetter = static_cast<char>(c - 'a' + 'A');
       else if (c >= 'A' && c <= 'F')
         o.sizeLetter = c;
       else
         return "invalid size letter '" + std::string(v) + "' (a to f)";
       return std::string();
     }},
    // Labels and batches of pictures from a list.
    {"--labels", true,
     [](Options& o, std::string_view n, std::string_view v) { return setMode(o, Mode::Labels, n, v); }},
    {"--list-templates", false,
     [](Options& o, std::string_view n, std::string_view) { return setMode(o, Mode::ListTemplates, n, {}); }},
    {"--template", true,
     [](Options& o, std::string_view, std::string_view v) {
       o.templateName = v;
       return v.empty() ? std::string("option '--template' needs a name") : std::string();
     }},
    {"--column", true, [](Options& o, std::string_view n, std::string_view v) { return setColumn(o.column, n, v); }},
    {"--text", true, [](Options& o, std::string_view n, std::string_view v) { return setColumn(o.textColumn, n, v); }},
    {"--header", false, [](Options& o, std::string_view, std::string_view) { return setFlag(o.header); }},
    {"--skip", true,
     [](Options& o, std::string_view, std::string_view v) {
       // 0 is a fresh sheet, so the count starts there.
       if (v == "0") {
         o.skip = 0;
         return std::string();
       }
       if (const int n = parseNumber(v, 9999); n > 0) {
         o.skip = n;
         return std::string();
       }
       return "invalid number of labels to skip '" + std::string(v) + "' (0 to 9999)";
     }},
    {"--help", false, [](Options& o, std::string_view, std::string_view) { return setFlag(o.help); }},
    {"-h", false, [](Options& o, std::string_view, std::string_view) { return setFlag(o.help); }},
    {"--version", false, [](Options& o, std::string_view, std::string_view) { return setFlag(o.version); }},
};

// The combinations that make no sense, once every option has been read.
std::string checkCombinations(Options& o) {
  // What the encoder takes together is the core's rule; the words are ours.
  const std::string variant = "'--variant " + std::string(code39::variantName(o.variant)) + "'";
  switch (code39::conflictOf(encodeOptions(o))) {
    case code39::Conflict::None:
      break;
    case code39::Conflict::LiteralWithoutFullAscii:
      return "option '--literal' needs --full-ascii";
    case code39::Conflict::FullAsciiWithVariant:
      return "option '--full-ascii' cannot be used with " + variant;
    case code39::Conflict::ChecksumWithVariant:
      return "option '--checksum' cannot be used with " + variant + ": it has no modulo 43 check character";
  }
  if (std::string error = checkListOptions(o); !error.empty()) return error;
  const Mode m = o.mode;
  if (o.barWidthReduction && m != Mode::Png && m != Mode::Svg && m != Mode::Sheet) {
    if (m == Mode::FontStrings) return "option '--bar-width-reduction' needs --png, --svg or --sheet";
    return "option '--bar-width-reduction' cannot be used with '" + std::string(o.modeOption) + "'";
  }
  // An SVG has no dots, but its reduction is counted in the dots of --dpi.
  if (o.dpi && m != Mode::Sheet && m != Mode::Png && m != Mode::Labels && !(m == Mode::Svg && o.barWidthReduction)) {
    if (m == Mode::FontStrings) return "option '--dpi' needs --sheet, --png or --labels";
    return "option '--dpi' cannot be used with '" + std::string(o.modeOption) + "'";
  }
  if (o.inkSpread && m != Mode::Check) {
    if (m == Mode::FontStrings) return "option '--ink-spread' needs --check";
    return "option '--ink-spread' cannot be used with '" + std::string(o.modeOption) + "'";
  }
  if (m == Mode::FontStrings) {
    if (o.humanReadable) return "option '--type' needs --sheet, --svg, --png, --check or --labels";
    if (o.sizeLetter) return "option '--size' needs --sheet, --svg, --png, --check or --labels";
    if (o.pointSize) return "option '--point-size' needs --svg, --png or --check";
    return {};
  }
  if (o.pointSize && m == Mode::Sheet) return "option '--point-size' cannot be used with '--sheet'";
  if (o.csv) return "options '" + std::string(o.modeOption) + "' and '--csv' cannot be used together";
  if (o.help || o.version || takesList(o) || m == Mode::ListTemplates) return {};
  if (o.data.size() != 1) return "option '" + std::string(o.modeOption) + "' needs exactly one DATA";
  return {};
}

}  // namespace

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
    if (std::string error = option->apply(options, name, value); !error.empty()) return error;
  }
  return checkCombinations(options);
}

std::string acceptsLine(const code39::Encoded& made) {
  std::string line = made.accepts;
  if (made.fullAsciiEncodes) line += "; --full-ascii encodes lower case and punctuation";
  if (made.literalEncodes) line += "; with --literal, control characters are taken as they are";
  return line;
}

int usageError(const std::string& message) {
  reportError(message);
  writeError(kUsage);
  writeError("Try 'zebrin-encode --help' for more information.\n");
  return 2;
}

}  // namespace cli
