// Help, the web links and the About box.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "appfixture.h"
#include "links.h"
#include "settings.h"
#include "testmain.h"

namespace {
const QString kHelp = "zebrin.chm";
const QString kProductPage = "https://www.quarnby.example/zebrin.htm";
const QString kUpdateCheck =
    "https://update.quarnby.example/file/update.php?v=q7mrk2vd-" + QString::fromUtf8(settings::kProgramVersion);

void focusElsewhere() {
  mainControls().BarTextOut->setFocus();
  QTRY_VERIFY(mainControls().BarTextOut->hasFocus());
}
}  // namespace

class TestAbout : public testing_support::MainWindowTest {
  Q_OBJECT

  bool dataFieldHadFocus = false;

  void started() override {
    // Records, at the moment of each request, whether the focus step came first.
    fake.onOpen = [this] { dataFieldHadFocus = mainControls().BarTextInput->hasFocus(); };
  }

 private slots:

  void helpButton() {
    focusElsewhere();
    QTest::mouseClick(mainControls().HelpButtonClick, Qt::LeftButton);
    QCOMPARE(fake.opened.size(), qsizetype(1));
    QCOMPARE(fake.opened[0], kHelp);
    QVERIFY(!dataFieldHadFocus);  // the focus comes back after the request
    QTRY_VERIFY(mainControls().BarTextInput->hasFocus());
  }

