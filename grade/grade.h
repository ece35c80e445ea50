// Print quality as a bar-code verifier grades it (ISO/IEC 15416), for Code 39
// (ISO/IEC 16388). Plain C++20, no Qt: a picture of the symbol as a device
// draws it goes in, as reflectances; grades come out.
//
// Ten scan lines cross the bars between 10 % and 90 % of the picture's
// height. Each is read through the reference aperture (a circle 0.8 X across
// for Code 39) into a scan reflectance profile, and the profile is graded on
// its own: symbol contrast, minimum reflectance, minimum edge contrast,
// modulation, defects, the reference decode and decodability. A profile's
// grade is its lowest parameter's; the symbol's grade is the mean of the ten,
// as a number (4.0 is A) and a letter.
#pragma once

#include <string>
#include <vector>

namespace grade {

// A grey picture: reflectance 0 (black) to 1 (white) per pixel, row by row.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<float> reflectance;

  float at(int x, int y) const { return reflectance[static_cast<size_t>(y) * width + x]; }
};

// What a profile can fall short on, in the order a verifier reports them.
enum class Parameter {
  None,
  Decode,
  SymbolContrast,
  MinReflectance,
  MinEdgeContrast,
  Modulation,
  Defects,
  Decodability,
};

// Why the reference decode fails.
enum class DecodeFailure {
  None,
  NoSymbol,           // no bars, or no space between them
  QuietZone,          // a quiet zone under ten narrow elements
  ElementCount,       // the bars do not make whole characters (an element lost or split)
  Pattern,            // a character's widths match no Code 39 character
  StartStop,          // no "*" at either end, or one inside
  Ratio,              // the wide:narrow ratio outside 2.0 to 3.0
  InterCharacterGap,  // a gap between characters wider than allowed
};

struct ProfileGrade {
  double rmin = 0, rmax = 0;
  double symbolContrast = 0;             // Rmax - Rmin
  double threshold = 0;                  // the global threshold, Rmin + SC / 2
  double ecMin = 0;                      // the smallest edge contrast
  double modulation = 0;                 // ECmin / SC
  double ernMax = 0;                     // the largest element reflectance non-uniformity
  double defects = 0;                    // ERNmax / SC
  double decodability = 0;               // the least margin of any character's widths, 0 to 1
  double ratio = 0;                      // wide:narrow, mean wide over mean narrow element
  double narrow = 0;                     // the mean narrow element in pixels: the measured X
  double quietLeft = 0, quietRight = 0;  // in narrow elements

  bool decodes = false;
  std::string text;  // between the start and stop characters, as the font string writes it ("~" a space)
  DecodeFailure failure = DecodeFailure::None;
  int failedCharacter = -1;  // the character (0 = the start character) the decode failed at
  double failedValue = 0;    // the measure that failed (a ratio, a gap or a quiet zone in X)

  std::vector<double> edges;  // element edges in pixels along the profile

  int grade = 0;  // 0 (F) to 4 (A)
  Parameter limit = Parameter::None;
  // Each parameter's grade, indexed by Parameter (None stays 4).
  int grades[8] = {4, 4, 4, 4, 4, 4, 4, 4};
};

struct SymbolGrade {
  std::vector<ProfileGrade> profiles;
  std::vector<std::vector<double>> reflectance;  // each profile's samples, one per pixel
  std::vector<int> rows;                         // the picture row of each scan line
  double value = 0;                              // mean of the profile grades, 0.0 to 4.0
  char letter = 'F';
  int worst = 0;  // the profile with the lowest grade (the first of them)
  Parameter limit = Parameter::None;
};

// Options of a grading.
struct Options {
  double apertureDiameter = 0;  // in pixels; 0: 0.8 of the measured X
  double pixelsPerMm = 0;       // 0: unknown, the inter-character gap is held to 5.3 X
};

// A scan reflectance profile along row y: at each column, the mean of the
// picture over a circle of the given diameter (in pixels, any size above 0)
// centred there. Rows above and below the picture repeat its edge rows.
std::vector<double> scanProfile(const Image& image, double y, double apertureDiameter);

// One profile graded.
ProfileGrade gradeProfile(const std::vector<double>& profile, const Options& options = {});

// The picture graded: ten profiles between 10 % and 90 % of its height.
// Without an aperture in the options, the first pass measures X with a
// one-pixel aperture, the second grades through 0.8 X.
SymbolGrade gradeSymbol(const Image& image, const Options& options = {});

// A picture one row high (a printer's line, the same all the way up) has
// one scan profile: read and graded once, with its symbol grade (the mean of
// ten such lines). symbolOfLine gives what gradeSymbol gives for the picture.
struct LineGrade {
  std::vector<double> reflectance;
  ProfileGrade profile;
  double value = 0;
};
LineGrade gradeLine(const Image& line, const Options& options = {});
SymbolGrade symbolOfLine(LineGrade line);

// 4 A, 3 B, 2 C, 1 D, 0 F; for a mean, the letter of the nearest band
// (A from 3.5, B from 2.5, C from 1.5, D from 0.5).
char letterOf(double value);

// "symbol contrast", "decodability" and so on.
const char* parameterName(Parameter parameter);

// Why a profile does not decode, in plain words: "the wide:narrow ratio is
// 3.6 in character 5 (2.0 to 3.0 allowed)".
std::string failureText(const ProfileGrade& profile);

}  // namespace grade
