// The garage: turning through the vehicle catalogue, buying vehicles, choosing the one to drive,
// and the upgrade panel that sells the five levels of the four upgrade items of each vehicle.
#pragma once

#include <string>
#include <vector>

#include "core/SceneInstance.h"
#include "menu/VehicleUpgrade.h"
#include "platform/engine/Bindings.h"
#include "platform/engine/Component.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace gb {

class ShopMenu : public Component {
 public:
  static inline Ref<ShopMenu> LocalInstance;
  static ShopMenu* Instance() { return FindSceneInstance(LocalInstance); }

  // Catalogue and purchase.
  std::vector<Ref<GameObject>> Varno;
  Ref<GameObject> Parent;
  int CurrentVarno = 0;
  Ref<GameObject> Buy;
  Ref<GameObject> Next;
  Ref<Text> BuyText;
  std::vector<int> Prices;
  std::vector<Ref<Text>> Specs;  ///< slot 0 top speed, 1 acceleration, 2 brakes, 3 handling
  Ref<Image> TopSpeedFilled, AccelerationFilled, HandlingFilled, BrakesFilled;
  std::vector<float> TopSpeed, Acceleration, Handling, Brakes;
  std::vector<float> TopSpeedFillAmount, AccelerationFillAmount, HandlingFillAmount,
      BrakesFillAmount;
  std::vector<std::string> HeaderName;
  std::vector<Ref<Text>> NameText;
  Ref<GameObject> NotEnough;
  Ref<GameObject> upgradeBtn;

  // Upgrades.
  Ref<GameObject> buyUpgradeBtn;
  Ref<Text> buyUpgradeText;
  std::vector<Ref<Text>> topSpeedText, accelerationText, engineTorqueText, weightText;
  std::vector<Ref<Image>> engineStarImages, gearBoxStarimages, exhaustStarimages, bodyStarimages;
  int selectedUpgradeItem = 0;
  /// The four item buttons (engine, chip tuning, exhaust, body): the selected one is drawn in
  /// `chosenItemColor`, the others in `otherItemColor`, so the panel shows what Buy would buy.
  std::vector<Ref<Image>> upgradeItems;
  Color chosenItemColor{0.93f, 0.46f, 0.15f, 1};
  Color otherItemColor{0.33f, 0.25f, 0.23f, 1};

  static constexpr Color kStarOff{0.1f, 0.1f, 0.1f, 1};
  static constexpr Color kStarOn{1, 0.9215686f, 0.01568628f, 1};

  void Awake() override;
  void Start() override;

  void _Next();
  void _Previous();
  void CustomSelect(int index);
  void UpdateStatus();
  void BuyVarno();
  void SaveCurrent();
  void ParentHidden();
  void ParentOpened();

  void GetVehicleData();
  void SaveVehicleData(int vehicleIndex);
  void SelectedUpgradeItem(int item);
  void BuyUpgradeVehicle() { UpgradeVehicle(selectedUpgradeItem); }
  void UpgradeVehicle(int item);
  void VehicleUpgradeStatus();
  void VehicleStats();
  void FillItemStar(int starRange, int item);

  /// The run's shared records, indexed by vehicle number.
  std::vector<VehicleUpgrade>& vehicleSpecs() { return *vehicleSpecs_; }

  static void Bind(ClassBinder<ShopMenu>& b);

 private:
  int vehicleCount() const { return static_cast<int>(Varno.size()); }
  VehicleUpgrade* Viewed();
  void ShowModel(bool active);
  void WriteName();
  void Turn(int step);

  std::vector<VehicleUpgrade>* vehicleSpecs_ = nullptr;
};

}  // namespace gb
