// "Check scanning..." through the main window: the sample box's context menu
// and the report it opens, before and after a Make, and after a Print.
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "appfixture.h"
#include "scanreport.h"
#include "testmain.h"

namespace {

// Makes a bar code of data with the options as they stand.
void make(const QString& data, bool expectMade = true) {
  const bool made =
      testing_support::make(data, ZebrinInput->CheckBox2->isChecked(), ZebrinInput->CheckBox1->isChecked());
  QCOMPARE(made, expectMade);
}

// What the sample box's context menu offered, and the report when it was
// chosen.
struct Seen {
  bool menuShown = false;
  QStringList entries;  // the menu's texts, without separators
  bool checkEnabled = false;
  bool reportShown = false;
  QString report;
};

enum class CloseBy { EscapeKey, CloseButton };

// Right-clicks the sample box. While the menu is up, notes its entries; then
// chooses "Check scanning..." when choose is set and the entry is enabled,
// otherwise closes the menu. A report that opens is read and closed.
Seen rightClickSample(bool choose, CloseBy closeBy = CloseBy::EscapeKey) {
  Seen seen;
  QTimer::singleShot(0, [&] {
    QTRY_VERIFY(qobject_cast<QMenu*>(QApplication::activePopupWidget()));
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    seen.menuShown = true;
    QAction* check = nullptr;
    for (QAction* a : menu->actions()) {
      if (a->isSeparator()) continue;
      seen.entries << a->text();
      if (a->objectName() == QLatin1String("CheckScanning")) check = a;
    }
    seen.checkEnabled = check && check->isEnabled();
    if (!(choose && seen.checkEnabled)) {
      QTest::keyClick(menu, Qt::Key_Escape);
      return;
    }
    QTimer::singleShot(0, [&] {
      QTRY_VERIFY(qobject_cast<TScanReport*>(QApplication::activeModalWidget()));
      auto* report = qobject_cast<TScanReport*>(QApplication::activeModalWidget());
      seen.reportShown = true;
      seen.report = report->ReportText->toPlainText();
      QVERIFY(report->ReportText->isReadOnly());
      if (closeBy == CloseBy::EscapeKey)
        QTest::keyClick(report, Qt::Key_Escape);
      else
        QTest::mouseClick(report->findChild<QPushButton*>(QStringLiteral("CloseButton")), Qt::LeftButton);
    });
    menu->setActiveAction(check);
    QTest::keyClick(menu, Qt::Key_Return);
  });
  // What a right click on the box's text area delivers.
  QWidget* viewport = ZebrinInput->BarCodeOut->viewport();
  const QPoint at(10, 10);
  QContextMenuEvent event(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
  QApplication::sendEvent(viewport, &event);
  return seen;
}

}  // namespace

class TestScanReport : public testing_support::MainWindowTest {
  Q_OBJECT

  QTemporaryDir dir;

  void prepare() override {
    ZebrinInput->CheckBox1->setChecked(false);
    ZebrinInput->CheckBox2->setChecked(false);
    ZebrinInput->PointSize->setCurrentIndex(2);
    ZebrinInput->FontD->setChecked(true);
    ZebrinInput->RadioButton1->setChecked(true);
  }

 private slots:

  // Runs first: no Make has happened yet in this program.
  void entryFollowsTheResult_data() {
    QTest::addColumn<QString>("data");  // "-": no Make
    QTest::addColumn<bool>("enabled");
    QTest::newRow("before any Make") << "-" << false;
    QTest::newRow("after a Make") << "ABC" << true;
    QTest::newRow("after a failed Make") << "abc" << false;
    QTest::newRow("after an empty Make") << "" << false;
    QTest::newRow("made again") << "XYZ" << true;
  }
  void entryFollowsTheResult() {
    QFETCH(QString, data);
    QFETCH(bool, enabled);
    if (data != QLatin1String("-")) make(data, enabled);
    const Seen seen = rightClickSample(false);
    QVERIFY(seen.menuShown);
    QVERIFY2(seen.entries.contains(QStringLiteral("Check scanning...")), qPrintable(seen.entries.join('|')));
    // The box's own entries stay.
    QVERIFY2(seen.entries.filter(QStringLiteral("Copy")).size() == 1, qPrintable(seen.entries.join('|')));
    QVERIFY(seen.entries.filter(QStringLiteral("Select All")).size() == 1);
    QCOMPARE(seen.checkEnabled, enabled);
    QVERIFY(!seen.reportShown);
  }

