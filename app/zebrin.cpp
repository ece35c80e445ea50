#include "zebrin.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QFontMetricsF>
#include <QIcon>
#include <QKeyEvent>
#include <QMimeData>
#include <QScopeGuard>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>

#include "About.h"
#include "ansi.h"
#include "application.h"
#include "barwidth.h"
#include "captions.h"
#include "captionstyle.h"
#include "clipboard.h"
#include "code39.h"
#include "comboaccessible.h"
#include "integers.h"
#include "links.h"
#include "patterns.h"
#include "pictures.h"
#include "platform.h"
#include "publisher.h"
#include "sample.h"
#include "samplemenu.h"
#include "settings.h"
#include "tips.h"
#include "tipsfile.h"
#include "ui_zebrin.h"
#include "warning.h"
#include "windowing.h"

std::string BarData;
int BarCodeMade = 0;
const QStringList PointSizes = {"18", "20", "22", "24", "26", "28", "30", "36", "40", "48"};

namespace {

void beep() {
  platform::services().beep();
}

}  // namespace

TZebrinInput::TZebrinInput(QWidget* parent) : QWidget(parent), ui_(std::make_unique<Ui::TZebrinInput>()) {
  // Before the controls exist, so that no other interface is made for them.
  app::installComboBoxAccessibility();
  setFont(platform::classicFont(10));
  ui_->setupUi(this);
  setFixedSize(size());
  // Both combo boxes are editable. They get their edit field here rather than
  // from the form: QComboBox::setEditable also makes the drop-down list
  // there and then, which otherwise waits for the first drop-down. That list
  // cost half a megabyte at every start.
  for (QComboBox* box : {ui_->ComboBox1, ui_->PointSize}) {
    auto* field = new QLineEdit(box);
    field->setPalette(box->palette());
    box->setLineEdit(field);
  }

  ui_->BarTextInput->setFont(platform::classicFont(15));
  ui_->BarTextOut->setFont(platform::classicFont(15));
  QFont link = platform::classicFont(11);
  link.setUnderline(true);
  ui_->Label2->setFont(link);
  ui_->Label2->setText(QString::fromUtf8(settings::kDisplayedWebAddress));
  ui_->Label6->setText(QString::fromUtf8(settings::kCopyrightLine));

  // The frame and caption of the size letters; the six buttons sit on the
  // window itself, over it, and form one set of their own. Explicit groups:
  // Qt's automatic exclusivity would also reach into the type group box.
  ui_->RadioGroup2->lower();
  auto* letters = new QButtonGroup(this);
  for (QRadioButton* b : {ui_->FontA, ui_->FontB, ui_->FontC, ui_->FontD, ui_->FontE, ui_->FontF})
    letters->addButton(b);
  auto* types = new QButtonGroup(this);
  types->addButton(ui_->RadioButton1);
  types->addButton(ui_->RadioButton2);
  // The sample's defaults, the ones the command line takes too.
  for (QAbstractButton* b : letters->buttons())
    b->setChecked(b->objectName().endsWith(QLatin1Char(code39::kDefaultSizeLetter)));
  ui_->PointSize->setCurrentIndex(PointSizes.indexOf(QString::number(code39::kDefaultPointSize)));

  // Captions sit on the frame line, so the controls placed just below the
  // caption stay inside the frame.
  auto* captionStyle = new app::CaptionOnFrameStyle;
  captionStyle->setParent(this);
  for (QGroupBox* box : {ui_->GroupBox1, ui_->RadioGroup2, ui_->GroupBox2}) box->setStyle(captionStyle);

  // The control-character list starts with "Tab" typed in and nothing chosen.
  ui_->ComboBox1->setCurrentIndex(-1);
  ui_->ComboBox1->setEditText(QStringLiteral("Tab"));
  // Their edit fields take the name too: a screen reader announces the field
  // that holds the focus inside the combo box.
  for (QComboBox* box : {ui_->ComboBox1, ui_->PointSize}) box->lineEdit()->setAccessibleName(box->accessibleName());

  setButtonPictures();
  platform::fitCaptions(this);
  ui_->BarTextInput->installEventFilter(this);
  ui_->PointSize->installEventFilter(this);
  platform::onClick(ui_->Label2, [this] { Label2Click(); });
  connectHandlers();
  addSampleMenu();
}

