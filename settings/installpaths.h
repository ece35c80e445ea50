// Where an installed program finds the rest of its installation, from its
// own folder. CMake works them out from the install layout of the top-level
// CMakeLists.txt, the one place that sets it; relative paths, unless the
// layout was given absolute folders.
#pragma once

namespace settings {

// From the folder of the commands (zebrin-encode) to the private folder of
// the window program and zebrin-encode-qt: "../libexec/zebrin".
inline constexpr char kCommandsToPrivateDir[] = ZEBRIN_COMMANDS_TO_PRIVATEDIR;

// From the private folder to the bar-code fonts:
// "../../share/fonts/truetype/zebrin".
inline constexpr char kPrivateToFontDir[] = ZEBRIN_PRIVATE_TO_FONTDIR;

}  // namespace settings
