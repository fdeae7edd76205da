#include "qt/workall.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <array>
#include <cstdio>

#include "acquisition/log_source.h"
#include "core/accessible_texts.h"
#include "core/error_report.h"
#include "qt/accessibility.h"
#include "qt/announcer.h"
#include "qt/capitals_edit.h"
#include "qt/listing_grid.h"
#include "qt/listing_model.h"
#include "qt/qt_colour.h"
#include "qt/qt_settings_store.h"
#include "qt/rectangle_shape.h"
#include "qt/threshold_slider.h"

namespace merrowin {
namespace {

// Texts are bytes, one per character.
QString FromBytes(const std::string& bytes) { return QString::fromLatin1(bytes); }
std::string ToBytes(const QString& text) { return text.toLatin1().toStdString(); }
QString FromView(std::string_view text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}
QString StateName(std::string_view control, std::string_view state) {
  return FromView(NameWithState(control, state));
}

template <typename Control>
Control* Place(Control* control, const char* name, QRect place) {
  control->setObjectName(QString::fromLatin1(name));
  control->setGeometry(place);
  return control;
}

template <typename Edit = QLineEdit>
Edit* MakeEdit(QWidget* parent, const char* name, const char* text, QRect place) {
  return Place(new Edit(QString::fromLatin1(text), parent), name, place);
}

QCheckBox* MakeCheckBox(QWidget* parent, const char* name, const char* caption, QRect place,
                        bool ticked) {
  auto* box = Place(new QCheckBox(QString::fromLatin1(caption), parent), name, place);
  box->setChecked(ticked);
  return box;
}

// Labels size themselves to their text from the designed top-left corner.
QLabel* MakeLabel(QWidget* parent, const char* name, const char* caption, QPoint corner) {
  auto* label = new QLabel(QString::fromLatin1(caption), parent);
  label->setObjectName(QString::fromLatin1(name));
  label->move(corner);
  label->adjustSize();
  return label;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const char* caption, QRect place) {
  auto* button = Place(new QPushButton(QString::fromLatin1(caption), parent), name, place);
  button->setAutoDefault(false);
  return button;
}

QScrollBar* MakeSlider(QWidget* parent, const char* name, QRect place, SliderRange range,
                       int position) {
  auto* slider = Place(new ThresholdSlider(parent), name, place);
  slider->setRange(range.minimum, range.maximum);
  slider->setSingleStep(1);
  slider->setPageStep(1);
  slider->setValue(position);
  return slider;
}

// "MS Sans Serif" where it exists, else a font of the same metrics, else the desktop's own.
QFont WindowFont() {
  QFont font;
  QStringList families{QStringLiteral("MS Sans Serif")};
  for (const QString& family : {QStringLiteral("Arial"), QStringLiteral("Liberation Sans")}) {
    if (QFontDatabase::hasFamily(family)) families.append(family);
  }
  families.append(QFontDatabase::systemFont(QFontDatabase::GeneralFont).family());
  font.setFamilies(families);
  font.setStyleHint(QFont::SansSerif);
  font.setPointSize(8);
  return font;
}

// Puts a value into a control without running its handlers: the program core runs what a
// change of its own sets off.
template <typename Control, typename Change>
void Quietly(Control* control, Change&& change) {
  const QSignalBlocker quiet(control);
  change(control);
}

WindowBounds BoundsOf(const QRect& area) {
  return {.left = area.x(), .top = area.y(), .width = area.width(), .height = area.height()};
}

void SetTicked(QCheckBox* box, bool ticked) {
  Quietly(box, [ticked](QCheckBox* b) { b->setChecked(ticked); });
}

void SetText(QLineEdit* edit, const std::string& text) {
  const QString shown = FromBytes(text);
  if (edit->text() != shown) Quietly(edit, [&shown](QLineEdit* e) { e->setText(shown); });
}

}  // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("Form1"));
  InstallAccessibleFactory();
  FormCreate();
  setWindowTitle(QString::fromLatin1(kDesignedCaption));
  // The desktop names the program by its icon name (_NET_WM_ICON_NAME on X11): the application
  // title, not the long caption.
  setWindowIconText(QString::fromLatin1(kApplicationTitle));
  setFont(WindowFont());
  // The designed check boxes leave little room beside their captions.
  setStyleSheet(QStringLiteral("QCheckBox { spacing: 3px; }"));
  setBackgroundRole(QPalette::Button);
  setAutoFillBackground(true);

