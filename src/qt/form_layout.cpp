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
  const auto bind = [this]<typename Control>(Control*& member, const char* name) {
    member = dynamic_cast<Control*>(findChild<QWidget*>(QString::fromLatin1(name)));
  };
  bind(Edit1, "Edit1");
  bind(Edit2, "Edit2");
  bind(Edit3, "Edit3");
  bind(Edit4, "Edit4");
  bind(Edit5, "Edit5");
  bind(Edit6, "Edit6");
  bind(CheckBox1, "CheckBox1");
  bind(CheckBox2, "CheckBox2");
  bind(CheckBox3, "CheckBox3");
  bind(CheckBox5, "CheckBox5");
  bind(CheckBox6, "CheckBox6");
  bind(CheckBox7, "CheckBox7");
  bind(CheckBox8, "CheckBox8");
  bind(CheckBox9, "CheckBox9");
  bind(CheckBox10, "CheckBox10");
  bind(CheckBox11, "CheckBox11");
  bind(CheckBox12, "CheckBox12");
  bind(CheckBox13, "CheckBox13");
  bind(CheckBox14, "CheckBox14");
  bind(CheckBox15, "CheckBox15");
  bind(Label1, "Label1");
  bind(Label2, "Label2");
  bind(Label3, "Label3");
  bind(Label6, "Label6");
  bind(Label7, "Label7");
  bind(Shape1, "Shape1");
  bind(Shape2, "Shape2");
  bind(Button1, "Button1");
  bind(Button2, "Button2");
  bind(Button4, "Button4");
  bind(ComboBox1, "ComboBox1");
  bind(ScrollBar1, "ScrollBar1");
  bind(ScrollBar2, "ScrollBar2");
  bind(UpDown1, "UpDown1");
  bind(NiceGrid1, "NiceGrid1");
  bind(Memo1, "Memo1");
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
