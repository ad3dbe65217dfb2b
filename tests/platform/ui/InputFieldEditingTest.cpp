// Editing a text field: the caret moves by whole characters, a selection is replaced by what
// is typed, the character limit holds wherever the caret is, a composition stays out of the
// text, and Esc puts back what the field held when the focus came. Then the focus itself: a
// click into a field or Tab gives it the keyboard, which then takes every key; Enter ends the
// entry, Esc cancels it, a press elsewhere ends it.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputField.h"
#include "platform/ui/TextEntry.h"
#include "support/Probe.h"
#include "support/TestGame.h"

namespace gb::test {
namespace {

using Caret = InputField::Caret;

// Carets are byte offsets while the limit counts characters: "aéb" is three characters in four
// bytes, so its end is 4 and é spans 1 to 3. A caret of 2 there would split the é.
TEST(InputFieldEditing, EditsAtTheCaretByWholeCharacters) {
  struct Case {
    const char* what;
    std::function<void(InputField&)> edit;
    const char* text;
    size_t caret;
  };
  // Each case starts from "aéb" (é is two bytes) with the caret at the end, limit 5.
  const Case cases[] = {
      {"left steps over the two-byte é",
       [](InputField& f) {
         // The first step passes b, from 4 to 3, and the second passes both bytes of é, from 3 to
         // 1.
         f.MoveCaret(Caret::Left);
         f.MoveCaret(Caret::Left);
       },
       "aéb", 1},
      {"right steps over it again",
       [](InputField& f) {
         f.MoveCaret(Caret::Home);
         f.MoveCaret(Caret::Right);
         f.MoveCaret(Caret::Right);
       },
       "aéb", 3},
      {"backspace removes a whole é",
       [](InputField& f) {
         f.MoveCaret(Caret::Left);
         f.Backspace();
       },
       "ab", 1},
      {"delete removes a whole é",
       [](InputField& f) {
         f.MoveCaret(Caret::Home);
         f.MoveCaret(Caret::Right);
         f.Delete();
       },
       "ab", 1},
      {"typing goes in at the caret",
       [](InputField& f) {
         f.MoveCaret(Caret::Home);
         // The result is six bytes but five characters, so it exactly meets the limit.
         f.Type("Zo");
       },
       "Zoaéb", 2},
      {"the limit holds in the middle too",
       [](InputField& f) {
         f.MoveCaret(Caret::Home);
         // Three of the five places are taken, so x and y go in and z and w are dropped. The text
         // after the caret is not pushed out, and the caret stops behind what was accepted.
         f.Type("xyzw");
       },
       "xyaéb", 2},
      {"typing replaces a selection",
       [](InputField& f) {
         f.SelectAll();
         f.Type("Ana");
       },
       "Ana", 3},
      {"select-all of a full field makes room",
       [](InputField& f) {
         // This fills the field to five characters. The selected ones must not count against the
         // limit when they are replaced, or none of the digits would fit.
         f.Type("cd");
         f.SelectAll();
         f.Type("12345");
       },
       "12345", 5},
      {"shift+left selects, backspace removes it",
       [](InputField& f) {
         f.MoveCaret(Caret::Left, true);
         f.MoveCaret(Caret::Left, true);
         f.Backspace();
       },
       "a", 1},
      {"left without shift collapses a selection",
       [](InputField& f) {
         f.SelectAll();
         // The caret goes to the selection's start, 0, not one character back from its end, where
         // the _ would land between é and b.
         f.MoveCaret(Caret::Left);
         f.Type("_");
       },
       "_aéb", 1},
      {"backspace at the start and delete at the end do nothing",
       [](InputField& f) {
         f.Delete();
         f.MoveCaret(Caret::Home);
         f.Backspace();
       },
       "aéb", 0},
      {"a composition is shown, not typed", [](InputField& f) { f.SetComposition("にほ"); }, "aéb",
       4},
      {"the game shortening the text keeps the caret inside it",
       [](InputField& f) {
         // The caret stood at 4, past the end of the new two-byte text. It has to be held to 2
         // before the step left, which then reaches 0.
         f.text = "é";
         f.MoveCaret(Caret::Left);
       },
       "é", 0},
  };
  for (const Case& c : cases) {
    InputField field;
    field.characterLimit = 5;
    field.text = "aéb";
    // BeginEdit comes after the text is set because it puts the caret at the end of what the field
    // then holds.
    field.BeginEdit();
    c.edit(field);
    EXPECT_EQ(field.text, c.text) << c.what;
    EXPECT_EQ(field.caret(), c.caret) << c.what;
  }
}

TEST(InputFieldEditing, CancelPutsBackTheTextAndEndDropsTheComposition) {
  InputField field;
  field.text = "Dana";
  field.BeginEdit();
  field.SelectAll();
  field.Type("Rob");
  field.SetComposition("か");
  // The text to restore was taken at BeginEdit, so cancelling undoes the whole entry and not just
  // the last edit.
  field.CancelEdit();
  EXPECT_EQ(field.text, "Dana");
  EXPECT_EQ(field.composition(), "");

  field.BeginEdit();
  field.Type("!");
  field.SetComposition("か");
  // Unlike a cancel, this keeps the typed "!", but the unfinished か is discarded rather than
  // committed.
  field.EndEdit();
  EXPECT_EQ(field.text, "Dana!");
  EXPECT_EQ(field.composition(), "");
  field.interactable = false;
  field.Backspace();
  field.Type("x");
  EXPECT_EQ(field.text, "Dana!") << "a field that is not interactable takes no edit";
}

constexpr Vector2 kScreen{1280, 720};
// The centres of the field (440..840 x 0..200) and the button (540..740 x 520..720), and a point
// outside both.
constexpr Vector2 kField{640, 100}, kButton{640, 620}, kNowhere{100, 360};

// A text field at the top, a button at the bottom that pings the probe.
const char* kScene = R"({"name": "form", "objects": [
  {"name": "Target", "components": [{"type": "Probe"}]},
  {"name": "EventSystem", "components": [{"type": "EventSystem"}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Name", "components": [
      {"type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0], "sizeDelta": [400, 200]},
      {"type": "Image"}, {"type": "InputField", "characterLimit": 8}]},
    {"name": "Save", "components": [
      {"type": "RectTransform", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1], "sizeDelta": [200, 200]},
      {"type": "Image"}, {"type": "Button", "onClick": [{"call": "Probe.Ping", "target": "Target"}]}]}
  ]}
]})";

