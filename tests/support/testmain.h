// main() for a QtTest executable that runs under our application object, so
// an error thrown by a handler reaches the standard error box as it does in
// the program.
#pragma once

#include <QTest>

#include "application.h"
#include "modules.h"
#include "platform.h"

#define ZEBRIN_TEST_MAIN(TestObject)                                         \
  int main(int argc, char** argv) {                                          \
    platform::TApplication app(argc, argv);                                  \
    platform::setApplicationTitle(QStringLiteral("Make a bar code 3 of 9")); \
    platform::setModuleFolder(QStringLiteral(ZEBRIN_BIN_DIR));               \
    TestObject tc;                                                           \
    QTEST_SET_MAIN_SOURCE_PATH                                               \
    return QTest::qExec(&tc, argc, argv);                                    \
  }
