#pragma once

#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "acquisition/window_port.h"
#include "acquisition/workspace.h"
#include "qt/error_report.h"
#include "qt/up_down_buttons.h"
#include "records/filter.h"
#include "records/listing.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QScrollBar;
class QTimer;

namespace merrowin {

class ListingGrid;
class ListingModel;
class RectangleShape;
class SettingsStore;

// The designed caption; start-up appends "  V" and the version.
inline constexpr char kDesignedCaption[] =
    "Merrowin : Reverse order WSJTX band activity viewer, with filtering options..  de TARVEK ";

// The main window: the filter controls, the status fields, the commands and the Listing.
class TForm1 : public QWidget, public WindowPort {
  Q_OBJECT

 public:
  // Outer width and least outer height of the window, title bar and borders included.
  static constexpr int kFixedWidth = 700;
  static constexpr int kMinimumHeight = 250;
  // The grid's height is the window's outer height less this.
  static constexpr int kGridHeightAllowance = 131;

  explicit TForm1(QWidget* parent = nullptr);
  ~TForm1() override;

  // WindowPort: what the acquisition routines write into the window.
  void SetIndicator(Colour fill) override;
  void SetLogLineCount(const std::string& text) override;
  void SetDepth(const std::string& text) override;
  void SetCheckCount(const std::string& text) override;
  void SetSecond(const std::string& text) override;
  void SetConfigurationNames(const std::vector<std::string>& names) override;
  bool AutoTicked() const override;
  void RebuildListing() override;
  void EmptyListing() override;
  void StartTimer() override;

  // One tick of Timer1 at `second` of the current minute (Timer1Timer passes the clock's).
  void TickAt(int second);

  const Workspace& State() const { return workspace_; }
  const Listing& ListingTable() const { return listing_; }
  const std::vector<std::string>& KnownCalls() const { return known_calls_; }
  int LowThreshold() const { return low_threshold_; }
  int HighThreshold() const { return high_threshold_; }
  // The window's size with title bar and borders, where the platform reports them.
  QSize OuterSize() const;
  ErrorReport& Errors() { return errors_; }

 protected:
  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildControls();
  void BuildTabOrder();
  void ConnectHandlers();

  // Runs one handler; an error ends it and goes to the error report.
  template <typename Handler>
  void Guarded(Handler&& handler, QWidget* report_parent);
  template <typename Handler>
  void Guarded(Handler&& handler) {
    Guarded(std::forward<Handler>(handler), this);
  }
  void ReportError(const std::string& text, QWidget* parent);

  // Handlers.
  void FormCreate();
  void FormActivate();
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

  void StartUp();
  void LoadSettings();
  void SaveSettings();
  FilterChoices ReadFilterChoices() const;
  // Keeps the outer width at 700 and the outer height at 250 or more once the frame is known.
  void ApplySizeLimits();
  void SetOuterGeometry(int left, int top, int width, int height);

  Workspace workspace_;
  Listing listing_;
  std::vector<std::string> known_calls_;
  int low_threshold_ = -10;
  int high_threshold_ = 6;
  bool started_ = false;
  bool settings_restored_ = false;
  QSize frame_extra_{0, 0};  // title bar and borders, once the platform reports them

  std::unique_ptr<SettingsStore> settings_;
  ErrorReport errors_;
  ListingModel* model_ = nullptr;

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
