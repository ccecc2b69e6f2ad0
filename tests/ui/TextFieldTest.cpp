/*
 * Tests the decorated text field in its single-line and multi-line forms. It covers the border on
 * focus, the floating label and hint, obscured text, the suffix button, accessibility names,
 * prefix-icon layout, and the maximum length under paste, typing and screen-reader insertion. It
 * also checks that a read-only or disabled field refuses changes from every path until it is made
 * changeable again. Most single-line tests share a fixture with two fields in one active window,
 * so clicking the other field moves focus away.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>
#include <ostream>

#include "UiDriver.h"
#include "ui/IconButton.h"
#include "ui/MaterialIcons.h"
#include "ui/TextField.h"

using corvane::test::UiDriver;
using corvane::ui::InputDecoration;
using corvane::ui::MaterialIcons;
using corvane::ui::TextField;

namespace {

struct FieldFixture : testing::Test {
  QWidget window;
  TextField* field = nullptr;
  TextField* other = nullptr;

  FieldFixture() {
    InputDecoration look;
    look.labelText = "Mot de passe";
    look.hintText = "Votre mot de passe";
    look.prefixIcon = MaterialIcons::lockOutline;
    look.filled = true;
    // The fill and both border colours all differ, so a sampled pixel shows which border is
    // painted.
    look.fillColor = QColor(0, 0, 0);
    look.borderColor = QColor(255, 0, 0);
    look.focusedBorderColor = QColor(0, 255, 0);
    look.focusedBorderWidth = 3;
    auto* layout = new QVBoxLayout(&window);
    field = new TextField(look);
    other = new TextField(look);
    layout->addWidget(field);
    layout->addWidget(other);
    window.resize(400, 200);
    UiDriver::showActive(&window);
    other->setFocus();  // the field under test starts idle
  }

  QColor leftBorderPixel() {
    const QImage image = field->grab().toImage();
    // The leftmost column at mid-height falls on the border, so it reads borderColor while idle
    // and focusedBorderColor while focused.
    return image.pixelColor(0, image.height() / 2);
  }
};

}  // namespace

TEST_F(FieldFixture, FocusedFieldShowsTheFocusedBorder) {
  EXPECT_EQ(leftBorderPixel(), QColor(255, 0, 0));
  UiDriver::click(field);
  ASSERT_TRUE(field->hasFocusedInput());
  EXPECT_EQ(field->currentBorderWidth(), 3);
  EXPECT_EQ(leftBorderPixel(), QColor(0, 255, 0));
  UiDriver::click(other);
  EXPECT_EQ(leftBorderPixel(), QColor(255, 0, 0));
}

TEST_F(FieldFixture, LabelFloatsAndHintShowsOnlyWhenFocusedOrFilled) {
  EXPECT_FALSE(field->isLabelFloating());
  EXPECT_TRUE(field->lineEdit()->placeholderText().isEmpty());
  UiDriver::click(field);
  EXPECT_TRUE(field->isLabelFloating());
  EXPECT_EQ(field->lineEdit()->placeholderText(), "Votre mot de passe");
  UiDriver::type(field, "abc");
  UiDriver::click(other);
  EXPECT_TRUE(field->isLabelFloating());  // stays up over the text
  EXPECT_EQ(field->text(), "abc");
}

TEST_F(FieldFixture, HiddenCharactersShowAsBullets) {
  field->setObscured(true);
  UiDriver::type(field, "secret 1");
  EXPECT_EQ(field->text(), "secret 1");
  // U+2022 is the bullet: one per character, so "secret 1" shows eight including the space.
  EXPECT_EQ(field->lineEdit()->displayText(), QString(8, QChar(0x2022)));
  field->setObscured(false);
  EXPECT_EQ(field->lineEdit()->displayText(), "secret 1");
}

TEST_F(FieldFixture, SuffixButtonRunsItsActionAndCanChangeItsGlyph) {
  bool obscured = true;
  field->setObscured(obscured);
  // The callback toggles obscuring and swaps the glyph, so a single click must leave the text
  // visible with the visibility glyph.
  field->setSuffixAction(MaterialIcons::visibilityOff, "Afficher le mot de passe", [&] {
    obscured = !obscured;
    field->setObscured(obscured);
    field->setSuffixGlyph(obscured ? MaterialIcons::visibilityOff : MaterialIcons::visibility);
  });
  QAbstractButton* eye = UiDriver::findButton("Afficher le mot de passe");
  ASSERT_NE(eye, nullptr);
  EXPECT_EQ(eye, field->suffixButton());
  UiDriver::click(eye);
  EXPECT_FALSE(field->isObscured());
  EXPECT_EQ(field->suffixButton()->icon().glyph, MaterialIcons::visibility);
  EXPECT_GT(eye->geometry().left(), field->lineEdit()->geometry().right());
}

TEST_F(FieldFixture, ScreenReadersReadTheLabelAsTheFieldsName) {
  QAccessibleInterface* edit = QAccessible::queryAccessibleInterface(field->lineEdit());
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->role(), QAccessible::EditableText);
  EXPECT_EQ(edit->text(QAccessible::Name), "Mot de passe");
  EXPECT_EQ(edit->text(QAccessible::Description), "Votre mot de passe");
}

TEST_F(FieldFixture, FindsFieldsByLabelOrHintAndTextStartsAfterThePrefixIcon) {
  EXPECT_EQ(UiDriver::findField("Mot de passe", field), field);
  EXPECT_EQ(UiDriver::findField("Votre mot de passe", field), field);
  // At least 48 pixels are left for the prefix icon; once the icon is cleared, the editor starts
  // right at the left content padding.
  EXPECT_GE(field->lineEdit()->x(), 48);
  InputDecoration plain = field->decoration();
  plain.prefixIcon.clear();
  field->setDecoration(plain);
  EXPECT_EQ(field->lineEdit()->x(), plain.contentPadding.left());
}

TEST(MultiLineTextField, TakesSeveralLinesAndShowsThreeOfThem) {
  InputDecoration look;
  look.labelText = "Notes";
  look.hintText = "Notes supplémentaires...";
  // The second argument is a line count; single is the one-line form used as a size reference
  // below.
  TextField notes(look, 3);
  TextField single(look);
  notes.resize(300, notes.sizeHint().height());
  notes.show();
  QString changed;
  QObject::connect(&notes, &TextField::textChanged, [&](const QString& text) { changed = text; });
  UiDriver::type(&notes, "rez-de-chaussee");
  // Return goes straight to the inner editor, so in the multi-line form it puts a newline between
  // the two typed runs.
  QTest::keyClick(notes.input(), Qt::Key_Return);
  UiDriver::type(&notes, "porte bleue");
  EXPECT_EQ(notes.text(), "rez-de-chaussee\nporte bleue");
  EXPECT_EQ(changed, notes.text());
  // With three visible lines, the size hint must exceed the single-line field's by more than 30
  // pixels.
  EXPECT_GT(notes.sizeHint().height(), single.sizeHint().height() + 30);
  EXPECT_EQ(notes.input()->accessibleName(), "Notes");
  notes.setText("");
  EXPECT_EQ(notes.text(), "");
}

namespace {

// More than the store takes in one text.
const QString kHugeText(1'100'000, QLatin1Char('x'));
// Typing sends kLimit + 5 = 45 characters, five past the limit.
constexpr int kLimit = 40;

struct LimitCase {
  const char* name;
  int lines;
  // Brings kHugeText into the field as a user or a screen reader would.
  std::function<void(TextField&)> enter;
};

void paste(TextField& field) { UiDriver::paste(&field, kHugeText); }

void writeAccessibly(TextField& field) {
  QAccessibleInterface* edit = QAccessible::queryAccessibleInterface(field.input());
  ASSERT_TRUE(edit && edit->editableTextInterface());
  // Inserts at the current end, after the "ab" set by the test, through the editable-text
  // interface a screen reader uses.
  edit->editableTextInterface()->insertText(edit->textInterface()->characterCount(), kHugeText);
}

// Sends 45 keystrokes rather than the whole text, which is enough to run past the limit.
void typeOneByOne(TextField& field) { UiDriver::type(&field, kHugeText.left(kLimit + 5)); }

class MaxLengthTest : public testing::TestWithParam<LimitCase> {};

TEST_P(MaxLengthTest, HoldsNoMoreThanItsLimitAndTheWindowKeepsAnswering) {
  InputDecoration look;
  look.labelText = "Notes";
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  auto* field = new TextField(look, GetParam().lines);
  layout->addWidget(field);
  window.resize(400, 200);
  ASSERT_TRUE(UiDriver::showActive(&window));
  field->setMaxLength(kLimit);
  field->setText("ab");

  GetParam().enter(*field);
  // With "ab" already present, only kLimit - 2 = 38 more characters fit, for 40 in all.
  EXPECT_EQ(field->text(), "ab" + kHugeText.left(kLimit - 2));
  bool answered = false;
  // A zero-delay timer that fires shows the event loop still handles events after the large input.
  QTimer::singleShot(0, &window, [&] { answered = true; });
  EXPECT_TRUE(UiDriver::waitUntil([&] { return answered; }));

  // setText is held to the same limit and keeps the first 40 characters.
  field->setText(kHugeText);
  EXPECT_EQ(field->text(), kHugeText.left(kLimit));
}

INSTANTIATE_TEST_SUITE_P(Cases, MaxLengthTest,
                         testing::Values(LimitCase{"PasteOnOneLine", 1, paste},
                                         LimitCase{"PasteOnLines", 3, paste},
                                         LimitCase{"ScreenReaderOnOneLine", 1, writeAccessibly},
                                         LimitCase{"ScreenReaderOnLines", 3, writeAccessibly},
                                         LimitCase{"TypedOnLines", 3, typeOneByOne}),
                         [](const testing::TestParamInfo<LimitCase>& info) {
                           // The case name becomes the parameter suffix in the test names.
                           return info.param.name;
                         });

}  // namespace

namespace {

// A field that no key can change, and a change brought to it through one path.
struct HeldCase {
  const char* name;
  int lines;
  // makeUnchangeable runs before change, and change runs once more after the field is made
  // changeable again.
  std::function<void(TextField&)> makeUnchangeable;
  std::function<void(TextField&)> change;
};

void PrintTo(const HeldCase& held, std::ostream* out) { *out << held.name; }

QAccessibleInterface* accessibleEditor(TextField& field) {
  return QAccessible::queryAccessibleInterface(field.input());
}

void readOnly(TextField& field) { field.setReadOnly(true); }
void disabled(TextField& field) { field.setEnabled(false); }

void replacedByAScreenReader(TextField& field) {
  // Replaces the first seven characters, all of "1500.00", with "99999".
  accessibleEditor(field)->editableTextInterface()->replaceText(0, 7, "99999");
}
void insertedByAScreenReader(TextField& field) {
  accessibleEditor(field)->editableTextInterface()->insertText(0, "9");
}
void deletedByAScreenReader(TextField& field) {
  // Deletes the first four characters, "1500".
  accessibleEditor(field)->editableTextInterface()->deleteText(0, 4);
}
void valueSetByAScreenReader(TextField& field) {
  accessibleEditor(field)->setText(QAccessible::Value, "99999");
}
void typed(TextField& field) { UiDriver::type(&field, "9"); }
void pasted(TextField& field) { UiDriver::paste(&field, "9"); }

class HeldTextTest : public testing::TestWithParam<HeldCase> {};

TEST_P(HeldTextTest, KeepsItsTextThroughEveryPathAndTakesItOnceChangeable) {
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  // Uses the default decoration; only the line count varies across cases.
  auto* field = new TextField(InputDecoration{}, GetParam().lines);
  layout->addWidget(field);
  ASSERT_TRUE(UiDriver::showActive(&window));
  field->setText("1500.00");
  QStringList edits;
  // Collects every edited signal so the test can tell that none was reported while the field was
  // held.
  QObject::connect(field, &TextField::edited, [&](const QString& text) { edits << text; });

  GetParam().makeUnchangeable(*field);
  GetParam().change(*field);
  EXPECT_EQ(field->text(), "1500.00");
  EXPECT_EQ(accessibleEditor(*field)->text(QAccessible::Value), "1500.00");
  // On failure, prints the edits that got through.
  EXPECT_TRUE(edits.isEmpty()) << edits.join(", ").toStdString();

  // The same change once the field can be changed is taken and reported as an edit.
  field->setReadOnly(false);
  // Both switches are reset, so either way of holding the field is undone.
  field->setEnabled(true);
  GetParam().change(*field);
  EXPECT_NE(field->text(), "1500.00");
  // value(size - 1) yields an empty string on an empty list, so a missing edit fails the
  // comparison instead of reading out of range.
  EXPECT_EQ(edits.value(edits.size() - 1), field->text());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HeldTextTest,
    testing::Values(HeldCase{"ReadOnlyReplaced", 1, readOnly, replacedByAScreenReader},
                    HeldCase{"ReadOnlyInserted", 1, readOnly, insertedByAScreenReader},
                    HeldCase{"ReadOnlyDeleted", 1, readOnly, deletedByAScreenReader},
                    HeldCase{"ReadOnlyValueSet", 1, readOnly, valueSetByAScreenReader},
                    HeldCase{"ReadOnlyTyped", 1, readOnly, typed},
                    HeldCase{"ReadOnlyPasted", 1, readOnly, pasted},
                    HeldCase{"ReadOnlyLinesReplaced", 3, readOnly, replacedByAScreenReader},
                    HeldCase{"ReadOnlyLinesInserted", 3, readOnly, insertedByAScreenReader},
                    HeldCase{"DisabledReplaced", 1, disabled, replacedByAScreenReader},
                    HeldCase{"DisabledValueSet", 1, disabled, valueSetByAScreenReader},
                    HeldCase{"DisabledLinesReplaced", 3, disabled, replacedByAScreenReader}),
    [](const testing::TestParamInfo<HeldCase>& info) { return info.param.name; });

}  // namespace
