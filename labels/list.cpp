#include "list.h"

#include <algorithm>
#include <charconv>
#include <set>

namespace labels {

namespace {

// The 0-based index of a column, or a message saying why there is none.
struct Column {
  std::size_t index = 0;
  std::string problem;
};

Column findColumn(const ColumnChoice& choice, const std::vector<Record>& records, bool header, const char* option) {
  const std::string& spec = choice.spec;
  std::size_t number = 0;
  const auto [end, ec] = std::from_chars(spec.data(), spec.data() + spec.size(), number);
  if (ec == std::errc() && end == spec.data() + spec.size()) {
    if (number == 0) return {0, std::string(option) + " counts columns from 1"};
    return {number - 1, {}};
  }
  if (!header) return {0, std::string(option) + " '" + spec + "' names a column: it needs --header"};
  const auto first = std::find_if(records.begin(), records.end(), [](const Record& r) {
    return !(r.fields.empty() || (r.fields.size() == 1 && r.fields[0].empty()));
  });
  if (first != records.end()) {
    const auto& names = first->fields;
    for (std::size_t i = 0; i < names.size(); ++i)
      if (names[i] == spec) return {i, {}};
  }
  return {0, "no column '" + spec + "' in the header"};
}

}  // namespace

std::vector<Record> readCsv(std::string_view text, bool* unclosedQuote) {
  std::vector<Record> records;
  if (unclosedQuote) *unclosedQuote = false;
  std::size_t line = 1;
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (i < n) {
    Record record;
    record.line = line;
    // An empty line is a record without fields.
    if (text[i] == '\n' || (text[i] == '\r' && i + 1 < n && text[i + 1] == '\n')) {
      i += text[i] == '\r' ? 2 : 1;
      ++line;
      records.push_back(std::move(record));
      continue;
    }
    for (;;) {
      std::string field;
      if (i < n && text[i] == '"') {
        ++i;
        bool closed = false;
        while (i < n) {
          const char c = text[i++];
          if (c == '"') {
            if (i < n && text[i] == '"') {
              field += '"';
              ++i;
            } else {
              closed = true;
              break;
            }
          } else {
            if (c == '\n') ++line;
            field += c;
          }
        }
        if (!closed && unclosedQuote) *unclosedQuote = true;
      }
      // Unquoted text, or what follows a closing quote, up to the next
      // comma or line end.
      while (i < n && text[i] != ',' && text[i] != '\n' && !(text[i] == '\r' && i + 1 < n && text[i + 1] == '\n'))
        field += text[i++];
      record.fields.push_back(std::move(field));
      if (i < n && text[i] == ',') {
        ++i;
        continue;
      }
      break;
    }
    if (i < n) {
      i += text[i] == '\r' ? 2 : 1;
      ++line;
    }
    records.push_back(std::move(record));
  }
  return records;
}

std::vector<std::string> columnNames(std::string_view text) {
  for (Record& r : readCsv(text))
    if (!(r.fields.empty() || (r.fields.size() == 1 && r.fields[0].empty()))) return std::move(r.fields);
  return {};
}

List readList(std::string_view text, const ListSpec& spec) {
  List list;
  bool unclosed = false;
  const std::vector<Record> records = readCsv(text, &unclosed);
  const Column data = findColumn(spec.column, records, spec.header, "--column");
  if (!data.problem.empty()) {
    list.problem = data.problem;
    return list;
  }
  Column text2;
  if (!spec.textColumn.empty()) {
    text2 = findColumn(spec.textColumn, records, spec.header, "--text");
    if (!text2.problem.empty()) {
      list.problem = text2.problem;
      return list;
    }
  }

  bool headerSkipped = !spec.header;
  for (const Record& r : records) {
    if (r.fields.empty() || (r.fields.size() == 1 && r.fields[0].empty())) continue;
    if (!headerSkipped) {
      headerSkipped = true;
      continue;
    }
    if (data.index >= r.fields.size()) {
      list.errors.push_back({r.line, "no column " + std::to_string(data.index + 1) + " (the row has " +
                                         std::to_string(r.fields.size()) + ")"});
      continue;
    }
    ListRow row{r.line, r.fields[data.index], {}};
    if (!spec.textColumn.empty() && text2.index < r.fields.size()) row.text = r.fields[text2.index];
    list.rows.push_back(std::move(row));
  }
  if (unclosed) {
    const std::size_t line = records.empty() ? 1 : records.back().line;
    list.errors.push_back({line, "quoted field not closed at end of input"});
  }
  return list;
}

std::vector<std::string> pictureFileNames(const std::vector<ListRow>& rows, std::string_view suffix) {
  // A file name holds 255 bytes; leave room for a counter and the suffix.
  constexpr std::size_t kMaxStem = 200;
  static constexpr std::string_view kAvoid = "/\\:*?\"<>|";
  std::vector<std::string> names;
  std::set<std::string> taken;
  for (const ListRow& row : rows) {
    std::string stem;
    for (const char c : row.data) {
      const auto u = static_cast<unsigned char>(c);
      stem += u < 0x20 || u == 0x7F || kAvoid.find(c) != std::string_view::npos ? '_' : c;
    }
    if (!stem.empty() && stem.front() == '.') stem.front() = '_';
    if (stem.size() > kMaxStem) {
      std::size_t cut = kMaxStem;
      // Not inside a UTF-8 sequence.
      while (cut > 0 && (static_cast<unsigned char>(stem[cut]) & 0xC0) == 0x80) --cut;
      stem.resize(cut);
    }
    if (stem.empty()) stem = "barcode";
    std::string name = stem + std::string(suffix);
    for (int n = 2; !taken.insert(name).second; ++n) name = stem + "-" + std::to_string(n) + std::string(suffix);
    names.push_back(std::move(name));
  }
  return names;
}

}  // namespace labels
