#include "clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTextDocument>

#include "barpicture.h"
#include "sample.h"

namespace output {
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
    const QString style =
        QStringLiteral("font-family:'%1'; font-size:%2pt").arg(family, QString::number(run.pointSize));
    QString text = run.text.toHtmlEscaped();
    text.replace(QChar::LineSeparator, QStringLiteral("<br>"))
        .replace(QChar::ParagraphSeparator, QStringLiteral("<br>"));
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

namespace {

// Pictures of absurdly long samples would take seconds and hundreds of
// megabytes; no scanner reads such a bar code anyway.
constexpr int kMaxPictureDots = 32000;

}  // namespace

bool hasPicture(const BarPictureSpec& picture) {
  return !picture.fontString.isEmpty() &&
         barLayout(picture).width * narrowDots(picture.pointSize, kPictureDpi) <= kMaxPictureDots;
}

std::unique_ptr<QMimeData> makeClipboardData(const QTextDocument& document, int barWidthReduction) {
  const std::vector<TextRun> runs = documentRuns(document);
  auto data = std::make_unique<QMimeData>();
  const QByteArray rtf = toRtf(runs);
  data->setData(QStringLiteral("text/rtf"), rtf);
  data->setData(QStringLiteral("application/rtf"), rtf);
  data->setHtml(toHtml(runs));
  data->setText(toPlainText(runs));
  BarPictureSpec picture = samplePicture(runs);
  picture.barWidthReduction = barWidthReduction;
  picture.reductionDpi = kPictureDpi;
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
