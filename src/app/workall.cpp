/*
 * Builds the main window in code and joins its controls to the acquisition and listing routines.
 * The first activation runs StartUp, which fills workspace_, restores the stored settings, makes
 * the reversed copy and loads it into the records. RebuildListing then filters those records into
 * listing_ inside a model reset, and the grid draws the result through model_. Signals, key
 * presses and timer ticks reach their handlers through Guarded, which turns an exception into an
 * error report. Closing the window stops the timer and writes the settings back, provided they had
 * been restored.
 */
#include "app/workall.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>
#include <algorithm>
#include <exception>
#include <filesystem>

#include "acquisition/file_services.h"
#include "acquisition/known_calls.h"
#include "acquisition/log_source.h"
#include "acquisition/refresh_schedule.h"
#include "acquisition/reversed_copy.h"
#include "acquisition/text_file.h"
#include "app/listing_grid.h"
#include "app/listing_model.h"
#include "app/rectangle_shape.h"
#include "app/settings_store.h"
#include "app/snapshot.h"
#include "app/threshold_slider.h"
#include "app/uppercase_validator.h"
#include "app/version.h"

namespace merrowin {
namespace {

constexpr std::array<int, 11> kDesignColumnWidths = {57, 57, 56, 56, 56, 56, 57, 56, 56, 69, 69};
// StartUp puts these in force; until then the grid has kDesignColumnWidths. They add up to 640,
// within the 665 that NiceGrid1 is wide.
constexpr std::array<int, 11> kColumnWidths = {50, 100, 60, 30, 40, 40, 40, 60, 80, 80, 60};

QColor ToQColor(Colour colour) { return QColor(RedOf(colour), GreenOf(colour), BlueOf(colour)); }

// Latin-1 maps each byte to the character of the same number, so log text survives the trip
// through the controls byte for byte: 0xE9 becomes U+00E9 and returns as 0xE9. A character above
// U+00FF has no such byte and is lost in ToBytes.
QString FromBytes(const std::string& bytes) { return QString::fromLatin1(bytes); }
std::string ToBytes(const QString& text) { return text.toLatin1().toStdString(); }

// Returns the pointer with its own type kept, so a control can be created, placed and assigned in
// one expression. A null hint leaves the control without a tool tip.
template <typename Control>
Control* Place(Control* control, const char* name, QRect place, const char* hint = nullptr) {
  control->setObjectName(QString::fromLatin1(name));
  control->setGeometry(place);
  if (hint != nullptr) control->setToolTip(QString::fromLatin1(hint));
  return control;
}

QLineEdit* MakeEdit(QWidget* parent, const char* name, const char* text, QRect place,
                    const char* hint) {
  return Place(new QLineEdit(QString::fromLatin1(text), parent), name, place, hint);
}

QCheckBox* MakeCheckBox(QWidget* parent, const char* name, const char* caption, QRect place,
                        const char* hint, bool ticked) {
  auto* box = Place(new QCheckBox(QString::fromLatin1(caption), parent), name, place, hint);
  // This runs before ConnectHandlers, so the starting tick calls no handler.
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

QPushButton* MakeButton(QWidget* parent, const char* name, const char* caption, QRect place,
                        const char* hint) {
  auto* button = Place(new QPushButton(QString::fromLatin1(caption), parent), name, place, hint);
  button->setAutoDefault(false);
  return button;
}

QScrollBar* MakeSlider(QWidget* parent, const char* name, QRect place, const char* hint,
                       int minimum, int maximum, int position) {
  auto* slider = Place(new ThresholdSlider(parent), name, place, hint);
  // The range has to come before the value, because setValue clamps to the range in force: with
  // the default range of 0 to 99, a starting position of -10 would become 0.
  slider->setRange(minimum, maximum);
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

// Resets the grid's model once around a change of the Listing, also when the change fails.
class ScopedRebuild {
 public:
  explicit ScopedRebuild(ListingModel& model) : model_(model) { model_.BeginRebuild(); }
  ~ScopedRebuild() { model_.EndRebuild(); }
  // A copy would end the same reset a second time, so copying is ruled out.
  ScopedRebuild(const ScopedRebuild&) = delete;
  ScopedRebuild& operator=(const ScopedRebuild&) = delete;

 private:
  ListingModel& model_;
};

}  // namespace

// The order of the build steps matters. The tab order and the connections need the controls to
// exist, and connecting after BuildControls keeps the starting values from running handlers.
// ApplySizeLimits follows the first resize because it works from the current size. FormCreate only
// opens the settings store; reading it waits for StartUp at the first activation.
TForm1::TForm1(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QString::fromLatin1(kDesignedCaption));
  setFont(WindowFont());
  // The designed check boxes leave little room beside their captions.
  setStyleSheet(QStringLiteral("QCheckBox { spacing: 3px; }"));
  setBackgroundRole(QPalette::Button);
  setAutoFillBackground(true);

  BuildControls();
  BuildTabOrder();
  ConnectHandlers();

  move(192, 125);
  resize(kFixedWidth, 670);
  ApplySizeLimits();
  FormCreate();
}

// Defined here, where settings_store.h is included, because destroying settings_ needs the
// complete SettingsStore type.
TForm1::~TForm1() = default;

// Positions are relative to the parent: the window for nearly all controls, but the grid for
// Memo1. Each control has a parent, so Qt deletes it along with the window and the member pointers
// own nothing.
void TForm1::BuildControls() {
  // Top rows: own call, CQ, search list.
  Edit1 = MakeEdit(this, "Edit1", "ZL1", {8, 0, 57, 21},
                   "Enter your call to select any entries matching your call");
  Edit1->setValidator(new UppercaseValidator(Edit1));
  CheckBox2 = MakeCheckBox(this, "CheckBox2", "Active", {24, 19, 57, 17}, nullptr, false);
  CheckBox5 =
      MakeCheckBox(this, "CheckBox5", "CQ", {72, 0, 33, 17},
                   "Display only CQ calls (deactivates MyCall and Search List actions)", false);
  Label2 = MakeLabel(this, "Label2", "Search List:", {112, 0});
  Label3 = MakeLabel(this, "Label3",
                     "( Comma separated search terms : prefix, whole call, tone freq, grid, ...)",
                     {184, 0});
  Edit2 = MakeEdit(this, "Edit2", "*", {112, 16, 465, 21},
                   "Will Match text in columns Call1, Call2 and Grid/Report, comma separated");
  Edit2->setValidator(new UppercaseValidator(Edit2));
  CheckBox3 = MakeCheckBox(this, "CheckBox3", "Active", {592, 16, 49, 17}, nullptr, false);
  Label6 = MakeLabel(this, "Label6", "..", {600, 0});
  QFont bold = WindowFont();
  bold.setBold(true);
  Label6->setFont(bold);
  // A style sheet, not the palette: the window's style sheet would override the palette.
  Label6->setStyleSheet(QStringLiteral("QLabel { color: %1; }").arg(ToQColor(kClRed).name()));
  Label6->adjustSize();
  // Label7 and Shape2 stay hidden until StartUp has loaded at least one known call; the label then
  // shows how many there are.
  Label7 = MakeLabel(this, "Label7", "...", {648, 0});
  Label7->hide();
  Shape2 = Place(new RectangleShape(this), "Shape2", {656, 16, 17, 17});
  Shape2->SetFill(ToQColor(kKnownCallsYellow));
  Shape2->hide();
  // Although hidden, this box is in use: SetDepth writes the depth of the reversed copy into it,
  // and LoadSettings and SaveSettings carry its text from one run to the next.
  Edit3 = MakeEdit(this, "Edit3", "", {288, -8, 41, 21}, "% of records to be searched (eg 5%)");
  Edit3->hide();

  // Second row: status, commands and thresholds.
  CheckBox1 = MakeCheckBox(this, "CheckBox1", "Auto", {8, 40, 49, 17},
                           "Allows automatic data updates i.e. enable/disable", false);
  Shape1 = Place(new RectangleShape(this), "Shape1", {64, 40, 25, 17},
                 "Shows a green or yellow flash when updating data");
  Shape1->SetFill(ToQColor(kClWhite));
  Edit4 = MakeEdit(this, "Edit4", "..", {96, 40, 73, 21}, "Number of records in ALL.TXT");
  Edit5 = MakeEdit(this, "Edit5", "..", {184, 40, 57, 21}, "Records to be checked");
  Button4 = MakeButton(this, "Button4", "S", {244, 41, 17, 17},
                       "Snapshot button : saves current screen listings to file based on "
                       "YYYYMMDD_HHMMSS.TXT into the application folder");
  ComboBox1 = Place(new QComboBox(this), "ComboBox1", {272, 40, 113, 21},
                    "Select desired WSJT-X configuration from rigs.txt file");
  ComboBox1->setPlaceholderText(QStringLiteral("..."));
  ComboBox1->setCurrentIndex(-1);
  Edit6 = MakeEdit(this, "Edit6", "..", {392, 40, 33, 21},
                   "Received threshold level in dB for highlight");
  ScrollBar2 = MakeSlider(this, "ScrollBar2", {432, 40, 65, 9},
                          "High sig level threshhold for highlighting", 0, 40, 6);
  ScrollBar1 = MakeSlider(this, "ScrollBar1", {432, 52, 65, 9},
                          "Slider adjusts compare level for highlight", -30, 40, -10);
  Button2 = MakeButton(this, "Button2", "Reset Wild", {512, 40, 65, 17},
                       "Reset the Search list back to *");
  Button1 =
      MakeButton(this, "Button1", "Process", {584, 40, 65, 17}, "Process data ie. search now");
  UpDown1 = Place(new UpDownButtons(this), "UpDown1", {656, 40, 17, 25},
                  "Increase/decrease font size (within limits) of listing data");

  // Third row: the field selectors of the search list.
  Label1 = MakeLabel(this, "Label1", "Search Fields ->", {8, 67});
  CheckBox10 =
      MakeCheckBox(this, "CheckBox10", "DT", {92, 68, 49, 17}, "Match Date/Time field", false);
  CheckBox11 =
      MakeCheckBox(this, "CheckBox11", "Frq", {160, 67, 33, 17}, "Match Freq field", false);
  CheckBox12 = MakeCheckBox(this, "CheckBox12", "TR", {208, 67, 41, 17},
                            "Match Transmit/Receive field", false);
  CheckBox13 =
      MakeCheckBox(this, "CheckBox13", "Md", {248, 67, 41, 17}, "Match emission mode field", false);
  CheckBox14 = MakeCheckBox(this, "CheckBox14", "Lvl", {296, 67, 33, 17},
                            "Match received signal level field", false);
  CheckBox15 = MakeCheckBox(this, "CheckBox15", "D", {336, 67, 25, 17},
                            "Match DT field i.e. time error", false);
  CheckBox9 =
      MakeCheckBox(this, "CheckBox9", "AF", {370, 67, 49, 17}, "Use AF tone freq match", true);
  CheckBox6 = MakeCheckBox(this, "CheckBox6", "Call1", {432, 67, 41, 17}, "use Call1 match", true);
  CheckBox7 = MakeCheckBox(this, "CheckBox7", "Call2", {512, 67, 49, 17}, "use Call2 match", true);
  CheckBox8 =
      MakeCheckBox(this, "CheckBox8", "Grid/Rpt", {592, 67, 65, 17}, "use Grid/Info match", true);

  // The listing.
  NiceGrid1 = Place(new ListingGrid(this), "NiceGrid1", {8, 88, 665, 529},
                    "Display of entries matching MYCall ++OR++ Search List data");
  // The highlight inputs come through a callback instead of being stored in the model, so whenever
  // it asks it gets the present text of Edit1 and the present thresholds. A moved slider therefore
  // needs no rebuild of the Listing.
  model_ = new ListingModel(
      listing_,
      [this] {
        return HighlightInputs{ToBytes(Edit1->text()), low_threshold_, high_threshold_};
      },
      [this](const std::string& text) {
        // Reported after the drawing pass, not from inside it.
        QMetaObject::invokeMethod(
            this, [this, text] { ReportError(text, this); }, Qt::QueuedConnection);
      },
      this);
  NiceGrid1->setModel(model_);
  NiceGrid1->SetColumnWidths(kDesignColumnWidths);

  Memo1 = Place(new QPlainTextEdit(NiceGrid1), "Memo1", {320, 32, 321, 145});
  Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
  for (const std::string& line : PlaceholderLines()) Memo1->appendPlainText(FromBytes(line));
  Memo1->hide();

  // Only the one-second interval is set here. The timer stays stopped until StartTimer is called,
  // so no tick can come before StartUp has prepared the workspace.
  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  Timer1->setInterval(1000);
}

void TForm1::BuildTabOrder() {
  const std::vector<QWidget*> order = {
      Edit1,      Edit2,      ScrollBar1, Edit3,      Edit4,      Edit5,      Button1,
      CheckBox1,  NiceGrid1,  Button2,    CheckBox2,  CheckBox3,  Button4,    UpDown1,
      CheckBox5,  Edit6,      ScrollBar2, CheckBox6,  CheckBox7,  CheckBox8,  CheckBox9,
      CheckBox10, CheckBox11, CheckBox12, CheckBox13, CheckBox14, CheckBox15, ComboBox1};
  // Each call puts its second widget directly after its first, so the chain must be linked from
  // the front: Edit1 to Edit2, then Edit2 to ScrollBar1, and so on. A new control has to be added
  // to the list at its place in the tab sequence.
  for (std::size_t i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
}

// An exception must not travel out of a slot into Qt's event loop, so the handlers are wrapped in
// Guarded; Timer1Timer is connected bare because TickAt does the wrapping. CheckBox5 uses toggled,
// not clicked, so a setChecked from LoadSettings that changes the box runs its handler too. Edit2
// is watched by an event filter, since its handler must see a key before the edit does.
void TForm1::ConnectHandlers() {
  connect(ScrollBar1, &QScrollBar::valueChanged, this,
          [this] { Guarded([this] { ScrollBar1Change(); }); });
  connect(ScrollBar2, &QScrollBar::valueChanged, this,
          [this] { Guarded([this] { ScrollBar2Change(); }); });
  connect(UpDown1, &UpDownButtons::Clicked, this,
          [this](TUDBtnType button) { Guarded([this, button] { UpDown1Click(button); }); });
  connect(CheckBox5, &QCheckBox::toggled, this, [this] { Guarded([this] { CheckBox5Click(); }); });
  connect(Button1, &QPushButton::clicked, this, [this] { Guarded([this] { Button1Click(); }); });
  connect(Button2, &QPushButton::clicked, this, [this] { Guarded([this] { Button2Click(); }); });
  connect(Button4, &QPushButton::clicked, this, [this] { Guarded([this] { Button4Click(); }); });
  connect(ComboBox1, &QComboBox::currentIndexChanged, this,
          [this] { Guarded([this] { ComboBox1Change(); }); });
  connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
  Edit2->installEventFilter(this);
}

// Runs the handler and reports whatever it throws. The handler stops at the point of the throw and
// nothing is rolled back, so the steps it had finished stay done. The program then carries on with
// the next event.
template <typename Handler>
void TForm1::Guarded(Handler&& handler, QWidget* report_parent) {
  try {
    handler();
  } catch (const std::exception& error) {
    ReportError(error.what(), report_parent);
  } catch (...) {
    ReportError("Unknown error", report_parent);
  }
}

void TForm1::ReportError(const std::string& text, QWidget* parent) { errors_.Show(text, parent); }

// ---- WindowPort ----

void TForm1::SetIndicator(Colour fill) {
  Shape1->SetFill(ToQColor(fill));
  // repaint() draws immediately, whereas update() would only queue the drawing until control is
  // back in the event loop.
  Shape1->repaint();
}

void TForm1::SetLogLineCount(const std::string& text) { Edit4->setText(FromBytes(text)); }

void TForm1::SetDepth(const std::string& text) { Edit3->setText(FromBytes(text)); }

void TForm1::SetCheckCount(const std::string& text) { Edit5->setText(FromBytes(text)); }

void TForm1::SetSecond(const std::string& text) {
  Label6->setText(FromBytes(text));
  // The label is in no layout, so it keeps its old size when the text changes; without this, a
  // text wider than the one before would be cut off.
  Label6->adjustSize();
}

void TForm1::SetConfigurationNames(const std::vector<std::string>& names) {
  // Clearing, filling and selecting would each be able to emit currentIndexChanged and run
  // ComboBox1Change on a half-filled list. The blocker holds the signals back until the function
  // returns, so a caller that needs the new selection acted on must do so itself.
  const QSignalBlocker quiet(ComboBox1);
  ComboBox1->clear();
  for (const std::string& name : names) ComboBox1->addItem(FromBytes(name));
  ComboBox1->setCurrentIndex(names.empty() ? -1 : 0);
}

bool TForm1::AutoTicked() const { return CheckBox1->isChecked(); }

// Works from the records already in memory and does not read revall.txt again. The inner block
// ends the model reset before the count is written. If FillListing throws, the reset is still
// ended, but Edit5 keeps its earlier count.
void TForm1::RebuildListing() {
  const FilterChoices choices = ReadFilterChoices();
  std::size_t count = 0;
  {
    const ScopedRebuild rebuild(*model_);
    count = FillListing(workspace_.records, choices, listing_);
  }
  SetCheckCount(std::to_string(count));
}

void TForm1::EmptyListing() {
  const ScopedRebuild rebuild(*model_);
  listing_.Clear();
}

void TForm1::StartTimer() {
  // Calling start() on a running QTimer begins its interval afresh, so repeated calls without this
  // test would keep putting off the next tick.
  if (!Timer1->isActive()) Timer1->start();
}

FilterChoices TForm1::ReadFilterChoices() const {
  FilterChoices choices;
  choices.own_call = ToBytes(Edit1->text());
  choices.own_call_active = CheckBox2->isChecked();
  choices.search_list = ToBytes(Edit2->text());
  choices.search_active = CheckBox3->isChecked();
  choices.cq_only = CheckBox5->isChecked();
  // Fields 1 to 10 in order: DT, Frq, TR, Md, Lvl, D, AF, Call1, Call2, Grid/Rpt.
  const std::array<const QCheckBox*, 10> selectors = {
      CheckBox10, CheckBox11, CheckBox12, CheckBox13, CheckBox14,
      CheckBox15, CheckBox9,  CheckBox6,  CheckBox7,  CheckBox8};
  // Index k stands for field k + 1, not for the number in the control's name: selectors[6] is
  // field 7, AF, which is CheckBox9. Reordering the array above would make a tick select the wrong
  // column.
  for (std::size_t k = 0; k < selectors.size(); ++k)
    choices.selectors[k] = selectors[k]->isChecked();
  return choices;
}

// ---- Window events ----

bool TForm1::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate) FormActivate();
  return QWidget::event(event);
}

void TForm1::closeEvent(QCloseEvent* event) {
  // Errors of the shutdown get a box of their own that outlives the window.
  Guarded([this] { FormClose(); }, nullptr);
  // Guarded has already caught any error by now, so a failed save is reported but cannot keep the
  // window open.
  event->accept();
}

void TForm1::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  ApplySizeLimits();
  Guarded([this] { FormResize(); });
}