  BuildControls();
  ApplyAccessibleTexts();
  BuildTabOrder();
  ConnectHandlers();

  move(kDesignedBounds.left, kDesignedBounds.top);
  resize(kDesignedBounds.width, kDesignedBounds.height);
  ApplySizeLimits();
}

TForm1::~TForm1() = default;

void TForm1::BuildControls() {
  // Top rows: own call, CQ, search list.
  Edit1 = MakeEdit<CapitalsEdit>(this, "Edit1", "ZL1", {8, 0, 57, 21});
  CheckBox2 = MakeCheckBox(this, "CheckBox2", "Active", {24, 19, 57, 17}, false);
  CheckBox5 = MakeCheckBox(this, "CheckBox5", "CQ", {72, 0, 33, 17}, false);
  Label2 = MakeLabel(this, "Label2", "Search List:", {112, 0});
  Label3 = MakeLabel(this, "Label3",
                     "( Comma separated search terms : prefix, whole call, tone freq, grid, ...)",
                     {184, 0});
  Edit2 = MakeEdit<CapitalsEdit>(this, "Edit2", "*", {112, 16, 465, 21});
  CheckBox3 = MakeCheckBox(this, "CheckBox3", "Active", {592, 16, 49, 17}, false);
  Label6 = MakeLabel(this, "Label6", "..", {600, 0});
  QFont bold = WindowFont();
  bold.setBold(true);
  Label6->setFont(bold);
  // A style sheet, not the palette: the window's style sheet would override the palette.
  Label6->setStyleSheet(QStringLiteral("QLabel { color: %1; }").arg(ToQColor(kClRed).name()));
  Label6->adjustSize();
  Label7 = MakeLabel(this, "Label7", "...", {648, 0});
  Label7->hide();
  Shape2 = Place(new RectangleShape(this), "Shape2", {656, 16, 17, 17});
  Shape2->SetFill(ToQColor(kKnownCallsDesignedFill));
  Shape2->hide();
  Edit3 = MakeEdit(this, "Edit3", "", {288, -8, 41, 21});
  Edit3->hide();

  // Second row: status, commands and thresholds.
  CheckBox1 = MakeCheckBox(this, "CheckBox1", "Auto", {8, 40, 49, 17}, false);
  Shape1 = Place(new RectangleShape(this), "Shape1", {64, 40, 25, 17});
  Shape1->SetFill(ToQColor(ActivityColour(Activity::kIdle)));
  Edit4 = MakeEdit(this, "Edit4", "..", {96, 40, 73, 21});
  Edit5 = MakeEdit(this, "Edit5", "..", {184, 40, 57, 21});
  Button4 = MakeButton(this, "Button4", "S", {244, 41, 17, 17});
  ComboBox1 = Place(new QComboBox(this), "ComboBox1", {272, 40, 113, 21});
  ComboBox1->setPlaceholderText(QStringLiteral("..."));
  ComboBox1->setCurrentIndex(-1);
  Edit6 = MakeEdit(this, "Edit6", "..", {392, 40, 33, 21});
  ScrollBar2 =
      MakeSlider(this, "ScrollBar2", {432, 40, 65, 9}, kHighSliderRange, kHighThresholdDefault);
  ScrollBar1 =
      MakeSlider(this, "ScrollBar1", {432, 52, 65, 9}, kLowSliderRange, kLowThresholdDefault);
  Button2 = MakeButton(this, "Button2", "Reset Wild", {512, 40, 65, 17});
  Button1 = MakeButton(this, "Button1", "Process", {584, 40, 65, 17});
  UpDown1 = Place(new UpDownButtons(this), "UpDown1", {656, 40, 17, 25});
  UpDown1->SetValue(kDesignedFontSize);

  // Third row: the field selectors of the search list.
  Label1 = MakeLabel(this, "Label1", "Search Fields ->", {8, 67});
  CheckBox10 = MakeCheckBox(this, "CheckBox10", "DT", {92, 68, 49, 17}, false);
  CheckBox11 = MakeCheckBox(this, "CheckBox11", "Frq", {160, 67, 33, 17}, false);
  CheckBox12 = MakeCheckBox(this, "CheckBox12", "TR", {208, 67, 41, 17}, false);
  CheckBox13 = MakeCheckBox(this, "CheckBox13", "Md", {248, 67, 41, 17}, false);
  CheckBox14 = MakeCheckBox(this, "CheckBox14", "Lvl", {296, 67, 33, 17}, false);
  CheckBox15 = MakeCheckBox(this, "CheckBox15", "D", {336, 67, 25, 17}, false);
  CheckBox9 = MakeCheckBox(this, "CheckBox9", "AF", {370, 67, 49, 17}, true);
  CheckBox6 = MakeCheckBox(this, "CheckBox6", "Call1", {432, 67, 41, 17}, true);
  CheckBox7 = MakeCheckBox(this, "CheckBox7", "Call2", {512, 67, 49, 17}, true);
  CheckBox8 = MakeCheckBox(this, "CheckBox8", "Grid/Rpt", {592, 67, 65, 17}, true);

  // The listing.
  NiceGrid1 = Place(new ListingGrid(this), "NiceGrid1", {8, 88, 665, 529});
  model_ = new ListingModel(
      program_->ListingTable(), [this] { return program_->Highlighting(); },
      [this](const std::string& text) {
        // Reported after the drawing pass, not from inside it.
        QMetaObject::invokeMethod(
            this, [this, text] { program_->ReportError(text); }, Qt::QueuedConnection);
      },
      this);
  NiceGrid1->setModel(model_);
  NiceGrid1->SetColumnWidths(kDesignedColumnWidths);

  Memo1 = Place(new QPlainTextEdit(NiceGrid1), "Memo1", {320, 32, 321, 145});
  Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
  for (const std::string& line : PlaceholderLines()) Memo1->appendPlainText(FromBytes(line));
  Memo1->hide();

  announcer_ = new Announcer(this);

  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  Timer1->setInterval(1000);
}