TZebrinInput::~TZebrinInput() = default;

void TZebrinInput::addSampleMenu() {
  app::SampleMenuSource source;
  source.made = [this]() -> std::optional<app::MadeSample> {
    if (BarCodeMade != 1) return std::nullopt;
    return app::MadeSample{ui_->BarCodeOut->document(), made_.fullAscii, made_.checksum};
  };
  source.sheet = [this] { return sheetInput(); };
  source.options = [this] {
    app::LabelOptions options;
    options.encoding = encodingOptions();
    options.humanReadable = humanReadable();
    options.sizeLetter = sizeLetter();
    return options;
  };
  source.lastPrinter = [this]() -> const QPrinter* { return printer_.get(); };
  source.barWidthReduction = &app::barWidthReduction;
  source.setBarWidthReduction = &app::setBarWidthReduction;
  source.done = [this] { focusDataField(); };
  app::addSampleMenu(*ui_->BarCodeOut, std::move(source));
}

void TZebrinInput::setDialogs(TWarningBox* warningBox, TTip* tip, TForm2* about) {
  warningBox_ = warningBox;
  tip_ = tip;
  about_ = about;
}

void TZebrinInput::connectHandlers() {
  const auto on = [this](auto* sender, auto signal, void (TZebrinInput::*handler)()) {
    platform::connectGuarded(sender, signal, this, handler);
  };
  on(ui_->BitBtn3, &QPushButton::clicked, &TZebrinInput::BitBtn3Click);
  on(ui_->BitBtn2, &QPushButton::clicked, &TZebrinInput::BitBtn2Click);
  on(ui_->BitBtn1, &QPushButton::clicked, &TZebrinInput::BitBtn1Click);
  on(ui_->Button3, &QPushButton::clicked, &TZebrinInput::Button3Click);
  on(ui_->HelpButtonClick, &QPushButton::clicked, &TZebrinInput::HelpButtonClickClick);
  on(ui_->SpeedButton1, &QToolButton::clicked, &TZebrinInput::SpeedButton1Click);
  on(ui_->SpeedButton2, &QToolButton::clicked, &TZebrinInput::SpeedButton2Click);
  // Both check boxes act on every change of state, also one made by the program.
  on(ui_->CheckBox2, &QCheckBox::toggled, &TZebrinInput::CheckBox2Click);
  on(ui_->TipCheckBox, &QCheckBox::toggled, &TZebrinInput::TipCheckBoxClick);
  for (QRadioButton* b :
       {ui_->RadioButton1, ui_->RadioButton2, ui_->FontA, ui_->FontB, ui_->FontC, ui_->FontD, ui_->FontE, ui_->FontF})
    on(b, &QRadioButton::clicked, &TZebrinInput::PointSizeClick);
  // Choosing an item of the list, or typing a size and pressing Enter or
  // leaving the box (see eventFilter).
  on(ui_->PointSize, &QComboBox::activated, &TZebrinInput::PointSizeClick);
  connect(ui_->PointSize->lineEdit(), &QLineEdit::textEdited, this, [this] { pointSizeTyped_ = true; });
  on(ui_->PointSize->lineEdit(), &QLineEdit::returnPressed, &TZebrinInput::applyTypedPointSize);
  // Enter in the data field makes, as in any form of one field.
  on(ui_->BarTextInput, &QLineEdit::returnPressed, &TZebrinInput::BitBtn3Click);
}

char TZebrinInput::sizeLetter() const {
  // The first checked of A to E; with none of them checked, F.
  const std::array<std::pair<QRadioButton*, char>, 5> letters = {
      {{ui_->FontA, 'A'}, {ui_->FontB, 'B'}, {ui_->FontC, 'C'}, {ui_->FontD, 'D'}, {ui_->FontE, 'E'}}};
  for (const auto& [button, letter] : letters)
    if (button->isChecked()) return letter;
  return 'F';
}