void TForm1::moveEvent(QMoveEvent* event) {
  // The test compares the present frame with the one last stored, so an ordinary move does no
  // extra work. ApplySizeLimits stores the new value, which keeps the next move from coming in
  // here again.
  QWidget::moveEvent(event);
  // The frame's size becomes known once the window manager has decorated the window.
  if (frameGeometry().size() - size() != frame_extra_) {
    ApplySizeLimits();
    Guarded([this] { FormResize(); });
  }
}

// Return and the keypad's Enter both reach the handler as character 13, and other keys count only
// if they produce exactly one character, so arrows and the like are passed over. The base class's
// answer is returned, which lets Edit2 go on to process the key as usual.
bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Edit2 && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      Guarded([this] { Edit2KeyPress(QChar(13)); });
    } else if (key->text().size() == 1) {
      const QChar typed = key->text().front();
      Guarded([this, typed] { Edit2KeyPress(typed); });
    }
  }
  return QWidget::eventFilter(watched, event);
}

QSize TForm1::OuterSize() const { return frameGeometry().size(); }

// Keeps the outer size steady when the frame's thickness changes. The outer size is worked out
// with the old thickness, then the client is resized with the new one: if the frame goes from 0 to
// 39 in height, a client 670 high shrinks to 631. frame_extra_ must be stored before any resizing,
// because that can come back here through resizeEvent. The nested call then finds the thickness
// unchanged and asks for the size the window already has, which ends the recursion.
void TForm1::ApplySizeLimits() {
  const QSize extra = frameGeometry().size() - size();
  const QSize outer = size() + frame_extra_;
  frame_extra_ = extra;
  setFixedWidth(std::max(1, kFixedWidth - extra.width()));
  setMinimumHeight(std::max(1, kMinimumHeight - extra.height()));
  // Sizes are outer sizes: once the frame is known, the client gives way to it.
  resize(width(), outer.height() - extra.height());
}

