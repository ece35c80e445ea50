// "Labels from a list..." through the main window: the sample box's context
// menu opens the dialog, a list pasted or opened becomes a sheet of labels
// with the window's options, shown first, then saved or printed; the files
// are read back label by label.
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

#include "appfixture.h"
#include "labelreads.h"
#include "labelsdialog.h"
#include "testmain.h"

namespace {

// Opens the dialog from the sample box's menu and runs atDialog while it is
// up; the dialog is closed with Esc afterwards.
void withDialog(const std::function<void(TLabelsDialog&)>& atDialog) {
  bool shown = false;
  testing_support::rightClickSample([&](QMenu& menu) {
    auto* entry = menu.findChild<QAction*>(QStringLiteral("LabelsFromList"));
    QVERIFY(entry && entry->isEnabled());
    QTimer::singleShot(0, [&] {
      QTRY_VERIFY(qobject_cast<TLabelsDialog*>(QApplication::activeModalWidget()));
      auto* dialog = qobject_cast<TLabelsDialog*>(QApplication::activeModalWidget());
      shown = true;
      atDialog(*dialog);
      QTest::keyClick(dialog, Qt::Key_Escape);
    });
    testing_support::chooseEntry(menu, QStringLiteral("LabelsFromList"));
  });
  QVERIFY(shown);
}

void choose(QComboBox* box, const QString& startingWith) {
  for (int i = 0; i < box->count(); ++i)
    if (box->itemText(i).startsWith(startingWith)) {
      box->setCurrentIndex(i);
      return;
    }
  QFAIL(qPrintable(startingWith));
}

const labels::Template& builtIn(const char* name) {
  return *labels::findTemplate(labels::builtInTemplates(), name);
}

}  // namespace

class TestLabelsDialog : public testing_support::MainWindowTest {
  Q_OBJECT

  QTemporaryDir dir;

  void prepare() override {
    ZebrinInput->CheckBox1->setChecked(false);
    ZebrinInput->CheckBox2->setChecked(false);
    ZebrinInput->FontD->setChecked(true);
    ZebrinInput->RadioButton1->setChecked(true);
  }

 private slots:
  // Offered before any Make, after the save entries; opening and closing it moves
  // nothing in the main window and gives the focus back to the data field.
  void entryAndWindow() {
    QStringList entries;
    testing_support::rightClickSample([&](QMenu& menu) {
      for (QAction* a : menu.actions())
        if (!a->isSeparator()) entries << a->text();
      QTest::keyClick(&menu, Qt::Key_Escape);
    });
    QCOMPARE(entries.mid(entries.size() - 2), (QStringList{"Labels from a list...", "Bar width reduction..."}));

    // The focus is elsewhere, so that the data field is seen to get it back.
    testing_support::reactivate();
    ZebrinInput->BarTextOut->setFocus();
    QTRY_VERIFY(ZebrinInput->BarTextOut->hasFocus());
    QList<QRect> before;
    const QList<QWidget*> controls = ZebrinInput->findChildren<QWidget*>();
    for (QWidget* w : controls) before << w->geometry();
    withDialog([](TLabelsDialog& d) {
      QCOMPARE(d.windowTitle(), QStringLiteral("Labels from a list"));
      QVERIFY(d.StatusText->text().startsWith(QLatin1String("Paste a list")));
      QVERIFY(!d.PrintButton->isEnabled());
      QVERIFY(!d.SaveButton->isEnabled());
      // Every field has a name for a screen reader and a label whose
      // underlined letter reaches it.
      for (QWidget* w : std::initializer_list<QWidget*>{d.ListText, d.ColumnBox, d.TextColumnBox, d.TemplateBox,
                                                        d.SkipBox, d.Preview})
        QVERIFY2(!w->accessibleName().isEmpty(), qPrintable(w->objectName()));
      QStringList buddies;
      for (QLabel* label : d.findChildren<QLabel*>())
        if (label->buddy()) buddies << label->buddy()->objectName();
      buddies.sort();
      QCOMPARE(buddies, (QStringList{"ColumnBox", "ListText", "SkipBox", "TemplateBox", "TextColumnBox"}));
      // The built-in sheets come first.
      QVERIFY(d.TemplateBox->itemText(0).startsWith(QLatin1String("Avery L7160")));
    });
    QList<QRect> after;
    for (QWidget* w : controls) after << w->geometry();
    QCOMPARE(after, before);
    testing_support::reactivate();
    QTRY_VERIFY(ZebrinInput->BarTextInput->hasFocus());
  }

