// The mirrors show the driven vehicle's surroundings: opening one puts a camera on the vehicle
// that draws into the mirror's render texture, which the view shows (the side mirrors the other
// way round); closing it stops that camera.
#include <gtest/gtest.h>

#include "parking/GameManager.h"
#include "platform/render/Camera.h"
#include "platform/render/TextureLibrary.h"
#include "platform/ui/RawImage.h"
#include "support/ParkingLevel.h"

namespace gb {
namespace {

using test::ParkingLevel;

TEST(MirrorView, AnOpenMirrorShowsAVehicleCameraAndAClosedOneStopsIt) {
  ParkingLevel level(1);
  ASSERT_EQ(level.Run("frames 1\n"), 0) << level.output();
  GameObject* vehicle = GameManager::Instance()->DrivenVehicle();
  ASSERT_NE(vehicle, nullptr);
  struct Case {
    const char* button;
    const char* view;
    bool mirrored;
  } cases[] = {{"RightMirrorButton", "RightMirror", true}, {"TopMirrorButton", "TopMirror", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.view);
    ASSERT_EQ(level.Run(std::string("tap ") + c.button + "\nframes 1\n"), 0) << level.output();
    // The view's own name keys the texture, so RightMirror gives "Mirror/RightMirror"; the same
    // string must turn up on the picture, in the texture library and as the camera's target.
    std::string texture = std::string("Mirror/") + c.view;
    GameObject& view = level.Named(c.view);
    ASSERT_TRUE(view.activeInHierarchy());
    RawImage* picture = view.GetComponent<RawImage>();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->texture, texture);
    // A horizontal flip is u running backwards: the right mirror goes from 1 to 0, the top mirror
    // from 0 to 1.
    EXPECT_EQ(picture->uvMin.x, c.mirrored ? 1 : 0);
    EXPECT_EQ(picture->uvMax.x, c.mirrored ? 0 : 1);
    EXPECT_TRUE(TextureLibrary::Of(vehicle->engine()).IsRenderTexture(texture));

    // Counted through to the last child instead of stopping at the first match, so a second camera
    // drawing into the same texture fails the test. A count of 1 also means `eye` is set before it
    // is dereferenced.
    int eyes = 0;
    GameObject* eye = nullptr;
    for (Transform* child : vehicle->transform().children())
      if (auto* camera = child->gameObject().GetComponent<Camera>();
          camera && camera->targetTexture == texture) {
        ++eyes;
        eye = &child->gameObject();
      }
    ASSERT_EQ(eyes, 1);
    EXPECT_TRUE(eye->activeSelf());

    // A tap on the open view itself closes it; the button is what opens it.
    ASSERT_EQ(level.Run(std::string("tap ") + c.view + "\nframes 1\n"), 0) << level.output();
    EXPECT_FALSE(view.activeInHierarchy());
    EXPECT_FALSE(eye->activeSelf()) << "a closed mirror's camera draws nothing";
    // `eye` still points to the camera found at the first opening, so this checks that very
    // object.
    ASSERT_EQ(level.Run(std::string("tap ") + c.button + "\nframes 1\n"), 0) << level.output();
    EXPECT_TRUE(eye->activeSelf()) << "opened again, the same camera comes back";
    // Closed again so that the next mirror's case starts without this one open.
    ASSERT_EQ(level.Run(std::string("tap ") + c.view + "\nframes 1\n"), 0) << level.output();
  }
}

}  // namespace
}  // namespace gb