// move() takes the position of the frame but resize() takes the client size, hence the
// subtraction. frame_extra_ must be up to date, so LoadSettings calls ApplySizeLimits first. The
// fixed width and minimum height set there still bound the result, whatever sizes are passed in.
void TForm1::SetOuterGeometry(int left, int top, int width, int height) {
  move(left, top);
  resize(width - frame_extra_.width(), height - frame_extra_.height());
}

// ---- Handlers ----

void TForm1::FormCreate() { settings_ = std::make_unique<SettingsStore>(); }

void TForm1::FormActivate() {
  // Other platforms activate the window each time it regains the focus: start up only once.
  if (started_) return;
  // Set before StartUp runs, so an activation that arrives in the middle of it does not begin a
  // second one, and a start that failed is not repeated.
  started_ = true;
  Guarded([this] { StartUp(); });
}

// Each step depends on earlier ones. The rigs are loaded before LoadSettings, which checks the
// stored rig against them; the restored rig decides the log folder; and the folder must be known
// before the log is copied. A step that throws ends the sequence there, and Guarded reports it.
void TForm1::StartUp() {
  // The version is appended to the present title, so running this twice would show it twice.
  setWindowTitle(windowTitle() + QStringLiteral("  V") + FromBytes(GetVersionString()));
  SetIndicator(kClWhite);
  low_threshold_ = -10;
  high_threshold_ = 6;
  workspace_.work_dir = std::filesystem::current_path();
  workspace_.work_copy_time = StartUpCopyTime(CurrentLocalTime());
  workspace_.log_file_name = "all.txt";
  workspace_.records.clear();
  known_calls_.clear();

  const QString pellandra = settings_->ReadString(kPellandraLocation, QString());
  known_calls_ = LoadKnownCalls(workspace_.work_dir, pellandra.toLocal8Bit().toStdString());
  if (!known_calls_.empty()) {
    Shape2->SetFill(ToQColor(kClGreen));
    Shape2->show();
    Label7->setText(QString::number(known_calls_.size()));
    Label7->adjustSize();
    Label7->show();
  }

  LoadRigs(workspace_, *this);
  workspace_.copy_done = false;
  // Moves the slider off its built position of -10, because setValue emits valueChanged only for a
  // real change. Without this, restoring a stored -10 would run no handler and Edit6 would go on
  // showing "..". A stored 5 is covered as well, since this call has then already run the handler
  // with 5.
  ScrollBar1->setValue(5);
  LoadSettings();
  // Set only after LoadSettings has returned. If LoadRigs or one of the reads throws, FormClose
  // leaves the stored settings alone instead of replacing them with the values the controls were
  // built with.
  settings_restored_ = true;
  // Called directly because the selection was made with the combo box's signals blocked, so
  // ComboBox1Change has not run for it.
  SelectLogDir(workspace_, ToBytes(ComboBox1->currentText()), ComboBox1->currentIndex());
  SeedMissingFiles(workspace_);
  MakeReversedCopy(workspace_, *this);
  // MakeReversedCopy returns without doing anything while the log is locked, so the file found
  // here may come from an earlier run, or there may be none. With no file, the records stay empty
  // and the timer is not started here.
  if (FileExists(workspace_.RevAllPath())) {
    workspace_.records = LoadTextFile(workspace_.RevAllPath());
    StartTimer();
  }
  NiceGrid1->SetFontName(QStringLiteral("Courier New"));
  NiceGrid1->SetColumnWidths(kColumnWidths);
  RebuildListing();
}

