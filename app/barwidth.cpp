/*
 * One modal dialog with a single spin box asks for the bar width reduction in printer dots. Three
 * functions in app read, store and ask for the setting. askBarWidthReduction runs the dialog on
 * the stack and returns its value only on OK. barWidthReduction reads through tipsfile and falls
 * back to 0 for anything out of range, while setBarWidthReduction throws rather than store such a
 * value. One range, 0 to code39::kMaxBarWidthReduction, bounds the spin box, the reading and the
 * writing.
 */
#include "barwidth.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "patterns.h"
#include "platform.h"
#include "tipsfile.h"

TBarWidthReduction::TBarWidthReduction(int dots, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("BarWidthReduction"));
  setWindowTitle(QStringLiteral("Bar width reduction"));

  Explanation = new QLabel(
      QStringLiteral("A printer that spreads its ink prints every bar wider than it is drawn. Take that many "
                     "printer dots off every bar, and the print comes out at the bars' true widths.\n\n"
                     "The bars are narrowed in the picture Copy puts on the clipboard and in \"Save picture...\" "
                     "(dots at 300 dpi), and in \"Save sample sheet as PDF...\" (dots at 600 dpi). Check "
                     "scanning grades the printers with that much ink spread. The sample, the text Copy puts on "
                     "the clipboard and Print keep the fonts as they are."),
      this);
  Explanation->setObjectName(QStringLiteral("Explanation"));
  Explanation->setWordWrap(true);
  // Plain text, so the quotation marks and any angle brackets are shown as written and never taken
  // as markup.
  Explanation->setTextFormat(Qt::PlainText);

  Dots = new QSpinBox(this);
  Dots->setObjectName(QStringLiteral("Dots"));
  Dots->setAccessibleName(QStringLiteral("Bar width reduction in dots"));
  // The spin box keeps to the range setBarWidthReduction accepts, so a value returned on OK passes
  // its check.
  Dots->setRange(0, code39::kMaxBarWidthReduction);
  // setValue clamps a current value outside the range into it: -3 shows as 0.
  Dots->setValue(dots);
  auto* label = new QLabel(QStringLiteral("&Reduction:"), this);
  // The buddy lets Alt+R move the focus to the spin box.
  label->setBuddy(Dots);
  auto* unit = new QLabel(
      QStringLiteral("dots (0 to %1; 0: the bars as the fonts draw them)").arg(code39::kMaxBarWidthReduction), this);

  Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  Buttons->setObjectName(QStringLiteral("Buttons"));
  connect(Buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* row = new QHBoxLayout;
  row->addWidget(label);
  row->addWidget(Dots);
  row->addWidget(unit, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Explanation);
  layout->addLayout(row);
  layout->addWidget(Buttons);
  setMinimumWidth(440);
  // With the focus in the box and its text selected, a typed number replaces the old one at once.
  Dots->setFocus();
  Dots->selectAll();
}

int TBarWidthReduction::dots() const {
  return Dots->value();
}

namespace app {

int barWidthReduction() {
  const int dots = tipsfile::ReadBarWidthReduction();
  // Any read value below 0 or above the maximum gives 0, the bars as the fonts draw them.
  return dots >= 0 && dots <= code39::kMaxBarWidthReduction ? dots : 0;
}

void setBarWidthReduction(int dots) {
  // The check comes before the write, so a refused value leaves the stored one as it was.
  if (dots < 0 || dots > code39::kMaxBarWidthReduction)
    throw platform::Error(QStringLiteral("The bar width reduction must be a whole number of dots from 0 to %1")
                              .arg(code39::kMaxBarWidthReduction));
  tipsfile::WriteBarWidthReduction(dots);
}

std::optional<int> askBarWidthReduction(int current, QWidget* parent) {
  TBarWidthReduction dialog(current, parent);
  // Escape and the window's close button reject the dialog too, so they give nullopt; dots() is
  // read while the dialog still exists.
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.dots();
}

}  // namespace app
