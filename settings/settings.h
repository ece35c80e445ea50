// Fixed settings of the build: the publisher's details, addresses, the help
// document and the program version. Nothing here is read at run time.
#pragma once

namespace settings {

// The version, title, publisher, copyright year and web address come from
// the build (beside project() in CMakeLists.txt), which also hands them to
// the fonts, the Calc extension and the package.
inline constexpr char kProgramVersion[] = ZEBRIN_VERSION;
inline constexpr char kApplicationTitle[] = ZEBRIN_TITLE;

inline constexpr char kPublisherName[] = ZEBRIN_PUBLISHER;
inline constexpr char kStreetLine[] = "1207 Larkspur Lane, Suite 4";
inline constexpr char kTownLine[] = "Fernhill, OR 97000";
inline constexpr char kTelephone[] = "(503) 555-0142";
inline constexpr char kFax[] = "(503) 555-0143";
inline constexpr char kCopyrightYear[] = ZEBRIN_COPYRIGHT_YEAR;
inline constexpr char kCopyrightLine[] = "Copyright \u00a9 " ZEBRIN_COPYRIGHT_YEAR " " ZEBRIN_PUBLISHER;

// The web address as shown, and in full with its scheme.
inline constexpr char kDisplayedWebAddress[] = "www.quarnby.example";
inline constexpr char kWebAddress[] = ZEBRIN_WEB_ADDRESS;
inline constexpr char kProductPagePath[] = "/zebrin.htm";

inline constexpr char kUpdateCheckBase[] = "https://update.quarnby.example";
inline constexpr char kUpdateCheckPath[] = "/file/update.php";
inline constexpr char kProductCode[] = "q7mrk2vd";

inline constexpr char kHelpDocument[] = "zebrin.chm";

}  // namespace settings
