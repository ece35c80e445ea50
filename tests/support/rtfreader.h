// A deliberately small RTF reader for tests: it reads back what our RTF
// writer produced, so both the clipboard test and the RTF fuzz target can
// compare the runs that went in with the runs that come out.
#pragma once

#include <QByteArray>
#include <QChar>
#include <QMap>
#include <QString>
#include <cctype>
#include <vector>

#include "rtf.h"

// Under libFuzzer the reader is not instrumented for coverage: the fuzz
// target keeps an input for what it does to the writer, and the reader's
// own branches would only slow the search down.
#if defined(__clang__)
#define ZEBRIN_READER_UNCOVERED __attribute__((no_sanitize("coverage")))
#else
#define ZEBRIN_READER_UNCOVERED
#endif

namespace testing_support {

// A deliberately small RTF reader: groups, the font table, \f, \fs, \par,
// \line, \tab, \'hh (cp1252 only where it agrees with Latin-1), \uN with
// \uc1, escaped symbols. It knows nothing of the writer's code, so a
// character that the writer let through as a command shows up here as lost
// or changed text.
class RtfReader {
 public:
  explicit RtfReader(const QByteArray& rtf) : in_(rtf) {}

  ZEBRIN_READER_UNCOVERED std::vector<output::TextRun> read() {
    State state;
    std::vector<State> stack;
    while (pos_ < in_.size()) {
      const char ch = in_[pos_++];
      if (ch == '{') {
        stack.push_back(state);
        if (peekWord() == "fonttbl") state.fontTable = true;
      } else if (ch == '}') {
        if (stack.empty()) {
          error = QStringLiteral("unbalanced }");
          return runs_;
        }
        if (state.fontTable && !state.fontName.isEmpty()) error = QStringLiteral("unterminated font name");
        state = stack.back();
        stack.pop_back();
        depthZeroSeen_ = stack.empty();
      } else if (ch == '\\') {
        controlWord(state);
      } else if (ch == '\r' || ch == '\n') {
        // line breaks in RTF source are not text
      } else {
        put(state, QChar::fromLatin1(ch), /*raw=*/true);
      }
      if (depthZeroSeen_ && pos_ < in_.size()) {
        error = QStringLiteral("text after the closing brace");
        return runs_;
      }
    }
    if (!stack.empty()) error = QStringLiteral("unbalanced {");
    return runs_;
  }

  QString error;

 private:
  struct State {
    bool fontTable = false;
    int font = 0;
    int halfPoints = 24;
    int fontEntry = -1;
    QString fontName;
  };

  ZEBRIN_READER_UNCOVERED QByteArray peekWord() const {
    if (pos_ >= in_.size() || in_[pos_] != '\\') return {};
    qsizetype p = pos_ + 1;
    QByteArray word;
    while (p < in_.size() && std::isalpha(static_cast<unsigned char>(in_[p]))) word += in_[p++];
    return word;
  }

  ZEBRIN_READER_UNCOVERED void controlWord(State& state) {
    if (pos_ >= in_.size()) {
      error = QStringLiteral("lone backslash");
      return;
    }
    const char first = in_[pos_];
    if (!std::isalpha(static_cast<unsigned char>(first))) {
      ++pos_;
      if (first == '\'') {
        const int byte = in_.mid(pos_, 2).toInt(nullptr, 16);
        pos_ += 2;
        // 0x80-0x9F mean other characters in cp1252; the writer must not use them.
        put(state, byte >= 0x80 && byte < 0xA0 ? QChar(0xFFFD) : QChar(byte));
      } else if (first == '\\' || first == '{' || first == '}') {
        put(state, QChar::fromLatin1(first));
      } else if (first == '~') {
        put(state, QChar(0xA0));
      } else {
        error = QStringLiteral("unknown control symbol \\%1").arg(QChar::fromLatin1(first));
      }
      return;
    }
    QByteArray word;
    while (pos_ < in_.size() && std::isalpha(static_cast<unsigned char>(in_[pos_]))) word += in_[pos_++];
    QByteArray digits;
    if (pos_ < in_.size() && in_[pos_] == '-') digits += in_[pos_++];
    while (pos_ < in_.size() && std::isdigit(static_cast<unsigned char>(in_[pos_]))) digits += in_[pos_++];
    if (pos_ < in_.size() && in_[pos_] == ' ') ++pos_;
    const int n = digits.toInt();

    if (word == "f") {
      if (state.fontTable)
        state.fontEntry = n;
      else
        state.font = n;
    } else if (word == "fs") {
      state.halfPoints = n;
    } else if (word == "par") {
      putRun(state, QStringLiteral("\n"));
    } else if (word == "line") {
      put(state, QChar::LineSeparator);
    } else if (word == "tab") {
      put(state, QChar(u'\t'));
    } else if (word == "u") {
      if (n < -32768 || n > 32767) error = QStringLiteral("\\u%1 is no signed 16-bit number").arg(n);
      put(state, QChar(static_cast<char16_t>(n < 0 ? n + 65536 : n)));
      ++pos_;  // \uc1: one fallback character follows
    } else if (word == "rtf" || word == "ansi" || word == "ansicpg" || word == "deff" || word == "fonttbl" ||
               word == "fnil" || word == "fcharset" || word == "uc" || word == "pard" || word == "plain") {
      // header words that carry no text
    } else {
      error = QStringLiteral("unexpected control word \\%1").arg(QString::fromLatin1(word));
    }
  }

  // Only a raw ";" ends a font name; an escaped one is part of it.
  ZEBRIN_READER_UNCOVERED void put(State& state, QChar c, bool raw = false) {
    if (state.fontTable) {
      if (raw && c == u';') {
        fonts_[state.fontEntry] = state.fontName;
        state.fontName.clear();
      } else {
        state.fontName += c;
      }
      return;
    }
    const auto font = fonts_.constFind(state.font);
    const QString family = font != fonts_.cend() ? *font : QStringLiteral("<no font %1>").arg(state.font);
    const double size = state.halfPoints / 2.0;
    if (!runs_.empty() && runs_.back().text != u"\n" && runs_.back().family == family && runs_.back().pointSize == size)
      runs_.back().text += c;
    else
      runs_.push_back(output::TextRun{QString(c), family, size});
  }

  ZEBRIN_READER_UNCOVERED void putRun(const State& state, const QString& text) {
    runs_.push_back(output::TextRun{text, fonts_.value(state.font), state.halfPoints / 2.0});
  }

  QByteArray in_;
  qsizetype pos_ = 0;
  bool depthZeroSeen_ = false;
  QMap<int, QString> fonts_;
  std::vector<output::TextRun> runs_;
};

}  // namespace testing_support