// Restoring a value goes through the controls, so their handlers run as if the user had made the
// change: the sliders set the thresholds and Edit6, and CheckBox5 can clear the Active boxes. The
// names and value types must match those in SaveSettings, or a setting falls back to its default.
void TForm1::LoadSettings() {
  SettingsStore& store = *settings_;
  // The window's placement, one value after the other; the size limits apply to the result.
  ApplySizeLimits();
  const QRect outer = frameGeometry();
  const int left = store.ReadInteger("QelvaneLeft", 50);
  SetOuterGeometry(left, outer.y(), outer.width(), outer.height());
  const int top = store.ReadInteger("QelvaneTop", 50);
  SetOuterGeometry(left, top, outer.width(), outer.height());
  const int width = store.ReadInteger("QelvaneWidth", 695);
  SetOuterGeometry(left, top, width, outer.height());
  const int height = store.ReadInteger("QelvaneHeight", 475);
  SetOuterGeometry(left, top, width, height);

  ScrollBar1->setValue(store.ReadInteger("QelvaneLowThresh", -10));
  ScrollBar2->setValue(store.ReadInteger("QelvaneHighThresh", 6));

  CheckBox1->setChecked(store.ReadBool("QelvaneAuto", false));
  CheckBox2->setChecked(store.ReadBool("QelvaneCallActive", false));
  CheckBox3->setChecked(store.ReadBool("QelvaneMatch", true));
  // Comes after CheckBox2 and CheckBox3 on purpose. A stored true toggles the box, and
  // CheckBox5Click then clears both Active boxes. A stored false changes nothing at startup, so no
  // signal is sent and their restored ticks stand.
  CheckBox5->setChecked(store.ReadBool("QelvaneCQMatch", false));

  CheckBox6->setChecked(store.ReadBool("QelvaneCall1", true));
  CheckBox7->setChecked(store.ReadBool("QelvaneCall2", true));
  CheckBox8->setChecked(store.ReadBool("QelvaneGrids", true));
  CheckBox9->setChecked(store.ReadBool("QelvaneToneF", true));
  CheckBox10->setChecked(store.ReadBool("QelvaneDT", false));
  CheckBox11->setChecked(store.ReadBool("QelvaneFrq", false));
  CheckBox12->setChecked(store.ReadBool("QelvaneTR", false));
  CheckBox13->setChecked(store.ReadBool("QelvaneMd", false));
  CheckBox14->setChecked(store.ReadBool("QelvaneLvl", false));
  CheckBox15->setChecked(store.ReadBool("QelvaneDtVar", false));

  // CQ only works with both Active boxes off, whatever was stored for them.
  if (CheckBox5->isChecked()) {
    CheckBox2->setChecked(false);
    CheckBox3->setChecked(false);
  }

  Edit1->setText(store.ReadString("QelvaneMycall", QStringLiteral("TARVEK")));
  Edit2->setText(store.ReadString("QelvaneSearch", QStringLiteral("*")));
  // This text lasts only until a reversed copy writes the depth it has chosen; StartUp makes one
  // soon after, unless the log is locked.
  Edit3->setText(store.ReadString("QelvaneDepth", QStringLiteral("5")));

  NiceGrid1->SetFontSize(store.ReadInteger("QelvaneSize", 8));

  const int rig = store.ReadInteger("QelvaneRig", -1);
  // rigs.txt may have become shorter since the number was stored. With three rigs, a stored 4 is
  // ignored and the selection stays as LoadRigs left it, as it does for the default of -1.
  if (rig >= 0 && static_cast<std::size_t>(rig) < workspace_.rigs.size()) {
    const QSignalBlocker quiet(ComboBox1);
    ComboBox1->setCurrentIndex(rig);
  }
}