  // A list pasted, with the window's options: the status, the first page
  // drawn, and the PDF saved reads back label by label.
  void pasteAndSave() {
    ZebrinInput->CheckBox1->setChecked(true);
    ZebrinInput->RadioButton2->setChecked(true);
    ZebrinInput->FontE->setChecked(true);
    const QString pdf = dir.filePath("labels.pdf");
    fake.saveAnswer = pdf;
    withDialog([](TLabelsDialog& d) {
      choose(d.TemplateBox, QStringLiteral("Avery L7163"));
      d.ListText->setPlainText(QStringLiteral("Item,Part\nbolt,B-10\n\nnut,N-4\nwasher,W 6\n"));
      d.HeaderCheck->setChecked(true);
      d.refresh();
      QCOMPARE(d.ColumnBox->itemText(1), QStringLiteral("2: Part"));
      d.ColumnBox->setCurrentIndex(1);
      d.TextColumnBox->setCurrentIndex(1);  // Item
      d.SkipBox->setValue(1);
      d.refresh();
      QCOMPARE(d.StatusText->text(), QStringLiteral("3 labels on 1 sheet of Avery L7163 (Stavemark e HR)."));
      QVERIFY(d.SaveButton->isEnabled());
      const QPixmap preview = d.Preview->pixmap();
      QVERIFY(!preview.isNull());
      QVERIFY(preview.width() <= d.Preview->width() && preview.height() <= d.Preview->height());
      QTest::mouseClick(d.SaveButton, Qt::LeftButton);
    });
    QVERIFY(fake.errors.isEmpty());
    QCOMPARE(fake.saveDialogs.size(), std::size_t{1});
    const labels::Template& sheet = builtIn("Avery L7163");
    QStringList expected{testing_support::kNoRead, "B-10", "N-4", "W 6"};
    while (expected.size() < 14) expected << testing_support::kNoRead;
    QCOMPARE(testing_support::readLabels(pdf, sheet, 300, dir.path(), true), expected);
  }

  // A bad row is named in the status, and nothing can be printed or saved.
  void badRow() {
    withDialog([](TLabelsDialog& d) {
      d.ListText->setPlainText(QStringLiteral("OK1\nbad\nOK2\n"));
      d.refresh();
      QCOMPARE(d.StatusText->text(),
               QStringLiteral("1 row cannot be made, so no labels can be printed:\n"
                              "Line 2: Error: input character \"b\" not legal in bar code 3 of 9"));
      QVERIFY(!d.PrintButton->isEnabled());
      QVERIFY(!d.SaveButton->isEnabled());
    });
  }

  // A list opened from a file, printed through the print dialog.
  void openAndPrint() {
    writeFile(dir.filePath("list.csv"), "A1\nA2\nA3\nA4\n");
    fake.openFileAnswer = dir.filePath("list.csv");
    const QString pdf = dir.filePath("printed.pdf");
    answerPrintDialogWithPdf(pdf, 300);
    withDialog([](TLabelsDialog& d) {
      choose(d.TemplateBox, QStringLiteral("Avery 5160"));
      QTest::mouseClick(d.OpenButton, Qt::LeftButton);
      QCOMPARE(d.ListText->toPlainText(), QStringLiteral("A1\nA2\nA3\nA4\n"));
      QTest::mouseClick(d.PrintButton, Qt::LeftButton);
    });
    QVERIFY2(fake.errors.isEmpty(), qPrintable(fake.errors.join(u'\n')));
    QCOMPARE(fake.printDialogs, 1);
    QStringList expected{"A1", "A2", "A3", "A4"};
    while (expected.size() < 30) expected << testing_support::kNoRead;
    QCOMPARE(testing_support::readLabels(pdf, builtIn("Avery 5160"), 300, dir.path()), expected);
  }

  // No printer: the standard error box says so, and no print dialog opens.
  void noPrinter() {
    fake.printerIsInstalled = false;
    withDialog([](TLabelsDialog& d) {
      d.ListText->setPlainText(QStringLiteral("A1\n"));
      d.refresh();
      QTest::mouseClick(d.PrintButton, Qt::LeftButton);
    });
    QCOMPARE(fake.printDialogs, 0);
    QCOMPARE(fake.errors, QStringList{"There is no default printer currently selected."});
  }

 private:
  static void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
  }
};

ZEBRIN_TEST_MAIN(TestLabelsDialog)
#include "tst_labelsdialog.moc"
