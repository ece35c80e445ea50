#include "zebrin.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QFontMetricsF>
#include <QIcon>
#include <QKeyEvent>
#include <QMimeData>
#include <QPrinter>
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
#include "warning.h"
#include "windowing.h"

std::string BarData;
int BarCodeMade = 0;
const QStringList PointSizes = {"18", "20", "22", "24", "26", "28", "30", "36", "40", "48"};

namespace {

void beep() {
  platform::services().beep();
}

// A combo box as a screen reader sees it, named by what it is for. Qt's own
// interface names an editable combo box by its text on this desktop (the
// point-size box was read out as "22"); this one gives the accessible name
// set in the form and keeps the text as the value. Its children are Qt's
// too: the list that drops down and, when it has one, the edit field. It
// stands for every combo box of the program: an interface is made, and
// kept, as soon as the control exists, before the form has named it.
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

TZebrinInput::TZebrinInput(QWidget* parent) : QWidget(parent) {
  // Before the controls exist, so that no other interface is made for them.
  QAccessible::installFactory(&NamedComboBoxAccessible::factory);
  setFont(platform::classicFont(10));
  setupUi(this);
  setFixedSize(size());

  BarTextInput->setFont(platform::classicFont(15));
  BarTextOut->setFont(platform::classicFont(15));
  QFont link = platform::classicFont(11);
  link.setUnderline(true);
  Label2->setFont(link);
  Label2->setText(QString::fromUtf8(settings::kDisplayedWebAddress));
  Label6->setText(QString::fromUtf8(settings::kCopyrightLine));

  // The frame and caption of the size letters; the six buttons sit on the
  // window itself, over it, and form one set of their own. Explicit groups:
  // Qt's automatic exclusivity would also reach into the type group box.
  RadioGroup2->lower();
  auto* letters = new QButtonGroup(this);
  for (QRadioButton* b : {FontA, FontB, FontC, FontD, FontE, FontF}) letters->addButton(b);
  auto* types = new QButtonGroup(this);
  types->addButton(RadioButton1);
  types->addButton(RadioButton2);
  // The sample's defaults, the ones the command line takes too.
  for (QAbstractButton* b : letters->buttons())
    b->setChecked(b->objectName().endsWith(QLatin1Char(code39::kDefaultSizeLetter)));
  PointSize->setCurrentIndex(PointSizes.indexOf(QString::number(code39::kDefaultPointSize)));

  // Captions sit on the frame line, so the controls placed just below the
  // caption stay inside the frame.
  auto* captionStyle = new app::CaptionOnFrameStyle;
  captionStyle->setParent(this);
  for (QGroupBox* box : {GroupBox1, RadioGroup2, GroupBox2}) box->setStyle(captionStyle);

  // The control-character list starts with "Tab" typed in and nothing chosen.
  ComboBox1->setCurrentIndex(-1);
  ComboBox1->setEditText(QStringLiteral("Tab"));
  // Their edit fields take the name too: a screen reader announces the field
  // that holds the focus inside the combo box.
  for (QComboBox* box : {ComboBox1, PointSize}) box->lineEdit()->setAccessibleName(box->accessibleName());

  setButtonPictures();
  platform::fitCaptions(this);
  BarTextInput->installEventFilter(this);
  PointSize->installEventFilter(this);
  platform::onClick(Label2, [this] { Label2Click(); });
  connectHandlers();
  addSampleMenu();
}

TZebrinInput::~TZebrinInput() = default;

void TZebrinInput::addSampleMenu() {
  app::SampleMenuSource source;
  source.made = [this]() -> std::optional<app::MadeSample> {
    if (BarCodeMade != 1) return std::nullopt;
    return app::MadeSample{BarCodeOut->document(), made_.fullAscii, made_.checksum};
  };
  source.sheet = [this] { return sheetInput(); };
  source.options = [this] {
    app::LabelOptions options;
    options.encoding.checksum = CheckBox1->isChecked();
    options.encoding.fullAscii = CheckBox2->isChecked();
    options.humanReadable = RadioButton2->isChecked();
    options.sizeLetter = sizeLetter();
    return options;
  };
  source.lastPrinter = [this]() -> const QPrinter* { return printer_.get(); };
  source.barWidthReduction = &app::barWidthReduction;
  source.setBarWidthReduction = &app::setBarWidthReduction;
  source.done = [this] { BarTextInput->setFocus(); };
  app::addSampleMenu(*BarCodeOut, std::move(source));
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
  on(BitBtn3, &QPushButton::clicked, &TZebrinInput::BitBtn3Click);
  on(BitBtn2, &QPushButton::clicked, &TZebrinInput::BitBtn2Click);
  on(BitBtn1, &QPushButton::clicked, &TZebrinInput::BitBtn1Click);
  on(Button3, &QPushButton::clicked, &TZebrinInput::Button3Click);
  on(HelpButtonClick, &QPushButton::clicked, &TZebrinInput::HelpButtonClickClick);
  on(SpeedButton1, &QToolButton::clicked, &TZebrinInput::SpeedButton1Click);
  on(SpeedButton2, &QToolButton::clicked, &TZebrinInput::SpeedButton2Click);
  // Both check boxes act on every change of state, also one made by the program.
  on(CheckBox2, &QCheckBox::toggled, &TZebrinInput::CheckBox2Click);
  on(TipCheckBox, &QCheckBox::toggled, &TZebrinInput::TipCheckBoxClick);
  for (QRadioButton* b : {RadioButton1, RadioButton2, FontA, FontB, FontC, FontD, FontE, FontF})
    on(b, &QRadioButton::clicked, &TZebrinInput::PointSizeClick);
  // Choosing an item of the list, or typing a size and pressing Enter or
  // leaving the box (see eventFilter).
  on(PointSize, &QComboBox::activated, &TZebrinInput::PointSizeClick);
  connect(PointSize->lineEdit(), &QLineEdit::textEdited, this, [this] { pointSizeTyped_ = true; });
  on(PointSize->lineEdit(), &QLineEdit::returnPressed, &TZebrinInput::applyTypedPointSize);
  // Enter in the data field makes, as in any form of one field.
  on(BarTextInput, &QLineEdit::returnPressed, &TZebrinInput::BitBtn3Click);
}

char TZebrinInput::sizeLetter() const {
  // The first checked of A to E; with none of them checked, F.
  const std::array<std::pair<QRadioButton*, char>, 5> letters = {
      {{FontA, 'A'}, {FontB, 'B'}, {FontC, 'C'}, {FontD, 'D'}, {FontE, 'E'}}};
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
  SpeedButton2->setIcon(appIcon);
  SpeedButton2->setIconSize(QSize(20, 20));
  BitBtn3->setIcon(picture("make", {16, 32}));
  BitBtn2->setIcon(picture("copy", {16, 32}));
  BitBtn1->setIcon(picture("print", {16, 32}));
  HelpButtonClick->setIcon(picture("help", {16, 32}));
  Button3->setIcon(picture("insert", {16, 32}));
  SpeedButton1->setIcon(picture("tips", {16, 32}));
  for (QAbstractButton* b : {static_cast<QAbstractButton*>(BitBtn1), static_cast<QAbstractButton*>(BitBtn2),
                             static_cast<QAbstractButton*>(BitBtn3), static_cast<QAbstractButton*>(HelpButtonClick),
                             static_cast<QAbstractButton*>(Button3), static_cast<QAbstractButton*>(SpeedButton1)})
    b->setIconSize(QSize(16, 16));
}

QString TZebrinInput::BarFontName() const {
  return QString::fromStdString(code39::BarFontName(!RadioButton1->isChecked(), sizeLetter()));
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
  Button3->setVisible(false);
  ComboBox1->setVisible(false);
  if (auto* app = dynamic_cast<platform::TApplication*>(QCoreApplication::instance())) app->setHintHidePause(6000);
  const QString version = QString::fromUtf8(settings::kProgramVersion);
  about_->CurVersion->setText(QStringLiteral("V") + version);
  about_->CurVersion->adjustSize();
  Label6->setToolTip(QStringLiteral("Version ") + version);

  if (const std::optional<bool> enabled = tipsfile::ReadTipsEnabled()) {
    TipCheckBox->setChecked(*enabled);  // a change runs TipCheckBoxClick
    if (TipCheckBox->isChecked()) tip_->exec();
  }

  BarTextInput->selectAll();
  BarTextInput->setFocus();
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
  BarCodeOut->writeWithoutUndo([&] {
    BarCodeOut->clear();
    BarCodeOut->document()->setDefaultFont(font);
    // A message starts at the box's edge.
    setLeftMargin(barCode ? quietZonePixels(family, pointSize) : 0);
    QTextCharFormat format;
    format.setFontFamilies({family});
    format.setFontPointSize(pointSize);
    format.setFontHintingPreference(output::kSampleHinting);
    BarCodeOut->setCurrentCharFormat(format);
    BarCodeOut->insertPlainText(text);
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
  const qreal narrow = QFontMetricsF(font, BarCodeOut).horizontalAdvance(u'*') / 16;
  return std::ceil(code39::kQuietZone * narrow) + 1;
}

void TZebrinInput::setLeftMargin(qreal pixels) {
  QTextFrameFormat frame = BarCodeOut->document()->rootFrame()->frameFormat();
  frame.setLeftMargin(pixels);
  BarCodeOut->document()->rootFrame()->setFrameFormat(frame);
}

void TZebrinInput::reportInPlace(const QString& message) {
  setSampleBox(QStringLiteral("Arial"), 12, message, false);
  BarTextOut->clear();
}

void TZebrinInput::refuse(const QString& message) {
  reportInPlace(message);
  beep();
  BarTextInput->setFocus();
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
  const int index = PointSize->currentIndex();
  if (index >= 0 && index < PointSizes.size() && PointSize->currentText() == PointSize->itemText(index))
    return PointSizes[index].toInt();
  return app::pointSizeFromText(PointSize->currentText());
}

void TZebrinInput::BitBtn3Click() {
  const platform::AnsiText data = platform::toAnsi(BarTextInput->text());
  BarData = data.bytes;
  BarTextInput->setFocus();

  const code39::MakeResult made = code39::encodeBarData(BarData, CheckBox2->isChecked(), CheckBox1->isChecked());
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
  BarTextOut->setText(fontString);
  made_ = {CheckBox2->isChecked(), CheckBox1->isChecked()};
  BarCodeMade = 1;
  BarTextInput->setFocus();
}

void TZebrinInput::applyTypedPointSize() {
  if (!pointSizeTyped_) return;
  PointSizeClick();
}

void TZebrinInput::PointSizeClick() {
  // Whatever was typed into the point-size box is applied now (or reported).
  pointSizeTyped_ = false;
  if (BarCodeMade == 1) {
    const QString sample = BarCodeOut->toPlainText();
    const QString result = BarTextOut->text();
    const qsizetype at = result.isEmpty() ? -1 : sample.indexOf(result, 0, Qt::CaseSensitive);
    // When the user has edited the boxes so that the result is no longer in
    // the sample, there is nothing to restyle.
    if (at >= 0) {
      QTextCursor cursor(BarCodeOut->document());
      cursor.setPosition(static_cast<int>(at));
      cursor.setPosition(static_cast<int>(at + result.size()), QTextCursor::KeepAnchor);
      BarCodeOut->setTextCursor(cursor);
      const int size = app::pointSizeFromText(PointSize->currentText());
      QTextCharFormat format;
      format.setFontPointSize(size);
      format.setFontFamilies({BarFontName()});
      BarCodeOut->writeWithoutUndo([&] {
        cursor.mergeCharFormat(format);
        // The quiet zone before the bars follows their new size.
        if (at == 0) setLeftMargin(quietZonePixels(BarFontName(), size));
      });
    }
  }
  BarTextInput->setFocus();
}

// ---------------------------------------------------------------------------
// Full ASCII: the option and the Insert command

void TZebrinInput::CheckBox2Click() {
  const bool on = CheckBox2->isChecked();
  Button3->setVisible(on);
  ComboBox1->setVisible(on);
  BarTextInput->setFocus();
}

void TZebrinInput::Button3Click() {
  if (!CheckBox2->isChecked()) {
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
  const QString chosen = ComboBox1->currentText();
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
  if (!pair.isEmpty()) BarTextInput->setText(BarTextInput->text() + pair);
  BarTextInput->setFocus();
}

// ---------------------------------------------------------------------------
// Copy and Print

void TZebrinInput::BitBtn2Click() {
  if (BarCodeMade == 0) return refuse(QStringLiteral("Nothing to copy to clip board"));
  // However the box is closed, the copy goes on: it only informs.
  if (!warningBox_->NoWarningBox->isChecked()) warningBox_->exec();
  BarCodeOut->selectAll();
  output::putOnClipboard(output::makeClipboardData(*BarCodeOut->document(), app::barWidthReduction()));
  BarTextInput->setFocus();
}

output::SheetInput TZebrinInput::sheetInput() const {
  output::SheetInput in;
  in.checksum = CheckBox1->isChecked();
  in.fullAscii = CheckBox2->isChecked();
  in.sizeLetter = sizeLetter();
  in.data = BarTextInput->text();
  in.barFontName = BarFontName();
  in.sampleText = BarCodeOut->toPlainText();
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
  if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
  if (!platform::services().execPrintDialog(*printer_)) return;
  output::printSheet(*printer_, sheetInput());
  BarTextInput->setFocus();
}

// ---------------------------------------------------------------------------
// Help, links, tips and About

void TZebrinInput::HelpButtonClickClick() {
  // Also when the help cannot be opened: the data field has the focus
  // under the error box.
  const auto focusBack = qScopeGuard([this] { BarTextInput->setFocus(); });
  app::openHelp();
}

void TZebrinInput::BarTextInputKeyDown(int key) {
  if (key != Qt::Key_F1) return;
  const auto focusBack = qScopeGuard([this] { BarTextInput->setFocus(); });
  app::openHelp();
}

void TZebrinInput::Label2Click() {
  BarTextInput->setFocus();
  app::openProductPage();
}

void TZebrinInput::TipCheckBoxClick() {
  tipsfile::WriteTipsEnabled(TipCheckBox->isChecked());
  BarTextInput->setFocus();
}

void TZebrinInput::SpeedButton1Click() {
  tip_->exec();
  BarTextInput->setFocus();
}

void TZebrinInput::SpeedButton2Click() {
  about_->exec();
  BarTextInput->setFocus();
}

bool TZebrinInput::eventFilter(QObject* watched, QEvent* e) {
  // F1 in the data field opens the help; the key goes on to the field.
  if (watched == BarTextInput && e->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(e)->key();
    platform::runHandler([&] { BarTextInputKeyDown(key); });
  }
  // Leaving the point-size box applies a typed size; opening its list does
  // not leave it. (The box holds the focus for its edit field.) Queued, so
  // the focus has settled where the user put it.
  if (watched == PointSize && e->type() == QEvent::FocusOut &&
      static_cast<QFocusEvent*>(e)->reason() != Qt::PopupFocusReason && pointSizeTyped_)
    QMetaObject::invokeMethod(
        this, [this] { platform::runHandler([this] { applyTypedPointSize(); }); }, Qt::QueuedConnection);
  return QWidget::eventFilter(watched, e);
}
