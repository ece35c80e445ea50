#include "comboaccessible.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLineEdit>

namespace {

// A combo box as a screen reader sees it, named by what it is for. Qt's own
// interface names an editable combo box by its text on this desktop (the
// point-size box was read out as "22"); this one gives the accessible name
// set in the form and keeps the text as the value. Its children are Qt's
// too: the list that drops down and, when it has one, the edit field. It
// stands for every combo box of the program.
class NamedComboBoxAccessible : public QAccessibleWidget {
 public:
  explicit NamedComboBoxAccessible(QComboBox* box) : QAccessibleWidget(box, QAccessible::ComboBox) {}

  static QAccessibleInterface* factory(const QString& className, QObject* object) {
    auto* box = qobject_cast<QComboBox*>(object);
    if (className != QLatin1String("QComboBox") || !box) return nullptr;
    return new NamedComboBoxAccessible(box);
  }

  QString text(QAccessible::Text t) const override {
    switch (t) {
      case QAccessible::Name:
        // A combo box without a name of its own is called by its text.
        return box()->accessibleName().isEmpty() ? box()->currentText() : box()->accessibleName();
      case QAccessible::Value:
        return box()->currentText();
      default:
        return QAccessibleWidget::text(t);
    }
  }

  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.expandable = true;
    s.expanded = box()->view()->isVisible();
    s.editable = box()->isEditable();
    return s;
  }

  int childCount() const override { return box()->isEditable() ? 2 : 1; }

  QAccessibleInterface* child(int index) const override {
    if (index == 0) return QAccessible::queryAccessibleInterface(box()->view());
    if (index == 1 && box()->isEditable()) return QAccessible::queryAccessibleInterface(box()->lineEdit());
    return nullptr;
  }

  int indexOfChild(const QAccessibleInterface* child) const override {
    if (!child) return -1;
    if (child->object() == box()->view()) return 0;
    if (box()->isEditable() && child->object() == box()->lineEdit()) return 1;
    return -1;
  }

  QAccessibleInterface* childAt(int x, int y) const override {
    if (!box()->isEditable()) return nullptr;
    const QRect edit(box()->lineEdit()->mapToGlobal(QPoint(0, 0)), box()->lineEdit()->size());
    return edit.contains(x, y) ? child(1) : nullptr;
  }

  // An editable combo box passes its focus on to its edit field.
  QAccessibleInterface* focusChild() const override {
    return box()->isEditable() && box()->hasFocus() ? child(1) : nullptr;
  }

  QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }

  void doAction(const QString& action) override {
    if (action != showMenuAction() && action != pressAction()) return QAccessibleWidget::doAction(action);
    if (box()->view()->isVisible())
      box()->hidePopup();
    else
      box()->showPopup();
  }

  QStringList keyBindingsForAction(const QString&) const override { return {}; }

 private:
  QComboBox* box() const { return static_cast<QComboBox*>(widget()); }
};

}  // namespace

namespace app {

void installComboBoxAccessibility() {
  static const bool installed = [] {
    QAccessible::installFactory(&NamedComboBoxAccessible::factory);
    return true;
  }();
  Q_UNUSED(installed);
}

}  // namespace app
