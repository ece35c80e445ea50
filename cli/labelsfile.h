// zebrin-encode --labels, --list-templates and the folders of pictures
// (--png DIR, --svg DIR): the commands that read a list, by zebrin-encode-qt.
#pragma once

#include "options.h"

namespace cli {

// Each returns the exit status; messages go to standard error. The Qt
// application must exist.
int listTemplates();
int writeLabels(const Options& options);
int writePictureFolder(const Options& options);

}  // namespace cli
