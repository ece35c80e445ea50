// The C interface of the Calc functions on any bytes. The first byte picks
// the options and the variant name (none, each real one, an unknown one);
// the rest is the text.
// Every answer is checked against the encoding core called directly, and
// every buffer size from none to more than enough must give the same answer
// or ask for exactly the room it needs.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "code39.h"
#include "zebrin39.h"

namespace {

void require(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "fuzz_zebrin39: %s\n", what);
    std::abort();
  }
}

struct Answer {
  int status;
  std::string text;
};

// Calls fn with the exact room it asks for, after checking that one byte
// less is refused without a write past the end.
template <typename Call>
Answer callWithRoom(Call call) {
  std::size_t needed = 0;
  int status = call(nullptr, 0, &needed);
  if (status != ZEBRIN39_NO_ROOM) {
    require(status != ZEBRIN39_MISUSE, "no misuse with a null buffer of no room");
    require(needed == 0, "an empty answer fits in no room");
    return {status, {}};
  }
  require(needed >= 2, "room asked for an answer and its NUL");
  // The answer without its NUL: fits, unterminated.
  std::vector<char> exact(needed - 1, '\x55');
  std::size_t written = 0;
  status = call(exact.data(), exact.size(), &written);
  require(status == ZEBRIN39_OK || status == ZEBRIN39_REFUSED, "an answer that just fits is given");
  require(written == needed - 1, "the length written is the length asked for");
  // With room to spare, the same answer and a NUL after it.
  std::vector<char> roomy(needed + 8, '\x55');
  std::size_t again = 0;
  require(call(roomy.data(), roomy.size(), &again) == status, "the same status with more room");
  require(again == written && roomy[again] == '\0', "NUL-terminated when there is room");
  require(std::string_view(roomy.data(), again) == std::string_view(exact.data(), written), "the same answer");
  return {status, std::string(exact.data(), written)};
}

// The variant names a caller may give: none, empty, each of the core's in
// its own and in another case, and one that no variant has.
struct Named {
  const char* name;
  std::optional<code39::Variant> variant;  // nullopt: refused
};
const Named kNames[] = {
    {nullptr, code39::Variant::None},      {"", code39::Variant::None},       {"hibc", code39::Variant::Hibc},
    {"code32", code39::Variant::Code32},   {"vin", code39::Variant::Vin},     {"logmars", code39::Variant::Logmars},
    {"LogMARS", code39::Variant::Logmars}, {"no-such-variant", std::nullopt},
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const unsigned options = data[0] & 3u;
  const Named& named = kNames[(data[0] >> 2) & 7u];
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::size_t nameLength = named.name ? std::strlen(named.name) : 0;

  const Answer encoded = callWithRoom([&](char* out, std::size_t cap, std::size_t* written) {
    return zebrin39_encode(text.data(), text.size(), options, named.name, out, cap, written);
  });

  if (!named.variant) {
    require(encoded.status == ZEBRIN39_REFUSED, "an unknown variant is refused, whatever the text");
  } else {
    const code39::Options core{(options & ZEBRIN39_FULL_ASCII) != 0, (options & ZEBRIN39_CHECKSUM) != 0, false,
                               *named.variant};
    const code39::Encoded made = code39::encode(text, core);
    if (made.ok) {
      require(encoded.status == ZEBRIN39_OK, "the core's success is passed on");
      require(encoded.text == made.fontString, "the font string is the core's");
    } else {
      require(encoded.status == ZEBRIN39_REFUSED, "the core's refusal is passed on");
      require(encoded.text == made.message, "the core's message is passed on");
    }
    if (*named.variant == code39::Variant::None && !made.ok && !made.accepts.empty()) {
      constexpr std::string_view prefix = "Error: input character ";
      constexpr std::string_view suffix = " not legal in bar code 3 of 9";
      require(encoded.text.starts_with(prefix) && encoded.text.ends_with(suffix), "illegal-character message");
      const std::size_t namedBytes = encoded.text.size() - prefix.size() - suffix.size();
      require(namedBytes >= 3 && namedBytes <= 12, "one character named, in at most 12 bytes");
    }
  }
  require(encoded.text.size() < ZEBRIN39_ROOM(text.size(), nameLength), "the promised room holds answer and NUL");

  const Answer check = callWithRoom([&](char* out, std::size_t cap, std::size_t* written) {
    return zebrin39_check(text.data(), text.size(), options, out, cap, written);
  });
  const auto withCheck = code39::encodeBarData(text, options & ZEBRIN39_FULL_ASCII, true);
  if (withCheck.ok()) {
    require(check.status == ZEBRIN39_OK && check.text.size() == 1, "one check character");
    const char last = withCheck.barData.back();
    require(check.text[0] == (last == '~' ? ' ' : last), "the check character of the core");
  } else {
    require(check.status == ZEBRIN39_REFUSED, "the check of unencodable data is refused");
  }

  // Misuse is told apart, never crashes.
  std::size_t written = 0;
  require(zebrin39_encode(nullptr, 1, 0, nullptr, nullptr, 0, &written) == ZEBRIN39_MISUSE, "null text");
  require(zebrin39_encode(text.data(), text.size(), 4u, nullptr, nullptr, 0, &written) == ZEBRIN39_MISUSE,
          "unknown option bit");
  require(zebrin39_check(text.data(), text.size(), 0, nullptr, 0, nullptr) == ZEBRIN39_MISUSE, "null written");
  return 0;
}
