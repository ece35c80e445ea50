// What zebrin-encode-qt needs from Qt before it draws anything.
#pragma once

#include <QString>
#include <memory>

class QGuiApplication;

namespace cli {

// Starts Qt for drawing into files: the offscreen platform unless
// QT_QPA_PLATFORM asks for another, and no Qt option taken from the command
// line (DATA may look like one).
std::unique_ptr<QGuiApplication> startQt(const char* argv0);

// Loads the Stavemark fonts from beside the program (build tree) or from the
// installation it belongs to; true when family is then known.
bool loadBarFamily(const QString& family);

}  // namespace cli
