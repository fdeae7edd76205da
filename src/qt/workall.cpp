// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "qt/workall.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>
#include <algorithm>
#include <array>
#include <cstdio>

#include "core/accessible_texts.h"
#include "core/error_report.h"
#include "core/window_design.h"
#include "qt/accessibility.h"
#include "qt/announcer.h"
#include "qt/latin1_text.h"
#include "qt/listing_grid.h"
#include "qt/listing_model.h"
#include "qt/qt_colour.h"
#include "qt/qt_settings_store.h"
#include "qt/rectangle_shape.h"

namespace merrowin {
namespace {

QString StateName(std::string_view control, std::string_view state) {
  return FromView(NameWithState(control, state));
}

// Puts a value into a control without running its handlers: the program core runs what a
// change of its own sets off.
template <typename Control, typename Change>
void Quietly(Control* control, Change&& change) {
  // Signals are blocked for this scope only; the blocker's destructor puts back the state it
  // found.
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
  // QLineEdit::setText moves the cursor to the end and drops the selection, so a text that is
  // already shown is left alone.
  if (edit->text() != shown) Quietly(edit, [&shown](QLineEdit* e) { e->setText(shown); });
}

}  // namespace

// The order matters. FormCreate hands this window to the Program while the control pointers, which
// have no initialisers, are still unset; nothing may use them before BuildControls.
// ConnectHandlers comes after the building steps, so values put into the controls while they are
// built run no handler.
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

// Defined here, where QtSettingsStore is a complete type; the header only declares it, and
// unique_ptr needs the full type to delete it.
TForm1::~TForm1() = default;

void TForm1::ConnectHandlers() {
  connect(ScrollBar1, &QScrollBar::valueChanged, this, [this] { ScrollBar1Change(); });
  connect(ScrollBar2, &QScrollBar::valueChanged, this, [this] { ScrollBar2Change(); });
  connect(UpDown1, &UpDownButtons::Clicked, this,
          [this](TUDBtnType button) { UpDown1Click(button); });
  // toggled also fires when code changes the box, which is why SetFilterChoices goes through
  // SetTicked: restoring the choices must not count as a click.
  connect(CheckBox5, &QCheckBox::toggled, this, [this] { CheckBox5Click(); });
  connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
  connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
  connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
  // The new index is dropped here; ChosenConfiguration reads the choice back from the combo box.
  connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] { ComboBox1Change(); });
  connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
  connect(frame_wait_, &QTimer::timeout, this, [this] { FrameWaitTimer(); });
  // Key presses in the search list and events of the three buttons pass through eventFilter before
  // the controls see them.
  Edit2->installEventFilter(this);
  for (QPushButton* button : {Button1, Button2, Button4}) button->installEventFilter(this);
}

// ---- ProgramWindow ----

void TForm1::SetCaption(const std::string& caption) { setWindowTitle(FromBytes(caption)); }

void TForm1::SetActivity(Activity activity) {
  Shape1->SetFill(ToQColor(ActivityColour(activity)));
  Shape1->setAccessibleName(StateName("Shape1", ActivityWords(activity)));
  // Paints at once instead of waiting for the event loop, so the colour shows even if the caller
  // goes on with long work.
  Shape1->repaint();
}

void TForm1::SetLogLineCount(std::uint64_t count) { SetText(Edit4, std::to_string(count)); }

void TForm1::SetDepth(int percent) { SetText(Edit3, std::to_string(percent)); }

void TForm1::SetCheckCount(std::uint64_t count) { SetText(Edit5, std::to_string(count)); }

void TForm1::SetSecond(int second) {
  char text[8];
  // Pads to two digits: 5 becomes "05". The buffer size bounds the write, so a longer number would
  // be cut to seven characters.
  std::snprintf(text, sizeof text, "%02d", second);
  Label6->setText(QString::fromLatin1(text));
  Label6->setAccessibleName(StateName("Label6", text));
  Label6->adjustSize();
}

void TForm1::ShowThreshold(int decibels) { SetText(Edit6, std::to_string(decibels)); }

// A count of 0 is shown like any other, as "0". The shape and the label are made visible on each
// call, so they may start hidden.
void TForm1::ShowKnownCalls(std::size_t count) {
  Shape2->SetFill(ToQColor(kKnownCallsFill));
  Shape2->setAccessibleName(StateName("Shape2", KnownCallsWords(count)));
  Shape2->show();
  Label7->setText(QString::number(count));
  Label7->setAccessibleName(StateName("Label7", std::to_string(count)));
  Label7->adjustSize();
  Label7->show();
}

// Includes title bar and borders, the same outer measure that SetBounds takes.
WindowBounds TForm1::Bounds() const { return BoundsOf(frameGeometry()); }

// Takes outer bounds, but Qt sizes the client area, so the frame's share is subtracted: an outer
// width of 700 with 8 pixels of borders asks for 692. Until the platform reports a frame,
// frame_extra_ is 0 by 0 and the outer size is asked for unchanged.
void TForm1::SetBounds(const WindowBounds& outer) {
  ApplySizeLimits();
  const QPoint before = pos();
  move(outer.left, outer.top);
  // Read back from pos() rather than copied from outer, so later comparisons use the place as Qt
  // holds it.
  asked_position_ = pos();
  // The former place is kept only if the move changed something; asking for the current place
  // leaves superseded_position_ as it was.
  if (asked_position_ != before) superseded_position_ = before;
  AskSize(QSize(outer.width - frame_extra_.width(), outer.height - frame_extra_.height()));
}

