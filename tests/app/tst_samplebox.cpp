// The sample box as a person sees and uses it, through the running window:
// no highlight on the sample while the box lacks the focus, Tab moves on,
// what the program writes cannot be undone while the user's typing can, and
// the quiet zone stands before bar codes only. Also the names a screen
// reader is given for the two combo boxes.
#include <QAbstractItemView>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QImage>
#include <QMenu>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTextDocument>
#include <QTextFrame>
#include <algorithm>

#include "appfixture.h"
#include "decode.h"
#include "testmain.h"
#include "warning.h"

namespace {

TSampleBox* box() {
  return mainControls().BarCodeOut;
}

// The box as drawn on the screen.
QImage drawn() {
  return box()->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Pixels of the box's highlight colour: a selection drawn on the sample.
int highlighted(const QImage& image) {
  const QRgb highlight = box()->palette().color(QPalette::Active, QPalette::Highlight).rgb();
  int count = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) == highlight) ++count;
  return count;
}

// The first column from the left with a dark pixel, or -1.
int firstInk(const QImage& image) {
  for (int x = 0; x < image.width(); ++x)
    for (int y = 0; y < image.height(); ++y)
      if (qGray(image.pixel(x, y)) < 128) return x;
  return -1;
}

// Where the ink is: its first and last column, and the narrowest dark run
// on the row just below the top of the bars, which is one narrow bar (a bar
// that the box's edge cuts does not count).
struct Ink {
  int left = -1;
  int right = -1;
  int narrow = 0;
};
Ink inkOf(const QImage& image) {
  Ink ink;
  int top = -1;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qGray(image.pixel(x, y)) < 128) {
        if (top < 0) top = y;
        if (ink.left < 0 || x < ink.left) ink.left = x;
        ink.right = std::max(ink.right, x);
      }
  if (top < 0) return ink;
  const int row = std::min(top + 2, image.height() - 1);
  int run = 0;
  for (int x = 0; x < image.width(); ++x) {
    if (qGray(image.pixel(x, row)) < 128) {
      ++run;
    } else if (run > 0) {
      ink.narrow = ink.narrow == 0 ? run : std::min(ink.narrow, run);
      run = 0;
    }
  }
  return ink;
}

double leftMargin() {
  return box()->document()->rootFrame()->frameFormat().leftMargin();
}

void focusBox() {
  testing_support::reactivate();  // a menu or box closed may have left no window active
  box()->setFocus(Qt::MouseFocusReason);
  QTRY_VERIFY(box()->hasFocus());
}

}  // namespace

class TestSampleBox : public testing_support::MainWindowTest {
  Q_OBJECT

  void prepare() override {
    mainControls().RadioButton1->setChecked(true);
    mainControls().FontD->setChecked(true);
    mainControls().PointSize->setCurrentIndex(2);
    mainControls().CheckBox1->setChecked(false);
    mainControls().CheckBox2->setChecked(false);
    control<QCheckBox>(WarningBox, "NoWarningBox")->setChecked(true);
  }

 private slots:
  // After a restyle and after Copy the sample is selected, the focus is in
  // the data field, and the sample shows black on white. With the focus in
  // the box the selection shows again: it was hidden, not dropped.
  void noHighlightWithoutFocus_data() {
    QTest::addColumn<QString>("after");
    QTest::newRow("restyle") << "restyle";
    QTest::newRow("Copy") << "Copy";
  }
  void noHighlightWithoutFocus() {
    QFETCH(QString, after);
    QVERIFY(testing_support::make("ABC"));
    if (after == QLatin1String("restyle"))
      QTest::mouseClick(mainControls().FontE, Qt::LeftButton);
    else
      QTest::mouseClick(mainControls().BitBtn2, Qt::LeftButton);
    QTRY_VERIFY(mainControls().BarTextInput->hasFocus());
    QVERIFY(box()->textCursor().hasSelection());
    const QImage unfocused = drawn();
    QCOMPARE(highlighted(unfocused), 0);
    QVERIFY(firstInk(unfocused) >= 0);  // the bars are there, in black

    focusBox();
    QVERIFY(highlighted(drawn()) > 0);
  }

