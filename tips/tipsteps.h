// The tip steps' accesses to the tips file: where the user stands among the
// tips, the tip there, and moving on or back. The Tip of the Day window
// shows what these read; like the rest of the tips file, every call opens
// the file anew.
#pragma once

#include <QString>
#include <optional>

namespace tipsfile {

// True when the file has its [TipoftheDay] section (with a key in it); a
// missing file has none.
bool hasTips();

// The stored position, the stored maximum and the tip at the position.
struct TipAt {
  int position = 0;
  int maximum = 0;
  std::optional<QString> text;  // nullopt: not even the first tip is there
};

// The tip at the stored position. Past the last tip (or at a hole in the
// file) the position starts again at 0, stored before the first tip is
// read, so a bad file is not read twice over.
TipAt currentTip();

// Stores the position after the tip just shown.
void storePositionAfter(int position);

// Moves the stored position back so that currentTip() gives the tip before
// the one on screen (the position is the tip after it; 0 counts as if the
// last tip were on screen).
void stepBack();

}  // namespace tipsfile
