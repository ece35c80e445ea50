// The tips file: the Tip of the Day texts and their state, in an INI file
// beside the executable. Every access opens the file anew; nothing of it is
// kept in memory, so the file alone records where the user stands.
#pragma once

#include <QString>
#include <optional>

namespace tipsfile {

// The tips file of the running executable, formed anew at each call.
QString TipsFilePath();

// The name rule on an executable path: a trailing extension gives way to
// "tips.ini" ("/opt/z/zebrin.bin" -> "/opt/z/zebrintips.ini"); a dot in a
// folder name is not an extension ("/opt/a.b/zebrin" -> "/opt/a.b/zebrintips.ini").
QString tipsFilePathFor(const QString& executablePath);

// The start-up flag: "Enabled" of [TipoftheDay], true when it is missing.
// When the section holds no key (or the file is missing) it shows the
// not-found warning and gives std::nullopt.
std::optional<bool> ReadTipsEnabled();

// Stores the start-up flag, creating the file or section when missing.
// Throws platform::Error when the file cannot be written.
void WriteTipsEnabled(bool enabled);

// The file's names and texts.
inline const QString kSection = QStringLiteral("TipoftheDay");
inline const QString kTips = QStringLiteral("Tips");
inline const QString kPosition = QStringLiteral("Position");
inline const QString kMaximum = QStringLiteral("Maximum");
inline const QString kEnabled = QStringLiteral("Enabled");
// The default of every tip read; a tip with exactly this text counts as none.
inline const QString kNoTip = QStringLiteral("XXXX");
inline const QString kNotFound =
    QStringLiteral("The Tip-of-the-Day file could not be found! Please re-install this product.");
inline const QString kBadFile = QStringLiteral("The Tip-of-the-Day file is bad! Please re-install this product.");

}  // namespace tipsfile
