// The error path of the platform layer, the ANSI conversion and the real
// desktop services.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include "ansi.h"
#include "fakeservices.h"
#include "platform.h"
#include "testmain.h"

class TestServices : public QObject {
  Q_OBJECT

 private slots:
  void fullStop_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("letter") << "Range check error"
                            << "Range check error.";
    QTest::newRow("quote sorts after") << "'2x' is not a valid integer value"
                                       << "'2x' is not a valid integer value.";
    QTest::newRow("full stop") << "Done."
                               << "Done.";
    QTest::newRow("comma sorts before") << "a,"
                                        << "a,";
    QTest::newRow("empty") << ""
                           << "";
  }
  void fullStop() {
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(platform::withFullStop(message), shown);
  }

  // What a handler throws reaches the standard error box; the program goes on.
  void handlerErrorsReachTheErrorBox() {
    testing_support::FakeServices fake;
    QPushButton button;
    QObject::connect(&button, &QPushButton::clicked,
                     [] { platform::runHandler([] { throw platform::Error("Range check error"); }); });
    button.show();
    QTest::mouseClick(&button, Qt::LeftButton);
    QTest::mouseClick(&button, Qt::LeftButton);
    QCOMPARE(fake.errors, (QStringList{"Range check error.", "Range check error."}));
  }

  // The real boxes: caption, icon, text and the one OK button.
  void realBoxes_data() {
    QTest::addColumn<bool>("error");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("icon");
    QTest::addColumn<QString>("text");
    QTest::newRow("error box") << true << "Make a bar code 3 of 9" << int(QMessageBox::Critical)
                               << "Range check error.";
    QTest::newRow("warning") << false << "Warning" << int(QMessageBox::Warning) << "Range check error";
  }
  void realBoxes() {
    QFETCH(bool, error);
    QFETCH(QString, caption);
    QFETCH(int, icon);
    QFETCH(QString, text);
    QString seenCaption, seenText;
    int seenIcon = -1, buttons = -1;
    QTimer watch;
    connect(&watch, &QTimer::timeout, [&] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        seenCaption = box->windowTitle();
        seenText = box->text();
        seenIcon = box->icon();
        buttons = int(box->buttons().size());
        box->accept();
      }
    });
    watch.start(10);
    platform::QtServices real;
    if (error)
      real.showException("Range check error");
    else
      real.warning("Range check error");
    QCOMPARE(seenCaption, caption);
    QCOMPARE(seenIcon, icon);
    QCOMPARE(seenText, text);
    QCOMPARE(buttons, 1);
  }

  // The real print dialog offers no page range, no selection and no file.
  void printDialogOptions() {
    int shown = 0;
    bool range = true, selection = true, toFile = true;
    QTimer watch;
    connect(&watch, &QTimer::timeout, [&] {
      if (auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget())) {
        ++shown;
        range = dialog->testOption(QAbstractPrintDialog::PrintPageRange);
        selection = dialog->testOption(QAbstractPrintDialog::PrintSelection);
        toFile = dialog->testOption(QAbstractPrintDialog::PrintToFile);
        dialog->reject();
      }
    });
    watch.start(10);
    QPrinter printer;
    platform::QtServices real;
    QVERIFY(!real.execPrintDialog(printer));
    QCOMPARE(shown, 1);
    QVERIFY(!range);
    QVERIFY(!selection);
    QVERIFY(!toFile);
  }

  // The real save-file dialog: it opens on the offered name with the first
  // filter chosen, another type changes the offered name's suffix, a typed
  // name without a suffix gets the chosen type's, and an existing file is
  // only chosen after the question to replace it.
  void saveFileDialog() {
    QTemporaryDir dir;
    {
      QFile existing(dir.filePath("old.svg"));
      QVERIFY(existing.open(QIODevice::WriteOnly));
    }
    const QStringList filters{"PNG picture (*.png)", "SVG picture (*.svg)"};
    QStringList seen;  // what the script saw, step by step
    int step = 0;
    QTimer watch;
    connect(&watch, &QTimer::timeout, [&] {
      QWidget* modal = QApplication::activeModalWidget();
      if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        seen << "asked: " + box->text().simplified();
        // The first time No, so the dialog stays; the second time Yes.
        box->button(seen.filter("asked:").size() == 1 ? QMessageBox::No : QMessageBox::Yes)->click();
        return;
      }
      auto* dialog = qobject_cast<QFileDialog*>(modal);
      if (!dialog) return;
      auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
      auto* types = dialog->findChild<QComboBox*>("fileTypeCombo");
      if (!name || !types) return;
      switch (step++) {
        case 0:
          seen << QFileInfo(dialog->selectedFiles().value(0)).fileName() + " " + dialog->selectedNameFilter();
          // What choosing the second type with the mouse sends.
          types->setCurrentIndex(1);
          emit types->activated(1);
          emit types->textActivated(types->itemText(1));
          seen << QFileInfo(dialog->selectedFiles().value(0)).fileName();
          name->setText("old");
          // Save, from the event loop: a question it asks must let this
          // timer run again.
          QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
          break;
        case 1:
          break;
        case 2:
          QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
          break;
      }
    });
    watch.start(10);
    platform::QtServices real;
    QString filter = filters[0];
    const QString chosen = real.saveFileName("Save picture", dir.filePath("A_B.png"), filters, filter);
    QCOMPARE(chosen, dir.filePath("old.svg"));
    QCOMPARE(filter, filters[1]);
    QCOMPARE(seen.value(0), "A_B.png PNG picture (*.png)");
    QCOMPARE(seen.value(1), "A_B.svg");
    QVERIFY2(seen.value(2).startsWith("asked: old.svg already exists."), qPrintable(seen.join('|')));
    QVERIFY2(seen.value(3).startsWith("asked: old.svg already exists."), qPrintable(seen.join('|')));
  }

  // Compiled help goes to the HTML pages only where nothing views it.
  void documentUrl_data() {
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("viewer");
    QTest::addColumn<bool>("pagesThere");
    QTest::addColumn<QString>("expected");  // "cwd/" and "pages/" stand for the folders
    QTest::newRow("no viewer: the pages") << "zebrin.chm" << false << true << "pages/index.html";
    QTest::newRow("viewer: the document") << "zebrin.chm" << true << true << "cwd/zebrin.chm";
    QTest::newRow("no viewer, no pages") << "zebrin.chm" << false << false << "cwd/zebrin.chm";
    QTest::newRow("upper-case suffix") << "ZEBRIN.CHM" << false << true << "pages/index.html";
    QTest::newRow("another document") << "notes.txt" << false << true << "cwd/notes.txt";
    QTest::newRow("web address") << "https://www.quarnby.example/x" << false << true << "https://www.quarnby.example/x";
  }
  void documentUrl() {
    QFETCH(QString, target);
    QFETCH(bool, viewer);
    QFETCH(bool, pagesThere);
    QFETCH(QString, expected);
    QTemporaryDir pages;
    const QString index = pages.filePath("index.html");
    if (pagesThere) {
      QFile f(index);
      QVERIFY(f.open(QIODevice::WriteOnly));
    }
    expected.replace("cwd/", QDir::currentPath() + "/").replace("pages/", pages.path() + "/");
    const QUrl url = platform::documentUrl(target, viewer, index);
    QCOMPARE(url.isLocalFile() ? url.toLocalFile() : url.toString(), expected);
  }

  void ansi() {
    const QString typed = QStringLiteral("A\u00e9\u20ac\U0001F600") + QChar(0);
    const platform::AnsiText a = platform::toAnsi(typed);
    QCOMPARE(a.bytes.size(), std::size_t(5));  // one byte per character, the emoji too
    QCOMPARE(a.bytes[0], 'A');
    QCOMPARE(static_cast<unsigned char>(a.bytes[1]), 0xE9);
    for (int i : {2, 3}) QVERIFY(static_cast<unsigned char>(a.bytes[i]) >= 0x80);  // never '?'
    QCOMPARE(a.bytes[4], '\0');
    QCOMPARE(a.characters.value(3), char32_t(0x1F600));
    QCOMPARE(platform::displayCharacter(0), QString(QChar(0x2400)));
    QCOMPARE(platform::displayCharacter(0x7F), QString(QChar(0x2421)));
    QCOMPARE(platform::displayCharacter(0x20AC), QString(QChar(0x20AC)));
  }
};

ZEBRIN_TEST_MAIN(TestServices)
#include "tst_services.moc"
