// Trails: points written as the object moves (not while it stands), gone after their time of
// game time, the emitting flag leaving gaps that the drawn ribbon does not bridge, and Clear.
#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/CameraView.h"
#include "platform/render/EffectBatch.h"
#include "platform/render/TrailRenderer.h"
#include "support/TestGame.h"

namespace gb::test {
namespace {

constexpr double kFrame = 0.1;

struct Trail {
  Trail()
      : game({R"({"name": "trail", "objects": [
          {"name": "Eye", "position": [0, 10, -10], "rotation": [45, 0, 0], "components": [{"type": "Camera"}]},
          {"name": "Wheel", "components": [{"type": "TrailRenderer", "time": 0.95, "width": 0.4,
                                           "minVertexDistance": 0.5}]}]})"}) {
    game.engine().Launch(0);
    trail = game.engine().Find("Wheel")->GetComponent<TrailRenderer>();
  }
  /// One frame with the object at z.
  void At(float z) {
    trail->transform().setPosition({0, 0, z});
    game.Frames(1, kFrame);
  }
  int Quads() {
    auto view = CameraView::Of(game.engine(), 640, 360);
    EffectBatch batch;
    batch.AddTrail(*trail, *view);
    return batch.quadCount();
  }
  TestGame game;
  TrailRenderer* trail = nullptr;
};

TEST(TrailRenderer, WritesPointsAsItMovesNotWhileItStands) {
  Trail t;
  t.At(0);
  for (int k = 0; k < 3; ++k) t.At(0.2f);  // less than the minimum distance from the first
  EXPECT_EQ(t.trail->points().size(), 1u);
  t.At(0.6f);
  t.At(1.2f);
  ASSERT_EQ(t.trail->points().size(), 3u);
  EXPECT_EQ(t.trail->points().back().position, (Vector3{0, 0, 1.2f}));
  EXPECT_EQ(t.Quads(), 2);
}

TEST(TrailRenderer, PointsGoAfterTheirTimeAndFadeOnTheWay) {
  Trail t;
  t.At(0);
  t.At(1);
  t.At(2);
  // Written at 0.1, 0.2 and 0.3 s; they live 0.95 s.
  EXPECT_NEAR(t.trail->Fade(t.trail->points().front()), 1 - 0.2f / 0.95f, 1e-3f);
  t.trail->emitting = false;
  for (int k = 0; k < 7; ++k) t.At(2);
  EXPECT_EQ(t.trail->points().size(), 3u) << "at 1.0 s all are younger than 0.95 s";
  t.At(2);
  EXPECT_EQ(t.trail->points().size(), 2u) << "at 1.1 s the first has gone";
  t.game.engine().time().setTimeScale(0);
  t.game.Frames(50, kFrame);
  EXPECT_EQ(t.trail->points().size(), 2u) << "a paused game keeps its marks";
  t.game.engine().time().setTimeScale(1);
  t.game.Frames(2, kFrame);
  EXPECT_TRUE(t.trail->points().empty());
  EXPECT_EQ(t.Quads(), 0);
}

TEST(TrailRenderer, StoppingLeavesAGapTheRibbonDoesNotBridge) {
  Trail t;
  t.At(0);
  t.At(1);
  t.trail->emitting = false;
  t.At(2);
  t.At(3);
  EXPECT_EQ(t.trail->points().size(), 2u) << "nothing written while not emitting";
  t.trail->emitting = true;
  t.At(4);
  t.At(5);
  ASSERT_EQ(t.trail->points().size(), 4u);
  EXPECT_TRUE(t.trail->points()[2].startsSegment);
  EXPECT_EQ(t.Quads(), 2) << "0-1 and 4-5, not 1-4";
  t.trail->Clear();
  EXPECT_TRUE(t.trail->points().empty());
}

}  // namespace
}  // namespace gb::test
