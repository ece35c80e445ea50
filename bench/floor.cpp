// The floor: the least a Qt Widgets program with text does to show a window.
// One window holding a label, an edit box and a button, so it starts
// fontconfig, loads a font and shapes text as any real window must. At the
// first idle it prints the monotonic time and its peak resident size, and
// quits.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>
#include <cstdio>

#include "harness.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  layout->addWidget(new QLabel(QStringLiteral("Data:")));
  layout->addWidget(new QLineEdit(QStringLiteral("ABCD4567")));
  layout->addWidget(new QPushButton(QStringLiteral("Make")));
  window.resize(465, 322);  // the main window's size
  window.show();
  bench::whenIdle(&window, [] {
    std::printf("ready %lld %ld\n", static_cast<long long>(bench::nowNs()), bench::peakRssKiB());
    std::fflush(stdout);
    QCoreApplication::quit();
  });
  return application.exec();
}
