// What every window offers beyond its looks: a name for each control that
// takes the keyboard, for screen readers, and captions that are not cut.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineF>
#include <QMessageBox>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include "appfixture.h"
#include "captions.h"
#include "captionstyle.h"
#include "platform.h"
#include "testmain.h"
#include "tips.h"
#include "warning.h"

namespace {

QList<QWidget*> windows() {
  return {static_cast<QWidget*>(ZebrinInput), static_cast<QWidget*>(Form2), static_cast<QWidget*>(Tip),
          static_cast<QWidget*>(WarningBox)};
}

// The controls of a window as its form lays them out; Qt's own parts of a
// control (a combo box's line edit, a scroll area's viewport) are not listed.
QList<QWidget*> controlsOf(QWidget* window) {
  QList<QWidget*> out;
  for (QWidget* w : window->findChildren<QWidget*>())
    if (w->window() == window && !w->objectName().isEmpty() && !w->objectName().startsWith(QStringLiteral("qt_")))
      out << w;
  return out;
}

QString accessibleName(QWidget* w) {
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
  return iface ? iface->text(QAccessible::Name) : QStringLiteral("<no interface>");
}

}  // namespace

class TestWindows : public testing_support::MainWindowTest {
  Q_OBJECT

  void started() override {
    // The dialogs are shown without their loops, so that they are polished
    // and laid out as a user sees them.
    for (QWidget* w : windows()) w->show();
    for (QWidget* w : windows()) QVERIFY(QTest::qWaitForWindowExposed(w));
    for (QWidget* w : {static_cast<QWidget*>(mainControls().Button3), static_cast<QWidget*>(mainControls().ComboBox1)})
      w->setVisible(true);
  }

 private slots:
  // The names that say more than a control's own caption.
  void namedControls_data() {
    QTest::addColumn<QWidget*>("control");
    QTest::addColumn<QString>("name");
    QTest::newRow("data field") << static_cast<QWidget*>(mainControls().BarTextInput)
                                << "Type the data you want to bar code here:";
    QTest::newRow("result field") << static_cast<QWidget*>(mainControls().BarTextOut)
                                  << "This is the string to use with Quarnby Font's bar code 3 of 9 typeface:";
    QTest::newRow("sample box") << static_cast<QWidget*>(mainControls().BarCodeOut) << "Sample bar code 3 of 9:";
    QTest::newRow("About button") << static_cast<QWidget*>(mainControls().SpeedButton2) << "About this program";
    QTest::newRow("Make") << static_cast<QWidget*>(mainControls().BitBtn3) << "Make a bar code";
    QTest::newRow("tip text") << static_cast<QWidget*>(control<QPlainTextEdit>(Tip, "Memo1")) << "Tip of the Day";
    QTest::newRow("warning check box") << static_cast<QWidget*>(control<QCheckBox>(WarningBox, "NoWarningBox"))
                                       << "Don't show this warning box again";
  }
  void namedControls() {
    QFETCH(QWidget*, control);
    QFETCH(QString, name);
    QCOMPARE(accessibleName(control), name);
  }

  // On Linux Qt names an editable combo box by its text, as screen readers
  // there expect, and says what the box is for through a label relation.
  // The point-size box is labelled by its frame; our names stand beside.
  void comboBoxes() {
    QCOMPARE(mainControls().PointSize->accessibleName(), QString("Point size"));
    QCOMPARE(mainControls().ComboBox1->accessibleName(), QString("Full ASCII character to add"));
    QAccessibleInterface* size = QAccessible::queryAccessibleInterface(mainControls().PointSize);
    QStringList labels;
    for (const auto& [other, relation] : size->relations(QAccessible::Label))
      labels << other->text(QAccessible::Name).trimmed();
    QCOMPARE(labels, QStringList{"Point size"});
    QAccessibleInterface* insert = QAccessible::queryAccessibleInterface(mainControls().ComboBox1);
    QCOMPARE(insert->text(QAccessible::Description), QString("Select the Full ASCII character to add"));
    // Both take typing, complete it inline, and drop their whole list down.
    for (QComboBox* box : {mainControls().PointSize, mainControls().ComboBox1}) {
      QVERIFY(box->isEditable());
      QVERIFY(box->completer());
      QCOMPARE(box->completer()->completionMode(), QCompleter::InlineCompletion);
      box->showPopup();
      QTRY_VERIFY(box->view()->isVisible());
      QCOMPARE(box->view()->model()->rowCount(), box->count());
      box->hidePopup();
      QTRY_VERIFY(!box->view()->isVisible());
    }
  }

  // Every dialog belongs to the main window: the window system keeps it in
  // front of the main window, and it cannot be minimised away behind it.
  void dialogsBelongToTheMainWindow() {
    for (QWidget* dialog :
         {static_cast<QWidget*>(WarningBox), static_cast<QWidget*>(Tip), static_cast<QWidget*>(Form2)}) {
      QCOMPARE(dialog->parentWidget(), static_cast<QWidget*>(ZebrinInput));
      QVERIFY(dialog->isWindow());
      QVERIFY(dialog->windowHandle());
      QCOMPARE(dialog->windowHandle()->transientParent(), ZebrinInput->windowHandle());
      QVERIFY(!(dialog->windowFlags() & Qt::WindowMinimizeButtonHint));
    }
  }

