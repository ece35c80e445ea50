// Rich text for the clipboard. Qt reads RTF nowhere and writes it nowhere, so
// the Copy command carries its own small writer.
#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

namespace output {

// A stretch of text in one font. A paragraph break is a run of its own whose
// text is "\n", so it always ends the run before it.
struct TextRun {
  QString text;
  QString family;
  double pointSize = 0;

  friend bool operator==(const TextRun&, const TextRun&) = default;
};

// The runs as an RTF document: a font table of the families used, each run in
// its family and size (half points, rounded to the nearest half point), every
// character escaped so that nothing the user typed can read as an RTF
// command, and a closing \par. Pure 7-bit ASCII.
QByteArray toRtf(const std::vector<TextRun>& runs);

}  // namespace output
