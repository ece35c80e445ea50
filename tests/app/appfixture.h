// Starts the real windows the way the program does, with a tips file that
// keeps the tip window closed, and waits for the activation sequence.
#pragma once

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QTest>

#include "About.h"
#include "barfonts.h"
#include "fakeservices.h"
#include "forms.h"
#include "tipsfile.h"
#include "zebrin.h"

namespace testing_support {

inline void writeTipsFile(const QByteArray& content) {
  QFile f(TipsFilePath());
  QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(content);
}

inline void startWindows(const QByteArray& tips = "[TipoftheDay]\nEnabled=0\nPosition=0\nMaximum=1\n[Tips]\n0=First\n1=Second\n") {
  writeTipsFile(tips);
  app::prepareFonts();
  loadBarFonts(QStringLiteral(ZEBRIN_BIN_DIR));  // the test programs live elsewhere
  app::createForms();
  ZebrinInput->show();
  ZebrinInput->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(ZebrinInput));
  // The activation sequence runs just after the first activation.
  QTRY_VERIFY(ZebrinInput->BarTextInput->hasFocus());
}

inline void stopWindows() {
  app::destroyForms();
  QFile::remove(TipsFilePath());
}

// After a modal box has closed no window is active; make the main one so again.
inline void reactivate() {
  ZebrinInput->activateWindow();
  QTRY_VERIFY(ZebrinInput->isActiveWindow());
}

}  // namespace testing_support
