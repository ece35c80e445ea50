// The tips file of the test executable itself (its path + "tips.ini"), put
// in place from a fixture or from text, and removed again at the end.
#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>

#include "controls.h"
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
  // The user's copy, made where the file beside the program cannot be written.
  static QString copyPath() { return tipsfile::userCopyPathFor(path()); }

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

  static QByteArray bytes(const QString& file = path()) {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  static QByteArray copyBytes() { return bytes(copyPath()); }
  // Text of a user's copy made before the test's steps.
  static bool useCopyText(const QByteArray& text) {
    QFile::remove(copyPath());
    QDir().mkpath(QFileInfo(copyPath()).absolutePath());
    QFile f(copyPath());
    return f.open(QIODevice::WriteOnly) && f.write(text) == text.size();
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
    QFile::remove(copyPath());
  }
};

// Sets XDG_CONFIG_HOME for a scope (unset when value is null).
class ConfigHome {
 public:
  explicit ConfigHome(const QByteArray& value)
      : had_(qEnvironmentVariableIsSet("XDG_CONFIG_HOME")), old_(qgetenv("XDG_CONFIG_HOME")) {
    if (value.isNull())
      qunsetenv("XDG_CONFIG_HOME");
    else
      qputenv("XDG_CONFIG_HOME", value);
  }
  ~ConfigHome() {
    if (had_)
      qputenv("XDG_CONFIG_HOME", old_);
    else
      qunsetenv("XDG_CONFIG_HOME");
  }
  ConfigHome(const ConfigHome&) = delete;
  ConfigHome& operator=(const ConfigHome&) = delete;

 private:
  bool had_;
  QByteArray old_;
};

// A configuration folder that nobody can make, the superuser included.
inline constexpr char kUnmakeableConfigHome[] = "/dev/null/config";

// One step on the tip window as a user takes it: "open", "close", "next",
// "prev", or "pos=N", which sets the stored Position in the file.
inline void stepTipWindow(TTip& tip, const QString& action) {
  if (action == u"open") {
    tip.show();
    QCoreApplication::processEvents();  // the showing's first tip comes from the event loop
  } else if (action == u"close") {
    tip.close();
  } else if (action == u"next") {
    QTest::mouseClick(control<QToolButton>(&tip, "NextTip"), Qt::LeftButton);
  } else if (action == u"prev") {
    QTest::mouseClick(control<QToolButton>(&tip, "SpeedButton1"), Qt::LeftButton);
  } else if (action.startsWith(u"pos=")) {
    TipsFile::setPosition(action.mid(4).toInt());
  } else {
    qFatal("unknown step");
  }
}

}  // namespace testing_support