void TZebrinInput::setButtonPictures() {
  Q_INIT_RESOURCE(app);  // the resources live in a static library
  // Our own pictures, rendered to PNG beforehand (app/icons/make-pngs.sh):
  // an icon-theme look-up walks the theme folders and an SVG needs the SVG
  // plugin and library, both at every start, for the same few pixels.
  const auto picture = [](const char* name, std::initializer_list<int> sizes) {
    QIcon icon;
    for (const int size : sizes)
      icon.addPixmap(
          platform::pngPicture(QStringLiteral(":/zebrin/icons/%1-%2.png").arg(QLatin1StringView(name)).arg(size)));
    return icon;
  };
  const QIcon appIcon = picture("zebrin", {16, 20, 24, 32, 40, 48, 64, 128});
  setWindowIcon(appIcon);
  ui_->SpeedButton2->setIcon(appIcon);
  ui_->SpeedButton2->setIconSize(QSize(20, 20));
  ui_->BitBtn3->setIcon(picture("make", {16, 32}));
  ui_->BitBtn2->setIcon(picture("copy", {16, 32}));
  ui_->BitBtn1->setIcon(picture("print", {16, 32}));
  ui_->HelpButtonClick->setIcon(picture("help", {16, 32}));
  ui_->Button3->setIcon(picture("insert", {16, 32}));
  ui_->SpeedButton1->setIcon(picture("tips", {16, 32}));
  for (QAbstractButton* b :
       {static_cast<QAbstractButton*>(ui_->BitBtn1), static_cast<QAbstractButton*>(ui_->BitBtn2),
        static_cast<QAbstractButton*>(ui_->BitBtn3), static_cast<QAbstractButton*>(ui_->HelpButtonClick),
        static_cast<QAbstractButton*>(ui_->Button3), static_cast<QAbstractButton*>(ui_->SpeedButton1)})
    b->setIconSize(QSize(16, 16));
}

QWidget* TZebrinInput::dataField() const {
  return ui_->BarTextInput;
}

void TZebrinInput::focusDataField() {
  ui_->BarTextInput->setFocus();
}

QString TZebrinInput::dataText() const {
  return ui_->BarTextInput->text();
}

const QTextDocument& TZebrinInput::sampleDocument() const {
  return *ui_->BarCodeOut->document();
}

code39::Options TZebrinInput::encodingOptions() const {
  code39::Options options;
  options.fullAscii = ui_->CheckBox2->isChecked();
  options.checksum = ui_->CheckBox1->isChecked();
  return options;
}

bool TZebrinInput::humanReadable() const {
  return ui_->RadioButton2->isChecked();
}

QString TZebrinInput::BarFontName() const {
  return QString::fromStdString(code39::BarFontName(!ui_->RadioButton1->isChecked(), sizeLetter()));
}

// ---------------------------------------------------------------------------
// Activation and closing

bool TZebrinInput::event(QEvent* e) {
  // The activation sequence belongs to the first activation only: closing a
  // dialog or coming back from another program activates the window again.
  if (e->type() == QEvent::WindowActivate && !activated_) {
    activated_ = true;
    QMetaObject::invokeMethod(
        this, [this] { platform::runHandler([this] { HelpCheck(); }); }, Qt::QueuedConnection);
  }
  return QWidget::event(e);
}

void TZebrinInput::HelpCheck() {
  ui_->Button3->setVisible(false);
  ui_->ComboBox1->setVisible(false);
  if (auto* app = dynamic_cast<platform::TApplication*>(QCoreApplication::instance())) app->setHintHidePause(6000);
  const QString version = QString::fromUtf8(settings::kProgramVersion);
  about_->setVersionText(QStringLiteral("V") + version);
  ui_->Label6->setToolTip(QStringLiteral("Version ") + version);

  if (const std::optional<bool> enabled = tipsfile::ReadTipsEnabled()) {
    ui_->TipCheckBox->setChecked(*enabled);  // a change runs TipCheckBoxClick
    if (ui_->TipCheckBox->isChecked()) tip_->exec();
  }

  ui_->BarTextInput->selectAll();
  ui_->BarTextInput->setFocus();
}

