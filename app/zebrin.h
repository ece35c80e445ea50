// The main window: the data field, the options, and every command.
#pragma once

#include <QStringList>
#include <QWidget>
#include <memory>
#include <string>

#include "code39.h"
#include "printsystem.h"
#include "sheet.h"

class QCloseEvent;
class QTextDocument;
class TWarningBox;
class TTip;
class TForm2;
namespace Ui {
class TZebrinInput;
}

// Program-wide state of the Make command.
extern std::string BarData;  // the encoded data of the last Make (8-bit)
extern int BarCodeMade;      // 1 while a successful Make's result stands
extern const QStringList PointSizes;

namespace app {

// Largest point size the font system draws (Qt's glyph size limit).
inline constexpr int kMaxPointSize = 1638;

// The point size a text typed into the point-size box stands for: a whole
// number by StrToInt's rules (its conversion error otherwise) from 1 to
// kMaxPointSize; any other whole number raises an error that names the
// range. Make and the restyle both read typed sizes this way.
int pointSizeFromText(const QString& text);

}  // namespace app

class TZebrinInput : public QWidget {
  Q_OBJECT

 public:
  explicit TZebrinInput(QWidget* parent = nullptr);
  ~TZebrinInput() override;

  // The three dialogs the commands open. Made and freed by the start-up,
  // which hands them over before the window is first shown.
  void setDialogs(TWarningBox* warningBox, TTip* tip, TForm2* about);

  // The data field, which every command gives the focus back to.
  QWidget* dataField() const;
  void focusDataField();
  // What the data field holds, as typed.
  QString dataText() const;
  // The sample box's text with its fonts and sizes, as it stands.
  const QTextDocument& sampleDocument() const;
  // The Full ASCII and check character options as ticked (no variant).
  code39::Options encodingOptions() const;
  // Whether the font type chosen is Human readable.
  bool humanReadable() const;

  // The family named by the font type and size letter controls.
  QString BarFontName() const;
  char sizeLetter() const;
  // What Print puts on the sheet, read from the window as it stands.
  output::SheetInput sheetInput() const;

  // Handlers, one per command.
  void HelpCheck();                   // first activation: version, tips at start-up, focus
  void Label2Click();                 // the web address: the product page
  void CheckBox2Click();              // Full ASCII on or off: Insert shown or hidden
  void Button3Click();                // Insert a control character
  void HelpButtonClickClick();        // Help
  void BitBtn1Click();                // Print
  void BitBtn2Click();                // Copy
  void BitBtn3Click();                // Make
  void TipCheckBoxClick();            // tips at start-up on or off
  void SpeedButton1Click();           // Tip of the Day
  void SpeedButton2Click();           // About
  void BarTextInputKeyDown(int key);  // F1 in the data field: Help
  void PointSizeClick();              // restyle the result to the chosen font and size

 protected:
  bool event(QEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void FormClose(QCloseEvent* e);  // closing ends the run

 private:
  void connectHandlers();
  // The sample box's context menu, and what its entries read of the window.
  void addSampleMenu();
  void setButtonPictures();
  // Sets the whole sample box to one family and size and then its text: a
  // bar code, with its quiet zone before it, or a message.
  void setSampleBox(const QString& family, qreal pointSize, const QString& text, bool barCode);
  // The white before a bar code set in family at pointSize in the sample
  // box, in pixels, and the sample box's left margin.
  qreal quietZonePixels(const QString& family, qreal pointSize) const;
  void setLeftMargin(qreal pixels);
  // An input error or refusal, reported in place.
  void reportInPlace(const QString& message);
  // Copy or Print without a result: reported in place, focus to the data field.
  void refuse(const QString& message);
  int makePointSize() const;
  // A size typed into the point-size box restyles when the user presses
  // Enter there or leaves the box, once per edit.
  void applyTypedPointSize();
  bool pointSizeTyped_ = false;

  // The printer keeps the choices of the last confirmed print dialog. Made at
  // the first Print: setting up a printer asks the print system for its
  // printers, which would cost every start-up time and memory.
  platform::PrinterPtr printer_;

  const std::unique_ptr<Ui::TZebrinInput> ui_;

  TWarningBox* warningBox_ = nullptr;
  TTip* tip_ = nullptr;
  TForm2* about_ = nullptr;

  // The options of the Make whose result stands: how a scanner must read
  // the pairs and the check character.
  struct MadeWith {
    bool fullAscii = false;
    bool checksum = false;
  } made_;

  bool activated_ = false;
};
