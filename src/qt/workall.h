// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QWidget>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/program.h"
#include "core/program_window.h"
#include "core/window_design.h"
#include "qt/message_boxes.h"
#include "qt/up_down_buttons.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QScrollBar;
class QTimer;

namespace merrowin {

class Announcer;
class ListingGrid;
class ListingModel;
class RectangleShape;
class QtSettingsStore;

// The main window in Qt: the controls at their designed places, mapped onto the program core.
// Each handler passes its event to the Program; the window itself keeps no rule of the program.
class TForm1 : public QWidget, public ProgramWindow {
  Q_OBJECT

 public:
  explicit TForm1(QWidget* parent = nullptr);
  ~TForm1() override;

  // ProgramWindow.
  void SetCaption(const std::string& caption) override;
  void SetActivity(Activity activity) override;
  void SetLogLineCount(std::uint64_t count) override;
  void SetDepth(int percent) override;
  void SetCheckCount(std::uint64_t count) override;
  void SetSecond(int second) override;
  void ShowThreshold(int decibels) override;
  void ShowKnownCalls(std::size_t count) override;
  WindowBounds Bounds() const override;
  void SetBounds(const WindowBounds& outer) override;
  std::vector<WindowBounds> ScreenAreas() const override;
  void SetListingHeight(int height) override;
  FilterChoices ReadFilterChoices() const override;
  std::string OwnCall() const override;
  void SetFilterChoices(const FilterChoices& choices) override;
  bool AutoTicked() const override;
  void SetAutoTicked(bool ticked) override;
  int SliderPosition(Threshold slider) const override;
  void SetSliderPosition(Threshold slider, int position) override;
  ConfigurationChoice ChosenConfiguration() const override;
  void SetConfigurationNames(const std::vector<std::string>& names) override;
  void SelectConfiguration(int index) override;
  int ListingFontSize() const override;
  void SetListingFontSize(int points) override;
  void SetListingFontName(const std::string& name) override;
  void SetColumnWidths(const ColumnWidths& widths) override;
  void BeginListingChange() override;
  void EndListingChange(const Listing& before, const ListingEdits& edits) override;
  ListingCursor ListingCurrentCell() const override;
  void SetListingCurrentCell(int row, int column, bool tell) override;
  void ShowListingTop(int row) override;
  void Announce(const std::string& text) override;
  void StartTimer() override;
  void StopTimer() override;
  void StartFrameWait() override;
  bool ErrorBoxOpen(const std::string& text) const override;
  void OpenErrorBox(const std::string& title, const std::string& text) override;

  // One tick of Timer1 at `second` of the current minute (Timer1Timer takes the clock's).
  void TickAt(int second) { program_->TickAt(second); }

  const Workspace& State() const { return program_->State(); }
  const Listing& ListingTable() const { return program_->ListingTable(); }
  const std::vector<std::string>& KnownCalls() const { return program_->KnownCalls(); }
  int LowThreshold() const { return program_->LowThreshold(); }
  int HighThreshold() const { return program_->HighThreshold(); }
  // The window's size with title bar and borders, where the platform reports them.
  QSize OuterSize() const;
  MessageBoxes& Errors() { return boxes_; }

 protected:
  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The controls, one for each row of the window design; BindControls finds them by name.
  void BuildControls();
  void BindControls();
  static QFont WindowFont();
  void ApplyAccessibleTexts();
  void BuildTabOrder();
  void ConnectHandlers();

  // Handlers.
  void FormCreate();
  void FormClose();
  void FormResize();
  void ScrollBar1Change();
  void ScrollBar2Change();
  void UpDown1Click(TUDBtnType button);
  void CheckBox5Click();
  void Edit2KeyPress(QChar key);
  void Button1Click();
  void Button2Click();
  void Button4Click();
  void ComboBox1Change();
  void Timer1Timer();
  // The wait for a frame that the program asked for is over.
  void FrameWaitTimer();

  void ReportState();
  bool Framed() const;

  // Keeps the outer width at 700 and the outer height at 250 or more once the frame is known.
  void ApplySizeLimits();
  void AskSize(QSize client);
  QScrollBar* Slider(Threshold slider) const;
  QCheckBox* Selector(const FieldSelector& selector) const;

  std::unique_ptr<QtSettingsStore> settings_;
  std::unique_ptr<Program> program_;
  MessageBoxes boxes_{this};
  ListingModel* model_ = nullptr;
  QSize frame_extra_{0, 0};  // title bar and borders, once the platform reports them
  QSize asked_size_;         // the client size last asked for
  QSize superseded_size_;    // the one before it, until the window manager reports a size
  QPoint asked_position_;    // the frame's place last asked for
  std::optional<QPoint> superseded_position_;  // the one before it, until a place is reported
  Announcer* announcer_ = nullptr;
  QTimer* frame_wait_ = nullptr;  // single-shot, started by StartFrameWait

  QLineEdit* Edit1;
  QLineEdit* Edit2;
  QLineEdit* Edit3;
  QLineEdit* Edit4;
  QLineEdit* Edit5;
  QLineEdit* Edit6;
  QCheckBox* CheckBox1;
  QCheckBox* CheckBox2;
  QCheckBox* CheckBox3;
  QCheckBox* CheckBox5;
  QCheckBox* CheckBox6;
  QCheckBox* CheckBox7;
  QCheckBox* CheckBox8;
  QCheckBox* CheckBox9;
  QCheckBox* CheckBox10;
  QCheckBox* CheckBox11;
  QCheckBox* CheckBox12;
  QCheckBox* CheckBox13;
  QCheckBox* CheckBox14;
  QCheckBox* CheckBox15;
  QLabel* Label1;
  QLabel* Label2;
  QLabel* Label3;
  QLabel* Label6;
  QLabel* Label7;
  RectangleShape* Shape1;
  RectangleShape* Shape2;
  QPushButton* Button1;
  QPushButton* Button2;
  QPushButton* Button4;
  QComboBox* ComboBox1;
  QScrollBar* ScrollBar1;
  QScrollBar* ScrollBar2;
  UpDownButtons* UpDown1;
  ListingGrid* NiceGrid1;
  QPlainTextEdit* Memo1;
  QTimer* Timer1;
};

}  // namespace merrowin
