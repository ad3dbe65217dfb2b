// Panel intros: a panel eases in over its time on the unscaled clock (so it arrives on a paused
// screen too), and only its picture moves: a click the instant it opens reaches the button at
// its final place.
#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/PanelIntro.h"
#include "support/Probe.h"
#include "support/TestGame.h"

namespace gb::test {
namespace {

constexpr Vector2 kScreen{1280, 720};

const char* kScene = R"({"name": "ui", "objects": [
  {"name": "Target", "components": [{"type": "Probe"}]},
  {"name": "EventSystem", "components": [{"type": "EventSystem"}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Panel", "active": false, "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
      {"type": "PanelIntro", "seconds": 0.2, "slide": [0, 40]}],
     "children": [
      {"name": "Go", "components": [
        {"type": "RectTransform", "sizeDelta": [200, 60]},
        {"type": "Image", "color": "#ff0000"},
        {"type": "Button", "onClick": [{"call": "Probe.Ping", "target": "Target"}]}]}]}
  ]}
]})";

TEST(PanelIntro, EasesInOnTheUnscaledClockWhileTakingClicksAtItsFinalPlace) {
  TestGame game({kScene}, RegisterProbe);
  game.engine().Launch(0);
  game.Frames(3);
  game.engine().time().setTimeScale(0);  // a paused screen
  GameObject& panel = *game.engine().Find("Panel", true);
  panel.SetActive(true);
  const PanelIntro& intro = *panel.GetComponent<PanelIntro>();
  EXPECT_FLOAT_EQ(intro.Progress(), 0);
  EXPECT_FLOAT_EQ(intro.Offset().y, 40) << "drawn lower down as it opens";

  auto* events = game.engine().FindObjectOfType<EventSystem>();
  events->PointerDown({640, 360}, kScreen);
  events->PointerUp({640, 360}, kScreen);
  EXPECT_EQ(game.engine().FindObjectOfType<Probe>()->pings, 1)
      << "the button is clicked where it ends up, from the first frame";

  game.Frames(6, 1.0 / 60);  // a tenth of a second: more than half way, eased out
  EXPECT_GT(intro.Progress(), 0.8f);
  EXPECT_LT(intro.Progress(), 1);
  game.Frames(6, 1.0 / 60);
  EXPECT_FLOAT_EQ(intro.Progress(), 1);
  EXPECT_FLOAT_EQ(intro.Offset().y, 0);

  panel.SetActive(false);
  panel.SetActive(true);
  EXPECT_FLOAT_EQ(intro.Progress(), 0) << "each showing starts it again";
}

}  // namespace
}  // namespace gb::test