  // Tab and Shift+Tab move the focus on, as from every other control, and
  // type nothing into the sample.
  void tabMovesOn_data() {
    QTest::addColumn<bool>("back");
    QTest::newRow("Tab") << false;
    QTest::newRow("Shift+Tab") << true;
  }
  void tabMovesOn() {
    QFETCH(bool, back);
    QVERIFY(testing_support::make("ABC"));
    focusBox();
    box()->moveCursor(QTextCursor::End);
    QTest::keyClick(box(), Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
    QTRY_VERIFY(!box()->hasFocus());
    QCOMPARE(box()->toPlainText(), QString("*ABC*  "));
    QWidget* now = QApplication::focusWidget();
    QVERIFY(now && now->window() == ZebrinInput);
  }

  // Ctrl+Z, or Undo in the box's menu, right after a Make or a restyle
  // changes nothing; what the user types stays undoable.
  void programWritesAreNotUndone() {
    QVERIFY(testing_support::make("ABC"));
    focusBox();
    QTest::keyClick(box(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(box()->toPlainText(), QString("*ABC*  "));
    QCOMPARE(mainControls().BarTextOut->text(), QString("*ABC*"));

    bool undoEnabled = true;
    testing_support::rightClickSample([&](QMenu& menu) {
      for (QAction* a : menu.actions())
        if (a->text().remove(u'&').startsWith(QLatin1String("Undo"))) undoEnabled = a->isEnabled();
    });
    QVERIFY(!undoEnabled);

    // The restyle's new family is not undone either.
    QTest::mouseClick(mainControls().FontB, Qt::LeftButton);
    focusBox();
    QTest::keyClick(box(), Qt::Key_Z, Qt::ControlModifier);
    QTextCursor c(box()->document());
    c.setPosition(1);
    QCOMPARE(c.charFormat().fontFamilies().toStringList().value(0), QString("Stavemark b"));

    // The user's own typing is.
    box()->moveCursor(QTextCursor::End);
    QTest::keyClicks(box(), "note");
    QCOMPARE(box()->toPlainText(), QString("*ABC*  note"));
    QTest::keyClick(box(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(box()->toPlainText(), QString("*ABC*  "));

    // And Copy after all that copies the sample.
    QTest::mouseClick(mainControls().BitBtn2, Qt::LeftButton);
    QCOMPARE(QApplication::clipboard()->text(), QString("*ABC*  "));
  }

  // The quiet zone stands before a bar code only; a message starts at the
  // box's left edge.
  void quietZoneOnlyBeforeBarCodes_data() {
    QTest::addColumn<QString>("data");  // "-": Copy before any result, "!": Insert refused
    QTest::addColumn<bool>("barCode");
    QTest::newRow("bar code") << "ABC" << true;
    QTest::newRow("no input") << "" << false;
    QTest::newRow("illegal character") << "abc" << false;
    QTest::newRow("bar code again") << "XYZ" << true;
    QTest::newRow("nothing to copy") << "-" << false;
  }
  void quietZoneOnlyBeforeBarCodes() {
    QFETCH(QString, data);
    QFETCH(bool, barCode);
    if (data == QLatin1String("-")) {
      testing_support::make("");
      QTest::mouseClick(mainControls().BitBtn2, Qt::LeftButton);
      QCOMPARE(box()->toPlainText(), QString("Nothing to copy to clip board"));
    } else {
      QCOMPARE(testing_support::make(data), barCode);
    }
    const double quiet = leftMargin();
    QCOMPARE(quiet > 0, barCode);
    const int ink = firstInk(drawn());
    QVERIFY(ink >= 0);
    if (barCode)
      QVERIFY2(ink >= quiet, qPrintable(QString::number(ink)));
    else
      QVERIFY2(ink <= 6, qPrintable(QString::number(ink)));  // the document's own border, then the first letter
  }

  // Every bar code that fits in the box with ten narrow bars of white on
  // each side is shown whole with them, and scans from the screen: all
  // twelve families at every size of the list.
  void wholeWithQuietZones_data() {
    QTest::addColumn<bool>("hr");
    QTest::addColumn<QString>("letter");
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("data");
    for (const bool hr : {false, true})
      for (const char* letter : {"A", "B", "C", "D", "E", "F"})
        for (int item = 0; item < PointSizes.size(); ++item)
          for (const char* data : {"PN-10442/B", "AB-1"})
            QTest::addRow("%s%s %s pt %s", letter, hr ? " HR" : "", qPrintable(PointSizes[item]), data)
                << hr << QString(letter) << item << QString(data);
  }
  void wholeWithQuietZones() {
    QFETCH(bool, hr);
    QFETCH(QString, letter);
    QFETCH(int, item);
    QFETCH(QString, data);
    (hr ? mainControls().RadioButton2 : mainControls().RadioButton1)->setChecked(true);
    ZebrinInput->findChild<QRadioButton*>("Font" + letter)->setChecked(true);
    mainControls().PointSize->setCurrentIndex(item);
    QVERIFY(testing_support::make(data));
    QApplication::processEvents();
    const QImage image = drawn();
    const Ink ink = inkOf(image);
    QVERIFY(ink.narrow > 0);
    // The symbol: sixteen narrow elements a character, less the gap after
    // the last one.
    const int characters = int(mainControls().BarTextOut->text().size());
    const int symbol = 16 * ink.narrow * characters - ink.narrow;
    const int quiet = 10 * ink.narrow;
    const bool fits = quiet + 1 + symbol + quiet <= image.width();
    // The size the box was reported as too small for.
    if (data == QLatin1String("PN-10442/B") && PointSizes[item] == QLatin1String("22")) QVERIFY(fits);
    if (!fits) return;
    QVERIFY2(ink.left >= quiet,
             qPrintable(QStringLiteral("white before: %1, narrow bar %2").arg(ink.left).arg(ink.narrow)));
    QCOMPARE(ink.right - ink.left + 1, symbol);
    QVERIFY2(image.width() - 1 - ink.right >= quiet,
             qPrintable(
                 QStringLiteral("white after: %1, narrow bar %2").arg(image.width() - 1 - ink.right).arg(ink.narrow)));
    QCOMPARE(testing_support::decodeCode39(image), data);
  }

  // A restyle to another size brings the white before the bars to that size.
  void quietZoneFollowsARestyle() {
    mainControls().PointSize->setCurrentIndex(0);
    QVERIFY(testing_support::make("AB"));
    const double small = leftMargin();
    mainControls().PointSize->setCurrentIndex(9);
    emit mainControls().PointSize->activated(9);
    QApplication::processEvents();
    const Ink ink = inkOf(drawn());
    QVERIFY(leftMargin() > small);
    QCOMPARE(leftMargin(), 10.0 * ink.narrow + 1);
    QVERIFY(ink.left >= 10 * ink.narrow);
  }

  // At the default 22 pt the bar code of the default data stands in the box
  // after its quiet zone, with no scroll bar, as in the platform's rich-text
  // box: A to E of both types whole, bars and text; F from the top of its
  // bars down as far as the box reaches.
  void defaultSizeFits_data() {
    QTest::addColumn<bool>("hr");
    QTest::addColumn<QString>("letter");
    QTest::addColumn<bool>("whole");
    for (const bool hr : {false, true})
      for (const char* letter : {"A", "B", "C", "D", "E", "F"})
        QTest::addRow("%s%s", letter, hr ? " HR" : "") << hr << QString(letter) << (QByteArray(letter) != "F");
  }
  void defaultSizeFits() {
    QFETCH(bool, hr);
    QFETCH(QString, letter);
    QFETCH(bool, whole);
    (hr ? mainControls().RadioButton2 : mainControls().RadioButton1)->setChecked(true);
    ZebrinInput->findChild<QRadioButton*>("Font" + letter)->setChecked(true);
    QVERIFY(testing_support::make("ABCD4567"));
    QCOMPARE(mainControls().PointSize->currentText(), QStringLiteral("22"));
    QApplication::processEvents();
    QVERIFY(!box()->horizontalScrollBar()->isVisible());
    QVERIFY(!box()->verticalScrollBar()->isVisible());
    QCOMPARE(box()->verticalScrollBar()->value(), 0);
    const QImage image = drawn();
    QVERIFY(firstInk(image) >= leftMargin());
    QCOMPARE(highlighted(image), 0);
    // The rows with ink: the top of the bars shows, below the document's
    // margin and the fonts' headroom; a whole line ends above the box's edge.
    int top = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (qGray(image.pixel(x, y)) < 128) {
          if (top < 0) top = y;
          bottom = y;
          break;
        }
    QVERIFY2(top > 0, qPrintable(QString::number(top)));
    if (whole) {
      QVERIFY2(box()->document()->size().height() <= box()->viewport()->height(),
               qPrintable(QStringLiteral("document %1, viewport %2")
                              .arg(box()->document()->size().height())
                              .arg(box()->viewport()->height())));
      QVERIFY2(bottom < image.height() - 1,
               qPrintable(QStringLiteral("ink to row %1 of %2").arg(bottom).arg(image.height())));
    }
  }

  // What a screen reader is told, in this process. (Over AT-SPI, as Orca
  // reads it: app_accessiblenames.)
  void comboBoxNames_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");
    QTest::newRow("PointSize") << "PointSize"
                               << "Point size"
                               << "22";
    QTest::newRow("ComboBox1") << "ComboBox1"
                               << "Full ASCII character to add"
                               << "Tab";
  }
  void comboBoxNames() {
    QFETCH(QString, control);
    QFETCH(QString, name);
    QFETCH(QString, value);
    auto* combo = ZebrinInput->findChild<QComboBox*>(control);
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(combo);
    QVERIFY(a);
    QCOMPARE(a->role(), QAccessible::ComboBox);
    QCOMPARE(a->text(QAccessible::Name), name);
    QCOMPARE(a->text(QAccessible::Value), value);
    // The list and the edit field stay reachable beneath it.
    QCOMPARE(a->childCount(), 2);
    QCOMPARE(a->child(0)->object(), combo->view());
    QCOMPARE(a->child(1)->object(), combo->lineEdit());
    QCOMPARE(a->indexOfChild(a->child(1)), 1);
    QCOMPARE(a->child(1)->parent()->object(), combo);
    // Nothing a sighted user sees has changed.
    QCOMPARE(combo->currentText(), value);
  }
};

ZEBRIN_TEST_MAIN(TestSampleBox)
#include "tst_samplebox.moc"