// Every control's accessible name and description, and its hint, which is the description.
void TForm1::ApplyAccessibleTexts() {
  for (const ControlTexts& texts : ControlTextTable()) {
    auto* control = findChild<QWidget*>(FromView(texts.control));
    if (control == nullptr) continue;
    control->setAccessibleName(FromView(texts.name));
    control->setAccessibleDescription(FromView(texts.description));
    if (!texts.description.empty()) control->setToolTip(FromView(texts.description));
  }
  // On Linux a combo box's accessible name is its current entry; a screen reader names it by
  // the label it has. This one has none on screen, so it gets one that is never shown.
  auto* chooser_label = new QLabel(FromView(TextsOf("ComboBox1").name), this);
  chooser_label->setObjectName(QStringLiteral("ComboBox1Label"));
  chooser_label->setBuddy(ComboBox1);
  chooser_label->hide();
  // The squares and labels that show a state say it in their names.
  Shape1->setAccessibleName(StateName("Shape1", ActivityWords(Activity::kIdle)));
  Shape2->setAccessibleName(StateName("Shape2", KnownCallsWords(std::nullopt)));
}

void TForm1::BuildTabOrder() {
  const std::vector<QWidget*> order = {
      Edit1,      Edit2,      ScrollBar1, Edit3,      Edit4,      Edit5,      Button1,
      CheckBox1,  NiceGrid1,  Button2,    CheckBox2,  CheckBox3,  Button4,    UpDown1,
      CheckBox5,  Edit6,      ScrollBar2, CheckBox6,  CheckBox7,  CheckBox8,  CheckBox9,
      CheckBox10, CheckBox11, CheckBox12, CheckBox13, CheckBox14, CheckBox15, ComboBox1};
  for (std::size_t i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
}

void TForm1::ConnectHandlers() {
  connect(ScrollBar1, &QScrollBar::valueChanged, this, [this] { ScrollBar1Change(); });
  connect(ScrollBar2, &QScrollBar::valueChanged, this, [this] { ScrollBar2Change(); });
  connect(UpDown1, &UpDownButtons::Clicked, this,
          [this](TUDBtnType button) { UpDown1Click(button); });
  connect(CheckBox5, &QCheckBox::toggled, this, [this] { CheckBox5Click(); });
  connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
  connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
  connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
  connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] { ComboBox1Change(); });
  connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
  Edit2->installEventFilter(this);
  for (QPushButton* button : {Button1, Button2, Button4}) button->installEventFilter(this);
}

