// Will the bar code scan? The font string is set in its Stavemark family as
// the window's sample box (a screen) and the printed sheet (a printer) set
// it, drawn at a resolution, and read back with zxing-cpp; beside that the
// sizes that matter to a scanner are measured against the usual minimums.
//
// checkScanning returns values; formatScanLine turns one into the line that
// zebrin-encode --check prints, so any other front can show the same report.
#pragma once

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace output {

struct ScanRequest {
  QString fontString;  // "*", encoded data, "*"
  bool humanReadable = false;
  char sizeLetter = 'D';
  double pointSize = 22;
  bool fullAscii = false;  // read the pairs back as Full ASCII
  bool checksum = false;   // the last character is a check character
};

// The usual minimums for Code 39 in print.
inline constexpr double kMinNarrowMm = 0.191;
inline constexpr double kMinHeightMm = 6.35;
inline constexpr double kMinHeightShare = 0.15;  // of the symbol's length
inline constexpr int kMinQuietZone = 10;         // narrow bars each side

struct ScanResult {
  int dpi = 0;
  bool screen = false;  // drawn as on screen (hinted, smoothed), not as printed
  bool reads = false;
  QString readText;     // what the decoder read, when it read
  double narrowDots = 0;  // the narrow bar in dots at this resolution
  double narrowMm = 0;
  double heightMm = 0;  // the bars
  double lengthMm = 0;  // the symbol, first bar to last
  int quietZone = 0;    // narrow bars blank after the stop character
  bool narrowOk = false;
  bool heightOk = false;
  bool quietOk = false;
  // The point sizes next to this one (below or at, and above) at which the
  // narrow bar is a whole number of dots, with that number.
  std::vector<std::pair<double, int>> wholeDotSizes;
};

// The font string drawn at dpi (as on a screen or as printed) and read back.
// Needs a QGuiApplication and the family loaded.
ScanResult checkScanning(const ScanRequest& request, int dpi, bool screen);

// The screen at 96 dots per inch, then printers of 203, 300 and 600.
std::vector<ScanResult> checkScanning(const ScanRequest& request);

QString formatScanLine(const ScanResult& result);
QStringList formatScanReport(const std::vector<ScanResult>& results);

}  // namespace output
