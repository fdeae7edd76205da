// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// TForm1's controls as the window design makes them: one control of this toolkit for each row,
// the accessible texts and the Tab order.
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <cstddef>
#include <iterator>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "acquisition/log_source.h"
#include "core/accessible_texts.h"
#include "core/window_design.h"
#include "qt/announcer.h"
#include "qt/capitals_edit.h"
#include "qt/latin1_text.h"
#include "qt/listing_grid.h"
#include "qt/listing_model.h"
#include "qt/qt_colour.h"
#include "qt/rectangle_shape.h"
#include "qt/threshold_slider.h"
#include "qt/up_down_buttons.h"
#include "qt/workall.h"

namespace merrowin {
namespace {

QWidget* MakeLabel(const ControlDesign& row, QWidget* parent) {
  auto* label = new QLabel(FromView(row.caption), parent);
  if (row.bold) {
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
  }
  if (row.colour) {
    // A style sheet, not the palette: the window's style sheet would override the palette.
    label->setStyleSheet(QStringLiteral("QLabel { color: %1; }").arg(ToQColor(*row.colour).name()));
  }
  label->move(row.place.left, row.place.top);
  label->adjustSize();
  return label;
}

QWidget* MakeSlider(const ControlDesign& row, QWidget* parent) {
  auto* slider = new ThresholdSlider(parent);
  slider->setRange(row.range.minimum, row.range.maximum);
  slider->setSingleStep(1);
  slider->setPageStep(1);
  slider->setValue(row.value);
  return slider;
}

QWidget* MakeControl(const ControlDesign& row, QWidget* parent) {
  const QString caption = FromView(row.caption);
  switch (row.kind) {
    case ControlKind::kEdit:
      return new QLineEdit(caption, parent);
    case ControlKind::kCapitalsEdit:
      return new CapitalsEdit(caption, parent);
    case ControlKind::kCheckBox: {
      auto* box = new QCheckBox(caption, parent);
      box->setChecked(row.ticked);
      return box;
    }
    case ControlKind::kButton: {
      auto* button = new QPushButton(caption, parent);
      button->setAutoDefault(false);
      return button;
    }
    case ControlKind::kLabel:
      return MakeLabel(row, parent);
    case ControlKind::kSlider:
      return MakeSlider(row, parent);
    case ControlKind::kChooser: {
      auto* chooser = new QComboBox(parent);
      chooser->setPlaceholderText(caption);
      chooser->setCurrentIndex(-1);
      return chooser;
    }
    case ControlKind::kShape: {
      auto* shape = new RectangleShape(parent);
      if (row.colour) shape->SetFill(ToQColor(*row.colour));
      return shape;
    }
    case ControlKind::kFontArrows: {
      auto* arrows = new UpDownButtons(parent);
      arrows->SetValue(row.value);
      return arrows;
    }
    case ControlKind::kListing:
      return new ListingGrid(parent);
    case ControlKind::kTextBox: {
      auto* box = new QPlainTextEdit(caption, parent);
      box->setLineWrapMode(QPlainTextEdit::NoWrap);
      return box;
    }
  }
  return nullptr;
}

// Sets the member of `form` to `control`; false when the control is not of the member's type.
template <auto member>
bool Bind(TForm1& form, QWidget* control) {
  using Control = std::remove_pointer_t<std::remove_reference_t<decltype(form.*member)>>;
  form.*member = dynamic_cast<Control*>(control);
  return form.*member != nullptr;
}

}  // namespace

// "MS Sans Serif" where it exists, else a font of the same metrics, else the desktop's own.
QFont TForm1::WindowFont() {
  QFont font;
  QStringList families{QString::fromLatin1(kWindowFontName)};
  for (const QString& family : {QStringLiteral("Arial"), QStringLiteral("Liberation Sans")}) {
    if (QFontDatabase::hasFamily(family)) families.append(family);
  }
  families.append(QFontDatabase::systemFont(QFontDatabase::GeneralFont).family());
  font.setFamilies(families);
  font.setStyleHint(QFont::SansSerif);
  font.setPointSize(kDesignedWindowFontSize);
  return font;
}

void TForm1::BuildControls() {
  for (const ControlDesign& row : WindowDesign()) {
    QWidget* parent = row.parent.empty() ? this : findChild<QWidget*>(FromView(row.parent));
    QWidget* control = MakeControl(row, parent);
    control->setObjectName(FromView(row.name));
    if (row.kind != ControlKind::kLabel) {
      control->setGeometry(row.place.left, row.place.top, row.place.width, row.place.height);
    }
    control->setEnabled(row.enabled);
    if (!row.shown) control->hide();
  }
  BindControls();

  model_ = new ListingModel(
      program_->ListingTable(), [this] { return program_->Highlighting(); },
      [this](const std::string& text) {
        // Reported after the drawing pass, not from inside it.
        QMetaObject::invokeMethod(
            this, [this, text] { program_->ReportError(text); }, Qt::QueuedConnection);
      },
      this);
  NiceGrid1->setModel(model_);
  NiceGrid1->SetColumnWidths(kDesignedColumnWidths);  // the columns come with the model
  for (const std::string& line : PlaceholderLines()) Memo1->appendPlainText(FromBytes(line));

  announcer_ = new Announcer(this);

  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  Timer1->setInterval(1000);
  frame_wait_ = new QTimer(this);
  frame_wait_->setObjectName(QStringLiteral("FrameWait"));
  frame_wait_->setSingleShot(true);
  frame_wait_->setInterval(kFrameWaitMilliseconds);
}

void TForm1::BindControls() {
  // Every control of the design has its member, in the order of the design.
  struct Member {
    std::string_view name;
    bool (*bind)(TForm1& form, QWidget* control);
  };
  static constexpr Member kMembers[] = {
      {"Edit1", &Bind<&TForm1::Edit1>},           {"CheckBox2", &Bind<&TForm1::CheckBox2>},
      {"CheckBox5", &Bind<&TForm1::CheckBox5>},   {"Label2", &Bind<&TForm1::Label2>},
      {"Label3", &Bind<&TForm1::Label3>},         {"Edit2", &Bind<&TForm1::Edit2>},
      {"CheckBox3", &Bind<&TForm1::CheckBox3>},   {"Label6", &Bind<&TForm1::Label6>},
      {"Label7", &Bind<&TForm1::Label7>},         {"Shape2", &Bind<&TForm1::Shape2>},
      {"Edit3", &Bind<&TForm1::Edit3>},           {"CheckBox1", &Bind<&TForm1::CheckBox1>},
      {"Shape1", &Bind<&TForm1::Shape1>},         {"Edit4", &Bind<&TForm1::Edit4>},
      {"Edit5", &Bind<&TForm1::Edit5>},           {"Button4", &Bind<&TForm1::Button4>},
      {"ComboBox1", &Bind<&TForm1::ComboBox1>},   {"Edit6", &Bind<&TForm1::Edit6>},
      {"ScrollBar2", &Bind<&TForm1::ScrollBar2>}, {"ScrollBar1", &Bind<&TForm1::ScrollBar1>},
      {"Button2", &Bind<&TForm1::Button2>},       {"Button1", &Bind<&TForm1::Button1>},
      {"UpDown1", &Bind<&TForm1::UpDown1>},       {"Label1", &Bind<&TForm1::Label1>},
      {"CheckBox10", &Bind<&TForm1::CheckBox10>}, {"CheckBox11", &Bind<&TForm1::CheckBox11>},
      {"CheckBox12", &Bind<&TForm1::CheckBox12>}, {"CheckBox13", &Bind<&TForm1::CheckBox13>},
      {"CheckBox14", &Bind<&TForm1::CheckBox14>}, {"CheckBox15", &Bind<&TForm1::CheckBox15>},
      {"CheckBox9", &Bind<&TForm1::CheckBox9>},   {"CheckBox6", &Bind<&TForm1::CheckBox6>},
      {"CheckBox7", &Bind<&TForm1::CheckBox7>},   {"CheckBox8", &Bind<&TForm1::CheckBox8>},
      {"NiceGrid1", &Bind<&TForm1::NiceGrid1>},   {"Memo1", &Bind<&TForm1::Memo1>},
  };
  const std::span<const ControlDesign> design = WindowDesign();
  if (design.size() != std::size(kMembers)) {
    throw std::logic_error("The window has another number of controls than its design");
  }
  for (std::size_t i = 0; i < design.size(); ++i) {
    const Member& member = kMembers[i];
    if (design[i].name != member.name ||
        !member.bind(*this, findChild<QWidget*>(FromView(member.name)))) {
      throw std::logic_error("The window's member " + std::string(member.name) +
                             " does not match its design");
    }
  }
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
  Shape1->setAccessibleName(FromView(NameWithState("Shape1", ActivityWords(Activity::kIdle))));
  Shape2->setAccessibleName(FromView(NameWithState("Shape2", KnownCallsWords(std::nullopt))));
}

void TForm1::BuildTabOrder() {
  QWidget* previous = nullptr;
  for (const std::string_view name : TabOrder()) {
    auto* control = findChild<QWidget*>(FromView(name));
    if (previous != nullptr) setTabOrder(previous, control);
    previous = control;
  }
}

}  // namespace merrowin
