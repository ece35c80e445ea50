#include "appfixture.h"

#include <QFile>
#include <QPrinter>
#include <QTest>

namespace testing_support {

void writeTipsFile(const QByteArray& content) {
  QFile f(tipsfile::TipsFilePath());
  QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(content);
}

void startWindows(const QByteArray& tips) {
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

void stopWindows() {
  app::destroyForms();
  QFile::remove(tipsfile::TipsFilePath());
}

void reactivate() {
  ZebrinInput->activateWindow();
  QTRY_VERIFY(ZebrinInput->isActiveWindow());
}

bool make(const QString& data, bool fullAscii, bool checksum) {
  ZebrinInput->BarTextInput->setText(data);
  ZebrinInput->CheckBox2->setChecked(fullAscii);
  ZebrinInput->CheckBox1->setChecked(checksum);
  QTest::mouseClick(ZebrinInput->BitBtn3, Qt::LeftButton);
  return BarCodeMade == 1;
}

void MainWindowTest::initTestCase() {
  startWindows();
  started();
}

void MainWindowTest::cleanupTestCase() { stopWindows(); }

void MainWindowTest::init() {
  fake.reset();
  reactivate();
  prepare();
}

void MainWindowTest::answerPrintDialogWithPdf(const QString& file, int dpi) {
  fake.onPrintDialog = [file, dpi](QPrinter& printer) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    printer.setResolution(dpi);
    printer.setFullPage(true);
    return true;
  };
}

}  // namespace testing_support
