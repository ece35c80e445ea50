// Cuts the six bar-code samples out of a sample sheet's page image, so each
// can be decoded on its own. Bars may reach below the next sample's line
// (tall letters at large sizes), so each sample is cut from its bars' own
// top and bottom, as the font file gives them, less whatever the samples
// above and below cover.
#pragma once

#include <QImage>
#include <QRawFont>
#include <QString>
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "sheet.h"

namespace testing_support {

// page: the sheet rendered at the dpi its layout texts were computed for,
// the layout's origin marginPoints in from the page's top-left corner.
// fontFile: the bar-code font of family. Returns one band per sample, or
// fewer when a sample is covered by its neighbours.
inline std::vector<QImage> sheetSampleBands(const QImage& page, const std::vector<output::SheetText>& texts,
                                            const QString& family, const QString& fontFile, int dpi,
                                            double marginPoints) {
  std::vector<output::SheetText> samples;
  for (const auto& t : texts)
    if (t.family == family) samples.push_back(t);
  std::vector<std::pair<int, int>> bars;  // top and bottom row of each sample's bars
  for (const auto& sample : samples) {
    const QRawFont raw(fontFile, output::MulDiv(sample.pointSize, dpi, 72), QFont::PreferNoHinting);
    if (!raw.isValid()) return {};
    const QRectF star = raw.boundingRect(raw.glyphIndexesForString(QStringLiteral("*")).value(0));
    const double baseline = sample.y + raw.ascent();
    bars.emplace_back(static_cast<int>(std::ceil(baseline + star.top())), static_cast<int>(baseline + star.bottom()));
  }
  const int margin = static_cast<int>(std::lround(marginPoints * dpi / 72));
  std::vector<QImage> bands;
  if (samples.empty()) return bands;
  const int left = samples[0].x - samples[0].x / 5;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const int top = i > 0 ? std::max(bars[i].first, bars[i - 1].second + 2) : bars[i].first;
    const int bottom = i + 1 < samples.size() ? std::min(bars[i].second, bars[i + 1].first - 2) : bars[i].second;
    if (bottom - top < 4) break;
    bands.push_back(page.copy(margin + left, margin + top, page.width() - margin - left, bottom - top));
  }
  return bands;
}

}  // namespace testing_support