struct Focus : ::testing::Test {
  TestGame game{{kScene}, RegisterProbe};
  EventSystem* events = nullptr;
  InputField* field = nullptr;
  Probe* target = nullptr;

  void SetUp() override {
    game.engine().Launch(0);
    events = game.engine().FindObjectOfType<EventSystem>();
    field = game.engine().Find("Name")->GetComponent<InputField>();
    target = game.engine().FindObjectOfType<Probe>();
    // A failed assertion here makes gtest skip the test body, so the tests can use the three
    // pointers unchecked.
    ASSERT_TRUE(events && field && target);
    Input::state().ReleaseAll();
  }
  void Click(Vector2 at) {
    events->PointerDown(at, kScreen);
    events->PointerUp(at, kScreen);
  }
  // Returns whether the field took the key; false leaves it to the game. The clipboard text holds
  // a line break to show what a paste does with it.
  bool Key(const char* key, KeyModifiers mods = {}) {
    return TextEntry::KeyDown(
        *events, key, mods, [] { return std::string("Pasted\ntext"); }, kScreen);
  }
};

TEST_F(Focus, AClickGivesTheFieldTheKeyboardWhichTakesEveryKey) {
  EXPECT_FALSE(Key("e")) << "no field has the keyboard yet: the game gets the key";
  field->text = "Al";
  Click(kField);
  ASSERT_EQ(events->focusedField(), field);
  EXPECT_TRUE(Key("e")) << "a letter is the field's (its character comes as text input)";
  // The key counts as taken even though handling it gives up the focus, so the same Esc does not
  // also reach the game.
  EXPECT_TRUE(Key("escape"));
  EXPECT_EQ(events->focusedField(), nullptr) << "Esc lets go of the focus";
  EXPECT_FALSE(Key("gamepad a"));

  Click(kField);
  ASSERT_TRUE(Key("v", {false, true}));
  // "Al" and "Pasted" make eight characters, the scene's limit, so "text" finds no room once the
  // line break is gone.
  EXPECT_EQ(field->text, "AlPasted")
      << "Ctrl+V pastes at the caret, without the line break, up to the limit";
  ASSERT_TRUE(Key("a", {false, true}));
  ASSERT_TRUE(Key("backspace"));
  EXPECT_EQ(field->text, "");
  // The second click began a new entry with "Al", so Esc goes back past both the paste and the
  // deletion.
  ASSERT_TRUE(Key("escape"));
  EXPECT_EQ(field->text, "Al") << "Esc puts back what the field held when the focus came";
}

TEST_F(Focus, TabReachesTheFieldEnterEndsTheEntryAndAPressElsewhereToo) {
  events->NavigationKey("tab", false, kScreen);
  ASSERT_EQ(events->focusedField(), field) << "Tab stops at the field, first in draw order";
  field->Type("Dana");
  EXPECT_TRUE(Key("return"));
  EXPECT_EQ(events->focusedField(), nullptr);
  EXPECT_EQ(field->text, "Dana");
  EXPECT_EQ(target->pings, 0) << "Enter in the field presses no button";

  Click(kField);
  // Tab leaves the field for the next control and, like Enter, keeps the text.
  ASSERT_TRUE(Key("tab"));
  EXPECT_EQ(events->currentSelectedGameObject.get(), game.engine().Find("Save"));
  EXPECT_EQ(field->text, "Dana");

  Click(kField);
  // There is no release here: the press alone ends the entry.
  events->PointerDown(kNowhere, kScreen);
  EXPECT_EQ(events->focusedField(), nullptr) << "a press on nothing ends the entry";
  Click(kField);
  // One click both ends the entry and fires the button; the focus change must not use it up.
  Click(kButton);
  EXPECT_EQ(target->pings, 1);
  EXPECT_EQ(events->focusedField(), nullptr);

  Click(kField);
  // The focus is gone at once, without a frame being run in between.
  game.engine().Find("Name")->SetActive(false);
  EXPECT_EQ(events->focusedField(), nullptr) << "a hidden field has no keyboard";
}

}  // namespace
}  // namespace gb::test
