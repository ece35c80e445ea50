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

#include "appfixture.h"
#include "testmain.h"
#include "warning.h"

namespace {

TSampleBox* box() {
  return ZebrinInput->BarCodeOut;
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
    ZebrinInput->RadioButton1->setChecked(true);
    ZebrinInput->FontD->setChecked(true);
    ZebrinInput->PointSize->setCurrentIndex(2);
    ZebrinInput->CheckBox1->setChecked(false);
    ZebrinInput->CheckBox2->setChecked(false);
    WarningBox->NoWarningBox->setChecked(true);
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
      QTest::mouseClick(ZebrinInput->FontE, Qt::LeftButton);
    else
      QTest::mouseClick(ZebrinInput->BitBtn2, Qt::LeftButton);
    QTRY_VERIFY(ZebrinInput->BarTextInput->hasFocus());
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
    QCOMPARE(ZebrinInput->BarTextOut->text(), QString("*ABC*"));

    bool undoEnabled = true;
    testing_support::rightClickSample([&](QMenu& menu) {
      for (QAction* a : menu.actions())
        if (a->text().remove(u'&').startsWith(QLatin1String("Undo"))) undoEnabled = a->isEnabled();
    });
    QVERIFY(!undoEnabled);

    // The restyle's new family is not undone either.
    QTest::mouseClick(ZebrinInput->FontB, Qt::LeftButton);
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
    QTest::mouseClick(ZebrinInput->BitBtn2, Qt::LeftButton);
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
      QTest::mouseClick(ZebrinInput->BitBtn2, Qt::LeftButton);
      QCOMPARE(box()->toPlainText(), QString("Nothing to copy to clip board"));
    } else {
      QCOMPARE(testing_support::make(data), barCode);
    }
    // Ten narrow bars of a 72-point sample: 10/16 inch.
    const double quiet = 10 * box()->logicalDpiX() / 16.0;
    QCOMPARE(leftMargin(), barCode ? quiet : 0.0);
    const int ink = firstInk(drawn());
    QVERIFY(ink >= 0);
    if (barCode)
      QVERIFY2(ink >= quiet, qPrintable(QString::number(ink)));
    else
      QVERIFY2(ink <= 6, qPrintable(QString::number(ink)));  // the document's own border, then the first letter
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
    (hr ? ZebrinInput->RadioButton2 : ZebrinInput->RadioButton1)->setChecked(true);
    ZebrinInput->findChild<QRadioButton*>("Font" + letter)->setChecked(true);
    QVERIFY(testing_support::make("ABCD4567"));
    QCOMPARE(ZebrinInput->PointSize->currentText(), QStringLiteral("22"));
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
