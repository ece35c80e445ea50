// Copy and Print through the main window: what reaches the clipboard and the
// printer after a Make, a restyle or a hand edit.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMimeData>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "appfixture.h"
#include "modules.h"
#include "testmain.h"
#include "warning.h"

using testing_support::make;

namespace {

// Closes the warning box in one of its three ways while it is up. The box is
// modal: the click that opens it returns only once it is closed, so the
// closer watches from a timer, which runs inside the box's own event loop.
// Whatever modal window comes up, the closer closes it, so that a wrong box
// fails the test rather than hangs it; the test then asks which one it was
// (none when the click opened nothing).
enum class Close { OkButton, EnterKey, CloseBox };
class WarningBoxCloser {
 public:
  explicit WarningBoxCloser(Close how, bool tickNoWarning = false) {
    watch_.callOnTimeout([this, how, tickNoWarning] {
      QWidget* box = QApplication::activeModalWidget();
      if (!box) return;
      watch_.stop();
      closed_ = QString::fromLatin1(box->metaObject()->className());
      if (box != WarningBox) {
        box->close();
        return;
      }
      if (tickNoWarning) control<QCheckBox>(WarningBox, "NoWarningBox")->setChecked(true);
      switch (how) {
        case Close::OkButton:
          QTest::mouseClick(control<QPushButton>(WarningBox, "OKBtn"), Qt::LeftButton);
          break;
        case Close::EnterKey:
          QTest::keyClick(WarningBox, Qt::Key_Return);
          break;
        case Close::CloseBox:
          WarningBox->close();
          break;
      }
    });
    watch_.start(5);
  }
  // The class of the modal window it closed ("TWarningBox"), empty when none
  // came up.
  QString closed() const { return closed_; }

 private:
  QTimer watch_;
  QString closed_;
};

QString clipboardText() {
  return QGuiApplication::clipboard()->mimeData()->text();
}
QString clipboardRtf() {
  return QString::fromLatin1(QGuiApplication::clipboard()->mimeData()->data(QStringLiteral("text/rtf")));
}

}  // namespace

class TestCommands : public testing_support::MainWindowTest {
  Q_OBJECT

  QTemporaryDir dir;

 private slots:

  void copyAfterMake_data() {
    QTest::addColumn<int>("how");
    QTest::newRow("OK") << int(Close::OkButton);
    QTest::newRow("Enter") << int(Close::EnterKey);
    QTest::newRow("close box") << int(Close::CloseBox);
  }
  void copyAfterMake() {
    QFETCH(int, how);
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    QVERIFY(make("ABC"));
    const WarningBoxCloser closer{Close(how)};
    QTest::mouseClick(mainControls().BitBtn2, Qt::LeftButton);
    QCOMPARE(closer.closed(), QStringLiteral("TWarningBox"));
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    QCOMPARE(data->text(), QString("*ABC*  "));
    QVERIFY(data->hasHtml());
    QVERIFY(data->html().contains("Stavemark d"));
    QVERIFY(clipboardRtf().startsWith("{\\rtf1"));
    QVERIFY(clipboardRtf().contains("Stavemark d"));
    QVERIFY(clipboardRtf().contains("\\fs44"));  // 22 points in half points
    // The whole sample stays selected; nothing else changed.
    QCOMPARE(mainControls().BarCodeOut->textCursor().selectedText(), QString("*ABC*  "));
    QCOMPARE(mainControls().BarTextOut->text(), QString("*ABC*"));
    QCOMPARE(BarCodeMade, 1);
    testing_support::reactivate();
    QTRY_VERIFY(mainControls().BarTextInput->hasFocus());
  }

  void copyAfterRestyleCarriesBothFormats() {
    QVERIFY(make("ABC"));
    mainControls().PointSize->setCurrentIndex(9);  // 48
    QTest::mouseClick(mainControls().RadioButton2, Qt::LeftButton);
    const WarningBoxCloser closer{Close::OkButton};
    QTest::mouseClick(mainControls().BitBtn2, Qt::LeftButton);
    QCOMPARE(closer.closed(), QStringLiteral("TWarningBox"));
    const QString rtf = clipboardRtf();
    QVERIFY2(rtf.contains("Stavemark d HR") && rtf.contains("Stavemark d;"), qPrintable(rtf));
    QVERIFY2(rtf.contains("\\fs96") && rtf.contains("\\fs44"), qPrintable(rtf));
    const QString html = QGuiApplication::clipboard()->mimeData()->html();
    QVERIFY(html.contains("48pt") && html.contains("22pt"));
    mainControls().RadioButton1->setChecked(true);
    mainControls().PointSize->setCurrentIndex(2);
  }

  void copyOfAnEditedSample() {
    QVERIFY(make("ABC"));
    mainControls().BarCodeOut->setPlainText(QStringLiteral("{\\b \u00e9} \u20ac"));
    const WarningBoxCloser closer{Close::OkButton};
    QTest::mouseClick(mainControls().BitBtn2, Qt::LeftButton);
    QCOMPARE(closer.closed(), QStringLiteral("TWarningBox"));
    QCOMPARE(clipboardText(), QStringLiteral("{\\b \u00e9} \u20ac"));
    const QString rtf = clipboardRtf();
    // Typed braces and backslashes are text, never RTF commands.
    QVERIFY2(rtf.contains("\\{\\\\b \\'e9\\}") && rtf.contains("\\u8364?"), qPrintable(rtf));
  }

