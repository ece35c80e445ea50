// The command line of zebrin-encode: what it can ask for, how it is read,
// and the usage and help texts. Plain C++: both the encoder and its Qt part
// (which draws sheets and pictures) read the same command line with it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "code39.h"

namespace cli {

// What to make of the one DATA when it is not its font string.
enum class Mode {
  FontStrings,    // the font string of each DATA or input line
  Sheet,          // --sheet OUT.pdf
  Svg,            // --svg OUT.svg
  Png,            // --png OUT.png
  Check,          // --check: does the bar code scan
  Labels,         // --labels OUT.pdf: a sheet of labels per page from a list
  ListTemplates,  // --list-templates
};

// Everything the command line can ask for. Options that take a value are
// written "--name VALUE" or "--name=VALUE".
struct Options {
  bool fullAscii = false;
  bool checksum = false;
  bool literal = false;  // with fullAscii: every byte 0..127 as itself
  code39::Variant variant = code39::Variant::None;
  bool csv = false;
  bool help = false;
  bool version = false;
  std::vector<std::string_view> data;
  Mode mode = Mode::FontStrings;
  std::string_view modeOption;  // "--sheet", "--svg", ... as given
  std::string_view outPath;     // the file of --sheet, --svg or --png
  // These count only with the modes that draw.
  std::optional<int> dpi;
  std::optional<bool> humanReadable;
  std::optional<char> sizeLetter;  // 'A'..'F'
  std::optional<int> pointSize;
  // --ink-spread D with --check: what the printer adds to every bar, in
  // dots (-2 to 2).
  std::optional<double> inkSpread;
  // --bar-width-reduction N with --png, --svg or --sheet: whole dots at --dpi taken
  // off every bar, for a printer that spreads ink.
  std::optional<int> barWidthReduction;

  // Labels and batches of pictures from a list (FILE or standard input).
  std::string_view templateName;  // --template
  std::string_view column;        // --column, the first unless given
  std::string_view textColumn;    // --text
  bool header = false;            // --header
  std::optional<int> skip;        // --skip
  bool batch = false;             // --png DIR or --svg DIR: one picture per row
};

// True for the modes that read a list of rows: --labels and the batches.
inline bool takesList(const Options& o) {
  return o.mode == Mode::Labels || o.batch;
}

// The encoding core's options for these.
inline code39::Options encodeOptions(const Options& o) {
  return {o.fullAscii, o.checksum, o.literal, o.variant};
}

// Fills options from argv; returns an error message, or empty when all is well.
std::string parse(int argc, char** argv, Options& options);

// True for the modes that need Qt (fonts, painting, a decoder).
inline bool needsQt(const Options& o) {
  return o.mode != Mode::FontStrings && !o.help && !o.version;
}

// The second line of an illegal-character report: what the code accepts,
// and which option would have encoded the character.
std::string acceptsLine(const code39::Encoded& made);

// A usage error: the message, the usage line and a pointer to --help on
// standard error; returns the exit status 2.
int usageError(const std::string& message);

extern const std::string_view kUsage;
extern const std::string_view kHelp;

}  // namespace cli
