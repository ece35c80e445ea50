// Will the bar code scan? The font string is set in its Stavemark family as
// the window's sample box (a screen) and the printed sheet (a printer) set
// it, drawn at a resolution, and read back with zxing-cpp; beside that the
// sizes that matter to a scanner are measured against the usual minimums.
//
// checkScanning returns values; formatScanResult turns one into the lines
// that zebrin-encode --check prints and the window's report shows: first a
// verdict in plain words, then advice on the size, then the figures.
#pragma once

#include <QImage>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

#include "code39.h"
#include "patterns.h"
#include "printmodel.h"

namespace output {

struct ScanRequest {
  QString fontString;  // "*", encoded data, "*"
  bool humanReadable = false;
  char sizeLetter = code39::kDefaultSizeLetter;
  double pointSize = code39::kDefaultPointSize;
  bool fullAscii = false;  // read the pairs back as Full ASCII
  bool checksum = false;   // the last character is a check character
  double inkSpread = 0;    // dots a printer adds to every bar's width (negative: takes off)
  // The sample as the screen shows it (the sample box's text area), judged
  // on the screen's line in place of a fresh drawing: what the box cuts off
  // does not scan. Null: drawn anew with room around it.
  QImage drawn;
};

// Ink spreads the report and zebrin-encode --check accept, in dots.
inline constexpr double kMaxInkSpread = grade::kMaxInkSpread;

// The usual minimums for Code 39 in print.
inline constexpr double kMinNarrowMm = 0.191;
inline constexpr double kMinHeightMm = 6.35;
inline constexpr double kMinHeightShare = 0.15;  // of the symbol's length
inline constexpr int kMinQuietZone = code39::kQuietZone;

// What the bar code is scanned from.
struct ScanTarget {
  int dpi = 96;
  bool screen = false;
  bool chosenPrinter = false;  // the printer the user printed on last
};

// The bar codes are read back by a module of the installation
// (scanreader.h, loaded as modules.h says). scanReaderProblem is empty when
// the module is there; otherwise it says in words why not, and no check can
// tell whether anything reads.
QString scanReaderProblem();

// The screen at 96 dots per inch, then printers of 203, 300 and 600.
std::vector<ScanTarget> commonTargets();
// The printers of commonTargets in words: "203, 300 and 600 dpi".
QString commonPrinters();

enum class ScanVerdict {
  Reads,
  TooThin,         // the thinnest bar drawn is under the minimum, or it does not read for that
  DoesNotRead,     // thick enough, and still not read
  ShortForLength,  // reads, but the bars are under 15 % of the length
  TooShort,        // reads, but the bars are under 6.35 mm
};

// A whole point size at which the narrow bar is a whole number of dots.
struct WholeDotSize {
  int pointSize = 0;
  int dots = 0;
};

struct ScanResult {
  ScanTarget target;
  double pointSize = 0;
  bool reads = false;
  QString readText;       // what the decoder read, when it read
  double narrowDots = 0;  // the narrow bar in dots, as drawn
  double narrowMm = 0;
  int thinnestDots = 0;  // a narrow bar of 3.88 dots is drawn 3 or 4 dots wide
  // The bars and the symbol as the font makes them, the same on every
  // target: the screen's hinting widens bars, and a scanner is held to the
  // bar code's own proportions.
  double heightMm = 0;
  double lengthMm = 0;    // first bar to last
  int quietZone = 0;      // narrow bars blank after the stop character
  bool narrowOk = false;  // the thinnest bar drawn
  bool heightOk = false;  // 6.35 mm
  bool shareOk = false;   // 15 % of the length
  bool quietOk = true;    // the grader found both quiet zones (on the screen, of the box as drawn)

  ScanVerdict verdict = ScanVerdict::DoesNotRead;
  int useSize = 0;              // TooThin, TooShort: the smallest whole size that cures it (0: none found)
  char tallerLetter = 0;        // ShortForLength: the first size letter tall enough (0: none)
  bool tallerStandard = false;  // that letter is of the Standard type: no HR letter is tall enough
  // The nearest whole point sizes below and above at which the narrow bar
  // is a whole number of dots: below, never fewer dots than the thinnest
  // bar drawn now; above, more dots than now.
  std::optional<WholeDotSize> smaller;
  std::optional<WholeDotSize> larger;
  bool wholeNow = false;  // the size in use gives whole dots already: no advice needed

  // The grade a verifier would give: for a printer predicted from the
  // printer model (the mean over where the symbol falls between dots, and
  // the worst of those), for the screen of the picture as drawn.
  double inkSpread = 0;  // the printer's, in dots, as asked
  double grade = 0;
  double worstGrade = 0;
  char gradeLetter = 'F';
  grade::Parameter gradeLimit = grade::Parameter::None;
  QString gradeWhy;  // why the worst line does not decode, or empty

  // What the window shows: the device's drawing (grey, pixelsPerDot
  // pixels to a dot or pixel of the device), the worst scan profile across
  // it in the same pixels, its threshold and the edges found.
  QImage picture;
  int pixelsPerDot = 1;
  std::vector<double> profile;
  double threshold = 0;
  std::vector<double> edges;
  double focus = 0;  // the pixel to look at first: where the decode failed, or the start
};

// The font string drawn for the target and read back. Needs a
// QGuiApplication and the family loaded.
ScanResult checkScanning(const ScanRequest& request, const ScanTarget& target);
std::vector<ScanResult> checkScanning(const ScanRequest& request, const std::vector<ScanTarget>& targets);

// The sizes next to pointSize, whose narrow bar is narrowDots as drawn at
// dpi, at which the narrow bar is a whole number of dots: the smaller and
// the larger that the report advises.
std::pair<std::optional<WholeDotSize>, std::optional<WholeDotSize>> wholeDotNeighbours(double pointSize,
                                                                                       double narrowDots, int dpi);

// Of the sheet's six sizes (16 to 36 pt), those whose bars and quiet zone
// run past a printable width of that many dots at dpi: the sheet cuts them.
std::vector<int> sheetSizesCut(const QString& fontString, int dpi, double printableDots);
// Those sizes in a sentence, or empty when none is cut.
QString formatSheetCut(const QString& fontString, int dpi, double printableDots);

// "this screen", "a 203 dpi label printer", "your printer (1200 dpi)".
QString targetName(const ScanTarget& target);

// The verdict, the grade, the advice and the figures, one line each (the
// verdict first).
QStringList formatScanResult(const ScanResult& result);
// Each result's lines, with a blank line between results.
QStringList formatScanReport(const std::vector<ScanResult>& results);

}  // namespace output
