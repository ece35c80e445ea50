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
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

#include "appfixture.h"
#include "scanreport.h"
#include "testmain.h"

namespace {

// Makes a bar code of data with the options as they stand.
void make(const QString& data, bool expectMade = true) {
  const bool made =
      testing_support::make(data, mainControls().CheckBox2->isChecked(), mainControls().CheckBox1->isChecked());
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
  QStringList boldLines;  // the report's lines set in bold
  bool pictures = false;  // the report shows the devices' drawings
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
      for (QTextBlock b = report->ReportText->document()->begin(); b.isValid(); b = b.next()) {
        QTextCursor first(b);
        first.movePosition(QTextCursor::NextCharacter);  // the format of the line's first character
        if (b.length() > 1 && first.charFormat().fontWeight() == QFont::Bold) seen.boldLines << b.text();
      }
      QVERIFY(report->ReportText->isReadOnly());
      seen.pictures = report->Pictures && report->Pictures->isVisible() && !report->Pictures->grab().isNull();
      if (closeBy == CloseBy::EscapeKey)
        QTest::keyClick(report, Qt::Key_Escape);
      else
        QTest::mouseClick(report->findChild<QPushButton*>(QStringLiteral("CloseButton")), Qt::LeftButton);
    });
    menu->setActiveAction(check);
    QTest::keyClick(menu, Qt::Key_Return);
  });
  // What a right click on the box's text area delivers.
  QWidget* viewport = mainControls().BarCodeOut->viewport();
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
    mainControls().CheckBox1->setChecked(false);
    mainControls().CheckBox2->setChecked(false);
    mainControls().PointSize->setCurrentIndex(2);
    mainControls().FontD->setChecked(true);
    mainControls().RadioButton1->setChecked(true);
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

  // The report for the screen, as the sample box shows the bar code, and
  // before any Print for printers of 203, 300 and 600 dpi, each target with
  // its verdict first, then the advice, then the figures.
  void reportForTheScreen_data() {
    QTest::addColumn<QString>("data");
    QTest::addColumn<bool>("fullAscii");
    QTest::addColumn<bool>("checksum");
    QTest::addColumn<QString>("size");  // typed into the point size box
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QString>("verdict");  // the screen's
    QTest::addColumn<QString>("figures");  // how the screen's figures begin
    // The program's defaults: the bars of Standard D are 6.35 mm high and
    // more, but under 15 % of eight characters' length; E's are not.
    QTest::newRow("default") << "ABCD4567" << false << false << "22"
                             << "Stavemark d at 22 pt: *ABCD4567*"
                             << "Reads on this screen, but the bars are short for so long a bar code: a scanner must "
                                "be held straight across it. Use size letter E or taller, or shorter data."
                             << "  Figures: as drawn here it reads \"ABCD4567\"; narrow bar 2 pixels (";
    // Read as a scanner that checks and strips the check character does.
    QTest::newRow("checksum") << "ABCD" << false << true << "22"
                              << "Stavemark d at 22 pt: *ABCD3*"
                              << "Reads on this screen."
                              << "  Figures: as drawn here it reads \"ABCD\"";
    // Read as a scanner with Full ASCII on: the pairs give the text back.
    QTest::newRow("full ascii") << "a b" << true << false << "30"
                                << "Stavemark d at 30 pt: *+A~+B*"
                                << "Reads on this screen."
                                << "  Figures: as drawn here it reads \"a b\"";
    // By its size the narrow bar is a third of a pixel, but the fonts'
    // hinting never draws a bar under one pixel; it is the height that
    // falls short.
    QTest::newRow("small") << "ABC" << false << false << "4"
                           << "Stavemark d at 4 pt: *ABC*"
                           << "Reads on this screen, but the bars are too short for many hand scanners at 4 pt."
                           << "  Figures: as drawn here it reads \"ABC\"; narrow bar 1 pixel (";
  }
  void reportForTheScreen() {
    QFETCH(QString, data);
    QFETCH(bool, fullAscii);
    QFETCH(bool, checksum);
    QFETCH(QString, size);
    QFETCH(QString, heading);
    QFETCH(QString, verdict);
    QFETCH(QString, figures);
    mainControls().CheckBox1->setChecked(checksum);
    mainControls().CheckBox2->setChecked(fullAscii);
    mainControls().PointSize->setEditText(size);
    make(data);
    // Options changed after the Make do not change how its bar code reads.
    mainControls().CheckBox1->setChecked(!checksum);
    mainControls().CheckBox2->setChecked(!fullAscii);

    const Seen seen = rightClickSample(true);
    QVERIFY(seen.reportShown);
    const QStringList lines = seen.report.split('\n');
    QCOMPARE(lines.value(0), heading);
    QCOMPARE(lines.value(1), QStringLiteral("Until you print, the report checks printers of 203, 300 and 600 dpi; "
                                            "after a Print it checks the printer you chose."));
    QVERIFY2(lines.value(3).startsWith(verdict), qPrintable(seen.report));
    QVERIFY2(lines.value(4).startsWith(QStringLiteral("  Verifier: grade ")), qPrintable(seen.report));
    QVERIFY2(lines.value(5).startsWith(QStringLiteral("  Advice: ")), qPrintable(seen.report));
    QVERIFY2(lines.value(6).startsWith(figures), qPrintable(seen.report));
    // The three printers follow, each with its four lines.
    QCOMPARE(lines.size(), 3 + 4 * 5 - 1);
    QVERIFY2(lines.value(8).contains(QStringLiteral(" on a 203 dpi label printer")), qPrintable(seen.report));
    QVERIFY2(lines.value(13).contains(QStringLiteral(" on a 300 dpi label printer")), qPrintable(seen.report));
    QVERIFY2(lines.value(18).contains(QStringLiteral(" on a 600 dpi printer")), qPrintable(seen.report));
    // Each device's picture, as it draws the bar code.
    QVERIFY(seen.pictures);
    // The focus goes back to the data field, as after every command.
    testing_support::reactivate();
    QTRY_VERIFY(mainControls().BarTextInput->hasFocus());
  }

  // With no printer installed the report says so, and promises nothing.
  void noPrinterInstalled() {
    fake.printerIsInstalled = false;
    make("ABC");
    // The box has the focus, as after a right click: its caret is no bar.
    mainControls().BarCodeOut->setFocus();
    const Seen seen = rightClickSample(true);
    QVERIFY(seen.reportShown);
    const QStringList lines = seen.report.split('\n');
    QCOMPARE(lines.value(1),
             QStringLiteral("No printer is installed: the report checks printers of 203, 300 and 600 dpi."));
    QVERIFY2(!seen.report.contains(QStringLiteral("Print")), qPrintable(seen.report));
    QVERIFY2(seen.report.contains(QStringLiteral("Reads on a 203 dpi label printer.")), qPrintable(seen.report));
    QVERIFY2(seen.report.contains(QStringLiteral("Reads on a 600 dpi printer.")), qPrintable(seen.report));
    // The verdicts stand out in bold, and nothing else does.
    QCOMPARE(seen.boldLines, (QStringList{"Reads on this screen.", "Reads on a 203 dpi label printer.",
                                          "Reads on a 300 dpi label printer.", "Reads on a 600 dpi printer."}));
  }

  // A restyle changes what is checked: the family and size of the sample.
  void reportFollowsTheRestyle() {
    make("ABC");
    QTest::mouseClick(mainControls().RadioButton2, Qt::LeftButton);  // Human readable
    mainControls().PointSize->setCurrentIndex(5);                    // 28
    emit mainControls().PointSize->activated(5);
    const Seen seen = rightClickSample(true, CloseBy::CloseButton);
    QVERIFY(seen.reportShown);
    QVERIFY2(seen.report.startsWith(QStringLiteral("Stavemark d HR at 28 pt: *ABC*")), qPrintable(seen.report));
    QVERIFY2(seen.report.contains(QStringLiteral("\nReads on this screen.\n")), qPrintable(seen.report));
  }

  // The user typed over the sample: nothing to check, and it says so.
  void editedSample() {
    make("ABC");
    mainControls().BarCodeOut->setPlainText(QStringLiteral("my notes"));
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
    QTest::mouseClick(mainControls().BitBtn1, Qt::LeftButton);
    fake.onPrintDialog = nullptr;
    QCOMPARE(fake.printDialogs, 1);
    testing_support::reactivate();

    const Seen seen = rightClickSample(true);
    QVERIFY(seen.reportShown);
    const QStringList lines = seen.report.split('\n');
    // The screen, then the printer chosen: no other printers, no note.
    QCOMPARE(lines.value(2), QStringLiteral("Reads on this screen."));
    QCOMPARE(lines.value(7), QStringLiteral("Reads on your printer (203 dpi)."));
    QVERIFY2(lines.value(8).startsWith(QStringLiteral("  Verifier: grade ")), qPrintable(seen.report));
    // 22 pt is 62 dots per em at 203 dpi, a narrow bar of 3.875 dots;
    // 17 pt (48 dots per em) and 34 pt (96) give whole dots.
    QVERIFY2(lines.value(9).startsWith(
                 QStringLiteral("  Advice: at 17 pt or at 34 pt every bar is a whole number of dots wide (3 or 6)")),
             qPrintable(seen.report));
    QVERIFY2(
        lines.value(10).startsWith(QStringLiteral("  Figures: a perfect print reads \"ABC\"; narrow bar 3.88 dots (")),
        qPrintable(seen.report));
    QVERIFY2(lines.value(10).contains(QStringLiteral("printed 3 or 4 dots wide")), qPrintable(seen.report));
    QCOMPARE(lines.size(), 11);
  }
};

ZEBRIN_TEST_MAIN(TestScanReport)
#include "tst_scanreport.moc"
