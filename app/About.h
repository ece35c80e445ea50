// The About box: the publisher's details, the version, and two links.
#pragma once

#include <QDialog>
#include <QPointer>

#include "ui_About.h"

class TForm2 : public QDialog, public Ui::TForm2 {
  Q_OBJECT

 public:
  explicit TForm2(QWidget* parent = nullptr);

  // The main window's data field: it gets the focus back after a link, and
  // the box opens centred over its window.
  void setDataField(QWidget* field);

  void StaticText8Click();  // the web address: the product page
  void CurVersionClick();   // the version: check the web for updates

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void focusDataField();

  QPointer<QWidget> dataField_;
};
