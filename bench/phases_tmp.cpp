/*
 * Times each step of the program's start-up against one clock reading taken on entry to main,
 * printing the milliseconds elapsed and the peak resident size after each: the application object,
 * font substitutions, the font database, the bar fonts, an icon, an SVG, a style sheet, each form,
 * show and the first idle. After the loop ends it also times tips-file writes and reads and two
 * repaints.
 */
#include <QApplication>
#include <QFont>
#include <QGuiApplication>
#include <QScreen>
#include <QFontDatabase>
#include <cstdio>
#include <QPrinter>
#include <QIcon>
#include <QStyle>
#include "About.h"
#include "application.h"
#include "barfonts.h"
#include "forms.h"
#include "harness.h"
#include "platform.h"
#include "settings.h"
#include "tips.h"
#include "tipsfile.h"
#include "warning.h"
#include "zebrin.h"
static std::int64_t t0;
// VmHWM only grows, so a step's memory cost is its rise over the line before.
static void mark(const char* what) { std::printf("%-24s %8.3f ms  rss %ld\n", what, (bench::nowNs() - t0) / 1e6, bench::peakRssKiB()); }
int main(int argc, char** argv) {
  t0 = bench::nowNs();
  mark("main");
  platform::TApplication application(argc, argv);
  mark("TApplication");
  QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
  QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
  QFont::insertSubstitution(QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"));
  mark("substitutions");
  // Called for its effect of filling the font database; the list is discarded.
  QFontDatabase::families();
  mark("families");
  loadBarFonts(QCoreApplication::applicationDirPath());
  mark("loadBarFonts");
  { QIcon i = QIcon::fromTheme("edit-copy", QApplication::style()->standardIcon(QStyle::SP_DialogApplyButton)); mark("fromTheme"); }
  { QIcon i(":/zebrin/zebrin.svg"); i.pixmap(20,20); mark("svg icon"); }
  { QWidget w; w.setStyleSheet("QGroupBox { border: 1px solid palette(mid); }"); w.ensurePolished(); mark("stylesheet"); }
  ZebrinInput = new TZebrinInput; mark("TZebrinInput");
  WarningBox = new TWarningBox; mark("TWarningBox");
  Tip = new TTip; mark("TTip");
  Form2 = new TForm2; mark("TForm2");
  Tip->setDataField(ZebrinInput->BarTextInput);
  ZebrinInput->show(); mark("show");
  ZebrinInput->activateWindow();
  // Quitting at the first idle makes exec() return, so the steps after the loop run.
  bench::whenIdle(ZebrinInput, [] { mark("idle"); QCoreApplication::quit(); });
  application.exec();
  mark("end");
  // Each step is timed twice in a row, so the second line shows a call made after the first has
  // run.
  WriteTipsEnabled(false); mark("write tips");
  WriteTipsEnabled(false); mark("write tips");
  ReadTipsEnabled(); mark("read tips");
  ZebrinInput->repaint(); mark("repaint");
  ZebrinInput->repaint(); mark("repaint");
}