  // Last of the Copy cases: the tick lasts for the rest of the run.
  void dontShowAgain() {
    QVERIFY(make("XYZ"));
    const WarningBoxCloser ticking{Close::OkButton, true};
    QTest::mouseClick(mainControls().BitBtn2, Qt::LeftButton);
    QCOMPARE(ticking.closed(), QStringLiteral("TWarningBox"));
    QCOMPARE(clipboardText(), QString("*XYZ*  "));
    QVERIFY(make("QRS"));
    // Had the box come up again, the click would have returned only once the
    // closer had closed it.
    const WarningBoxCloser closer{Close::CloseBox};
    QTest::mouseClick(mainControls().BitBtn2, Qt::LeftButton);
    QCOMPARE(closer.closed(), QString());
    QCOMPARE(clipboardText(), QString("*QRS*  "));
  }

  void printToPdf() {
    QVERIFY(make("ABC"));
    mainControls().BarTextInput->setText("XYZ");  // the data line shows the field as it is now
    const QString pdf = dir.filePath("sheet.pdf");
    answerPrintDialogWithPdf(pdf, 203);
    mainControls().BarTextOut->setFocus();
    QTest::mouseClick(mainControls().BitBtn1, Qt::LeftButton);
    fake.onPrintDialog = nullptr;
    QCOMPARE(fake.printDialogs, 1);
    QVERIFY(QFile::exists(pdf));
    QTRY_VERIFY(mainControls().BarTextInput->hasFocus());

    QProcess p;
    p.start("pdftotext", {"-layout", pdf, "-"});
    QVERIFY(p.waitForFinished(30000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    QVERIFY2(text.contains("Zebrin data: XYZ"), qPrintable(text));
    QVERIFY(text.contains("Font name: Stavemark d"));
    QVERIFY(text.contains("Quarnby Fonts, Inc."));
    QVERIFY(text.contains("36 points:"));
  }

  void printCancelled() {
    QVERIFY(make("ABC"));
    fake.printDialogAnswer = false;
    mainControls().BarTextOut->setFocus();
    QTRY_VERIFY(mainControls().BarTextOut->hasFocus());
    QTest::mouseClick(mainControls().BitBtn1, Qt::LeftButton);
    QCOMPARE(fake.printDialogs, 1);
    QVERIFY(!mainControls().BarTextInput->hasFocus());  // the focus is not moved
    QCOMPARE(mainControls().BarCodeOut->toPlainText(), QString("*ABC*  "));
  }

  // An installation that lost its print module: Print says in the standard
  // error box what is missing and why, prints nothing, and prints again once
  // the module is back.
  void printModuleMissing() {
    QVERIFY(make("ABC"));
    QTemporaryDir empty;
    QVERIFY(empty.isValid());
    const QString pdf = dir.filePath("missing.pdf");
    answerPrintDialogWithPdf(pdf, 203);
    platform::setModuleFolder(empty.path());
    QTest::mouseClick(mainControls().BitBtn1, Qt::LeftButton);
    platform::setModuleFolder(QStringLiteral(ZEBRIN_BIN_DIR));
    QCOMPARE(fake.errors.size(), 1);
    const QString error = fake.errors.value(0);
    // The loader's reason between the brackets.
    QVERIFY2(error.startsWith(QStringLiteral("Printing cannot start: its print module could not be loaded (%1/"
                                             "zebrin-print.so: ")
                                  .arg(empty.path())),
             qPrintable(error));
    QVERIFY2(error.endsWith(QStringLiteral("). Installing Zebrin again puts it back.")), qPrintable(error));
    QVERIFY(!QFile::exists(pdf));
    QCOMPARE(BarCodeMade, 1);

    fake.errors.clear();
    QTest::mouseClick(mainControls().BitBtn1, Qt::LeftButton);
    fake.onPrintDialog = nullptr;
    QCOMPARE(fake.errors, QStringList());
    QVERIFY(QFile::exists(pdf));
  }

  // With no printer installed Print stops before any dialog, in the
  // standard error box; nothing is printed and the focus stays where it was.
  // The box's second line names the sample box's entry that saves the same
  // sheet as a PDF, and that entry is there.
  void printWithNoPrinter() {
    QVERIFY(make("ABC"));
    fake.printerIsInstalled = false;
    mainControls().BarTextOut->setFocus();
    QTRY_VERIFY(mainControls().BarTextOut->hasFocus());
    QTest::mouseClick(mainControls().BitBtn1, Qt::LeftButton);
    QCOMPARE(fake.errors,
             QStringList{"There is no default printer currently selected.\nYou can save the sheet as a "
                         "PDF instead: right-click the sample and choose \"Save sample sheet as PDF...\""});
    const QString named = fake.errors.value(0).section(u'"', 1, 1);
    QStringList entries;
    testing_support::rightClickSample([&](QMenu& menu) {
      for (const QAction* a : menu.actions())
        if (a->isEnabled()) entries << a->text();
      menu.close();
    });
    QVERIFY2(entries.contains(named), qPrintable(entries.join(u'|')));
    QCOMPARE(fake.printDialogs, 0);
    QCOMPARE(fake.beeps, 0);
    QVERIFY(!mainControls().BarTextInput->hasFocus());
    QCOMPARE(mainControls().BarCodeOut->toPlainText(), QString("*ABC*  "));
    QCOMPARE(BarCodeMade, 1);
  }
};

ZEBRIN_TEST_MAIN(TestCommands)
#include "tst_commands.moc"
