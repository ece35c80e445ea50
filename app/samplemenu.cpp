#include "samplemenu.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>
#include <QScrollBar>
#include <QTextEdit>
#include <algorithm>
#include <memory>
#include <utility>

#include "barwidth.h"
#include "platform.h"
#include "printmodel.h"
#include "samplesave.h"
#include "scanreport.h"

namespace app {

namespace {

// Watches the sample box for its context menu.
class SampleMenu : public QObject {
 public:
  SampleMenu(QTextEdit& box, SampleMenuSource source) : QObject(&box), box_(box), source_(std::move(source)) {
    box_.installEventFilter(this);
    box_.viewport()->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    QTextEdit* box = &box_;
    if (e->type() != QEvent::ContextMenu || (watched != box && watched != box->viewport()))
      return QObject::eventFilter(watched, e);
    auto* event = static_cast<QContextMenuEvent*>(e);
    // The box's own menu wants the place in the document (it offers to copy
    // a link there); a right click reports it on the viewport, the menu key
    // on the box.
    QPoint inViewport = watched == box ? box->viewport()->mapFrom(box, event->pos()) : event->pos();
    const QPoint inDocument =
        inViewport + QPoint(box->horizontalScrollBar()->value(), box->verticalScrollBar()->value());
    const std::unique_ptr<QMenu> menu(box->createStandardContextMenu(inDocument));
    menu->setObjectName(QStringLiteral("SampleMenu"));
    menu->addSeparator();
    const bool made = source_.made().has_value();
    QAction* check = addEntry(*menu, QStringLiteral("Check scanning..."), QStringLiteral("CheckScanning"), made);
    QAction* picture = addEntry(*menu, QStringLiteral("Save picture..."), QStringLiteral("SavePicture"), made);
    QAction* sheet = addEntry(*menu, QStringLiteral("Save sample sheet as PDF..."), QStringLiteral("SaveSheet"), made);
    QAction* labels = addEntry(*menu, QStringLiteral("Labels from a list..."), QStringLiteral("LabelsFromList"), true);
    QAction* reduction =
        addEntry(*menu, QStringLiteral("Bar width reduction..."), QStringLiteral("BarWidthReduction"), true);
    // The entry runs once the menu is gone, not from inside its loop.
    const QAction* chosen = menu->exec(event->globalPos());
    if (!chosen) return true;
    if (chosen == check)
      platform::runHandler([this] { checkScanning(); });
    else if (chosen == picture)
      platform::runHandler([this] { savePicture(source_); });
    else if (chosen == sheet)
      platform::runHandler([this] { saveSheet(source_); });
    else if (chosen == labels)
      platform::runHandler([this] { showLabelsDialog(source_.options(), box_.window()); });
    else if (chosen == reduction)
      platform::runHandler([this] { changeBarWidthReduction(); });
    else
      return true;  // one of the box's own entries, which has done its work
    if (source_.done) source_.done();
    return true;
  }

 private:
  static QAction* addEntry(QMenu& menu, const QString& text, const QString& name, bool enabled) {
    QAction* entry = menu.addAction(text);
    entry->setObjectName(name);
    entry->setEnabled(enabled);
    return entry;
  }

  void checkScanning() {
    const std::optional<MadeSample> made = source_.made();
    if (!made) return;
    ScanSubject subject;
    subject.sample = made->sample;
    subject.fullAscii = made->fullAscii;
    subject.checksum = made->checksum;
    // The printer the bars are narrowed for spreads its ink by as much; the
    // grades predict a print of the fonts on it.
    subject.inkSpread = std::min<double>(source_.barWidthReduction(), grade::kMaxInkSpread);
    showScanReport(box_, subject, source_.lastPrinter());
  }

  void changeBarWidthReduction() {
    if (const std::optional<int> dots = askBarWidthReduction(source_.barWidthReduction(), box_.window()))
      source_.setBarWidthReduction(*dots);
  }

  QTextEdit& box_;
  SampleMenuSource source_;
};

}  // namespace

void addSampleMenu(QTextEdit& sampleBox, SampleMenuSource source) {
  new SampleMenu(sampleBox, std::move(source));
}

}  // namespace app