// Saves the outer geometry, which is what SetOuterGeometry expects on the next start. Saving the
// client size instead would make the window shrink by the frame's thickness at each restart, down
// to its minimum height.
void TForm1::SaveSettings() {
  SettingsStore& store = *settings_;
  const QRect outer = frameGeometry();
  store.WriteInteger("QelvaneLeft", outer.x());
  store.WriteInteger("QelvaneTop", outer.y());
  store.WriteInteger("QelvaneWidth", outer.width());
  store.WriteInteger("QelvaneHeight", outer.height());
  store.WriteInteger("QelvaneLowThresh", ScrollBar1->value());
  store.WriteInteger("QelvaneHighThresh", ScrollBar2->value());
  store.WriteBool("QelvaneAuto", CheckBox1->isChecked());
  store.WriteBool("QelvaneCallActive", CheckBox2->isChecked());
  store.WriteBool("QelvaneMatch", CheckBox3->isChecked());
  store.WriteBool("QelvaneCQMatch", CheckBox5->isChecked());
  store.WriteInteger("QelvaneSize", NiceGrid1->FontSize());
  store.WriteString("QelvaneMycall", Edit1->text());
  store.WriteString("QelvaneSearch", Edit2->text());
  store.WriteString("QelvaneDepth", Edit3->text());
  store.WriteBool("QelvaneCall1", CheckBox6->isChecked());
  store.WriteBool("QelvaneCall2", CheckBox7->isChecked());
  store.WriteBool("QelvaneGrids", CheckBox8->isChecked());
  store.WriteBool("QelvaneToneF", CheckBox9->isChecked());
  store.WriteBool("QelvaneDT", CheckBox10->isChecked());
  store.WriteBool("QelvaneFrq", CheckBox11->isChecked());
  store.WriteBool("QelvaneTR", CheckBox12->isChecked());
  store.WriteBool("QelvaneMd", CheckBox13->isChecked());
  store.WriteBool("QelvaneLvl", CheckBox14->isChecked());
  store.WriteBool("QelvaneDtVar", CheckBox15->isChecked());
  store.WriteInteger("QelvaneRig", ComboBox1->currentIndex());
  store.Flush();
}

