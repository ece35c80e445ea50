#include "sample.h"

#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>

namespace output {
namespace {

// The family and size a character is drawn in: its own format where it sets
// them, the document's default font where it does not.
TextRun formatOf(const QTextCharFormat& format, const QTextDocument& document) {
  const QFont font = format.font().resolve(document.defaultFont());
  double size = font.pointSizeF();
  if (size <= 0 && font.pixelSize() > 0) size = font.pixelSize() * 72.0 / 96.0;
  return TextRun{QString(), font.family(), size};
}

void append(std::vector<TextRun>& runs, TextRun run) {
  const bool sameFont = !runs.empty() && runs.back().text != QStringLiteral("\n") && runs.back().family == run.family &&
                        runs.back().pointSize == run.pointSize;
  if (sameFont && run.text != QStringLiteral("\n")) {
    runs.back().text += run.text;
  } else {
    runs.push_back(std::move(run));
  }
}

}  // namespace

std::vector<TextRun> documentRuns(const QTextDocument& document) {
  std::vector<TextRun> runs;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    if (block != document.begin()) {
      TextRun mark = formatOf(block.previous().charFormat(), document);
      mark.text = QStringLiteral("\n");
      append(runs, std::move(mark));
    }
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      if (!fragment.isValid() || fragment.text().isEmpty()) continue;
      TextRun run = formatOf(fragment.charFormat(), document);
      run.text = fragment.text();
      append(runs, std::move(run));
    }
  }
  return runs;
}

std::optional<BarFamily> parseBarFamily(const QString& family) {
  static const QRegularExpression name(QStringLiteral("^Stavemark ([a-f])( HR)?$"));
  const QRegularExpressionMatch m = name.match(family);
  if (!m.hasMatch()) return std::nullopt;
  return BarFamily{m.captured(1).at(0).toUpper().toLatin1(), m.hasCaptured(2)};
}

BarPictureSpec samplePicture(const std::vector<TextRun>& runs) {
  BarPictureSpec spec;
  if (runs.empty()) return spec;
  const std::optional<BarFamily> family = parseBarFamily(runs.front().family);
  if (!family || runs.front().pointSize <= 0) return spec;
  // The blanks after the font string may be in another size (a restyle
  // leaves them as Make set them); they draw nothing.
  QString text = runs.front().text;
  for (std::size_t i = 1; i < runs.size(); ++i) {
    if (runs[i].text.trimmed().isEmpty()) continue;
    return spec;
  }
  while (text.endsWith(u' ')) text.chop(1);
  if (!canDraw(text) || !text.startsWith(u'*') || !text.endsWith(u'*') || text.size() < 2) return spec;
  spec.fontString = text;
  spec.sizeLetter = family->sizeLetter;
  spec.humanReadable = family->humanReadable;
  spec.pointSize = runs.front().pointSize;
  return spec;
}

}  // namespace output