  void f1InTheDataField_data() {
    QTest::addColumn<int>("modifiers");
    QTest::newRow("F1") << int(Qt::NoModifier);
    QTest::newRow("Shift+F1") << int(Qt::ShiftModifier);
    QTest::newRow("Ctrl+F1") << int(Qt::ControlModifier);
  }
  void f1InTheDataField() {
    QFETCH(int, modifiers);
    mainControls().BarTextInput->setFocus();
    QTRY_VERIFY(mainControls().BarTextInput->hasFocus());
    QTest::keyPress(mainControls().BarTextInput, Qt::Key_F1, Qt::KeyboardModifiers(modifiers));
    // Held down: every repeated key-down asks again.
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_F1, Qt::KeyboardModifiers(modifiers), QString(), true);
    QApplication::sendEvent(mainControls().BarTextInput, &repeat);
    QTest::keyClick(mainControls().BarTextInput, Qt::Key_A);  // any other key: nothing
    QCOMPARE(fake.opened.size(), qsizetype(2));
    QCOMPARE(fake.opened[1], kHelp);
  }

  void f1ElsewhereDoesNothing() {
    for (QWidget* w : std::initializer_list<QWidget*>{mainControls().BarTextOut, mainControls().BarCodeOut,
                                                      mainControls().BitBtn3}) {
      w->setFocus();
      QTest::keyClick(w, Qt::Key_F1);
    }
    QCOMPARE(fake.opened.size(), qsizetype(0));
  }

  void webLabel() {
    focusElsewhere();
    QTest::mouseClick(mainControls().Label2, Qt::LeftButton);
    QCOMPARE(fake.opened.size(), qsizetype(1));
    QCOMPARE(fake.opened[0], kProductPage);
    QVERIFY(dataFieldHadFocus);  // the focus step comes first here
  }

  void aboutBox() {
    Form2->makeControls();  // as its first showing does
    QCOMPARE(Form2->windowTitle(), QString("About"));
    struct Row {
      QLabel* label;
      QPoint at;
      QString text;
      QString hint;
    };
    const Row rows[] = {
        {control<QLabel>(Form2, "StaticText7"), {24, 8}, "Zebrin Utility", ""},
        {control<QLabel>(Form2, "StaticText1"), {8, 32}, QString::fromUtf8(settings::kPublisherName), ""},
        {control<QLabel>(Form2, "StaticText4"), {8, 88}, "Phone: (503) 555-0142", ""},
        {control<QLabel>(Form2, "StaticText5"), {8, 104}, "Fax: (503) 555-0143", ""},
        {control<QLabel>(Form2, "CurVersion"),
         {136, 32},
         "V" + QString::fromUtf8(settings::kProgramVersion),
         "Click to check the web for updates"},
        {control<QLabel>(Form2, "StaticText8"), {16, 124}, "www.quarnby.example", "Click to visit the web site"},
    };
    for (const Row& r : rows) {
      QCOMPARE(r.label->pos(), r.at);
      QCOMPARE(r.label->text(), r.text);
      QCOMPARE(r.label->toolTip(), r.hint);
      QVERIFY(r.label->width() >= r.label->sizeHint().width());  // nothing clipped
    }
    QVERIFY(control<QLabel>(Form2, "StaticText7")->font().bold());
    QVERIFY(control<QLabel>(Form2, "CurVersion")->font().underline());
    QVERIFY(control<QLabel>(Form2, "StaticText8")->font().bold() &&
            control<QLabel>(Form2, "StaticText8")->font().underline());
  }

  // The help document: the working directory's when it has one, else the
  // one beside the program (the build tree), else the installed one, as the
  // install rules lay it out (a real install, made by docs_install).
  void helpDocumentFound_data() {
    QTest::addColumn<bool>("inWorkingDir");
    QTest::addColumn<QString>("programDir");
    QTest::addColumn<QString>("expected");
    const QString installed = QStringLiteral(ZEBRIN_INSTALL_ROOT "/" ZEBRIN_INSTALL_SHAREDIR "/zebrin.chm");
    const QString privateDir = QStringLiteral(ZEBRIN_INSTALL_ROOT "/" ZEBRIN_INSTALL_PRIVATEDIR);
    QTest::newRow("installed") << false << privateDir << installed;
    QTest::newRow("installed, one in the working directory") << true << privateDir << kHelp;
    QTest::newRow("build tree") << false << QStringLiteral(ZEBRIN_BIN_DIR)
                                << QStringLiteral(ZEBRIN_BIN_DIR "/zebrin.chm");
    QTest::newRow("none anywhere") << false << QStringLiteral("/nonexistent/libexec/zebrin") << kHelp;
  }
  void helpDocumentFound() {
    QFETCH(bool, inWorkingDir);
    QFETCH(QString, programDir);
    QFETCH(QString, expected);
    QTemporaryDir workingDir;
    if (inWorkingDir) {
      QFile chm(workingDir.filePath(kHelp));
      QVERIFY(chm.open(QIODevice::WriteOnly));
    }
    const QString found = app::helpDocumentFor(workingDir.path(), programDir);
    QCOMPARE(found, expected);
    if (found != kHelp) QVERIFY(QFileInfo(found).isFile());
  }

  // Where nothing on the desktop can open the help, Help and F1 say so in
  // the error box and name the help's pages; the focus is back in the data
  // field under the box.
  void helpThatCannotOpen_data() {
    QTest::addColumn<bool>("byF1");
    QTest::newRow("Help") << false;
    QTest::newRow("F1") << true;
  }
  void helpThatCannotOpen() {
    QFETCH(bool, byF1);
    fake.openAnswer = false;
    focusElsewhere();
    if (byF1) {
      mainControls().BarTextInput->setFocus();
      QTest::keyClick(mainControls().BarTextInput, Qt::Key_F1);
    } else {
      QTest::mouseClick(mainControls().HelpButtonClick, Qt::LeftButton);
    }
    QCOMPARE(fake.opened, QStringList{kHelp});
    QCOMPARE(fake.errors, QStringList{"The help could not be opened: this desktop has no program for it and no web "
                                      "browser. Install a web browser and open " +
                                      app::htmlHelpIndex() + " in it."});
    QVERIFY(app::htmlHelpIndex().endsWith(QLatin1String("/help/index.html")));
    QTRY_VERIFY(mainControls().BarTextInput->hasFocus());

    // When it opens, nothing is said.
    fake.reset();
    QTest::mouseClick(mainControls().HelpButtonClick, Qt::LeftButton);
    QCOMPARE(fake.errors, QStringList());
  }

  void aboutLinksAndFocus() {
    // Click both links while the box is up, then close it.
    QTimer::singleShot(0, [] {
      QTest::mouseClick(control<QLabel>(Form2, "StaticText8"), Qt::LeftButton);
      QTest::mouseClick(control<QLabel>(Form2, "CurVersion"), Qt::LeftButton);
      QVERIFY(Form2->isVisible());  // the box stays open
      Form2->close();
    });
    focusElsewhere();
    QTest::mouseClick(mainControls().SpeedButton2, Qt::LeftButton);
    QCOMPARE(fake.opened.size(), qsizetype(2));
    QCOMPARE(fake.opened[0], kProductPage);
    QCOMPARE(fake.opened[1], kUpdateCheck);
    testing_support::reactivate();
    QTRY_VERIFY(mainControls().BarTextInput->hasFocus());
  }
};

ZEBRIN_TEST_MAIN(TestAbout)
#include "tst_about.moc"
