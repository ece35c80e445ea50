// The sample box's content as the commands read it back: its runs of one
// family and size, the bar code they show, and which Stavemark family a
// name stands for. The Copy command, the scan check and the save entries
// all read the sample this way.
#pragma once

#include <QFont>
#include <QString>
#include <optional>
#include <vector>

#include "barpicture.h"
#include "code39.h"
#include "rtf.h"

class QTextDocument;

namespace output {

// What the sample box holds after a Make: the font string ("*...*") and two
// blanks, which are drawn in the bar-code font too. The sheet, the scan
// check and the command line draw the same.
inline QString sampleText(const QString& fontString) {
  return fontString + QStringLiteral("  ");
}

// How the sample box sets the bar-code fonts: only with full hinting do
// their instructions put every bar on whole pixels; otherwise a narrow bar
// of 1.1 pixels draws as 1 or 2.
inline constexpr QFont::HintingPreference kSampleHinting = QFont::PreferFullHinting;

// The document's whole content as runs of equal family and point size, in
// order. Each paragraph break between two blocks is a run "\n" of its own in
// the format of the paragraph it ends.
std::vector<TextRun> documentRuns(const QTextDocument& document);

// A bar-code family name taken apart: "Stavemark a" .. "Stavemark f", with
// " HR" for the human readable type (the names code39::BarFontName makes).
struct BarFamily {
  char sizeLetter = code39::kDefaultSizeLetter;  // 'A' to 'F'
  bool humanReadable = false;
};
std::optional<BarFamily> parseBarFamily(const QString& family);

// The bar code the runs show, when they hold one sample: a font string with
// a bar pattern for every character (blanks after it allowed) in one
// Stavemark family and size. fontString is left empty when they do not.
BarPictureSpec samplePicture(const std::vector<TextRun>& runs);

}  // namespace output