// The timer is stopped before the records are cleared, so no later tick works on the emptied
// workspace.
void TForm1::FormClose() {
  Timer1->stop();
  workspace_.records.clear();
  known_calls_.clear();
  // Settings that were never restored over the stored ones are not written back.
  if (settings_restored_) SaveSettings();
}

void TForm1::FormResize() {
  // Only the height follows the window, as the width is fixed. The floor of 0 covers a window
  // lower than the allowance, where the difference would be negative.
  NiceGrid1->resize(NiceGrid1->width(), std::max(0, OuterSize().height() - kGridHeightAllowance));
}

// Both sliders write to Edit6, so it shows whichever moved last. The threshold itself is kept in
// its own member, which the model's callback reads.
void TForm1::ScrollBar1Change() {
  Edit6->setText(QString::number(ScrollBar1->value()));
  low_threshold_ = ScrollBar1->value();
}

void TForm1::ScrollBar2Change() {
  Edit6->setText(QString::number(ScrollBar2->value()));
  high_threshold_ = ScrollBar2->value();
}

void TForm1::UpDown1Click(TUDBtnType button) {
  int size = NiceGrid1->FontSize();
  size += button == TUDBtnType::btNext ? 1 : -1;
  // Clamping after the step makes a click at either limit do nothing: 11 + 1 becomes 12 and is
  // brought back to 11. It also pulls a restored size outside 7 to 11 into range at the first
  // click.
  NiceGrid1->SetFontSize(std::clamp(size, 7, 11));
}

