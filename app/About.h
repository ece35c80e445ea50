// The About box: the publisher's details, the version, and two links.
#pragma once

#include <QDialog>
#include <QPointer>
#include <memory>

namespace Ui {
class TForm2;
}

class TForm2 : public QDialog {
  Q_OBJECT

 public:
  explicit TForm2(QWidget* parent = nullptr);
  ~TForm2() override;

  // Makes the box's controls now, if they are not made yet. They are made
  // when the box is first shown, not with the box: most runs never open it,
  // and the main window should not wait for them at start-up.
  Q_INVOKABLE void makeControls();

  // The main window's data field: it gets the focus back after a link, and
  // the box opens centred over its window.
  void setDataField(QWidget* field);

  // The version label's text; the main window writes it when it first
  // comes up. Kept until the label exists.
  void setVersionText(const QString& text);

  void setVisible(bool visible) override;

  void StaticText8Click();  // the web address: the product page
  void CurVersionClick();   // the version: check the web for updates

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void focusDataField();

  std::unique_ptr<Ui::TForm2> ui_;
  QPointer<QWidget> dataField_;
  QString versionText_;
};