// ---- ProgramWindow ----

void TForm1::SetCaption(const std::string& caption) { setWindowTitle(FromBytes(caption)); }

void TForm1::SetActivity(Activity activity) {
  Shape1->SetFill(ToQColor(ActivityColour(activity)));
  Shape1->setAccessibleName(StateName("Shape1", ActivityWords(activity)));
  Shape1->repaint();
}

void TForm1::SetLogLineCount(std::uint64_t count) { SetText(Edit4, std::to_string(count)); }

void TForm1::SetDepth(int percent) { SetText(Edit3, std::to_string(percent)); }

void TForm1::SetCheckCount(std::uint64_t count) { SetText(Edit5, std::to_string(count)); }

void TForm1::SetSecond(int second) {
  char text[8];
  std::snprintf(text, sizeof text, "%02d", second);
  Label6->setText(QString::fromLatin1(text));
  Label6->setAccessibleName(StateName("Label6", text));
  Label6->adjustSize();
}

void TForm1::ShowThreshold(int decibels) { SetText(Edit6, std::to_string(decibels)); }

void TForm1::ShowKnownCalls(std::size_t count) {
  Shape2->SetFill(ToQColor(kKnownCallsFill));
  Shape2->setAccessibleName(StateName("Shape2", KnownCallsWords(count)));
  Shape2->show();
  Label7->setText(QString::number(count));
  Label7->setAccessibleName(StateName("Label7", std::to_string(count)));
  Label7->adjustSize();
  Label7->show();
}

WindowBounds TForm1::Bounds() const { return BoundsOf(frameGeometry()); }

void TForm1::SetBounds(const WindowBounds& outer) {
  ApplySizeLimits();
  move(outer.left, outer.top);
  resize(outer.width - frame_extra_.width(), outer.height - frame_extra_.height());
}

std::vector<WindowBounds> TForm1::ScreenAreas() const {
  QList<QScreen*> screens = QGuiApplication::screens();
  std::stable_partition(screens.begin(), screens.end(), [](const QScreen* screen) {
    return screen == QGuiApplication::primaryScreen();
  });
  std::vector<WindowBounds> areas;
  for (const QScreen* screen : screens) {
    areas.push_back(BoundsOf(screen->availableGeometry()));
  }
  return areas;
}

void TForm1::SetListingHeight(int height) { NiceGrid1->resize(NiceGrid1->width(), height); }

std::array<QCheckBox*, 10> TForm1::Selectors() const {
  return {CheckBox10, CheckBox11, CheckBox12, CheckBox13, CheckBox14,
          CheckBox15, CheckBox9,  CheckBox6,  CheckBox7,  CheckBox8};
}

FilterChoices TForm1::ReadFilterChoices() const {
  FilterChoices choices;
  choices.own_call = ToBytes(Edit1->text());
  choices.own_call_active = CheckBox2->isChecked();
  choices.search_list = ToBytes(Edit2->text());
  choices.search_active = CheckBox3->isChecked();
  choices.cq_only = CheckBox5->isChecked();
  for (std::size_t k = 0; k < choices.selectors.size(); ++k) {
    choices.selectors[k] = Selectors()[k]->isChecked();
  }
  return choices;
}

