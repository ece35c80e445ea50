#include "code39.h"

namespace code39 {

MakeResult EncodeBarData(std::string_view text, bool fullAscii, bool checksum) {
  MakeResult result;
  std::basic_string<std::size_t> source;
  if (fullAscii)
    result.barData = FullAsciiEncode(text, &source);
  else
    result.barData.assign(text);

  if (result.barData.empty()) {
    result.error = MakeError::NoInputData;
    return result;
  }

  long long sum = 0;
  for (std::size_t i = 0; i < result.barData.size(); ++i) {
    char& c = result.barData[i];
    if (!IsCode39Char(c)) {
      result.error = MakeError::IllegalCharacter;
      result.offending = c;
      result.offendingSource = fullAscii ? source[i] : i;
      result.barData.clear();
      return result;
    }
    sum += Code39Value(c);
    if (c == ' ') c = '~';
  }
  if (checksum) result.barData += Code39Char(static_cast<int>(sum % 43));
  return result;
}

std::string MakeErrorMessage(const MakeResult& result) {
  switch (result.error) {
    case MakeError::None:
      return {};
    case MakeError::NoInputData:
      return std::string(kNoInputDataMessage);
    case MakeError::IllegalCharacter:
      return std::string(kIllegalCharacterPrefix) + result.offending +
             std::string(kIllegalCharacterSuffix);
  }
  return {};
}

}  // namespace code39
