// Runs the built zebrin-encode (the test defines ZEBRIN_ENCODE, its path) as
// from a shell with no window system: no display, no Qt platform chosen.
#pragma once

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace testing_support {

struct Run {
  int status = -1;  // -1 when it did not finish normally within a minute
  QByteArray out;
  QByteArray err;
};

// Runs program with args as runEncoder runs zebrin-encode: no window system.
inline Run runWithoutDisplay(const QString& program, const QStringList& args, const QString& workingDir = QString()) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.remove(QStringLiteral("QT_QPA_PLATFORM"));
  env.remove(QStringLiteral("DISPLAY"));
  env.remove(QStringLiteral("WAYLAND_DISPLAY"));
  QProcess p;
  p.setProcessEnvironment(env);
  p.setWorkingDirectory(workingDir);
  p.start(program, args);
  Run run;
  if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit) return run;
  run.status = p.exitCode();
  run.out = p.readAllStandardOutput();
  run.err = p.readAllStandardError();
  return run;
}

inline Run runEncoder(const QStringList& args, const QString& workingDir = QString()) {
  return runWithoutDisplay(QStringLiteral(ZEBRIN_ENCODE), args, workingDir);
}

}  // namespace testing_support
