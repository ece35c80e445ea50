// The tip window, driven through its buttons over a real tips file beside
// this executable.
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include "fakeservices.h"
#include "platform.h"
#include "readonlyfile.h"
#include "testmain.h"
#include "tips.h"
#include "tipsfile.h"
#include "tipsfixture.h"

using testing_support::TipsFile;

namespace {

// The window's two warning texts, spelled out in full so that each step's warning is checked
// against the exact words the user sees.
const QString kNotFound = QStringLiteral("The Tip-of-the-Day file could not be found! Please re-install this product.");
const QString kBadFile = QStringLiteral("The Tip-of-the-Day file is bad! Please re-install this product.");

// What the window and the file show after a step: the tip, the label, the
// stored Position and the warning raised ("" for none).
struct Seen {
  // An empty field stays empty in toString(), so a step with no warning ends in " | ", as every
  // expected row below does.
  QString tip, label, position, warning;
  QString toString() const { return tip + " | " + label + " | " + position + " | " + warning; }
};

}  // namespace

class TestTipWindow : public QObject {
  Q_OBJECT

 private slots:
  // QtTest calls init() before each test function and each data row, so warnings and errors
  // gathered by one run never reach the next.
  void init() { fake.reset(); }

  void window();
  void navigation_data();
  void navigation();
  void workedExample();
  void specialFiles_data();
  void specialFiles();
  void missingFile();
  void longTip();
  void readOnlyFile();
  void exitAndDestroyFocusTheDataField();
  void altKeysPressTheButtons();
  void aMessageBoxDoesNotShowAnotherTip();

 private:
  // Runs one step: "open", "close", "next", "prev" or "pos=N" (sets the
  // stored Position), and gives what is seen after it.
  Seen step(TTip& tip, const QString& action);

  testing_support::FakeServices fake;
};

Seen TestTipWindow::step(TTip& tip, const QString& action) {
  // Only warnings raised by this step are reported: those already gathered are skipped, and
  // several from one step are joined with '+'.
  const qsizetype warningsBefore = fake.warnings.size();
  testing_support::stepTipWindow(tip, action);
  // The tip and label are read from the window's controls, but the Position is read back from the
  // file itself, because the window holds no counter of its own.
  Seen seen{control<QPlainTextEdit>(&tip, "Memo1")->toPlainText(), control<QLabel>(&tip, "TipLabel")->text(),
            TipsFile::position(), QString()};
  if (fake.warnings.size() > warningsBefore) seen.warning = fake.warnings.mid(warningsBefore).join(u'+');
  return seen;
}

