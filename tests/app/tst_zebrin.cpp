// The main window, driven through its real controls.
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QTextCursor>
#include <QTextEdit>

#include "appfixture.h"
#include "application.h"
#include "settings.h"
#include "testmain.h"

namespace {

// The char format at a position of the sample box.
QTextCharFormat formatAt(int position) {
  // A cursor on the sample box's document; formatAt(0), for one, puts the cursor at 1 and so reads
  // the first character's format, the leading star of a made sample.
  QTextCursor c(mainControls().BarCodeOut->document());
  c.setPosition(position + 1);  // the format of the character before the cursor
  return c.charFormat();
}

// The first family of the format's list, or an empty string when the format names none, since
// value(0) falls back to a default QString.
QString familyAt(int position) {
  return formatAt(position).fontFamilies().toStringList().value(0);
}
// QTextCharFormat reports 0 when no point size is set on the format.
qreal sizeAt(int position) {
  return formatAt(position).fontPointSize();
}

// A real mouse click through QTest, so the button's clicked handler runs as it does for a user.
void click(QAbstractButton* b) {
  QTest::mouseClick(b, Qt::LeftButton);
}

// Moves the focus away, so that a handler's focus step can be seen.
void focusElsewhere() {
  // The result field takes the focus here, so a handler that hands the focus back to the data
  // field shows it in the QTRY_VERIFY that follows.
  mainControls().BarTextOut->setFocus();
  QTRY_VERIFY(mainControls().BarTextOut->hasFocus());
}

}  // namespace

// Drives the main window through MainWindowTest; fake, reachable from the base, records the
// warnings, errors, beeps and print dialogs the code under test reports, and tests compare them
// after each action.
class TestZebrin : public testing_support::MainWindowTest {
  Q_OBJECT

  void prepare() override {
    // Puts back the three choices most tests rely on: Standard type, letter D and the third
    // point-size entry, which the Make checks read as family Stavemark d at 22 points.
    mainControls().RadioButton1->setChecked(true);
    mainControls().FontD->setChecked(true);
    mainControls().PointSize->setCurrentIndex(2);
  }

 private slots:

  void startUp() {
    QCOMPARE(ZebrinInput->windowTitle(), QString::fromUtf8(settings::kApplicationTitle));
    // The Full ASCII insert button and its list stay hidden until CheckBox2 is ticked, as
    // fullAsciiToggle checks.
    QVERIFY(!mainControls().Button3->isVisible());
    QVERIFY(!mainControls().ComboBox1->isVisible());
    QCOMPARE(mainControls().ComboBox1->currentText(), QString("Tab"));
    // The Full ASCII list holds 27 names, with Tab current at start.
    QCOMPARE(mainControls().ComboBox1->count(), 27);
    QCOMPARE(control<QLabel>(Form2, "CurVersion")->text(), "V" + QString::fromUtf8(settings::kProgramVersion));
    QCOMPARE(mainControls().Label6->toolTip(), "Version " + QString::fromUtf8(settings::kProgramVersion));
    // qApp is cast to platform::TApplication, the application object this test runs under, to read
    // its hintHidePause().
    QCOMPARE(static_cast<platform::TApplication*>(qApp)->hintHidePause(), 6000);
    // The tips file said "Enabled=0": the box follows it and no tip opened.
    QVERIFY(!mainControls().TipCheckBox->isChecked());
    QVERIFY(fake.warnings.isEmpty());
    // BarCodeMade is 1 while a Make's result stands and 0 after a failed Make or before any, as
    // the tests below check.
    QCOMPARE(BarCodeMade, 0);
  }