std::string TForm1::OwnCall() const { return ToBytes(Edit1->text()); }

void TForm1::SetFilterChoices(const FilterChoices& choices) {
  SetText(Edit1, choices.own_call);
  SetTicked(CheckBox2, choices.own_call_active);
  SetText(Edit2, choices.search_list);
  SetTicked(CheckBox3, choices.search_active);
  SetTicked(CheckBox5, choices.cq_only);
  for (std::size_t k = 0; k < choices.selectors.size(); ++k) {
    SetTicked(Selectors()[k], choices.selectors[k]);
  }
}

bool TForm1::AutoTicked() const { return CheckBox1->isChecked(); }

void TForm1::SetAutoTicked(bool ticked) { SetTicked(CheckBox1, ticked); }

QScrollBar* TForm1::Slider(Threshold slider) const {
  return slider == Threshold::kLow ? ScrollBar1 : ScrollBar2;
}

int TForm1::SliderPosition(Threshold slider) const { return Slider(slider)->value(); }

void TForm1::SetSliderPosition(Threshold slider, int position) {
  Quietly(Slider(slider), [position](QScrollBar* bar) { bar->setValue(position); });
}

ConfigurationChoice TForm1::ChosenConfiguration() const {
  return {ToBytes(ComboBox1->currentText()), ComboBox1->currentIndex()};
}

void TForm1::SetConfigurationNames(const std::vector<std::string>& names) {
  Quietly(ComboBox1, [&names](QComboBox* combo) {
    combo->clear();
    for (const std::string& name : names) combo->addItem(FromBytes(name));
    combo->setCurrentIndex(names.empty() ? -1 : 0);
  });
}

void TForm1::SelectConfiguration(int index) {
  Quietly(ComboBox1, [index](QComboBox* combo) { combo->setCurrentIndex(index); });
}

int TForm1::ListingFontSize() const { return NiceGrid1->FontSize(); }

void TForm1::SetListingFontSize(int points) {
  NiceGrid1->SetFontSize(points);
  UpDown1->SetValue(points);
}

void TForm1::SetListingFontName(const std::string& name) {
  NiceGrid1->SetFontName(FromBytes(name));
}

void TForm1::SetColumnWidths(const ColumnWidths& widths) { NiceGrid1->SetColumnWidths(widths); }

void TForm1::BeginListingChange() {}

void TForm1::EndListingChange(const ListingEdits& edits) {
  // A removed current row would move the current cell, and a screen reader would hear of it;
  // the program places and tells the cell itself right after.
  const QSignalBlocker quiet(NiceGrid1->selectionModel());
  model_->EndRebuild(edits);
}

ListingCursor TForm1::ListingCurrentCell() const {
  const QModelIndex current = NiceGrid1->currentIndex();
  // The focus the window gives back to the listing when it is active again counts too.
  return {.row = current.isValid() ? current.row() : 0,
          .column = current.isValid() ? current.column() : 0,
          .focused = focusWidget() == NiceGrid1};
}

void TForm1::SetListingCurrentCell(int row, int column, bool tell) {
  NiceGrid1->SetCurrentCell(row, column, tell);
}

void TForm1::ShowListingTop(int row) { NiceGrid1->ShowTop(row); }

void TForm1::Announce(const std::string& text) { announcer_->Announce(FromBytes(text)); }

void TForm1::StartTimer() {
  if (!Timer1->isActive()) Timer1->start();
}

void TForm1::StopTimer() { Timer1->stop(); }

bool TForm1::ErrorBoxOpen(const std::string& text) const { return boxes_.IsOpen(text); }

void TForm1::OpenErrorBox(const std::string& title, const std::string& text) {
  boxes_.Open(title, text);
}

// ---- Window events ----