  // The report for the screen, as the sample box shows the bar code.
  void reportForTheScreen_data() {
    QTest::addColumn<QString>("data");
    QTest::addColumn<bool>("fullAscii");
    QTest::addColumn<bool>("checksum");
    QTest::addColumn<QString>("size");  // typed into the point size box
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QString>("screenLine");
    QTest::newRow("default") << "ABCD4567" << false << false << "22"
                             << "Stavemark d at 22 pt: *ABCD4567*"
                             << " 96 dpi screen : reads \"ABCD4567\"";
    // Read as a scanner that checks and strips the check character does.
    QTest::newRow("checksum") << "ABCD4567" << false << true << "22"
                              << "Stavemark d at 22 pt: *ABCD4567P*"
                              << " 96 dpi screen : reads \"ABCD4567\"";
    // Read as a scanner with Full ASCII on: the pairs give the text back.
    QTest::newRow("full ascii") << "a b" << true << false << "30"
                                << "Stavemark d at 30 pt: *+A~+B*"
                                << " 96 dpi screen : reads \"a b\"";
    // By its size the narrow bar is a third of a pixel, but the fonts'
    // hinting never draws a bar under one pixel, and the report says so.
    QTest::newRow("small") << "ABC" << false << false << "4"
                           << "Stavemark d at 4 pt: *ABC*"
                           << " 96 dpi screen : reads \"ABC\"; narrow bar 1.00 dots";
  }
  void reportForTheScreen() {
    QFETCH(QString, data);
    QFETCH(bool, fullAscii);
    QFETCH(bool, checksum);
    QFETCH(QString, size);
    QFETCH(QString, heading);
    QFETCH(QString, screenLine);
    ZebrinInput->CheckBox1->setChecked(checksum);
    ZebrinInput->CheckBox2->setChecked(fullAscii);
    ZebrinInput->PointSize->setEditText(size);
    make(data);
    // Options changed after the Make do not change how its bar code reads.
    ZebrinInput->CheckBox1->setChecked(!checksum);
    ZebrinInput->CheckBox2->setChecked(!fullAscii);

    const Seen seen = rightClickSample(true);
    QVERIFY(seen.reportShown);
    const QStringList lines = seen.report.split('\n');
    QCOMPARE(lines.value(0), heading);
    QVERIFY2(lines.value(2).startsWith(screenLine), qPrintable(seen.report));
    QVERIFY2(seen.report.contains(QStringLiteral("No printer yet")), qPrintable(seen.report));
    QVERIFY2(!seen.report.contains(QStringLiteral("dpi printer")), qPrintable(seen.report));
    // The focus goes back to the data field, as after every command.
    testing_support::reactivate();
    QTRY_VERIFY(ZebrinInput->BarTextInput->hasFocus());
  }

  // A restyle changes what is checked: the family and size of the sample.
  void reportFollowsTheRestyle() {
    make("ABC");
    QTest::mouseClick(ZebrinInput->RadioButton2, Qt::LeftButton);  // Human readable
    ZebrinInput->PointSize->setCurrentIndex(5);                    // 28
    emit ZebrinInput->PointSize->activated(5);
    const Seen seen = rightClickSample(true, CloseBy::CloseButton);
    QVERIFY(seen.reportShown);
    QVERIFY2(seen.report.startsWith(QStringLiteral("Stavemark d HR at 28 pt: *ABC*")), qPrintable(seen.report));
    QVERIFY2(seen.report.contains(QStringLiteral(" 96 dpi screen : reads \"ABC\"")), qPrintable(seen.report));
  }

  // The user typed over the sample: nothing to check, and it says so.
  void editedSample() {
    make("ABC");
    ZebrinInput->BarCodeOut->setPlainText(QStringLiteral("my notes"));
    const Seen seen = rightClickSample(true);
    QVERIFY(seen.checkEnabled);
    QVERIFY(seen.reportShown);
    QVERIFY2(seen.report.startsWith(QStringLiteral("The sample box holds no bar code to check.")),
             qPrintable(seen.report));
  }

  // Runs last: from here on the window keeps its printer.
  void reportForThePrinter() {
    make("ABC");
    const QString pdf = dir.filePath("sheet.pdf");
    answerPrintDialogWithPdf(pdf, 203);
    QTest::mouseClick(ZebrinInput->BitBtn1, Qt::LeftButton);
    fake.onPrintDialog = nullptr;
    QCOMPARE(fake.printDialogs, 1);
    testing_support::reactivate();

    const Seen seen = rightClickSample(true);
    QVERIFY(seen.reportShown);
    const QStringList lines = seen.report.split('\n');
    QVERIFY2(lines.value(2).startsWith(QStringLiteral(" 96 dpi screen : reads \"ABC\"")), qPrintable(seen.report));
    // 22 pt is 3.88 dots at 203 dpi; 17.7 pt would give 3 whole dots.
    QVERIFY2(lines.value(3).startsWith(QStringLiteral("203 dpi printer: reads \"ABC\"; narrow bar 3.88 dots")),
             qPrintable(seen.report));
    QVERIFY2(!seen.report.contains(QStringLiteral("No printer yet")), qPrintable(seen.report));
  }
};

ZEBRIN_TEST_MAIN(TestScanReport)
#include "test_scanreport.moc"
