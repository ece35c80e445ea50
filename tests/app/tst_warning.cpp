// The clip board warning box: its form, and that every way of closing it
// lets the Copy command go on.
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <functional>

#include "controls.h"
#include "testmain.h"
#include "warning.h"

namespace {

// Runs action on the modal box once it is up, so exec() can be driven.
void whenModal(std::function<void(QWidget*)> action) {
  // A timer that deletes itself once it has acted, so nothing outlives it.
  auto* poll = new QTimer;
  // Polls every 10 ms from whichever event loop is running; exec() blocks the test until the box
  // closes, so only a timer firing inside exec()'s own loop can reach the box.
  poll->setInterval(10);
  QObject::connect(poll, &QTimer::timeout, [poll, action] {
    QWidget* modal = QApplication::activeModalWidget();
    // Before exec() has shown the box there is no visible modal widget, so the tick returns and
    // the next one tries again.
    if (!modal || !modal->isVisible()) return;
    // Stopping before the action matters: an action that spins the event loop itself, as
    // QTRY_COMPARE does, would otherwise let the timer fire again and run the action a second time
    // on the same box.
    poll->stop();
    // deleteLater rather than delete, since the timer is the sender of the slot now running; it
    // goes once control is back in the event loop.
    poll->deleteLater();
    action(modal);
  });
  poll->start();
}

}  // namespace

// Exercises TWarningBox on its own, with no main window; each test builds its own box on the
// stack, so nothing carries over between tests.
class TestWarning : public QObject {
  Q_OBJECT

 private slots:
  // Label1 is the heading, the only bold control, at 16 pixels; the message is split by hand into
  // seven one-line labels, Label2 to Label8, at 13 pixels.
  void form_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("pixelSize");  // 0: the dialog's own font
    QTest::addColumn<bool>("bold");