bool TForm1::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::Show:
    case QEvent::WindowStateChange:
    case QEvent::WindowActivate:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Paint:
      // Told once the event is over, whether or not the desktop activates the window.
      QMetaObject::invokeMethod(
          this, [this] { ReportState(); }, Qt::QueuedConnection);
      break;
    default:
      break;
  }
  return QWidget::event(event);
}

void TForm1::closeEvent(QCloseEvent* event) {
  // Errors of the shutdown get a box of their own that outlives the window.
  boxes_.Detach();
  FormClose();
  event->accept();
}

void TForm1::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  ApplySizeLimits();
  FormResize();
}

void TForm1::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  // The frame's size becomes known once the window manager has decorated the window.
  if (frameGeometry().size() - size() != frame_extra_) {
    ApplySizeLimits();
    FormResize();
  }
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  // Enter presses the focused button, as on Windows.
  if (event->type() == QEvent::KeyPress &&
      (watched == Button1 || watched == Button2 || watched == Button4)) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      static_cast<QPushButton*>(watched)->click();
      return true;
    }
  }
  if (watched == Edit2 && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      Edit2KeyPress(QChar(13));
    } else if (key->text().size() == 1) {
      Edit2KeyPress(key->text().front());
    }
  }
  return QWidget::eventFilter(watched, event);
}

QSize TForm1::OuterSize() const { return frameGeometry().size(); }

void TForm1::ApplySizeLimits() {
  const QSize extra = frameGeometry().size() - size();
  const QSize outer = size() + frame_extra_;
  frame_extra_ = extra;
  setFixedWidth(std::max(1, kFixedWidth - extra.width()));
  setMinimumHeight(std::max(1, kMinimumHeight - extra.height()));
  // Sizes are outer sizes: once the frame is known, the client gives way to it.
  resize(width(), outer.height() - extra.height());
}

// ---- Handlers ----

void TForm1::FormCreate() {
  settings_ = std::make_unique<QtSettingsStore>();
  program_ = std::make_unique<Program>(*this, *settings_);
}

// What has happened to the window, for the program to decide when it starts up.
void TForm1::ReportState() {
  if (isVisible()) {
    if (isMinimized()) {
      program_->WindowMinimised();
    } else {
      program_->WindowRestored();
    }
  }
  if (Framed()) program_->WindowFramed();
  if (isVisible()) program_->WindowShown();
}

// The window manager has framed the window and put it on the screen (one that it maps minimised
// is framed but not exposed, and learns only later that it is minimised), or the platform has
// no window manager to frame it (offscreen).
bool TForm1::Framed() const {
  const QString platform = QGuiApplication::platformName();
  if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal")) return true;
  return frameGeometry() != geometry() && windowHandle() != nullptr && windowHandle()->isExposed();
}

void TForm1::StartFrameWait() {
  QTimer::singleShot(kFrameWaitMilliseconds, this, [this] {
    ReportState();
    program_->FrameWaitOver();
  });
}

void TForm1::FormClose() { program_->Close(); }

void TForm1::FormResize() { program_->WindowResized(); }

void TForm1::ScrollBar1Change() { program_->SliderMoved(Threshold::kLow, ScrollBar1->value()); }

void TForm1::ScrollBar2Change() { program_->SliderMoved(Threshold::kHigh, ScrollBar2->value()); }

void TForm1::UpDown1Click(TUDBtnType button) {
  program_->StepFontSize(button == TUDBtnType::btNext ? FontStep::kLarger : FontStep::kSmaller);
}

void TForm1::CheckBox5Click() { program_->CqBoxClicked(); }

void TForm1::Edit2KeyPress(QChar key) {
  // Bytes as the search list holds them; a key beyond them cannot be a comma or Enter.
  if (key.unicode() < 256) program_->SearchListKey(static_cast<char>(key.unicode()));
}

void TForm1::Button1Click() { program_->Process(); }

void TForm1::Button2Click() { program_->ResetWild(); }

void TForm1::Button4Click() { program_->TakeSnapshot(); }

void TForm1::ComboBox1Change() { program_->ConfigurationChosen(); }

void TForm1::Timer1Timer() { program_->Tick(); }

}  // namespace merrowin
