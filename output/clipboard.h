// What the Copy command puts on the clipboard: the whole sample box, as rich
// text that carries every character's family and size, as HTML with the same
// fonts, and as plain text with the same characters.
//
// Everything here computes a value; only putOnClipboard touches the system.
#pragma once

#include <QString>
#include <memory>
#include <vector>

#include "barpicture.h"
#include "rtf.h"
#include "sample.h"

class QMimeData;
class QTextDocument;

namespace output {

// The runs as an HTML fragment (font-family and font-size in points per run,
// blanks kept as typed).
QString toHtml(const std::vector<TextRun>& runs);

// The runs' characters; line and paragraph separators become "\n".
QString toPlainText(const std::vector<TextRun>& runs);

// Whether the clipboard carries a picture of this bar code: a sample that
// shows one, not so long that its picture would run to tens of thousands of
// dots.
bool hasPicture(const BarPictureSpec& picture);

// text/rtf (also as application/rtf), text/html and text/plain of the
// document's whole content; when it is a bar-code sample, also the bar code
// as image/svg+xml and as image/png at 300 dpi, for programs that take
// pictures but have no bar-code font. The pictures' bars are
// barWidthReduction dots at 300 dpi narrower, for a printer that spreads
// ink; the texts keep the fonts as they are.
std::unique_ptr<QMimeData> makeClipboardData(const QTextDocument& document, int barWidthReduction = 0);

// Hands the data to the system clipboard, which takes ownership.
void putOnClipboard(std::unique_ptr<QMimeData> data);

}  // namespace output