// The fixed face of the window.
void TestTipWindow::window() {
  TTip tip;
  // Controls are otherwise made only when the window is first shown, so they are made here to
  // inspect a window that is never shown.
  tip.makeControls();
  QCOMPARE(tip.windowTitle(), QStringLiteral("Tip of the Day"));
  QCOMPARE(tip.size(), QSize(300, 180));
  // setFixedSize makes the minimum equal the maximum, so the window cannot be resized.
  QCOMPARE(tip.minimumSize(), tip.maximumSize());
  QVERIFY(!(tip.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
  // This is the form's placeholder text, which stays until the first tip is shown.
  QCOMPARE(control<QPlainTextEdit>(&tip, "Memo1")->toPlainText(), QStringLiteral("A helpfull hint goes here."));
  QCOMPARE(control<QLabel>(&tip, "TipLabel")->text(), QString());
  QVERIFY(!control<QLabel>(&tip, "Image1")->pixmap().isNull());
  QCOMPARE(control<QLabel>(&tip, "Image1")->pixmap().size(), QSize(300, 180));

  struct Button {
    QToolButton* button;
    const char* name;
    QString text, hint;
    QRect geometry;
  };
  // Each button is checked against its name, its '&' mnemonic text, its hint, its place, NoFocus,
  // auto-raise and its icon, which is loaded from the resources in makeControls.
  for (const Button& b :
       {Button{control<QToolButton>(&tip, "NextTip"), "NextTip", "&Next Tip", "Show the next tip", {172, 145, 73, 25}},
        Button{control<QToolButton>(&tip, "ExitTips"),
               "ExitTips",
               "E&xit",
               "Return back to the program",
               {252, 145, 44, 25}},
        Button{control<QToolButton>(&tip, "SpeedButton1"), "SpeedButton1", "&Previous Tip", "", {70, 145, 97, 25}}}) {
    QCOMPARE(b.button->objectName(), QString::fromLatin1(b.name));
    QCOMPARE(b.button->text(), b.text);
    QCOMPARE(b.button->toolTip(), b.hint);
    QCOMPARE(b.button->geometry(), b.geometry);
    QCOMPARE(b.button->focusPolicy(), Qt::NoFocus);
    QVERIFY(b.button->autoRaise());
    QVERIFY(!b.button->icon().isNull());
  }
  QCOMPARE(control<QPlainTextEdit>(&tip, "Memo1")->geometry(), QRect(8, 44, 280, 89));
  // The memo cannot be reached with Tab, yet it is not read-only.
  QVERIFY(!(control<QPlainTextEdit>(&tip, "Memo1")->focusPolicy() & Qt::TabFocus));
  QVERIFY(!control<QPlainTextEdit>(&tip, "Memo1")->isReadOnly());
  QCOMPARE(control<QPlainTextEdit>(&tip, "Memo1")->frameShape(), QFrame::NoFrame);
  QCOMPARE(control<QPlainTextEdit>(&tip, "Memo1")->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
}

// Ten tips "tip 0" to "tip 9", Maximum 9: every stored position, forward
// (Next, or opening the window) and back.
void TestTipWindow::navigation_data() {
  QTest::addColumn<int>("before");
  QTest::addColumn<QString>("action");
  QTest::addColumn<QString>("expected");  // tip | label | Position | warning

  // "open" and "next" both show the tip at the stored Position, so they share a result. In
  // "previous", stepBack moves the Position first. For example, at 0 the target is Maximum-1 = 8,
  // tip 8 shows as "Tip 9 of 10", and 9 is stored.
  const struct {
    int before;
    const char* next;
    const char* previous;
  } rows[] = {
      {0, "tip 0 | Tip 1 of 10 | 1 | ", "tip 8 | Tip 9 of 10 | 9 | "},
      {1, "tip 1 | Tip 2 of 10 | 2 | ", "tip 9 | Tip 10 of 10 | 10 | "},
      {2, "tip 2 | Tip 3 of 10 | 3 | ", "tip 0 | Tip 1 of 10 | 1 | "},
      {5, "tip 5 | Tip 6 of 10 | 6 | ", "tip 3 | Tip 4 of 10 | 4 | "},
      {9, "tip 9 | Tip 10 of 10 | 10 | ", "tip 7 | Tip 8 of 10 | 8 | "},
      {10, "tip 0 | Tip 1 of 10 | 1 | ", "tip 8 | Tip 9 of 10 | 9 | "},
      {11, "tip 0 | Tip 1 of 10 | 1 | ", "tip 9 | Tip 10 of 10 | 10 | "},
      {12, "tip 0 | Tip 1 of 10 | 1 | ", "tip 0 | Tip 1 of 10 | 1 | "},
      {-1, "tip 0 | Tip 1 of 10 | 1 | ", "tip 0 | Tip 1 of 10 | 1 | "},
  };
  for (const auto& r : rows) {
    QTest::addRow("open at %d", r.before) << r.before << "open" << r.next;
    QTest::addRow("next at %d", r.before) << r.before << "next" << r.next;
    QTest::addRow("previous at %d", r.before) << r.before << "prev" << r.previous;
  }
}

void TestTipWindow::navigation() {
  QFETCH(int, before);
  QFETCH(QString, action);
  QFETCH(QString, expected);
  TipsFile file;
  QVERIFY(file.useFixture(QStringLiteral("ten.ini")));
  TTip tip;
  // For "next" and "prev" the window is opened first, so the button acts on a window that is
  // showing. The Position is then overwritten, so what the open stored has no effect on the
  // result.
  if (action != u"open") step(tip, QStringLiteral("open"));
  TipsFile::setPosition(before);
  QCOMPARE(step(tip, action).toString(), expected);
}

// Open, Next, Previous, Previous, Next, Exit; the next showing goes on.
void TestTipWindow::workedExample() {
  TipsFile file;
  QVERIFY(file.useFixture(QStringLiteral("ten.ini")));
  TTip tip;
  // The trace runs as follows. Previous at 2 aims at 0 and shows tip 0. Previous at 1 jumps to
  // Maximum, tip 9. Next at 10 finds no key and starts over. Close leaves the memo as it is, and
  // each later open goes on from the stored Position.
  const QStringList steps{"open", "next", "prev", "prev", "next", "close", "open", "close", "open"};
  const QStringList expected{
      "tip 0 | Tip 1 of 10 | 1 | ",   "tip 1 | Tip 2 of 10 | 2 | ", "tip 0 | Tip 1 of 10 | 1 | ",
      "tip 9 | Tip 10 of 10 | 10 | ", "tip 0 | Tip 1 of 10 | 1 | ", "tip 0 | Tip 1 of 10 | 1 | ",
      "tip 1 | Tip 2 of 10 | 2 | ",   "tip 1 | Tip 2 of 10 | 2 | ", "tip 2 | Tip 3 of 10 | 3 | "};
  for (int i = 0; i < steps.size(); ++i)
    QCOMPARE(steps[i] + ": " + step(tip, steps[i]).toString(), steps[i] + ": " + expected[i]);
  QCOMPARE(fake.warnings, QStringList());
}

// Files that break the rule "keys 0 to Maximum without a gap".
void TestTipWindow::specialFiles_data() {
  QTest::addColumn<QString>("fixture");
  QTest::addColumn<QStringList>("steps");
  QTest::addColumn<QStringList>("expected");

  const QString bad = kBadFile;
  // With no Maximum, currentTip reads it as 1 ("of 2") but stepBack reads it as 0, so previous at
  // 1 aims at 0. The label is never capped, which gives "Tip 3 of 2".
  QTest::newRow("Maximum missing") << "maximum-missing.ini"
                                   << QStringList{"open", "prev", "pos=0", "prev", "next", "next"}
                                   << QStringList{"tip 0 | Tip 1 of 2 | 1 | ", "tip 0 | Tip 1 of 2 | 1 | ",
                                                  "tip 0 | Tip 1 of 2 | 0 | ", "tip 0 | Tip 1 of 2 | 1 | ",
                                                  "tip 1 | Tip 2 of 2 | 2 | ", "tip 2 | Tip 3 of 2 | 3 | "};
  QTest::newRow("Maximum 0, one tip") << "maximum-zero.ini" << QStringList{"open", "next", "prev", "pos=0", "prev"}
                                      << QStringList{"tip 0 | Tip 1 of 1 | 1 | ", "tip 0 | Tip 1 of 1 | 1 | ",
                                                     "tip 0 | Tip 1 of 1 | 1 | ", "tip 0 | Tip 1 of 1 | 0 | ",
                                                     "tip 0 | Tip 1 of 1 | 1 | "};
  // The memo is cleared at the start, so "pos=9" shows empty fields. Keys 10 and 11 show as "Tip
  // 11 of 10" and "Tip 12 of 10". The step after them finds no key 12 and starts over at 0.
  QTest::newRow("Maximum below the last key")
      << "maximum-small.ini" << QStringList{"pos=9", "open", "next", "next", "next", "prev"}
      << QStringList{" |  | 9 | ",
                     "tip 9 | Tip 10 of 10 | 10 | ",
                     "tip 10 | Tip 11 of 10 | 11 | ",
                     "tip 11 | Tip 12 of 10 | 12 | ",
                     "tip 0 | Tip 1 of 10 | 1 | ",
                     "tip 9 | Tip 10 of 10 | 10 | "};
  // Previous at 1 aims at Maximum 12, which has no key, and so does Position 10. Both start over
  // at tip 0.
  QTest::newRow("Maximum above the last key")
      << "maximum-large.ini" << QStringList{"open", "prev", "pos=10", "next"}
      << QStringList{"tip 0 | Tip 1 of 13 | 1 | ", "tip 0 | Tip 1 of 13 | 1 | ", "tip 0 | Tip 1 of 13 | 10 | ",
                     "tip 0 | Tip 1 of 13 | 1 | "};
  // Next at Position 5 falls into the gap and starts over at 0. Previous at 1 then jumps to
  // Maximum 9.
  QTest::newRow("gap at 5") << "gap.ini" << QStringList{"pos=4", "open", "next", "prev", "prev"}
                            << QStringList{" |  | 4 | ", "tip 4 | Tip 5 of 10 | 5 | ", "tip 0 | Tip 1 of 10 | 1 | ",
                                           "tip 9 | Tip 10 of 10 | 10 | ", "tip 8 | Tip 9 of 10 | 9 | "};
  // After tip 4 the next step stores 5 and finds no key. It stores 0 and finds no tip 0 either, so
  // it clears the memo, keeps the label and warns that the file is bad. Previous at 0 then aims at
  // Maximum-1 = 3.
  QTest::newRow("no tip 0") << "no-tip-zero.ini" << QStringList{"open", "next", "next", "prev"}
                            << QStringList{"tip 3 | Tip 4 of 5 | 4 | ", "tip 4 | Tip 5 of 5 | 5 | ",
                                           " | Tip 5 of 5 | 0 | " + bad, "tip 3 | Tip 4 of 5 | 4 | "};
  // The section exists, so hasTips passes, but no tip is found: the file is reported as bad and 0
  // is stored.
  QTest::newRow("only Enabled") << "enabled-only.ini" << QStringList{"open", "next"}
                                << QStringList{" |  | 0 | " + bad, " |  | 0 | " + bad};
  // The no-tip comparison is case-sensitive, so a lower-case "xxxx" is shown as a tip. Position 1
  // holds no tip and starts over. An empty tip text still counts as a tip and advances the
  // Position.
  QTest::newRow("no-tip mark, lower case, empty tip")
      << "no-tip-mark.ini" << QStringList{"open", "next", "pos=2", "next", "next"}
      << QStringList{"xxxx | Tip 1 of 4 | 1 | ", "xxxx | Tip 1 of 4 | 1 | ", "xxxx | Tip 1 of 4 | 2 | ",
                     " | Tip 3 of 4 | 3 | ", "tip 3 | Tip 4 of 4 | 4 | "};
}

void TestTipWindow::specialFiles() {
  QFETCH(QString, fixture);
  QFETCH(QStringList, steps);
  QFETCH(QStringList, expected);
  TipsFile file;
  QVERIFY(file.useFixture(fixture));
  TTip tip;
  control<QPlainTextEdit>(&tip, "Memo1")->clear();  // so the first rows need not spell out the initial text
  for (int i = 0; i < steps.size(); ++i)
    QCOMPARE(steps[i] + ": " + step(tip, steps[i]).toString(), steps[i] + ": " + expected[i]);
}

// No file, or a section with no key: a warning at every step, the window
// keeps what it showed, and nothing is written.
void TestTipWindow::missingFile() {
  // An empty fixture name leaves no tips file at all, as the check at the end of the loop shows.
  // The second case is a file whose section has no key.
  for (const QString& fixture : {QString(), QStringLiteral("empty-section.ini")}) {
    TipsFile file;
    QVERIFY(file.useFixture(fixture));
    const QByteArray before = TipsFile::bytes();
    TTip tip;
    // ShowTip warns before it clears the memo, so the placeholder text stays. The "-" means the
    // file holds no Position.
    const QString initial = QStringLiteral("A helpfull hint goes here. |  | - | ") + kNotFound;
    QCOMPARE(step(tip, "open").toString(), initial);
    QCOMPARE(step(tip, "next").toString(), initial);
    QCOMPARE(step(tip, "prev").toString(), initial);
    // Every step fails before any write, so the file's bytes stay the same.
    QCOMPARE(TipsFile::bytes(), before);
    QCOMPARE(QFile::exists(TipsFile::path()), !fixture.isEmpty());
  }
}

void TestTipWindow::longTip() {
  TipsFile file;
  QVERIFY(file.useFixture(QStringLiteral("long-tip.ini")));
  TTip tip;
  const Seen seen = step(tip, "open");
  // One long tip with no line breaks must reach the memo whole, as a single paragraph.
  QCOMPARE(seen.tip, QString(2047, u'a'));
  QCOMPARE(seen.label, QStringLiteral("Tip 1 of 2"));
  QCOMPARE(control<QPlainTextEdit>(&tip, "Memo1")->blockCount(), 1);
}

// The file beside the program cannot be written: the first step copies it to
// the user's configuration folder and stores the position there; every later
// step reads and writes the copy, and the shipped file stays as it was.
void TestTipWindow::readOnlyFile() {
  TipsFile file;
  QVERIFY(file.useFixture(QStringLiteral("ten.ini")));
  const QByteArray shipped = TipsFile::bytes();
  // This reads the Position from the user's copy, giving "-" when the copy has none.
  const auto copyPosition = [] {
    return platform::TIniFile(TipsFile::copyPath())
        .ReadString(QStringLiteral("TipoftheDay"), QStringLiteral("Position"), QStringLiteral("-"));
  };
  TTip tip;
  {
    READ_ONLY_FILE(readOnly, TipsFile::path());
    // The first open's Position write is what makes the copy. Reads follow it from then on.
    QCOMPARE(step(tip, "open").tip, QStringLiteral("tip 0"));
    QCOMPARE(copyPosition(), QStringLiteral("1"));
    QCOMPARE(step(tip, "next").tip, QStringLiteral("tip 1"));
    QCOMPARE(step(tip, "next").tip, QStringLiteral("tip 2"));
    QCOMPARE(step(tip, "prev").tip, QStringLiteral("tip 1"));
    QCOMPARE(step(tip, "close").tip, QStringLiteral("tip 1"));
    // Previous left Position 2 in the copy, so the next showing goes on to tip 2.
    QCOMPARE(step(tip, "open").tip, QStringLiteral("tip 2"));
    QCOMPARE(copyPosition(), QStringLiteral("3"));
  }
  QCOMPARE(fake.errors, QStringList());
  QCOMPARE(TipsFile::bytes(), shipped);
  // Closing here makes the next open a new showing, which shows a tip again.
  step(tip, "close");

  // Not even the copy can be made: the tip shows, and the Position write
  // reports the copy in the standard error box.
  QFile::remove(TipsFile::copyPath());
  // This points the configuration folder at a place whose folders cannot be made, so
  // writableTipsFilePath throws. With the copy removed, reads fall back to the shipped file.
  testing_support::ConfigHome env(testing_support::kUnmakeableConfigHome);
  const QString error = QStringLiteral("Unable to write to ") + TipsFile::copyPath() + u'.';
  READ_ONLY_FILE(readOnly, TipsFile::path());
  // The tip is filled in before storePositionAfter throws, so it shows while the Position stays 0.
  QCOMPARE(step(tip, "open").toString(), QStringLiteral("tip 0 | Tip 1 of 10 | 0 | "));
  QCOMPARE(fake.errors, QStringList{error});
  // Nothing was stored, so Next shows tip 0 again and reports the same error a second time.
  QCOMPARE(step(tip, "next").toString(), QStringLiteral("tip 0 | Tip 1 of 10 | 0 | "));
  QCOMPARE(fake.errors, QStringList({error, error}));
}

void TestTipWindow::exitAndDestroyFocusTheDataField() {
  TipsFile file;
  QVERIFY(file.useFixture(QStringLiteral("ten.ini")));
  QWidget mainWindow;
  auto* layout = new QVBoxLayout(&mainWindow);
  auto* dataField = new QLineEdit(&mainWindow);
  auto* other = new QLineEdit(&mainWindow);
  layout->addWidget(dataField);
  layout->addWidget(other);
  mainWindow.setGeometry(100, 100, 473, 360);
  mainWindow.show();
  QVERIFY(QTest::qWaitForWindowExposed(&mainWindow));
  // The focus starts on the other field, so a move to the data field can be seen.
  other->setFocus();

  // The window is made on the heap so that its destruction can be timed and checked.
  auto* tip = new TTip;
  tip->setDataField(dataField);
  step(*tip, "open");
  QVERIFY(tip->isVisible());
  // Centred over the main window.
  QCOMPARE(tip->geometry().center(), mainWindow.geometry().center());

  QTest::mouseClick(control<QToolButton>(tip, "ExitTips"), Qt::LeftButton);
  QVERIFY(!tip->isVisible());
  QCOMPARE(mainWindow.focusWidget(), dataField);
  // The open stored 1, and Exit writes nothing.
  QCOMPARE(TipsFile::position(), QStringLiteral("1"));

  other->setFocus();
  QCOMPARE(mainWindow.focusWidget(), other);
  // The destructor runs FormDestroy, which gives the data field the focus back.
  delete tip;
  QCOMPARE(mainWindow.focusWidget(), dataField);
}

void TestTipWindow::altKeysPressTheButtons() {
  TipsFile file;
  QVERIFY(file.useFixture(QStringLiteral("ten.ini")));
  TTip tip;
  step(tip, "open");
  // The mnemonics reach the buttons only while the window is active.
  QVERIFY(QTest::qWaitForWindowActive(&tip));
  QTest::keyClick(&tip, Qt::Key_N, Qt::AltModifier);
  QTRY_COMPARE(control<QPlainTextEdit>(&tip, "Memo1")->toPlainText(), QStringLiteral("tip 1"));  // an animated click
  QTest::keyClick(&tip, Qt::Key_P, Qt::AltModifier);
  QTRY_COMPARE(control<QPlainTextEdit>(&tip, "Memo1")->toPlainText(), QStringLiteral("tip 0"));
  QTest::keyClick(&tip, Qt::Key_X, Qt::AltModifier);
  QTRY_VERIFY(!tip.isVisible());
}

// The tip comes once per showing: the window becoming active again when a
// real warning box over it closes is no new showing.
void TestTipWindow::aMessageBoxDoesNotShowAnotherTip() {
  TipsFile file;
  QVERIFY(file.useFixture(QStringLiteral("enabled-only.ini")));
  TTip tip;
  // A real modal box over the window is closed by a zero timer once its loop starts, so the window
  // becomes active again when the warning is shown.
  fake.onWarning = [&tip] {
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Warning"), QString(), QMessageBox::Ok, &tip);
    QTimer::singleShot(0, &box, &QMessageBox::accept);
    box.exec();
  };
  step(tip, "open");
  QCOMPARE(fake.warnings.size(), 1);
  // Offscreen leaves no window active after a modal box; make it active again.
  tip.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&tip));
  // This lets any queued FormActivate run. A second tip would add a second warning.
  QCoreApplication::processEvents();
  // The hook holds a reference to this local window, so it is dropped before the window goes away.
  fake.onWarning = nullptr;
  QCOMPARE(fake.warnings, QStringList{kBadFile});
}

ZEBRIN_TEST_MAIN(TestTipWindow)
#include "tst_tipwindow.moc"
