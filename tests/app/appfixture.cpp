#include "appfixture.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFile>
#include <QMenu>
#include <QPointer>
#include <QPrinter>
#include <QTest>
#include <QTimer>
#include <memory>

#include "scancheck.h"

namespace testing_support {

const MainControls& mainControls() {
  // Looked up again when the windows have been made anew.
  static QPointer<QWidget> foundIn;
  static std::unique_ptr<MainControls> controls;
  if (!controls || !foundIn || foundIn != ZebrinInput) {
    controls = std::make_unique<MainControls>(ZebrinInput);
    foundIn = ZebrinInput;
  }
  return *controls;
}

void writeTipsFile(const QByteArray& content) {
  QFile f(tipsfile::TipsFilePath());
  QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(content);
}

void startWindows(const QByteArray& tips) {
  writeTipsFile(tips);
  app::prepareFonts();
  barfonts::loadBarFonts(QStringLiteral(ZEBRIN_BIN_DIR));  // the test programs live elsewhere
  app::createForms();
  ZebrinInput->show();
  ZebrinInput->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(ZebrinInput));
  // The activation sequence runs just after the first activation.
  QTRY_VERIFY(mainControls().BarTextInput->hasFocus());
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
  mainControls().BarTextInput->setText(data);
  mainControls().CheckBox2->setChecked(fullAscii);
  mainControls().CheckBox1->setChecked(checksum);
  QTest::mouseClick(mainControls().BitBtn3, Qt::LeftButton);
  return BarCodeMade == 1;
}

void rightClickSample(const std::function<void(QMenu&)>& atMenu) {
  // The menu runs its own event loop until it closes; this timer runs in it.
  bool shown = false;
  QTimer watch;
  watch.callOnTimeout([&] {
    const QPointer<QMenu> menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) return;
    watch.stop();
    shown = true;
    atMenu(*menu);
    // A check in atMenu that failed left it early: close the menu, so that
    // the test goes on to report the failure instead of waiting on the menu.
    if (menu && menu->isVisible()) menu->close();
  });
  watch.start(5);
  QWidget* viewport = mainControls().BarCodeOut->viewport();
  const QPoint at(10, 10);
  QContextMenuEvent event(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
  QApplication::sendEvent(viewport, &event);
  QVERIFY(shown);
}

void chooseEntry(QMenu& menu, const QString& objectName) {
  auto* entry = menu.findChild<QAction*>(objectName);
  QVERIFY2(entry, qPrintable(objectName));
  menu.setActiveAction(entry);
  QTest::keyClick(&menu, Qt::Key_Return);
}

void MainWindowTest::initTestCase() {
  startWindows();
  started();
}

void MainWindowTest::cleanupTestCase() {
  stopWindows();
}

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
