/*
 * Reads the user's place among the tips and moves it, opening the tips file anew on each call.
 * currentTip turns a position with no tip into 0 and stores that. The stored position is always
 * one past the tip on screen, so storePositionAfter adds 1 and stepBack subtracts 2.
 */
#include "tipsteps.h"

#include <cstdint>

#include "inifile.h"
#include "tipsfile.h"

namespace tipsfile {
namespace {

// Position arithmetic wraps like the file's 32-bit integers instead of
// overflowing; a wrapped position simply finds no tip and starts over at 0.
int wrap32(qint64 value) {
  return static_cast<int>(static_cast<std::uint32_t>(value));
}

}  // namespace

bool hasTips() {
  return platform::TIniFile(TipsFilePath()).SectionExists(kSection);
}

TipAt currentTip() {
  platform::TIniFile ini(TipsFilePath());
  TipAt tip;
  tip.position = ini.ReadInteger(kSection, kPosition, 0);
  tip.maximum = ini.ReadInteger(kSection, kMaximum, 1);
  QString text = ini.ReadString(kTips, QString::number(tip.position), kNoTip);
  // A missing key means the position is past the end or at a hole, so it restarts at 0.
  if (text == kNoTip) {
    tip.position = 0;
    ini.WriteInteger(kSection, kPosition, 0);
    text = ini.ReadString(kTips, QStringLiteral("0"), kNoTip);
  }
  if (text != kNoTip) tip.text = text;
  return tip;
}

void storePositionAfter(int position) {
  platform::TIniFile(TipsFilePath()).WriteInteger(kSection, kPosition, wrap32(qint64(position) + 1));
}

void stepBack() {
  platform::TIniFile ini(TipsFilePath());
  const int p = ini.ReadInteger(kSection, kPosition, 0);
  qint64 target;
  // Tip 0 is on screen, so wrap round to the tip at the maximum.
  if (p == 1) {
    target = ini.ReadInteger(kSection, kMaximum, 0);
  } else if (p == 0) {
    target = qint64(ini.ReadInteger(kSection, kMaximum, 0)) - 1;
  } else {
    // With tip 2 on screen (p = 3), the target is 1, the tip before it.
    target = qint64(p) - 2;
  }
  ini.WriteInteger(kSection, kPosition, wrap32(target));
}

}  // namespace tipsfile
