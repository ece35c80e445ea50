// A list of data to make labels or pictures from: CSV text, one record per
// label, and the column the bar code's data (and optionally a line of plain
// text) comes from.
//
// Plain C++: the command line hands the bytes of a file or of standard
// input, the window the text pasted or opened.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace labels {

// One CSV record: its fields, and the input line it starts on (1-based).
struct Record {
  std::size_t line = 0;
  std::vector<std::string> fields;
};

// Splits CSV text (RFC 4180, as zebrin-encode --csv reads it): fields
// separated by ',', records by "\n" or "\r\n"; a field that starts with '"'
// is quoted, may hold ',', CR and LF, and writes '"' as '""'; text after a
// closing quote is kept as it stands. An empty line gives a record with no
// field. unclosedQuote is set when the text ends inside a quoted field (the
// last record then holds what was read).
std::vector<Record> readCsv(std::string_view text, bool* unclosedQuote = nullptr);

// The names of the columns: the first record's fields, as a header would
// give them.
std::vector<std::string> columnNames(std::string_view text);

// Which column: a 1-based number, or a header name (only with a header).
struct ColumnChoice {
  std::string spec;  // "2" or "Part number"; empty for none
  bool empty() const { return spec.empty(); }
};

struct ListSpec {
  ColumnChoice column{"1"};
  ColumnChoice textColumn;  // a second line of plain text, optional
  bool header = false;      // the first record names the columns
};

// A row to make a label from.
struct ListRow {
  std::size_t line = 0;
  std::string data;
  std::string text;  // from textColumn, or empty
};

// A row that cannot be used, with its line and why.
struct RowError {
  std::size_t line = 0;
  std::string reason;
};

struct List {
  std::vector<ListRow> rows;
  std::vector<RowError> errors;  // rows that lack the column, an open quote
  std::string problem;           // the column cannot be found at all; nothing else is set then
};

// The rows of text by spec, in order. Blank lines (records with no field
// or one empty field) are skipped, as is the header.
List readList(std::string_view text, const ListSpec& spec);

// One file name per row for a batch of pictures, named from the data: the
// characters a file name cannot hold on any common desktop (path
// separators, the wildcard and quoting characters, control characters) and
// a leading dot made "_", long names cut at a character's boundary, data
// that leaves nothing named "barcode"; a name met before gets "-2", "-3" and
// so on. suffix (".png") is appended.
std::vector<std::string> pictureFileNames(const std::vector<ListRow>& rows, std::string_view suffix);

}  // namespace labels