std::vector<WindowBounds> TForm1::ScreenAreas() const {
  QList<QScreen*> screens = QGuiApplication::screens();
  // Puts the primary screen first and keeps the others in Qt's order: A, B, C with B primary
  // becomes B, A, C.
  std::stable_partition(screens.begin(), screens.end(), [](const QScreen* screen) {
    return screen == QGuiApplication::primaryScreen();
  });
  std::vector<WindowBounds> areas;
  for (const QScreen* screen : screens) {
    // The available area leaves out space reserved by the desktop, such as task bars.
    areas.push_back(BoundsOf(screen->availableGeometry()));
  }
  return areas;
}

void TForm1::SetListingHeight(int height) { NiceGrid1->resize(NiceGrid1->width(), height); }

// Looks the box up by object name and gives null if no child has it. The callers use the result
// unchecked, so each control name in FieldSelectors must match a check box of this window.
QCheckBox* TForm1::Selector(const FieldSelector& selector) const {
  return findChild<QCheckBox*>(FromView(selector.control));
}

FilterChoices TForm1::ReadFilterChoices() const {
  FilterChoices choices;
  choices.own_call = ToBytes(Edit1->text());
  choices.own_call_active = CheckBox2->isChecked();
  choices.search_list = ToBytes(Edit2->text());
  choices.search_active = CheckBox3->isChecked();
  choices.cq_only = CheckBox5->isChecked();
  for (const FieldSelector& selector : FieldSelectors()) {
    // ChoiceOf gives the member of choices that belongs to the selector, so one table drives both
    // this loop and the one in SetFilterChoices.
    ChoiceOf(choices, selector) = Selector(selector)->isChecked();
  }
  return choices;
}

std::string TForm1::OwnCall() const { return ToBytes(Edit1->text()); }

// Counterpart of ReadFilterChoices: a choice added to one belongs in the other. The controls
// change quietly, so CheckBox5Click does not run.
void TForm1::SetFilterChoices(const FilterChoices& choices) {
  SetText(Edit1, choices.own_call);
  SetTicked(CheckBox2, choices.own_call_active);
  SetText(Edit2, choices.search_list);
  SetTicked(CheckBox3, choices.search_active);
  SetTicked(CheckBox5, choices.cq_only);
  for (const FieldSelector& selector : FieldSelectors()) {
    SetTicked(Selector(selector), ChoiceOf(choices, selector));
  }
}

bool TForm1::AutoTicked() const { return CheckBox1->isChecked(); }

void TForm1::SetAutoTicked(bool ticked) { SetTicked(CheckBox1, ticked); }

QScrollBar* TForm1::Slider(Threshold slider) const {
  return slider == Threshold::kLow ? ScrollBar1 : ScrollBar2;
}

int TForm1::SliderPosition(Threshold slider) const { return Slider(slider)->value(); }

void TForm1::SetSliderPosition(Threshold slider, int position) {
  // The bar keeps the position within its range, so SliderPosition may give back another value
  // than was passed. With signals blocked, SliderMoved is not called for the program's own change.
  Quietly(Slider(slider), [position](QScrollBar* bar) { bar->setValue(position); });
}

ConfigurationChoice TForm1::ChosenConfiguration() const {
  // The index is -1 while no entry is chosen.
  return {ToBytes(ComboBox1->currentText()), ComboBox1->currentIndex()};
}

void TForm1::SetConfigurationNames(const std::vector<std::string>& names) {
  // Clearing and refilling would change the index along the way; blocked signals keep
  // ComboBox1Change from running on a half-filled list.
  Quietly(ComboBox1, [&names](QComboBox* combo) {
    combo->clear();
    for (const std::string& name : names) combo->addItem(FromBytes(name));
    // The first name becomes the choice; an empty list leaves none.
    combo->setCurrentIndex(names.empty() ? -1 : 0);
  });
}

void TForm1::SelectConfiguration(int index) {
  Quietly(ComboBox1, [index](QComboBox* combo) { combo->setCurrentIndex(index); });
}

int TForm1::ListingFontSize() const { return NiceGrid1->FontSize(); }

void TForm1::SetListingFontSize(int points) {
  NiceGrid1->SetFontSize(points);
  // Keeps the value that assistive technology reads at the arrows in step with the grid's font.
  UpDown1->SetValue(points);
}

void TForm1::SetListingFontName(const std::string& name) {
  NiceGrid1->SetFontName(FromBytes(name));
}

void TForm1::SetColumnWidths(const ColumnWidths& widths) { NiceGrid1->SetColumnWidths(widths); }

// Nothing to prepare: EndListingChange is handed the former listing together with the edits.
void TForm1::BeginListingChange() {}

void TForm1::EndListingChange(const Listing& before, const ListingEdits& edits) {
  // A removed current row would move the current cell, and a screen reader would hear of it;
  // the program places and tells the cell itself right after.
  const QSignalBlocker quiet(NiceGrid1->selectionModel());
  model_->EndRebuild(before, edits);
}

// Without a current cell, row and column are both 0, which looks the same as the first cell.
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
  // Starting a running QTimer begins its interval anew, so repeated calls would keep putting off
  // the next tick.
  if (!Timer1->isActive()) Timer1->start();
}

void TForm1::StopTimer() { Timer1->stop(); }

// An open box is looked up by its text alone; the title plays no part.
bool TForm1::ErrorBoxOpen(const std::string& text) const { return boxes_.IsOpen(text); }

void TForm1::OpenErrorBox(const std::string& title, const std::string& text) {
  boxes_.Open(title, text);
}

// ---- Handlers ----

void TForm1::FormCreate() {
  // The store must exist before the Program, which is built with a reference to it. It is also
  // declared before program_ in the class, so it is destroyed after it.
  settings_ = std::make_unique<QtSettingsStore>();
  program_ = std::make_unique<Program>(*this, *settings_);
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
