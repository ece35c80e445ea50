// The About box: the publisher's details, the version, and two links.
#pragma once

#include <QDialog>

#include "ui_About.h"

class TForm2 : public QDialog, public Ui::TForm2 {
  Q_OBJECT

 public:
  explicit TForm2(QWidget* parent = nullptr);

  void StaticText8Click();  // the web address: the product page
  void CurVersionClick();   // the version: check the web for updates

 protected:
  void showEvent(QShowEvent* e) override;
};