// Runs after the box has changed, so isChecked() gives the new state. Ticking CQ clears both
// Active boxes; unticking it ticks both, whatever they were before CQ was chosen.
void TForm1::CheckBox5Click() {
  const bool active = !CheckBox5->isChecked();
  CheckBox2->setChecked(active);
  CheckBox3->setChecked(active);
}

void TForm1::Edit2KeyPress(QChar key) {
  // Runs before the key reaches Edit2, so the rebuild uses the list without the new comma.
  if (key == u',' || key == QChar(13)) RebuildListing();
}

// The namespace is needed here, as in ComboBox1Change and TickAt, because the member of the same
// name hides the free function that does the work.
void TForm1::Button1Click() { merrowin::Button1Click(workspace_, *this); }

void TForm1::Button2Click() {
  Edit2->setText(QStringLiteral("*"));
  // setText produces no key press, so the event filter does not see the change and the rebuild has
  // to be asked for.
  RebuildListing();
}

// Saves listing_ as it was last built; filter choices altered since then do not show in the
// snapshot until a rebuild.
void TForm1::Button4Click() {
  SaveSnapshot(workspace_.work_dir, listing_, QDateTime::currentDateTime());
}

void TForm1::ComboBox1Change() {
  merrowin::ComboBox1Change(workspace_, *this, ToBytes(ComboBox1->currentText()),
                            ComboBox1->currentIndex());
}

void TForm1::Timer1Timer() { TickAt(QTime::currentTime().second()); }

// Takes the second as an argument, so a tick can be run for a chosen second without waiting for
// the clock. An exception ends only this tick: Guarded reports it and the timer keeps running.
void TForm1::TickAt(int second) {
  Guarded([this, second] { merrowin::Timer1Timer(workspace_, *this, second); });
}

}  // namespace merrowin
