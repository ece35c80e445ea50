#include "rtf.h"

#include <QStringList>
#include <cmath>
#include <cstdint>

namespace output {
namespace {

void appendHex(QByteArray& out, unsigned byte) {
  static constexpr char digits[] = "0123456789abcdef";
  out += "\\'";
  out += digits[(byte >> 4) & 0xF];
  out += digits[byte & 0xF];
}

// One UTF-16 code unit as \uN? : RTF reads N as a signed 16-bit number, and
// "?" is what a reader without Unicode shows (\uc1 says it is one byte long).
// A character beyond the BMP goes out as its two surrogates, as RTF wants.
void appendUnicode(QByteArray& out, char16_t unit) {
  out += "\\u";
  out += QByteArray::number(static_cast<int>(static_cast<int16_t>(unit)));
  out += '?';
}

// Everything that could start a control word or a group is escaped; beyond
// ASCII, Latin-1 letters keep their one-byte form (cp1252 agrees with Latin-1
// from 0xA0 up) and the rest goes out as Unicode.
void appendEscaped(QByteArray& out, const QString& text, bool fontName) {
  for (const QChar qc : text) {
    const char16_t c = qc.unicode();
    if (c == u'\\' || c == u'{' || c == u'}') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c == u'\t' && !fontName) {
      out += "\\tab ";
    } else if ((c == u'\n' || c == 0x2029) && !fontName) {
      out += "\\par ";
    } else if (c == 0x2028 && !fontName) {
      out += "\\line ";
    } else if (c == u';' && fontName) {
      appendHex(out, c);  // a bare ";" would end the font table entry
    } else if (c < 0x20 || c == 0x7F) {
      appendHex(out, c);  // control characters travel as data, never as bytes
    } else if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c >= 0xA0 && c <= 0xFF) {
      appendHex(out, c);
    } else {
      appendUnicode(out, c);  // C1 controls (no cp1252 byte means them) and beyond
    }
  }
}

}  // namespace

QByteArray toRtf(const std::vector<TextRun>& runs) {
  QStringList families;
  for (const TextRun& run : runs) {
    if (!families.contains(run.family)) families << run.family;
  }

  QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl";
  for (qsizetype i = 0; i < families.size(); ++i) {
    out += "{\\f" + QByteArray::number(i) + "\\fnil\\fcharset0 ";
    appendEscaped(out, families[i], true);
    out += ";}";
  }
  out += "}\\uc1\\pard\\plain\n";

  for (const TextRun& run : runs) {
    if (run.text.isEmpty()) continue;
    out += "\\f" + QByteArray::number(families.indexOf(run.family));
    // Word processors keep sizes in half points; 10.5 pt stays 10.5 pt.
    const long halfPoints = std::lround(run.pointSize * 2);
    if (halfPoints > 0) out += "\\fs" + QByteArray::number(static_cast<qlonglong>(halfPoints));
    out += ' ';
    appendEscaped(out, run.text, false);
  }
  out += "\\par}";
  return out;
}

}  // namespace output