  void controls_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");  // as designed, before the 8-pixel border
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("hint");
    // One control a line, as the form lists them.
    // clang-format off
    QTest::newRow("GroupBox1") << "GroupBox1" << QRect(0, 0, 113, 46) << " Type of font " << "Select the type of Zebrin font to use";
    QTest::newRow("CheckBox1") << "CheckBox1" << QRect(7, 66, 98, 14) << "Add checksum?" << "Add an optional mod 43 checksum to the end of your data";
    QTest::newRow("BarTextInput") << "BarTextInput" << QRect(0, 108, 273, 24) << "ABCD4567" << "This is what you want to turn into a bar code";
    QTest::newRow("BarTextOut") << "BarTextOut" << QRect(0, 185, 449, 24) << "" << "Use this string with our bar code fonts";
    QTest::newRow("CheckBox2") << "CheckBox2" << QRect(118, 66, 143, 14) << "Do Full ASCII encoding?" << "If your reader has this enabled, you can add any ASCII character";
    QTest::newRow("ComboBox1") << "ComboBox1" << QRect(352, 108, 97, 21) << "Tab" << "Select the Full ASCII character to add";
    QTest::newRow("RadioGroup2") << "RadioGroup2" << QRect(118, 0, 97, 63) << "Size of font" << "Select from one of 6 different sizes of bar codes";
    QTest::newRow("FontA") << "FontA" << QRect(126, 12, 30, 17) << "A" << "Shortest bars compared to width";
    QTest::newRow("FontF") << "FontF" << QRect(174, 42, 30, 17) << "F" << "Tallest bars comparted to width";
    QTest::newRow("BarCodeOut") << "BarCodeOut" << QRect(0, 224, 449, 62) << "" << "This is what your bar code will look like";
    QTest::newRow("Button3") << "Button3" << QRect(292, 106, 56, 25) << "&Insert" << "Add one of these hard to type special character to the end of your data";
    QTest::newRow("HelpButtonClick") << "HelpButtonClick" << QRect(394, 0, 50, 25) << "&Help" << "Click for help";
    QTest::newRow("BitBtn1") << "BitBtn1" << QRect(336, 136, 113, 25) << "&Print a bar code" << "Print a sample sheet of this bar code using several different point sizes";
    QTest::newRow("BitBtn2") << "BitBtn2" << QRect(168, 136, 121, 25) << "&Copy to clip board" << "Copy this data string to the clip board to paste into other programs";
    QTest::newRow("BitBtn3") << "BitBtn3" << QRect(0, 136, 121, 25) << "&Make a bar code" << "Create a bar code from the data you entered above";
    QTest::newRow("GroupBox2") << "GroupBox2" << QRect(220, 0, 64, 45) << " Point size " << "Point size of the font copied to the clipboard";
    QTest::newRow("TipCheckBox") << "TipCheckBox" << QRect(260, 66, 93, 17) << "Tip of the day?" << "Display tip of the day on start up?";
    QTest::newRow("SpeedButton1") << "SpeedButton1" << QRect(292, 0, 50, 22) << "&Tips" << "Display the next tip of the day";
    QTest::newRow("SpeedButton2") << "SpeedButton2" << QRect(355, 0, 25, 25) << "" << "About this program";
    QTest::newRow("Label2") << "Label2" << QRect(307, 28, 120, 13) << "www.quarnby.example" << "Click to visit the web site";
    QTest::newRow("Label3") << "Label3" << QRect(0, 94, 196, 13) << "Type the data you want to bar code here:" << "";
    QTest::newRow("Label4") << "Label4" << QRect(0, 172, 315, 13) << "This is the string to use with Quarnby Font's bar code 3 of 9 typeface:" << "";
    QTest::newRow("Label5") << "Label5" << QRect(0, 211, 113, 13) << "Sample bar code 3 of 9:" << "";
    // clang-format on
  }
  void controls() {
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);
    QFETCH(QString, hint);
    auto* w = ZebrinInput->findChild<QWidget*>(name);
    QVERIFY2(w, qPrintable(name));
    // Each control sits where it was designed; a caption that needs more room
    // widens it (test_windows checks by how much).
    QCOMPARE(w->pos(), geometry.translated(8, 8).topLeft());
    QCOMPARE(w->height(), geometry.height());
    QVERIFY2(w->width() >= geometry.width(), qPrintable(name));
    QCOMPARE(w->toolTip(), hint);
    QString shown;
    // QAbstractButton is tried first because check boxes, radio buttons and push buttons all show
    // text(); a group box's caption is its title, blanks included, as in " Type of font ".
    if (auto* b = qobject_cast<QAbstractButton*>(w))
      shown = b->text();
    else if (auto* e = qobject_cast<QLineEdit*>(w))
      shown = e->text();
    else if (auto* l = qobject_cast<QLabel*>(w))
      shown = l->text();
    else if (auto* g = qobject_cast<QGroupBox*>(w))
      shown = g->title();
    else if (auto* c = qobject_cast<QComboBox*>(w))
      shown = c->currentText();
    else if (auto* t = qobject_cast<QTextEdit*>(w))
      shown = t->toPlainText();
    // The data field, result field and sample box change with typing and Make, so only their
    // place, size and tool tip are checked.
    if (name != "BarTextInput" && name != "BarTextOut" && name != "BarCodeOut") QCOMPARE(shown, text);
  }

  void tabIntoTheDataFieldKeepsTheCaret() {
    mainControls().BarTextInput->setText("ABCD4567");
    mainControls().BarTextInput->setCursorPosition(2);
    mainControls().CheckBox1->setFocus();
    QTRY_VERIFY(mainControls().CheckBox1->hasFocus());
    // Qt's line edit selects all its text when it gains focus by Tab; this field must not, so the
    // caret stays at 2 and nothing is selected.
    QTest::keyClick(mainControls().CheckBox1, Qt::Key_Tab);
    QTRY_VERIFY(mainControls().BarTextInput->hasFocus());
    QVERIFY(!mainControls().BarTextInput->hasSelectedText());
  }

  void exclusiveSets() {
    // The six size letters are one set of their own, apart from the type pair.
    click(mainControls().FontB);
    QVERIFY(mainControls().FontB->isChecked());
    QVERIFY(!mainControls().FontD->isChecked());
    QVERIFY(mainControls().RadioButton1->isChecked());
    click(mainControls().RadioButton2);
    QVERIFY(!mainControls().RadioButton1->isChecked());
    QVERIFY(mainControls().FontB->isChecked());
  }

  void make_data() {
    QTest::addColumn<QString>("data");
    QTest::addColumn<bool>("fullAscii");
    QTest::addColumn<bool>("checksum");
    QTest::addColumn<QString>("result");  // the result field; the sample adds two blanks
    QTest::addColumn<QString>("error");   // the message in the sample box, when it fails

    QTest::newRow("default") << "ABCD4567" << false << false << "*ABCD4567*"
                             << "";
    // The checksum is the code 39 mod 43 sum of the character values: A to D are 10 to 13, so
    // 10+11+12+13+4+5+6+7 = 68, and 68 mod 43 = 25, the value of P.
    QTest::newRow("default+check") << "ABCD4567" << false << true << "*ABCD4567P*"
                                   << "";
    QTest::newRow("space") << "A B" << false << false << "*A~B*"
                           << "";
    // Space is worth 38 in code 39, so A B gives 10+38+11 = 59, and 59 mod 43 = 16, which is G;
    // the space itself is written as a tilde.
    QTest::newRow("space+check") << "A B" << false << true << "*A~BG*"
                                 << "";
    QTest::newRow("single space") << " " << false << false << "*~*"
                                  << "";
    QTest::newRow("single space+check") << " " << false << true << "*~~*"
                                        << "";
    QTest::newRow("blanks kept") << " AB " << false << false << "*~AB~*"
                                 << "";
    QTest::newRow("all specials") << "-. $/+%" << false << true << "*-.~$/+%F*"
                                  << "";
    // In Full ASCII a small a becomes +A, and the checksum then counts the plus: 41+10 = 51, and
    // 51 mod 43 = 8.
    QTest::newRow("full ascii+check") << "a" << true << true << "*+A8*"
                                      << "";
    QTest::newRow("full ascii hello") << "Hello" << true << false << "*H+E+L+L+O*"
                                      << "";
    QTest::newRow("caret tab") << "A^IB" << true << false << "*A$IB*"
                               << "";
    QTest::newRow("empty") << "" << false << false << ""
                           << "Error:- no input data";
    QTest::newRow("raw tab refused") << "\t\x7f" << true << false << ""
                                     << "Error: input character \"^I\" (tab) not legal in bar code 3 of 9";
    QTest::newRow("lower case") << "abc" << false << false << ""
                                << "Error: input character \"a\" not legal in bar code 3 of 9";
    QTest::newRow("asterisk") << "AB*C" << false << false << ""
                              << "Error: input character \"*\" not legal in bar code 3 of 9";
    QTest::newRow("tilde") << "AB~C" << false << false << ""
                           << "Error: input character \"~\" not legal in bar code 3 of 9";
    QTest::newRow("e acute") << "A\u00e9" << false << false << ""
                             << "Error: input character \"\u00e9\" not legal in bar code 3 of 9";
    QTest::newRow("euro") << "\u20ac" << false << false << ""
                          << "Error: input character \"\u20ac\" not legal in bar code 3 of 9";
    QTest::newRow("emoji") << "A\U0001F600" << false << false << ""
                           << "Error: input character \"\U0001F600\" not legal in bar code 3 of 9";
    QTest::newRow("euro after caret") << "A^\u20ac" << true << false << ""
                                      << "Error: input character \"\u20ac\" not legal in bar code 3 of 9";
    QTest::newRow("euro refused") << "A\u20ac" << true << false << ""
                                  << "Error: input character \"\u20ac\" not legal in bar code 3 of 9";
    QTest::newRow("small after caret") << "^i" << true << false << ""
                                       << "Error: input character \"i\" not legal in bar code 3 of 9";
    QTest::newRow("NUL named by its pair") << QString(QChar(0)) + "A" << false << false << ""
                                           << "Error: input character \"^0\" (NUL) not legal in bar code 3 of 9";
  }
  void make() {
    QFETCH(QString, data);
    QFETCH(bool, fullAscii);
    QFETCH(bool, checksum);
    QFETCH(QString, result);
    QFETCH(QString, error);

    focusElsewhere();
    testing_support::make(data, fullAscii, checksum);
    // Make leaves the data field exactly as typed, blanks and refused characters included.
    QCOMPARE(mainControls().BarTextInput->text(), data);  // nothing lost from the data field
    QCOMPARE(mainControls().BarTextOut->text(), result);
    // focusElsewhere ran first, so this shows Make returns the focus to the data field after a
    // success and after a failure alike.
    QTRY_VERIFY(mainControls().BarTextInput->hasFocus());
    if (error.isEmpty()) {
      QCOMPARE(mainControls().BarCodeOut->toPlainText(), result + "  ");
      QCOMPARE(BarCodeMade, 1);
      // BarData is the result without its two stars: *ABCD4567P* gives mid(1, 9), that is
      // ABCD4567P, read as Latin-1.
      QCOMPARE(QString::fromLatin1(BarData), result.mid(1, result.size() - 2));
      // Standard type, letter D and the 22 points set by prepare give this font; a failure instead
      // leaves the box in Arial 12 for its message.
      QCOMPARE(familyAt(0), QString("Stavemark d"));
      QCOMPARE(sizeAt(0), 22.0);
      QCOMPARE(fake.beeps, 0);
    } else {
      QCOMPARE(mainControls().BarCodeOut->toPlainText(), error);
      QCOMPARE(BarCodeMade, 0);
      QCOMPARE(familyAt(0), QString("Arial"));
      QCOMPARE(sizeAt(0), 12.0);
      // Each failure beeps exactly once; a success does not beep.
      QCOMPARE(fake.beeps, 1);
    }
  }

  void makeLongPaste() {
    const QString data(100000, QChar('7'));
    testing_support::make(data);
    // QLineEdit's default maximum length is 32767, so all 100000 characters arriving in the field
    // means the limit was raised.
    QCOMPARE(mainControls().BarTextInput->text().size(), data.size());
    QCOMPARE(mainControls().BarTextOut->text(), "*" + data + "*");
    QCOMPARE(BarCodeMade, 1);
  }

  void makeFamilyAndSize_data() {
    QTest::addColumn<bool>("humanReadable");
    QTest::addColumn<QString>("letter");
    QTest::addColumn<QString>("pointSize");  // chosen from the list, or typed
    QTest::addColumn<QString>("family");
    QTest::addColumn<qreal>("size");
    // The family joins Stavemark, the size letter in lower case and, for the human-readable type,
    // a trailing HR.
    QTest::newRow("HR F 48") << true << "F"
                             << "48"
                             << "Stavemark f HR" << 48.0;
    QTest::newRow("A 18") << false << "A"
                          << "18"
                          << "Stavemark a" << 18.0;
    QTest::newRow("typed 33") << false << "C"
                              << "33"
                              << "Stavemark c" << 33.0;
  }
  void makeFamilyAndSize() {
    QFETCH(bool, humanReadable);
    QFETCH(QString, letter);
    QFETCH(QString, pointSize);
    QFETCH(QString, family);
    QFETCH(qreal, size);
    (humanReadable ? mainControls().RadioButton2 : mainControls().RadioButton1)->setChecked(true);
    ZebrinInput->findChild<QRadioButton*>("Font" + letter)->setChecked(true);
    // A size in PointSizes is chosen by index; one not there, like 33, is typed into the combo
    // box's edit text instead.
    const int item = PointSizes.indexOf(pointSize);
    if (item >= 0)
      mainControls().PointSize->setCurrentIndex(item);
    else
      mainControls().PointSize->setEditText(pointSize);
    testing_support::make("CODE 39");
    QCOMPARE(mainControls().BarCodeOut->toPlainText(), QString("*CODE~39*  "));
    // In *CODE~39* followed by two blanks, position 0 is the first star, 8 the closing star and 10
    // the second blank.
    for (int i : {0, 8, 10}) {  // the string, and the trailing blanks alike
      QCOMPARE(familyAt(i), family);
      QCOMPARE(sizeAt(i), size);
    }
  }

  // Make and the restyle read a typed size by one rule.
  void typedPointSize_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<qreal>("size");  // 0: an error
    QTest::addColumn<bool>("wholeNumber");
    // The rows set the rule: leading blanks, a plus sign and hex by 0x or $ make whole numbers, so
    // 0x10 is 16 and $20 is 32; a trailing blank, a decimal point or a value past 32 bits is no
    // whole number at all.
    QTest::newRow("whole number") << "33" << 33.0 << true;
    QTest::newRow("a list item's text") << "30" << 30.0 << true;
    QTest::newRow("leading blanks") << "  30" << 30.0 << true;
    QTest::newRow("trailing blank") << " 30 " << 0.0 << false;
    QTest::newRow("hex 0x") << "0x10" << 16.0 << true;
    QTest::newRow("hex $") << "$20" << 32.0 << true;
    QTest::newRow("plus sign") << "+26" << 26.0 << true;
    QTest::newRow("smallest") << "1" << 1.0 << true;
    QTest::newRow("largest") << "1638" << 1638.0 << true;
    // Whole numbers outside 1 to 1638, such as 0, -5 and 1639, get the range message rather than
    // the integer one.
    QTest::newRow("zero") << "0" << 0.0 << true;
    QTest::newRow("negative") << "-5" << 0.0 << true;
    QTest::newRow("beyond the font system") << "1639" << 0.0 << true;
    QTest::newRow("beyond 32 bits") << "99999999999" << 0.0 << false;
    QTest::newRow("decimal point") << "22.5" << 0.0 << false;
    QTest::newRow("words") << "big" << 0.0 << false;
    QTest::newRow("empty") << "" << 0.0 << false;
  }
  void typedPointSize() {
    QFETCH(QString, typed);
    QFETCH(qreal, size);
    QFETCH(bool, wholeNumber);
    // A whole number the font system cannot draw is named with the range.
    const QString message =
        wholeNumber ? "'" + typed + "' is not a point size that can be drawn: type a whole number from 1 to 1638."
                    : "'" + typed + "' is not a valid integer value.";
    const QStringList error = size > 0 ? QStringList() : QStringList{message};

    // Make: a size that is no whole number stops it; the last result stands.
    testing_support::make("OLD");
    mainControls().PointSize->setEditText(typed);
    testing_support::make("NEW");
    QCOMPARE(fake.errors, error);
    // A refused size stops the second Make, so *OLD* and its 22 points stand, and BarCodeMade is
    // still 1 from that first Make.
    QCOMPARE(mainControls().BarTextOut->text(), QString(size > 0 ? "*NEW*" : "*OLD*"));
    QCOMPARE(sizeAt(0), size > 0 ? size : 22.0);
    QCOMPARE(BarCodeMade, 1);

    // The restyle of a sample made at a list size.
    fake.reset();
    mainControls().PointSize->setCurrentIndex(2);
    testing_support::make("ABC");
    // With a sample made at 22 points, the FontA click restyles it with the typed size, so each
    // row expects the same error list and size as for Make.
    mainControls().PointSize->setEditText(typed);
    click(mainControls().FontA);
    QCOMPARE(fake.errors, error);
    QCOMPARE(sizeAt(0), size > 0 ? size : 22.0);
  }

  // A command clicked with the mouse takes the focus from the data field and
  // gives it back; the selected text stays selected, so typing replaces it.
  void selectionSurvivesAClick_data() {
    QTest::addColumn<QString>("control");
    for (const char* name : {"BitBtn3", "HelpButtonClick", "FontA", "RadioButton2", "CheckBox2", "CheckBox1"})
      QTest::newRow(name) << name;
  }
  void selectionSurvivesAClick() {
    QFETCH(QString, control);
    auto* field = mainControls().BarTextInput;
    field->setText("ABCD4567");
    field->selectAll();
    field->setFocus();
    QTRY_VERIFY(field->hasFocus());
    auto* button = ZebrinInput->findChild<QAbstractButton*>(control);
    click(button);
    QCOMPARE(field->selectedText(), QString("ABCD4567"));
    if (!field->hasFocus()) {  // the check box keeps the focus; Tab back
      field->setFocus(Qt::TabFocusReason);
      QTRY_VERIFY(field->hasFocus());
    }
    QCOMPARE(field->selectedText(), QString("ABCD4567"));
    // Typing over the selection replaces it, which is why the selection must survive the click.
    QTest::keyClicks(field, "XYZ");
    QCOMPARE(field->text(), QString("XYZ"));
    // Both options are cleared so the Make below gives the plain *XYZ*, with no checksum or Full
    // ASCII pairs.
    mainControls().CheckBox1->setChecked(false);
    mainControls().CheckBox2->setChecked(false);
    click(mainControls().BitBtn3);
    QCOMPARE(mainControls().BarTextOut->text(), QString("*XYZ*"));
  }

  void barFontNameWithNoLetterChecked() {
    QButtonGroup* letters = mainControls().FontA->group();
    // Exclusivity is switched off only so every size letter can be unchecked; BarFontName then
    // falls to letter f.
    letters->setExclusive(false);
    for (QAbstractButton* b : letters->buttons()) b->setChecked(false);
    QCOMPARE(ZebrinInput->BarFontName(), QString("Stavemark f"));
    letters->setExclusive(true);
  }

  void restyle() {
    testing_support::make("ABC");
    focusElsewhere();
    click(mainControls().RadioButton2);
    QTRY_VERIFY(mainControls().BarTextInput->hasFocus());
    QCOMPARE(mainControls().BarTextOut->text(), QString("*ABC*"));
    // *ABC* fills positions 0 to 4 and takes the HR family; 5 and 6 are the two blanks, left with
    // the Make's family and 22 points.
    QCOMPARE(familyAt(0), QString("Stavemark d HR"));
    QCOMPARE(familyAt(4), QString("Stavemark d HR"));
    QCOMPARE(familyAt(5), QString("Stavemark d"));  // the blanks keep the Make's format
    QCOMPARE(sizeAt(6), 22.0);

    // Choosing a size from the list restyles the string at that size.
    mainControls().PointSize->setCurrentIndex(7);
    // setCurrentIndex alone does not emit activated, which Qt sends only for a user's choice, so
    // the test emits it; entry 7 is 36 points, and the blanks keep 22.
    emit mainControls().PointSize->activated(7);
    QCOMPARE(sizeAt(0), 36.0);
    QCOMPARE(sizeAt(5), 22.0);
    QCOMPARE(fake.errors, QStringList());

    // A typed size that is no whole number: the standard error box, the
    // selection stays and nothing else changes, and the focus stays put.
    mainControls().PointSize->setEditText("2x");
    focusElsewhere();
    click(mainControls().FontE);
    QCOMPARE(fake.errors, QStringList{"'2x' is not a valid integer value."});
    QCOMPARE(familyAt(0), QString("Stavemark d HR"));
    QCOMPARE(mainControls().BarCodeOut->textCursor().selectedText(), QString("*ABC*"));
    QVERIFY(!mainControls().BarTextInput->hasFocus());  // the handler left the focus alone

    // A size the font system cannot draw is refused the same way, not
    // drawn at some other size.
    fake.reset();
    mainControls().PointSize->setEditText("100000");
    click(mainControls().FontA);
    // 100000 is a whole number, so it gets the range message rather than the integer one.
    QCOMPARE(fake.errors,
             QStringList{"'100000' is not a point size that can be drawn: type a whole number from 1 to 1638."});
    QCOMPARE(familyAt(0), QString("Stavemark d HR"));
  }

  // Enter in the data field makes, the main keyboard's and the keypad's.
  void enterMakes_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier);
    // The keypad's Enter arrives with KeypadModifier, so both the main Return and the keypad Enter
    // are covered.
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
  }
  void enterMakes() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    auto* field = mainControls().BarTextInput;
    testing_support::make("OLD");
    field->setFocus();
    QTRY_VERIFY(field->hasFocus());
    field->selectAll();
    QTest::keyClicks(field, "NEW 1");
    QTest::keyClick(field, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    // The typed space shows as a tilde in the result and the sample.
    QCOMPARE(mainControls().BarTextOut->text(), QString("*NEW~1*"));
    QCOMPARE(mainControls().BarCodeOut->toPlainText(), QString("*NEW~1*  "));
    QCOMPARE(BarCodeMade, 1);
    QVERIFY(field->hasFocus());
    QCOMPARE(field->text(), QString("NEW 1"));  // the field itself is as typed

    // A failing Make by Enter reports in place, as the button does.
    field->setText("abc");
    QTest::keyClick(field, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(mainControls().BarCodeOut->toPlainText(),
             QString("Error: input character \"a\" not legal in bar code 3 of 9"));
    QCOMPARE(BarCodeMade, 0);
    QCOMPARE(fake.beeps, 1);
  }

  // A size typed into the point-size box restyles the sample when the user
  // presses Enter there or leaves the box; a size that cannot be used is
  // reported once, in the standard error box.
  void typedSizeApplies_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("byEnter");  // or by leaving with Tab
    QTest::addColumn<qreal>("size");    // 0: refused
    QTest::addColumn<QString>("error");
    QTest::newRow("33, Enter") << "33" << true << 33.0 << "";
    QTest::newRow("33, Tab") << "33" << false << 33.0 << "";
    QTest::newRow("a list size, Enter") << "36" << true << 36.0 << "";
    QTest::newRow("a list size, Tab") << "36" << false << 36.0 << "";
    QTest::newRow("no number, Enter") << "2x" << true << 0.0 << "'2x' is not a valid integer value.";
    QTest::newRow("no number, Tab") << "2x" << false << 0.0 << "'2x' is not a valid integer value.";
    QTest::newRow("zero, Enter") << "0" << true << 0.0
                                 << "'0' is not a point size that can be drawn: type a whole number from 1 to 1638.";
    QTest::newRow("too large, Tab") << "5000" << false << 0.0
                                    << "'5000' is not a point size that can be drawn: type a whole number from 1 to "
                                       "1638.";
  }
  void typedSizeApplies() {
    QFETCH(QString, typed);
    QFETCH(bool, byEnter);
    QFETCH(qreal, size);
    QFETCH(QString, error);
    testing_support::make("ABC");
    // The edit line of the editable point-size box; typing goes here as a user's would.
    QLineEdit* edit = mainControls().PointSize->lineEdit();
    edit->setFocus();
    QTRY_VERIFY(edit->hasFocus());
    edit->selectAll();
    QTest::keyClicks(edit, typed);
    QCOMPARE(sizeAt(0), 22.0);  // typing alone changes nothing yet
    // Return applies the typed size in place; Tab applies it as the focus leaves the box.
    QTest::keyClick(QApplication::focusWidget(), byEnter ? Qt::Key_Return : Qt::Key_Tab);
    QTRY_COMPARE(sizeAt(0), size > 0 ? size : 22.0);
    QTRY_COMPARE(fake.errors, error.isEmpty() ? QStringList() : QStringList{error});
    QCOMPARE(mainControls().BarTextOut->text(), QString("*ABC*"));
    // Only a size that is applied hands the focus back to the data field; after a refusal the test
    // does not check where the focus is.
    if (size > 0) QTRY_VERIFY(mainControls().BarTextInput->hasFocus());
    // Nothing more happens once the edit has been applied: leaving the box
    // again, or Enter with the same text, adds no second report.
    edit->setFocus();
    QTRY_VERIFY(edit->hasFocus());
    mainControls().BarTextOut->setFocus();
    QTRY_VERIFY(mainControls().BarTextOut->hasFocus());
    // Pending events are processed so a second apply, if one happened, would show in the count.
    QApplication::processEvents();
    QCOMPARE(fake.errors.size(), error.isEmpty() ? 0 : 1);
    // The list size of 22 points is put back for the next row.
    mainControls().PointSize->setCurrentIndex(2);
  }

  void restyleNeedsAResult() {
    testing_support::make("ab");  // fails
    // A failed Make leaves no result, so the restyle has nothing to restyle and the error stays in
    // Arial 12.
    click(mainControls().FontF);
    QCOMPARE(familyAt(0), QString("Arial"));
    QCOMPARE(sizeAt(0), 12.0);
    QCOMPARE(mainControls().BarCodeOut->toPlainText(),
             QString("Error: input character \"a\" not legal in bar code 3 of 9"));
  }

  void restyleWhenTheResultIsGone() {
    testing_support::make("ABC");
    mainControls().BarCodeOut->setPlainText("edited by hand");
    // The HTML holds the fonts as well as the text, so any restyle of the hand-edited sample would
    // show here.
    const QString before = mainControls().BarCodeOut->toHtml();
    click(mainControls().FontB);
    // When the sample no longer holds the result, the restyle leaves it untouched, yet the focus
    // still goes back to the data field.
    QCOMPARE(mainControls().BarCodeOut->toHtml(), before);
    QTRY_VERIFY(mainControls().BarTextInput->hasFocus());
  }

  void makeReplacesTheWholeSample() {
    testing_support::make("ABC");
    click(mainControls().RadioButton2);
    testing_support::make("ABC");
    QCOMPARE(familyAt(0), QString("Stavemark d HR"));
    // Position 6, the second blank, now has the HR family too: a Make writes the whole sample,
    // blanks included, in the current font.
    QCOMPARE(familyAt(6), QString("Stavemark d HR"));
  }

  void fullAsciiToggle() {
    click(mainControls().CheckBox2);
    QVERIFY(mainControls().Button3->isVisible());
    QVERIFY(mainControls().ComboBox1->isVisible());
    QTRY_VERIFY(mainControls().BarTextInput->hasFocus());
    click(mainControls().CheckBox2);
    QVERIFY(!mainControls().Button3->isVisible());
    QVERIFY(!mainControls().ComboBox1->isVisible());
  }

  void insert_data() {
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("appended");  // empty: nothing
    QTest::newRow("Tab") << "Tab"
                         << "^I";
    QTest::newRow("Null") << "Null"
                          << "^0";
    QTest::newRow("Bell") << "Bell"
                          << "^G";
    QTest::newRow("Line Feed") << "Line Feed"
                               << "^J";
    QTest::newRow("Form Feed") << "Form Feed"
                               << "^L";
    QTest::newRow("Carriage Return") << "Carriage Return"
                                     << "^M";
    QTest::newRow("Escape") << "Escape"
                            << "^1";
    QTest::newRow("Ctrl-A") << "Ctrl-A"
                            << "^A";
    QTest::newRow("Ctrl-Z") << "Ctrl-Z"
                            << "^Z";
    QTest::newRow("sixth letter only") << "Ctrl-AB"
                                       << "^A";
    QTest::newRow("xxxxxQ") << "xxxxxQ"
                            << "^Q";
    // Rows with an empty appended value expect AB unchanged and no error box; names are matched
    // case-sensitively, so ctrl-z appends nothing.
    QTest::newRow("Ctrl-O") << "Ctrl-O"
                            << "";
    QTest::newRow("Ctrl-G") << "Ctrl-G"
                            << "";
    QTest::newRow("ctrl-z") << "ctrl-z"
                            << "";
    QTest::newRow("names are case-sensitive, long") << "carriage return"
                                                    << "";
  }
  void insert() {
    QFETCH(QString, chosen);
    QFETCH(QString, appended);
    mainControls().CheckBox2->setChecked(true);
    mainControls().BarTextInput->setText("AB");
    // The caret is put at the start, yet the pair must land at the end of AB.
    mainControls().BarTextInput->setCursorPosition(0);
    mainControls().ComboBox1->setEditText(chosen);
    focusElsewhere();
    click(mainControls().Button3);
    QCOMPARE(mainControls().BarTextInput->text(), "AB" + appended);
    QTRY_VERIFY(mainControls().BarTextInput->hasFocus());
    // A known name, or a text that appends nothing, raises no error box.
    QCOMPARE(fake.errors, QStringList());
  }

  void insertFailures() {
    // A short text that is none of the names: the standard error box.
    mainControls().CheckBox2->setChecked(true);
    mainControls().BarTextInput->setText("AB");
    // An empty text, a small-letter tab and Tab with a trailing blank each match no name, so each
    // gives Range check error and leaves the field and the focus alone.
    for (const QString& chosen : {QString(), QString("tab"), QString("Tab ")}) {
      fake.reset();
      mainControls().ComboBox1->setEditText(chosen);
      focusElsewhere();
      click(mainControls().Button3);
      QCOMPARE(fake.errors, QStringList{"Range check error."});
      QCOMPARE(mainControls().BarTextInput->text(), QString("AB"));
      QVERIFY(!mainControls().BarTextInput->hasFocus());  // the handler left the focus alone
    }

    // Full ASCII off: the refusal in place, the focus left where it was.
    testing_support::make("ABC");
    fake.reset();
    mainControls().CheckBox2->setChecked(false);
    // With Full ASCII off the button is hidden, so it is shown only to be clicked here and hidden
    // again at the end.
    mainControls().Button3->setVisible(true);  // reachable only by a test
    focusElsewhere();
    click(mainControls().Button3);
    QCOMPARE(mainControls().BarCodeOut->toPlainText(),
             QString("Must be in Full ASCII mode to enter control characters"));
    QCOMPARE(familyAt(0), QString("Arial"));
    // The refusal clears the result field and puts its message in Arial with one beep; BarCodeMade
    // stays 1 from the Make of ABC.
    QCOMPARE(mainControls().BarTextOut->text(), QString());
    QCOMPARE(fake.beeps, 1);
    QCOMPARE(BarCodeMade, 1);
    QVERIFY(!mainControls().BarTextInput->hasFocus());  // the handler left the focus alone
    mainControls().Button3->setVisible(false);
  }

  void refusalsBeforeAResult_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("message");
    QTest::newRow("copy") << "BitBtn2"
                          << "Nothing to copy to clip board";
    QTest::newRow("print") << "BitBtn1"
                           << "Must click \"Make a bar code\" before printing";
  }
  void refusalsBeforeAResult() {
    QFETCH(QString, button);
    QFETCH(QString, message);
    testing_support::make("a");  // a failed Make withdraws any result
    fake.reset();
    focusElsewhere();
    click(ZebrinInput->findChild<QPushButton*>(button));
    QCOMPARE(mainControls().BarCodeOut->toPlainText(), message);
    QCOMPARE(familyAt(0), QString("Arial"));
    QCOMPARE(sizeAt(0), 12.0);
    QCOMPARE(mainControls().BarTextOut->text(), QString());
    QCOMPARE(fake.beeps, 1);
    // printDialogs stays 0: Print refuses before any print dialog opens.
    QCOMPARE(fake.printDialogs, 0);
    QCOMPARE(BarCodeMade, 0);
    // Copy and Print both hand the focus back to the data field after a refusal.
    QTRY_VERIFY(mainControls().BarTextInput->hasFocus());
  }
};

ZEBRIN_TEST_MAIN(TestZebrin)
#include "tst_zebrin.moc"