void TZebrinInput::closeEvent(QCloseEvent* e) {
  FormClose(e);
}

void TZebrinInput::FormClose(QCloseEvent* e) {
  // Nothing to save and nothing to ask: closing the main window ends the run.
  e->accept();
}

// ---------------------------------------------------------------------------
// Make and the restyle

void TZebrinInput::setSampleBox(const QString& family, qreal pointSize, const QString& text, bool barCode) {
  QFont font(family);
  font.setPointSizeF(pointSize);
  ui_->BarCodeOut->writeWithoutUndo([&] {
    ui_->BarCodeOut->clear();
    ui_->BarCodeOut->document()->setDefaultFont(font);
    // A message starts at the box's edge.
    setLeftMargin(barCode ? quietZonePixels(family, pointSize) : 0);
    QTextCharFormat format;
    format.setFontFamilies({family});
    format.setFontPointSize(pointSize);
    format.setFontHintingPreference(output::kSampleHinting);
    ui_->BarCodeOut->setCurrentCharFormat(format);
    ui_->BarCodeOut->insertPlainText(text);
  });
}

qreal TZebrinInput::quietZonePixels(const QString& family, qreal pointSize) const {
  // A scanner aimed at the screen needs ten narrow bars of white before the
  // bars, at the size they are drawn. Every glyph of our fonts is sixteen
  // narrow elements wide, so the hinted advance gives the narrow bar in
  // whole pixels as drawn; one pixel more keeps the first bar off the edge.
  QFont font(family);
  font.setPointSizeF(pointSize);
  font.setHintingPreference(QFont::PreferFullHinting);
  const qreal narrow = QFontMetricsF(font, ui_->BarCodeOut).horizontalAdvance(u'*') / 16;
  return std::ceil(code39::kQuietZone * narrow) + 1;
}

void TZebrinInput::setLeftMargin(qreal pixels) {
  QTextFrameFormat frame = ui_->BarCodeOut->document()->rootFrame()->frameFormat();
  frame.setLeftMargin(pixels);
  ui_->BarCodeOut->document()->rootFrame()->setFrameFormat(frame);
}

void TZebrinInput::reportInPlace(const QString& message) {
  setSampleBox(QStringLiteral("Arial"), 12, message, false);
  ui_->BarTextOut->clear();
}

void TZebrinInput::refuse(const QString& message) {
  reportInPlace(message);
  beep();
  ui_->BarTextInput->setFocus();
}

int app::pointSizeFromText(const QString& text) {
  const int size = platform::StrToInt(text);
  // Qt draws nothing beyond about 1638 points, and a size below 1 is no size.
  if (size < 1 || size > app::kMaxPointSize)
    throw platform::Error(QStringLiteral("'%1' is not a point size that can be drawn: type a whole number from 1 to %2")
                              .arg(text)
                              .arg(app::kMaxPointSize));
  return size;
}

int TZebrinInput::makePointSize() const {
  // The chosen list item counts while the box shows it; a size typed over it
  // leaves no item chosen and is read as the restyle reads it.
  const int index = ui_->PointSize->currentIndex();
  if (index >= 0 && index < PointSizes.size() && ui_->PointSize->currentText() == ui_->PointSize->itemText(index))
    return PointSizes[index].toInt();
  return app::pointSizeFromText(ui_->PointSize->currentText());
}

