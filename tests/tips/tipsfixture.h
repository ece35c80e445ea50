// The tips file of the test executable itself (its path + "tips.ini"), put
// in place from a fixture or from text, and removed again at the end.
#pragma once

#include <QFile>
#include <QTest>

#include "inifile.h"
#include "tips.h"
#include "tipsfile.h"

namespace testing_support {

inline QString tipsFixture(const QString& name) {
  return QStringLiteral(ZEBRIN_TEST_DATA "/tips/") + name;
}

class TipsFile {
 public:
  TipsFile() { remove(); }
  ~TipsFile() { remove(); }
  TipsFile(const TipsFile&) = delete;
  TipsFile& operator=(const TipsFile&) = delete;

  static QString path() { return tipsfile::TipsFilePath(); }

  // Copies a fixture from tests/data/tips; an empty name leaves no file.
  bool useFixture(const QString& name) {
    remove();
    if (name.isEmpty()) return true;
    return QFile::copy(tipsFixture(name), path()) &&
           QFile::setPermissions(path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
  }
  bool useText(const QByteArray& text) {
    remove();
    QFile f(path());
    return f.open(QIODevice::WriteOnly) && f.write(text) == text.size();
  }

  static QByteArray bytes() {
    QFile f(path());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  // "Position" as it stands in the file (its text, or "-" when missing).
  static QString position() {
    return platform::TIniFile(path()).ReadString(QStringLiteral("TipoftheDay"), QStringLiteral("Position"),
                                                 QStringLiteral("-"));
  }
  static void setPosition(int p) {
    platform::TIniFile(path()).WriteInteger(QStringLiteral("TipoftheDay"), QStringLiteral("Position"), p);
  }

 private:
  static void remove() {
    QFile::setPermissions(path(), QFile::ReadOwner | QFile::WriteOwner);
    QFile::remove(path());
  }
};

// One step on the tip window as a user takes it: "open", "close", "next",
// "prev", or "pos=N", which sets the stored Position in the file.
inline void stepTipWindow(TTip& tip, const QString& action) {
  if (action == u"open") {
    tip.show();
    QCoreApplication::processEvents();  // the showing's first tip comes from the event loop
  } else if (action == u"close") {
    tip.close();
  } else if (action == u"next") {
    QTest::mouseClick(tip.NextTip, Qt::LeftButton);
  } else if (action == u"prev") {
    QTest::mouseClick(tip.SpeedButton1, Qt::LeftButton);
  } else if (action.startsWith(u"pos=")) {
    TipsFile::setPosition(action.mid(4).toInt());
  } else {
    qFatal("unknown step");
  }
}

}  // namespace testing_support
