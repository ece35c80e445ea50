// Loads the Stavemark bar-code fonts into the running program.
#pragma once

#include <QString>

// Adds every .ttf file in <executableDir>/fonts (the build tree) and in the
// fonts folder of an installed tree, where the program lies in the private
// folder (from libexec/zebrin/, ../../share/fonts/truetype/zebrin), to the
// application's fonts and returns how many were added. A folder that is
// missing or a file that does not load is skipped without a word: the
// program must start anyway, and a family that is not there is drawn with
// whatever font matching picks in its place.
namespace barfonts {

int loadBarFonts(const QString& executableDir);

}  // namespace barfonts