void TZebrinInput::BitBtn3Click() {
  const platform::AnsiText data = platform::toAnsi(ui_->BarTextInput->text());
  BarData = data.bytes;
  ui_->BarTextInput->setFocus();

  const code39::MakeResult made =
      code39::encodeBarData(BarData, ui_->CheckBox2->isChecked(), ui_->CheckBox1->isChecked());
  if (!made.ok()) {
    QString message;
    if (made.error == code39::MakeError::NoInputData)
      message = QString::fromUtf8(code39::kNoInputDataMessage);
    else
      message = QString::fromStdString(
          code39::illegalCharacterMessage(data.characters.value(static_cast<qsizetype>(made.offendingSource))));
    reportInPlace(message);
    BarCodeMade = 0;
    beep();
    return;
  }

  BarData = made.barData;
  // A size that is no whole number stops Make here with the conversion
  // error; the last result stays as it was.
  const int pointSize = makePointSize();
  const QString fontString = QString::fromLatin1(made.fontString());
  setSampleBox(BarFontName(), pointSize, output::sampleText(fontString), true);
  ui_->BarTextOut->setText(fontString);
  made_ = {ui_->CheckBox2->isChecked(), ui_->CheckBox1->isChecked()};
  BarCodeMade = 1;
  ui_->BarTextInput->setFocus();
}

void TZebrinInput::applyTypedPointSize() {
  if (!pointSizeTyped_) return;
  PointSizeClick();
}

void TZebrinInput::PointSizeClick() {
  // Whatever was typed into the point-size box is applied now (or reported).
  pointSizeTyped_ = false;
  if (BarCodeMade == 1) {
    const QString sample = ui_->BarCodeOut->toPlainText();
    const QString result = ui_->BarTextOut->text();
    const qsizetype at = result.isEmpty() ? -1 : sample.indexOf(result, 0, Qt::CaseSensitive);
    // When the user has edited the boxes so that the result is no longer in
    // the sample, there is nothing to restyle.
    if (at >= 0) {
      QTextCursor cursor(ui_->BarCodeOut->document());
      cursor.setPosition(static_cast<int>(at));
      cursor.setPosition(static_cast<int>(at + result.size()), QTextCursor::KeepAnchor);
      ui_->BarCodeOut->setTextCursor(cursor);
      const int size = app::pointSizeFromText(ui_->PointSize->currentText());
      QTextCharFormat format;
      format.setFontPointSize(size);
      format.setFontFamilies({BarFontName()});
      ui_->BarCodeOut->writeWithoutUndo([&] {
        cursor.mergeCharFormat(format);
        // The quiet zone before the bars follows their new size.
        if (at == 0) setLeftMargin(quietZonePixels(BarFontName(), size));
      });
    }
  }
  ui_->BarTextInput->setFocus();
}

// ---------------------------------------------------------------------------
// Full ASCII: the option and the Insert command

void TZebrinInput::CheckBox2Click() {
  const bool on = ui_->CheckBox2->isChecked();
  ui_->Button3->setVisible(on);
  ui_->ComboBox1->setVisible(on);
  ui_->BarTextInput->setFocus();
}

void TZebrinInput::Button3Click() {
  if (!ui_->CheckBox2->isChecked()) {
    reportInPlace(QStringLiteral("Must be in Full ASCII mode to enter control characters"));
    beep();
    return;
  }
  static const std::array<std::pair<QLatin1StringView, QLatin1StringView>, 7> named = {{
      {QLatin1StringView("Tab"), QLatin1StringView("^I")},
      {QLatin1StringView("Null"), QLatin1StringView("^0")},
      {QLatin1StringView("Bell"), QLatin1StringView("^G")},
      {QLatin1StringView("Line Feed"), QLatin1StringView("^J")},
      {QLatin1StringView("Form Feed"), QLatin1StringView("^L")},
      {QLatin1StringView("Carriage Return"), QLatin1StringView("^M")},
      {QLatin1StringView("Escape"), QLatin1StringView("^1")},
  }};
  const QString chosen = ui_->ComboBox1->currentText();
  QString pair;
  for (const auto& [name, caret] : named) {
    if (chosen == name) {
      pair = caret;
      break;
    }
  }
  if (pair.isEmpty()) {
    // "Ctrl-X": the sixth character names the control character.
    if (chosen.size() < 6) throw platform::Error(QStringLiteral("Range check error"));
    if (QStringLiteral("ABCDEFHKNPQRSTUVWXYZ").contains(chosen[5])) pair = QStringLiteral("^") + chosen[5];
  }
  if (!pair.isEmpty()) ui_->BarTextInput->setText(ui_->BarTextInput->text() + pair);
  ui_->BarTextInput->setFocus();
}