    QTest::newRow("Label1") << "Label1" << QRect(112, 3, 44, 20) << "Note!" << 16 << true;
    QTest::newRow("Label2") << "Label2" << QRect(8, 24, 276, 16) << "We copy both the bar code font and data to the"
                            << 13 << false;
    QTest::newRow("Label3") << "Label3" << QRect(8, 40, 256, 16) << "clip board, but not all Windows applications" << 13
                            << false;
    QTest::newRow("Label4") << "Label4" << QRect(8, 56, 284, 16) << "support pasting font information. Once you paste"
                            << 13 << false;
    QTest::newRow("Label5") << "Label5" << QRect(8, 72, 276, 16) << "this bar code into your application, if you do not"
                            << 13 << false;
    QTest::newRow("Label6") << "Label6" << QRect(8, 88, 275, 16) << "see a bar code (you only see the data) you will"
                            << 13 << false;
    QTest::newRow("Label7") << "Label7" << QRect(8, 104, 259, 16) << "need to highlight the bar code data and then"
                            << 13 << false;
    QTest::newRow("Label8") << "Label8" << QRect(8, 120, 237, 16) << "select one of our Zebrin fonts for it." << 13
                            << false;
    QTest::newRow("NoWarningBox") << "NoWarningBox" << QRect(48, 140, 185, 17) << "Don't show this warning box again"
                                  << 0 << false;
    QTest::newRow("OKBtn") << "OKBtn" << QRect(103, 158, 75, 25) << "OK" << 0 << false;
  }

  void form() {
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);
    QFETCH(int, pixelSize);
    QFETCH(bool, bold);

    TWarningBox box;
    box.makeControls();
    QWidget* control = box.findChild<QWidget*>(name);
    QVERIFY(control);
    // In place as designed; a caption that needs more room widens it
    // (test_windows checks by how much).
    QCOMPARE(control->pos(), geometry.topLeft());
    QCOMPARE(control->height(), geometry.height());
    // Width is only a lower bound: OKBtn, for one, passes at 75 pixels or wider, while its left
    // edge must stay at 103 and its height at 25.
    QVERIFY(control->width() >= geometry.width());
    // Labels must not word-wrap, since each carries exactly one line of the message; other
    // controls give their caption through the meta-object property text, which QPushButton and
    // QCheckBox both have.
    if (auto* label = qobject_cast<QLabel*>(control)) {
      QCOMPARE(label->text(), text);
      QVERIFY(!label->wordWrap());
    } else {
      QCOMPARE(control->property("text").toString(), text);
    }
    const QFont font = control->font();
    QCOMPARE(font.family(), QStringLiteral("MS Sans Serif"));
    // A zero in the row means the control must match the box font's pixel size, as the check box
    // and OK button do.
    QCOMPARE(font.pixelSize(), pixelSize ? pixelSize : box.font().pixelSize());
    QCOMPARE(font.bold(), bold);
  }

  void dialog() {
    TWarningBox box;
    box.makeControls();
    QCOMPARE(box.objectName(), QStringLiteral("WarningBox"));
    QCOMPARE(box.windowTitle(), QStringLiteral("Clip Board Warning"));
    // Equal minimum and maximum sizes pin the box at 295 by 191, so it cannot be resized.
    QCOMPARE(box.minimumSize(), QSize(295, 191));
    QCOMPARE(box.maximumSize(), QSize(295, 191));
    const Qt::WindowFlags flags = box.windowFlags();
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QVERIFY(!(flags & Qt::WindowContextHelpButtonHint));
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    // OK being the default button is what lets Enter and Return accept the box in closing().
    QVERIFY(control<QPushButton>(&box, "OKBtn")->isDefault());
    QVERIFY(!control<QCheckBox>(&box, "NoWarningBox")->isChecked());
    // The members are the named controls.
    QCOMPARE(control<QPushButton>(&box, "OKBtn")->objectName(), QStringLiteral("OKBtn"));
    QCOMPARE(control<QCheckBox>(&box, "NoWarningBox")->objectName(), QStringLiteral("NoWarningBox"));
    QCOMPARE(control<QLabel>(&box, "Label8")->objectName(), QStringLiteral("Label8"));
  }

  // Opens centred with OK focused; Tab goes on to the check box.
  void opening() {
    TWarningBox box;
    // Moving to the corner first ensures the centring checked below comes from showing, not from
    // where the box already stood.
    box.move(0, 0);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    const QRect screen = box.screen()->availableGeometry();
    // One pixel of slack on each axis allows for integer rounding of the centre of an odd-sized
    // frame or screen.
    QVERIFY(qAbs(box.frameGeometry().center().x() - screen.center().x()) <= 1);
    QVERIFY(qAbs(box.frameGeometry().center().y() - screen.center().y()) <= 1);
    box.activateWindow();
    QTRY_COMPARE(QApplication::focusWidget(), control<QPushButton>(&box, "OKBtn"));
    QTest::keyClick(control<QPushButton>(&box, "OKBtn"), Qt::Key_Tab);
    QTRY_COMPARE(QApplication::focusWidget(), control<QCheckBox>(&box, "NoWarningBox"));
  }

  // However the box is closed, exec() returns; the caller copies regardless.
  void closing_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("result");
    QTest::newRow("OK button") << "click" << int(QDialog::Accepted);
    QTest::newRow("Enter") << "enter" << int(QDialog::Accepted);
    QTest::newRow("Return") << "return" << int(QDialog::Accepted);
    // close(), like the close box, goes through QDialog's close handling, which rejects, so exec()
    // returns Rejected; the other three ways accept.
    QTest::newRow("close box") << "close" << int(QDialog::Rejected);
  }

  void closing() {
    QFETCH(QString, how);
    QFETCH(int, result);

    TWarningBox box;
    // The action captures how by value because it runs later, from the timer, while box.exec()
    // below is blocking.
    whenModal([how](QWidget* modal) {
      auto* warning = qobject_cast<TWarningBox*>(modal);
      if (!warning) return;
      if (how == QStringLiteral("click")) {
        QTest::mouseClick(control<QPushButton>(warning, "OKBtn"), Qt::LeftButton);
      } else if (how == QStringLiteral("enter")) {
        // The key goes to the focused widget, or to the box when nothing has focus; the default OK
        // button turns Enter into an accept.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : warning, Qt::Key_Enter);
      } else if (how == QStringLiteral("return")) {
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : warning, Qt::Key_Return);
      } else {
        warning->close();
      }
    });
    QCOMPARE(box.exec(), result);
    QVERIFY(!box.isVisible());
  }

  // The tick survives the box being closed and shown again: the object lives
  // for the run.
  void tickLastsForTheRun() {
    TWarningBox box;
    whenModal([](QWidget* modal) {
      auto* warning = qobject_cast<TWarningBox*>(modal);
      QTest::mouseClick(control<QCheckBox>(warning, "NoWarningBox"), Qt::LeftButton);
      warning->close();
    });
    box.exec();
    // The box lives on the stack past exec(), so the tick made in the first run is still there
    // when it is read and when the box is shown again.
    QVERIFY(control<QCheckBox>(&box, "NoWarningBox")->isChecked());

    whenModal([](QWidget* modal) {
      auto* warning = qobject_cast<TWarningBox*>(modal);
      QVERIFY(control<QCheckBox>(warning, "NoWarningBox")->isChecked());
      // This QTRY_COMPARE spins the event loop inside the action, the case whenModal stops its
      // timer for.
      QTRY_COMPARE(QApplication::focusWidget(), control<QPushButton>(warning, "OKBtn"));
      QTest::keyClick(control<QPushButton>(warning, "OKBtn"), Qt::Key_Return);
    });
    QCOMPARE(box.exec(), int(QDialog::Accepted));
    QVERIFY(control<QCheckBox>(&box, "NoWarningBox")->isChecked());
  }
};

ZEBRIN_TEST_MAIN(TestWarning)
#include "tst_warning.moc"
