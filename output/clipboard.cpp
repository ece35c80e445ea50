#include "clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTextBlock>
#include <QRegularExpression>
#include <QTextDocument>

#include "barpicture.h"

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
  const bool sameFont = !runs.empty() && runs.back().text != QStringLiteral("\n") &&
                        runs.back().family == run.family && runs.back().pointSize == run.pointSize;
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

QString toHtml(const std::vector<TextRun>& runs) {
  // pre-wrap keeps the two trailing blanks of a sample, which are part of the
  // bar code's quiet zone, from collapsing in the receiving program.
  QString html = QStringLiteral(
      "<html><head><meta charset=\"utf-8\"></head><body>"
      "<p style=\"margin:0; white-space:pre-wrap\">");
  for (const TextRun& run : runs) {
    if (run.text == QStringLiteral("\n")) {
      html += QStringLiteral("</p><p style=\"margin:0; white-space:pre-wrap\">");
      continue;
    }
    QString family = run.family;
    family.replace(u'\\', QStringLiteral("\\\\")).replace(u'\'', QStringLiteral("\\'"));
    const QString style = QStringLiteral("font-family:'%1'; font-size:%2pt")
                              .arg(family, QString::number(run.pointSize));
    QString text = run.text.toHtmlEscaped();
    text.replace(QChar::LineSeparator, QStringLiteral("<br>")).replace(QChar::ParagraphSeparator, QStringLiteral("<br>"));
    html += QStringLiteral("<span style=\"%1\">%2</span>").arg(style.toHtmlEscaped(), text);
  }
  html += QStringLiteral("</p></body></html>");
  return html;
}

QString toPlainText(const std::vector<TextRun>& runs) {
  QString text;
  for (const TextRun& run : runs) text += run.text;
  text.replace(QChar::LineSeparator, u'\n').replace(QChar::ParagraphSeparator, u'\n');
  return text;
}

BarPictureSpec samplePicture(const std::vector<TextRun>& runs) {
  BarPictureSpec spec;
  if (runs.empty()) return spec;
  static const QRegularExpression family(QStringLiteral("^Stavemark ([a-f])( HR)?$"));
  const QRegularExpressionMatch m = family.match(runs.front().family);
  if (!m.hasMatch() || runs.front().pointSize <= 0) return spec;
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
  spec.sizeLetter = m.captured(1).at(0).toUpper().toLatin1();
  spec.humanReadable = m.hasCaptured(2);
  spec.pointSize = runs.front().pointSize;
  return spec;
}

namespace {

// Pictures of absurdly long samples would take seconds and hundreds of
// megabytes; no scanner reads such a bar code anyway.
constexpr int kMaxPictureDots = 32000;

}  // namespace

bool hasPicture(const BarPictureSpec& picture) {
  return !picture.fontString.isEmpty() &&
         barLayout(picture).width * narrowDots(picture.pointSize, kPictureDpi) <= kMaxPictureDots;
}

std::unique_ptr<QMimeData> makeClipboardData(const QTextDocument& document) {
  const std::vector<TextRun> runs = documentRuns(document);
  auto data = std::make_unique<QMimeData>();
  const QByteArray rtf = toRtf(runs);
  data->setData(QStringLiteral("text/rtf"), rtf);
  data->setData(QStringLiteral("application/rtf"), rtf);
  data->setHtml(toHtml(runs));
  data->setText(toPlainText(runs));
  const BarPictureSpec picture = samplePicture(runs);
  if (hasPicture(picture)) {
    data->setData(QStringLiteral("image/svg+xml"), barCodeSvg(picture));
    data->setData(QStringLiteral("image/png"), pngBytes(barCodeImage(picture, kPictureDpi)));
  }
  return data;
}

void putOnClipboard(std::unique_ptr<QMimeData> data) {
  QGuiApplication::clipboard()->setMimeData(data.release());
}

}  // namespace output
