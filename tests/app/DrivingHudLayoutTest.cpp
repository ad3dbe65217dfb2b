// The driving displays of the parking and offroad levels stay readable and pressable at every
// UI scale the settings offer and on the usual screen shapes: no control or label lies on
// another, and every one stays on the screen. The result panels keep a gap between their
// buttons, and the two modes dress the controls they share alike.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiLayout.h"
#include "support/OffroadLevel.h"
#include "support/ParkingLevel.h"

namespace gb::test {
namespace {

struct Screen {
  Vector2 size;
  const char* name;
};
constexpr Screen kScreens[] = {
    {{1280, 720}, "16:9"}, {{1024, 768}, "4:3"}, {{2340, 1080}, "19.5:9"}};
constexpr float kUserScales[] = {Canvas::kMinUserScale, 1.0f, 1.25f, Canvas::kMaxUserScale};

/// Puts the player's UI scale back whatever a test does.
struct UserScale {
  explicit UserScale(float scale) { Canvas::userScale = scale; }
  ~UserScale() { Canvas::userScale = 1; }
};

bool IsAncestor(const GameObject& a, const GameObject& b) {
  for (Transform* t = b.transform().parent(); t; t = t->parent())
    if (&t->gameObject() == &a) return true;
  return false;
}

/// What a player sees as one piece of the display: a control, a label with text, or a picture
/// that is not see-through. Empty frames and full-screen holders are not.
bool Visible(GameObject& o) {
  if (o.GetComponent<Button>() || o.GetComponent<Toggle>() || o.GetComponent<Slider>()) return true;
  if (Text* t = o.GetComponent<Text>(); t && t->enabled() && !t->text.empty()) return true;
  if (Image* i = o.GetComponent<Image>(); i && i->enabled() && i->color.a > 0.05f) return true;
  return false;
}

/// A bar's fill lies over its track on purpose.
bool IsFill(GameObject& o) {
  Image* i = o.GetComponent<Image>();
  return i && i->fillMethod != FillMethod::None;
}

Rect Grown(const Rect& r, float by) {
  return {r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by};
}

/// Every pair of visible pieces of the display that lie on one another (two buttons closer than
/// `buttonGap` screen pixels count as touching), and every piece that leaves the screen, as
/// readable lines.
std::vector<std::string> Collisions(Scene& scene, Vector2 screen,
                                    const std::function<bool(GameObject&)>& skip,
                                    float buttonGap = 0) {
  std::vector<UiElement> all = UiLayout::Collect({&scene}, screen);
  std::vector<UiElement> shown;
  for (const UiElement& e : all)
    if (Visible(*e.object) && !skip(*e.object)) shown.push_back(e);
  std::vector<std::string> found;
  for (const UiElement& e : shown) {
    const Rect& r = e.rect;
    if (r.x < -0.5f || r.y < -0.5f || r.x + r.width > screen.x + 0.5f ||
        r.y + r.height > screen.y + 0.5f)
      found.push_back(e.object->name + " leaves the screen");
  }
  for (size_t i = 0; i < shown.size(); ++i)
    for (size_t j = i + 1; j < shown.size(); ++j) {
      GameObject &a = *shown[i].object, &b = *shown[j].object;
      if (IsAncestor(a, b) || IsAncestor(b, a) || IsFill(a) || IsFill(b)) continue;
      float grow = a.GetComponent<Button>() && b.GetComponent<Button>() ? buttonGap / 2 : 0;
      if (Grown(shown[i].rect, grow).Overlaps(Grown(shown[j].rect, grow)))
        found.push_back(a.name + " on " + b.name);
    }
  return found;
}

std::string Join(const std::vector<std::string>& lines) {
  std::string all;
  for (const std::string& l : lines) all += "\n  " + l;
  return all;
}

/// A panel that fills the screen, with the scene underneath left out: only its own pieces count.
std::function<bool(GameObject&)> OnlyUnder(GameObject& panel) {
  return [&panel](GameObject& o) { return &o == &panel || !IsAncestor(panel, o); };
}

/// The tutorial's hints point at controls and lie over the view on purpose.
bool HintOrPanel(GameObject& o) {
  for (Transform* t = &o.transform(); t; t = t->parent()) {
    const std::string& n = t->gameObject().name;
    if (n == "Hints" || n == "PauseMenu" || n == "CompleteMenu" || n == "FailedMenu") return true;
  }
  return false;
}

template <class Level>
void ExpectDisplayFits(Level& level, const char* what) {
  for (const Screen& s : kScreens)
    for (float scale : kUserScales) {
      UserScale user(scale);
      std::vector<std::string> found = Collisions(level.scene(), s.size, HintOrPanel);
      EXPECT_TRUE(found.empty()) << what << " on " << s.name << " at UI scale " << scale
                                 << Join(found);
    }
}

TEST(DrivingHudLayout, TheParkingDisplayFitsEveryScaleWithItsBannerHintAndMirrorsOpen) {
  // Level 4 opens with the speed banner and the reverse hint together.
  ParkingLevel level(4, 0, "pref set int Tutorial1 1\n");
  ASSERT_EQ(level.Run("frames 2\n"), 0) << level.output();
  ASSERT_TRUE(level.Named("SpeedBanner").activeInHierarchy());
  ASSERT_TRUE(level.Named("ReverseText").activeInHierarchy());
  ExpectDisplayFits(level, "at the start, with the speed banner and the reverse hint");
  ASSERT_EQ(level.Run("wait 3.5\ntap RightMirrorButton\ntap LeftMirrorButton\n"
                      "tap TopMirrorButton\nexpect active TopMirror == true\n"),
            0)
      << level.output();
  ExpectDisplayFits(level, "with the three mirrors open");
  ASSERT_EQ(level.Run("call GameManager.ActiveDashboard true\n"), 0) << level.output();
  ExpectDisplayFits(level, "with the hood view's dashboard");
}

TEST(DrivingHudLayout, TheOffroadDisplayFitsEveryScale) {
  OffroadLevel level(1);
  ASSERT_EQ(level.Run("frames 2\n"), 0) << level.output();
  ExpectDisplayFits(level, "offroad");
  ASSERT_EQ(level.Run("call Game_Manager.ActiveDashboard true\n"), 0) << level.output();
  ExpectDisplayFits(level, "offroad, with the hood view's dashboard");
}

TEST(DrivingHudLayout, TheResultPanelsKeepTheirButtonsApartAndOnTheScreen) {
  // Buttons in a row read as separate buttons only with some space between them.
  constexpr float kButtonGap = 8;
  struct Case {
    const char* mode;
    const char* panel;
    const char* script;
  } cases[] = {
      {"parking", "CompleteMenu",
       "drive solution\n"
       "until GameManager.IsGameCompletedOrFail == true timeout 30\n"},
      {"parking", "FailedMenu", "call GameManager.EnablePanels 3\n"},
      {"parking", "PauseMenu", "call GameManager.EnablePanels 1\n"},
      {"offroad", "CompleteMenu", "call Game_Manager.EnablePanels 2\n"},
      {"offroad", "FailedMenu", "call Game_Manager.EnablePanels 3\n"},
  };
  for (const Case& c : cases) {
    auto check = [&](auto& level) {
      ASSERT_EQ(level.Run(std::string("frames 1\n") + c.script + "frames 60\n"), 0)
          << level.output();
      GameObject& panel = level.Named(c.panel);
      ASSERT_TRUE(panel.activeInHierarchy()) << c.mode << " " << c.panel;
      for (const Screen& s : kScreens)
        for (float scale : kUserScales) {
          UserScale user(scale);
          std::vector<std::string> found =
              Collisions(level.scene(), s.size, OnlyUnder(panel), kButtonGap * scale);
          EXPECT_TRUE(found.empty()) << c.mode << " " << c.panel << " on " << s.name
                                     << " at UI scale " << scale << Join(found);
        }
    };
    if (std::string(c.mode) == "parking") {
      ParkingLevel level(1);
      check(level);
    } else {
      OffroadLevel level(1);
      check(level);
    }
  }
}

/// The look of a control: its picture and colour, its size, and the icon it carries.
std::string Look(GameObject& o) {
  std::string look;
  if (Image* i = o.GetComponent<Image>())
    look += i->sprite + " " + std::to_string(i->color.Packed());
  for (Transform* child : o.transform().children())
    if (Image* i = child->gameObject().GetComponent<Image>()) look += " icon " + i->sprite;
  return look;
}

/// Every text shown, with nothing under it dark enough to read it on a bright sky.
std::vector<std::string> TextsWithoutBackdrop(Scene& scene, Vector2 screen) {
  std::vector<UiElement> all = UiLayout::Collect({&scene}, screen);
  std::vector<std::string> found;
  for (size_t i = 0; i < all.size(); ++i) {
    Text* text = all[i].object->GetComponent<Text>();
    if (!text || !text->enabled() || text->text.empty()) continue;
    const Rect& r = all[i].rect;
    Vector2 centre{r.x + r.width / 2, r.y + r.height / 2};
    bool backed = false;
    for (size_t j = 0; j <= i && !backed; ++j) {
      // A slider paints its own dark track.
      Image* image = all[j].object->GetComponent<Image>();
      bool dark = all[j].object->GetComponent<Slider>() ||
                  (image && image->enabled() && image->color.a >= 0.4f);
      const Rect& b = all[j].rect;
      backed = dark && centre.x >= b.x && centre.x <= b.x + b.width && centre.y >= b.y &&
               centre.y <= b.y + b.height;
    }
    if (!backed) found.push_back(all[i].object->name + " \"" + text->text + "\"");
  }
  return found;
}

TEST(DrivingHudLayout, EveryTextOfTheDrivingDisplaysLiesOnABackdrop) {
  const Vector2 screen{1280, 720};
  {
    // Level 4 opens with the reverse hint over the lot.
    ParkingLevel level(4, 0, "pref set int Tutorial1 1\n");
    ASSERT_EQ(level.Run("frames 2\nexpect active ReverseText == true\n"), 0) << level.output();
    std::vector<std::string> found = TextsWithoutBackdrop(level.scene(), screen);
    EXPECT_TRUE(found.empty()) << "parking" << Join(found);
    ASSERT_EQ(level.Run("call GameManager.ActiveDashboard true\nframes 1\n"), 0) << level.output();
    found = TextsWithoutBackdrop(level.scene(), screen);
    EXPECT_TRUE(found.empty()) << "parking, hood view's dashboard" << Join(found);
  }
  OffroadLevel level(1);
  ASSERT_EQ(level.Run("frames 2\n"), 0) << level.output();
  std::vector<std::string> found = TextsWithoutBackdrop(level.scene(), screen);
  EXPECT_TRUE(found.empty()) << "offroad" << Join(found);
}

constexpr const char* kShared[] = {
    "SteerLeft",          "SteerRight",         "GasPedal",
    "BrakePedal",         "PauseButton",        "CameraButton",
    "ControlButton",      "GearLever",          "ResumeButton",
    "PauseRestartButton", "MenuButton",         "NextButton",
    "RestartButton",      "CompleteMenuButton", "FailedRestartButton",
    "FailedMenuButton"};

struct Dressing {
  std::map<std::string, std::string> looks;
  std::map<std::string, Rect> rects;
};

/// The shared controls' looks, and where the driving controls sit on a 1280x720 screen.
template <class Level>
Dressing DressingOf(Level& level) {
  Dressing d;
  for (const char* name : kShared) d.looks[name] = Look(level.Named(name));
  for (const UiElement& e : UiLayout::Collect({&level.scene()}, Vector2{1280, 720}))
    d.rects[e.object->name] = e.rect;
  return d;
}

TEST(DrivingHudLayout, ParkingAndOffroadDressTheControlsTheyShareAlike) {
  Dressing parking, offroad;
  {
    ParkingLevel level(1);
    ASSERT_EQ(level.Run("frames 1\n"), 0) << level.output();
    parking = DressingOf(level);
  }
  {
    OffroadLevel level(1);
    ASSERT_EQ(level.Run("frames 1\n"), 0) << level.output();
    offroad = DressingOf(level);
  }
  for (const char* name : kShared) EXPECT_EQ(parking.looks[name], offroad.looks[name]) << name;
  for (const char* name : {"SteerLeft", "SteerRight", "GasPedal", "BrakePedal", "PauseButton",
                           "CameraButton", "ControlButton", "GearLever"}) {
    ASSERT_TRUE(parking.rects.contains(name) && offroad.rects.contains(name)) << name;
    EXPECT_EQ(parking.rects[name], offroad.rects[name]) << name << " sits elsewhere offroad";
  }
}

}  // namespace
}  // namespace gb::test