  // A message box raised from within the tip window, the real one of the
  // desktop, belongs to the tip window, which stays open under it.
  void boxesOverTheTipWindow() {
    for (QWidget* w : windows())
      if (w != ZebrinInput) w->hide();
    QFile::remove(tipsfile::TipsFilePath());  // the warning comes as the tip window opens
    platform::QtServices real;
    platform::setServices(&real);
    QPointer<QWidget> parent;
    QPointer<QWindow> transientFor;
    bool tipShown = false;
    // Looks at the modal windows from the outermost loop, without waiting
    // inside one of them: the box, then the tip window under it.
    QTimer poll;
    QElapsedTimer clock;
    clock.start();
    QObject::connect(&poll, &QTimer::timeout, [&] {
      QWidget* modal = QApplication::activeModalWidget();
      if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        parent = box->parentWidget();
        transientFor = box->windowHandle()->transientParent();
        tipShown = Tip->isVisible();
        box->button(QMessageBox::Ok)->click();
      } else if (modal == Tip && (parent || clock.elapsed() > 20000)) {
        Tip->close();
        poll.stop();
      }
    });
    poll.start(20);
    QTest::mouseClick(mainControls().SpeedButton1, Qt::LeftButton);
    platform::setServices(&fake);
    testing_support::writeTipsFile("[TipoftheDay]\nEnabled=0\nPosition=0\nMaximum=1\n[Tips]\n0=First\n1=Second\n");
    for (QWidget* w : windows()) w->show();
    QCOMPARE(parent.data(), static_cast<QWidget*>(Tip));
    QCOMPARE(transientFor.data(), Tip->windowHandle());
    QVERIFY(tipShown);
  }

  // Every control that takes the keyboard, in every window, has a name.
  void everyFocusableControlHasAName() {
    for (QWidget* window : windows())
      for (QWidget* w : controlsOf(window)) {
        if (w->focusPolicy() == Qt::NoFocus || w->focusProxy()) continue;
        QVERIFY2(!accessibleName(w).trimmed().isEmpty(),
                 qPrintable(window->objectName() + "/" + w->objectName() + " has no accessible name"));
      }
  }

  // Each caption fits the control that shows it: its whole width, and a
  // line of its text in height.
  void captionsFit() {
    QStringList cut;
    for (QWidget* window : windows())
      for (QWidget* w : controlsOf(window)) {
        int width = 0;
        if (auto* label = qobject_cast<QLabel*>(w)) {
          if (label->text().isEmpty()) continue;  // a picture, or filled in later
          if (label->wordWrap()) {
            if (label->heightForWidth(label->width()) > label->height()) cut << label->objectName() + " wraps too deep";
            continue;
          }
          width = label->sizeHint().width();
        } else if (qobject_cast<QPushButton*>(w) || qobject_cast<QToolButton*>(w)) {
          // The style's minimum width of a push button, and the room it
          // keeps round a tool button's label, are no part of the caption.
          width = platform::captionWidth(w);
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
          if (button->text().isEmpty()) continue;
          width = button->sizeHint().width();
        } else if (auto* box = qobject_cast<QGroupBox*>(w)) {
          width = box->fontMetrics().horizontalAdvance(box->title()) + 8;
        } else {
          continue;
        }
        if (width > w->width() || w->fontMetrics().height() > w->height())
          cut << QStringLiteral("%1/%2 needs %3 wide, %4 high; has %5x%6")
                     .arg(window->objectName(), w->objectName())
                     .arg(width)
                     .arg(w->fontMetrics().height())
                     .arg(w->width())
                     .arg(w->height());
      }
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join("\n")));
  }

  // The group boxes' corners: each eighth circle made from constants is the
  // curve QPainter::drawArc makes, and strokes to the same pixels.
  void frameCornerArcs() {
    QPen pen(Qt::black, 1);
    pen.setCapStyle(Qt::SquareCap);
    for (const QRectF& box : {QRectF(0.5, 0.5, 3, 3), QRectF(9.5, 4.5, 3, 3), QRectF(2, 3, 40, 24)})
      for (int from = 0; from < 360; from += 45)
        for (const int span : {45, -45}) {
          const QString where = QStringLiteral("%1 %2 on %3,%4 %5x%6")
                                    .arg(from)
                                    .arg(span)
                                    .arg(box.x())
                                    .arg(box.y())
                                    .arg(box.width())
                                    .arg(box.height());
          QPainterPath expected;
          expected.arcMoveTo(box, from);
          expected.arcTo(box, from, span);
          const QPainterPath arc = app::eighthArc(box, from, span);
          QCOMPARE(arc.elementCount(), expected.elementCount());
          for (int i = 0; i < arc.elementCount(); ++i)
            QVERIFY2(QLineF(arc.elementAt(i), expected.elementAt(i)).length() < 1e-9, qPrintable(where));
          QImage drawn(48, 32, QImage::Format_ARGB32_Premultiplied);
          drawn.fill(Qt::white);
          QImage made = drawn;
          {
            QPainter painter(&drawn);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(pen);
            painter.drawArc(box, from * 16, span * 16);
          }
          {
            QPainter painter(&made);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.strokePath(arc, pen);
          }
          QVERIFY2(made == drawn, qPrintable(where));
        }
  }
};

ZEBRIN_TEST_MAIN(TestWindows)
#include "tst_windows.moc"
