// The in-game star-rating panel: players who pick the fourth star or a higher one go straight
// to the game's store page; lower stars leave the panel open with its back button.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Bindings.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace gb {

class RateUsHandler : public Component {
 public:
  /// Stars at this index and above send the player to the store.
  static constexpr int kFirstStoreStar = 3;

  std::vector<Ref<GameObject>> StarsArray;
  Ref<GameObject> BackButton;
  Ref<GameObject> RateUsButton;
  /// The store's app-details address; the package identifier is appended to it.
  std::string storePageAddress = "https://store.gearbay.games/apps/details?id=";

  void ClickedStarIndex(int index);
  void RateUSDone();
  void Close();

  static void Bind(ClassBinder<RateUsHandler>& b) {
    b.field("StarsArray", &RateUsHandler::StarsArray);
    b.field("BackButton", &RateUsHandler::BackButton);
    b.field("RateUsButton", &RateUsHandler::RateUsButton);
    b.field("storePageAddress", &RateUsHandler::storePageAddress);
    b.op("ClickedStarIndex", &RateUsHandler::ClickedStarIndex);
    b.op("RateUSDone", &RateUsHandler::RateUSDone);
    b.op("Close", &RateUsHandler::Close);
  }

 private:
  void SetStars(int lastLit);
};

}  // namespace gb
