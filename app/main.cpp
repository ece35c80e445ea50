#include <cstdio>
#include <cstring>

#include "forms.h"
#include "settings.h"

int main(int argc, char** argv) {
  // The window takes no command line. These two answer in a terminal (and
  // for the manual page) before any window system is needed.
  if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
    std::printf("zebrin %s\n", settings::kProgramVersion);
    return 0;
  }
  if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
    std::printf(
        "Usage: zebrin [--help | --version]\n"
        "Opens the window \"%s\": type your data, press Make a bar code, then copy\n"
        "or print the bar code set in one of the Stavemark fonts.\n"
        "For lists and files use zebrin-encode. Help: the Help button, F1, man zebrin.\n"
        "\n"
        "Options:\n"
        "  --help     show this help and exit\n"
        "  --version  show the version and exit\n",
        settings::kApplicationTitle);
    return 0;
  }
  return app::run(argc, argv);
}
