// The line encoder against the encoding core: a line encoded in small pieces
// gives exactly what the whole line gives, errors included, wherever the
// piece boundaries fall (caret pairs, dropped bytes, trailing carets).
#include <QTest>
#include <random>
#include <string>

#include "code39.h"
#include "lineencoder.h"

namespace {

struct Collect final : cli::Sink {
  std::string text;
  void put(std::string_view s) override { text += s; }
};

// The answer of the line encoder: the font string, or "!" and the message.
std::string viaPieces(std::string_view line, bool fullAscii, bool checksum, std::size_t chunk) {
  cli::LineEncoder encoder(fullAscii, checksum, chunk);
  if (!encoder.encode(line)) return "!" + encoder.message();
  Collect out;
  encoder.write(out);
  return out.text;
}

std::string viaCore(std::string_view line, bool fullAscii, bool checksum) {
  const auto made = code39::encodeBarData(line, fullAscii, checksum);
  return made.ok() ? made.fontString() : "!" + code39::makeErrorMessage(made);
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
    QTest::newRow("empty") << QByteArray("");
  }
  void sameAsCore() {
    QFETCH(QByteArray, line);
    const std::string_view text(line.constData(), static_cast<std::size_t>(line.size()));
    for (bool fullAscii : {false, true})
      for (bool checksum : {false, true})
        for (std::size_t chunk : {1u, 2u, 3u, 5u, 64u}) {
          const std::string want = viaCore(text, fullAscii, checksum);
          QCOMPARE(viaPieces(text, fullAscii, checksum, chunk), want);
        }
  }

  // Random lines over the bytes that matter (carets, control bytes, data,
  // a letter that fails without Full ASCII).
  void randomLines() {
    std::mt19937 gen(39);
    const std::string alphabet = "^^^AZ09 -.$/+%a!\t\x7f\x80";
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1), length(0, 40), chunk(1, 9);
    for (int i = 0; i < 3000; ++i) {
      std::string line(length(gen), ' ');
      for (char& c : line) c = alphabet[pick(gen)];
      const bool fullAscii = i % 4 != 0;
      const bool checksum = i % 3 == 0;
      const std::string want = viaCore(line, fullAscii, checksum);
      const std::string got = viaPieces(line, fullAscii, checksum, chunk(gen));
      if (got != want) QFAIL(qPrintable(QString::fromLatin1("'%1': got %2, want %3").arg(line.c_str(), got.c_str(), want.c_str())));
    }
  }
};

QTEST_APPLESS_MAIN(TestLineEncoder)
#include "tst_lineencoder.moc"