// ---------------------------------------------------------------------------
// Copy and Print

void TZebrinInput::BitBtn2Click() {
  if (BarCodeMade == 0) return refuse(QStringLiteral("Nothing to copy to clip board"));
  // However the box is closed, the copy goes on: it only informs.
  if (!warningBox_->dontShowAgain()) warningBox_->exec();
  ui_->BarCodeOut->selectAll();
  output::putOnClipboard(output::makeClipboardData(*ui_->BarCodeOut->document(), app::barWidthReduction()));
  ui_->BarTextInput->setFocus();
}

output::SheetInput TZebrinInput::sheetInput() const {
  output::SheetInput in;
  in.checksum = ui_->CheckBox1->isChecked();
  in.fullAscii = ui_->CheckBox2->isChecked();
  in.sizeLetter = sizeLetter();
  in.data = ui_->BarTextInput->text();
  in.barFontName = BarFontName();
  in.sampleText = ui_->BarCodeOut->toPlainText();
  in.publisher = output::publisherFromSettings();
  return in;
}

void TZebrinInput::BitBtn1Click() {
  if (BarCodeMade == 0) return refuse(QStringLiteral("Must click \"Make a bar code\" before printing"));
  // Nothing to start a job from: the standard error box, before any dialog,
  // with the way to the same sheet without a printer.
  if (!platform::services().printerInstalled())
    throw platform::Error(QString::fromUtf8(platform::kNoDefaultPrinter) +
                          QStringLiteral(".\nYou can save the sheet as a PDF instead: right-click the sample and "
                                         "choose \"Save sample sheet as PDF...\""));
  // Cancelling the dialog ends the command; nothing is printed.
  if (!printer_) printer_ = platform::newPrinter();
  if (!platform::services().execPrintDialog(*printer_)) return;
  output::printSheet(*printer_, sheetInput());
  ui_->BarTextInput->setFocus();
}

// ---------------------------------------------------------------------------
// Help, links, tips and About

void TZebrinInput::HelpButtonClickClick() {
  // Also when the help cannot be opened: the data field has the focus
  // under the error box.
  const auto focusBack = qScopeGuard([this] { ui_->BarTextInput->setFocus(); });
  app::openHelp();
}

void TZebrinInput::BarTextInputKeyDown(int key) {
  if (key != Qt::Key_F1) return;
  const auto focusBack = qScopeGuard([this] { ui_->BarTextInput->setFocus(); });
  app::openHelp();
}

void TZebrinInput::Label2Click() {
  ui_->BarTextInput->setFocus();
  app::openProductPage();
}

void TZebrinInput::TipCheckBoxClick() {
  tipsfile::WriteTipsEnabled(ui_->TipCheckBox->isChecked());
  ui_->BarTextInput->setFocus();
}

void TZebrinInput::SpeedButton1Click() {
  tip_->exec();
  ui_->BarTextInput->setFocus();
}

void TZebrinInput::SpeedButton2Click() {
  about_->exec();
  ui_->BarTextInput->setFocus();
}

bool TZebrinInput::eventFilter(QObject* watched, QEvent* e) {
  // F1 in the data field opens the help; the key goes on to the field.
  if (watched == ui_->BarTextInput && e->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(e)->key();
    platform::runHandler([&] { BarTextInputKeyDown(key); });
  }
  // Leaving the point-size box applies a typed size; opening its list does
  // not leave it. (The box holds the focus for its edit field.) Queued, so
  // the focus has settled where the user put it.
  if (watched == ui_->PointSize && e->type() == QEvent::FocusOut &&
      static_cast<QFocusEvent*>(e)->reason() != Qt::PopupFocusReason && pointSizeTyped_)
    QMetaObject::invokeMethod(
        this, [this] { platform::runHandler([this] { applyTypedPointSize(); }); }, Qt::QueuedConnection);
  return QWidget::eventFilter(watched, e);
}
