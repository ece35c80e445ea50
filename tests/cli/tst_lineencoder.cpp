// The line encoder against the encoding core: a line encoded in small pieces
// gives exactly what the whole line gives, errors included, wherever the
// piece boundaries fall (caret pairs, refused bytes, trailing carets, UTF-8
// characters cut in two), with the caret notation and with literal input.
#include <QTest>
#include <random>
#include <string>
#include <vector>

#include "code39.h"
#include "lineencoder.h"

namespace {

struct Collect final : cli::Sink {
  std::string text;
  void put(std::string_view s) override { text += s; }
};

// A failure as the command line reports it: message, what is accepted and
// which option would have helped.
std::string report(const code39::Encoded& made) {
  return "!" + made.message + "|" + made.accepts + (made.fullAsciiEncodes ? "|F" : "") +
         (made.literalEncodes ? "|L" : "");
}

// The answer of the line encoder: the font string, or the report.
std::string viaPieces(std::string_view line, const code39::Options& options, std::size_t chunk) {
  cli::LineEncoder encoder(options, chunk);
  if (!encoder.encode(line)) return report(encoder.failure());
  Collect out;
  encoder.write(out);
  return out.text;
}

std::string viaCore(std::string_view line, const code39::Options& options) {
  const auto made = code39::encode(line, options);
  return made.ok ? made.fontString : report(made);
}

// Plain, caret notation and literal input, each with and without the check
// character.
std::vector<code39::Options> allModes() {
  std::vector<code39::Options> modes;
  for (const bool checksum : {false, true}) {
    modes.push_back({false, checksum, false, code39::Variant::None});
    modes.push_back({true, checksum, false, code39::Variant::None});
    modes.push_back({true, checksum, true, code39::Variant::None});
  }
  return modes;
}

}  // namespace

class TestLineEncoder : public QObject {
  Q_OBJECT

 private slots:
  void sameAsCore_data() {
    QTest::addColumn<QByteArray>("line");
    QTest::newRow("plain") << QByteArray("CODE 39-ABC.$/+%");
    QTest::newRow("illegal late") << QByteArray("ABCDEFGHIJabc");
    QTest::newRow("carets") << QByteArray("a^^^Ib^M^0^1c^^");
    QTest::newRow("odd caret run at the end") << QByteArray("ab^^^");
    QTest::newRow("caret then illegal") << QByteArray("ABCDEFG^a");
    QTest::newRow("only control bytes") << QByteArray("\t\x7f\t\x01");
    QTest::newRow("control bytes then data") << QByteArray("\t\t\t\tX");
    QTest::newRow("high bytes") << QByteArray("caf\xc3\xa9 ok");
    QTest::newRow("three-byte character late") << QByteArray("ABCDEFG\xe6\x97\xa5");
    QTest::newRow("NUL and DEL") << QByteArray("A\0B\x7f", 4);
    QTest::newRow("empty") << QByteArray("");
  }
  void sameAsCore() {
    QFETCH(QByteArray, line);
    const std::string_view text(line.constData(), static_cast<std::size_t>(line.size()));
    for (const code39::Options& options : allModes())
      for (std::size_t chunk : {1u, 2u, 3u, 5u, 64u}) QCOMPARE(viaPieces(text, options, chunk), viaCore(text, options));
  }

  // Random lines over the bytes that matter (carets, control bytes, data,
  // a letter that fails without Full ASCII).
  void randomLines() {
    std::mt19937 gen(39);
    const std::string alphabet = std::string("^^^AZ09 -.$/+%a!\t\x7f\x80\xc3\xa9") + '\0';
    const auto modes = allModes();
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1), length(0, 40), chunk(1, 9);
    for (int i = 0; i < 3000; ++i) {
      std::string line(length(gen), ' ');
      for (char& c : line) c = alphabet[pick(gen)];
      const code39::Options& options = modes[static_cast<std::size_t>(i) % modes.size()];
      const std::string want = viaCore(line, options);
      // In pieces, and whole by the core's quick way for lists.
      for (const std::size_t size : {chunk(gen), std::size_t{1024}}) {
        const std::string got = viaPieces(line, options, size);
        if (got != want)
          QFAIL(qPrintable(QString::fromLatin1("'%1': got %2, want %3").arg(line.c_str(), got.c_str(), want.c_str())));
      }
    }
  }
};

QTEST_APPLESS_MAIN(TestLineEncoder)
#include "tst_lineencoder.moc"
