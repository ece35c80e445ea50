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

  // The main window's data field: it gets the focus back after a link, and
  // the box opens centred over its window.
  void setDataField(QWidget* field);

  // The version label's text; the main window writes it when it first
  // comes up.
  void setVersionText(const QString& text);

  void StaticText8Click();  // the web address: the product page
  void CurVersionClick();   // the version: check the web for updates

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void focusDataField();

  const std::unique_ptr<Ui::TForm2> ui_;
  QPointer<QWidget> dataField_;
};
