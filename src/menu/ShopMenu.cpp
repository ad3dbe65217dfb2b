/*
 * Lets the player browse the vehicles, buy them with coins and upgrade the ones on show.
 * CurrentVarno ties it together: it indexes the parallel lists of models, names, prices and
 * figures as well as the upgrade records fetched in Awake, which has to run before Start loads
 * their stored levels. UpdateStatus redraws the card and the buy controls, while
 * VehicleUpgradeStatus and VehicleStats redraw the upgrade side. Purchases go through SpendCoins
 * first and change ownership or a level if it succeeds, after which the displays are redrawn.
 */
#include "menu/ShopMenu.h"

#include <algorithm>
#include <cstdint>

#include "core/Coins.h"
#include "core/PrefKeys.h"
#include "core/StoredNumbers.h"
#include "menu/MenuHandler.h"
#include "menu/VehicleFigures.h"
#include "platform/engine/Engine.h"
#include "platform/prefs/PlayerPrefs.h"
#include "services/AnalyicsManager.h"

namespace gb {
namespace {

// Bounds-checked lookup for the parallel lists, which may differ in length. Null means "no entry",
// and callers then skip that part. The pointer leads into the list itself, so it must not be kept
// across a change to the list.
template <class T>
const T* At(const std::vector<T>& list, int index) {
  return index >= 0 && index < static_cast<int>(list.size()) ? &list[static_cast<size_t>(index)]
                                                             : nullptr;
}

void SetAll(std::vector<Ref<Text>>& labels, const std::string& text) {
  for (auto& label : labels)
    if (label) label->text = text;
}

void SetActive(Ref<GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

// A speed in the unit the player chose in the settings.
std::string SpeedText(float kmh) {
  return VehicleFigures::Speed(kmh, VehicleSettings::Instance().speedUnit);
}

// The second, fixed purchase event of vehicles 1 to 4.
const char* FixedBuyEvent(int vehicle) {
  // Other vehicles get null, and BuyVarno then sends just the event built from the name.
  switch (vehicle) {
    case 1:
      return "Gr_Buy_Ubicorn2";
    case 2:
      return "Gr_Buy_Rockey3";
    case 3:
      return "Gr_Buy_Monster3";
    case 4:
      return "Gr_Buy_Scooper4";
    default:
      return nullptr;
  }
}

}  // namespace

// Keeps a pointer to the store's own records, so upgrades made here change those records directly.
// Until this has run, the record methods find a null list and do nothing.
void ShopMenu::Awake() {
  LocalInstance = this;
  vehicleSpecs_ = &VehicleUpgradeStore::Records(engine());
}

void ShopMenu::Start() {
  PlayerPrefs& prefs = engine().prefs();
  // Ownership is the presence of this key, so it is written on every start, before anything asks
  // whether vehicle 0 is owned.
  prefs.SetString(keys::VarnoIsUnlock(0), keys::kUnlocked);
  // Vehicle 0 is always owned; the nearest end of the catalogue may not be.
  CurrentVarno = StoredIntWithin(prefs, keys::CurrentVarno, 0, std::max(vehicleCount() - 1, 0), 0,
                                 OutOfRange::ReadAsAbsent);
  ShowModel(true);
  WriteName();
  // Must come before VehicleStats, which would otherwise show figures and stars from before the
  // stored levels were loaded.
  GetVehicleData();
  VehicleStats();
}

void ShopMenu::ShowModel(bool active) {
  if (const Ref<GameObject>* model = At(Varno, CurrentVarno); model && *model)
    (*model)->SetActive(active);
}

void ShopMenu::WriteName() {
  const std::string* name = At(HeaderName, CurrentVarno);
  SetAll(NameText, name ? *name : std::string());
}

void ShopMenu::Turn(int step) {
  int n = vehicleCount();
  // An empty catalogue would make the remainder below divide by zero.
  if (n == 0) return;
  // The old model has to be hidden while CurrentVarno still points at it; ShowModel acts on the
  // current index.
  ShowModel(false);
  // In 64 bits: a number set from outside (CustomSelect) may sit at either end of the int range.
  CurrentVarno = static_cast<int>(((int64_t{CurrentVarno} + step) % n + n) % n);
  ShowModel(true);
  WriteName();
  UpdateStatus();
  VehicleStats();
}

void ShopMenu::_Next() { Turn(1); }
void ShopMenu::_Previous() { Turn(-1); }

// Refreshes the card and its controls but leaves the model, the name and the upgrade figures as
// they are. The index is stored unchecked: At and Viewed answer null for one out of range, and
// Turn wraps it back into the catalogue.
void ShopMenu::CustomSelect(int index) {
  CurrentVarno = index;
  UpdateStatus();
}

void ShopMenu::UpdateStatus() {
  int v = CurrentVarno;
  // Just the key's presence counts, not its value. It decides which controls appear: Next and the
  // upgrade button for an owned vehicle, Buy and its price for one that is not.
  bool owned = engine().prefs().HasKey(keys::VarnoIsUnlock(v));
  SetActive(Next, owned);
  SetActive(Buy, !owned);
  if (BuyText) BuyText->gameObject().SetActive(!owned);
  SetActive(upgradeBtn, owned);
  if (!owned && BuyText)
    if (const int* price = At(Prices, v)) BuyText->text = std::to_string(*price);
  // The card shows the vehicle as the player has it: bought upgrades raise its top speed and cut
  // its 0-100 time, and the bars follow them. Every bar is longer for the better car.
  const VehicleUpgrade* record = Viewed();
  // Fills one line of the card: the figure's text and its bar. A `now` of 0 means there is no
  // upgraded figure, so the catalogue value stands and the bar keeps its catalogue length. Without
  // a catalogue value, text and bar stay as they were.
  auto show = [&](size_t slot, const std::vector<float>& catalogue, float now,
                  std::string (*write)(float), Ref<Image>& bar, const std::vector<float>& fills,
                  bool lowerIsBetter) {
    const float* base = At(catalogue, v);
    if (!base) return;
    float value = now > 0 ? now : *base;
    if (slot < Specs.size() && Specs[slot]) Specs[slot]->text = write(value);
    // Scales the bar by the improvement over the catalogue. A top speed raised from 200 to 220
    // turns a fill of 0.6 into 0.66; a 0-100 time cut from 5 to 4 seconds gives 5 / 4 = 1.25 and a
    // fill of 0.75. A base of 0 or less keeps the scale at 1, which also avoids dividing by zero.
    float scale = *base <= 0 ? 1 : lowerIsBetter ? *base / value : value / *base;
    if (const float* fill = At(fills, v); bar && fill)
      bar->fillAmount = std::clamp(*fill * scale, 0.0f, 1.0f);
  };
  show(0, TopSpeed, record ? static_cast<float>(record->maxSpeed) : 0, SpeedText, TopSpeedFilled,
       TopSpeedFillAmount, false);
  show(1, Acceleration, record ? record->accleleration : 0, VehicleFigures::Seconds,
       AccelerationFilled, AccelerationFillAmount, true);
  // Brakes and handling pass 0 because their figures are taken from the catalogue alone, whatever
  // upgrades were bought.
  show(2, Brakes, 0, VehicleFigures::Metres, BrakesFilled, BrakesFillAmount, true);
  show(3, Handling, 0, VehicleFigures::OutOfTen, HandlingFilled, HandlingFillAmount, false);
  // BuyVarno ends in this method, so the coin labels follow a purchase from here.
  if (MenuHandler* menu = MenuHandler::Instance()) menu->CoinsText();
}

void ShopMenu::BuyVarno() {
  int v = CurrentVarno;
  // The purchase events go out on every press, before the balance is looked at.
  if (AnalyicsManager::Instance) {
    if (const std::string* name = At(HeaderName, v))
      AnalyicsManager::Instance->LogEventNoParam("Gr_Buy_" + *name);
    if (const char* fixed = FixedBuyEvent(v)) AnalyicsManager::Instance->LogEventNoParam(fixed);
  }
  // A vehicle without a listed price cannot be bought, and no coins are touched.
  const int* price = At(Prices, v);
  if (!price) return;
  PlayerPrefs& prefs = engine().prefs();
  // The unlock key is written after the payment succeeds. On a refusal the "not enough" object is
  // shown and the vehicle stays locked.
  if (!SpendCoins(prefs, *price)) {
    SetActive(NotEnough, true);
    return;
  }
  prefs.SetString(keys::VarnoIsUnlock(v), keys::kUnlocked);
  UpdateStatus();
}

// Browsing changes CurrentVarno in memory alone; this writes it to the prefs, where Start reads it
// back.
void ShopMenu::SaveCurrent() { engine().prefs().SetInt(keys::CurrentVarno, CurrentVarno); }
void ShopMenu::ParentHidden() { SetActive(Parent, false); }
void ShopMenu::ParentOpened() { SetActive(Parent, true); }

// The upgrade record of the vehicle on show, or null before Awake or when the index lies outside
// the records. It points into the shared list, so changes made through it are seen by everyone
// using that list.
VehicleUpgrade* ShopMenu::Viewed() {
  if (!vehicleSpecs_ || CurrentVarno < 0 || CurrentVarno >= static_cast<int>(vehicleSpecs_->size()))
    return nullptr;
  return &(*vehicleSpecs_)[static_cast<size_t>(CurrentVarno)];
}

void ShopMenu::GetVehicleData() {
  if (!vehicleSpecs_) return;
  // The catalogue and the record list may differ in length, so just the vehicles present in both
  // are loaded.
  int n = std::min(vehicleCount(), static_cast<int>(vehicleSpecs_->size()));
  for (int i = 0; i < n; ++i)
    (*vehicleSpecs_)[static_cast<size_t>(i)].LoadFrom(engine().prefs(), i);
}

void ShopMenu::SaveVehicleData(int vehicleIndex) {
  // Has its own range check because the index is a parameter, and the method is also bound as an
  // operation.
  if (!vehicleSpecs_ || vehicleIndex < 0 || vehicleIndex >= static_cast<int>(vehicleSpecs_->size()))
    return;
  (*vehicleSpecs_)[static_cast<size_t>(vehicleIndex)].SaveTo(engine().prefs(), vehicleIndex);
}

void ShopMenu::SelectedUpgradeItem(int item) {
  selectedUpgradeItem = item;
  VehicleUpgradeStatus();
}

// Sells the next level of one upgrade item for the vehicle on show. The redraw, the coin labels
// and the save follow even when nothing was sold; the save comes after ApplyLevel so that it
// stores the new level.
void ShopMenu::UpgradeVehicle(int item) {
  VehicleUpgrade* record = Viewed();
  std::optional<int> level = record ? record->Level(item) : std::nullopt;
  // A sixth level is never sold: the buy control is hidden at five and the lists hold five prices.
  if (record && level && *level >= 0 && *level < VehicleUpgrade::kLevels) {
    // The current level is the index of the next level's price: at level 2 the entry used is [2],
    // the third price.
    int price = (*record->Prices(item))[static_cast<size_t>(*level)];
    if (SpendCoins(engine().prefs(), price)) record->ApplyLevel(item);
  }
  VehicleUpgradeStatus();
  if (MenuHandler* menu = MenuHandler::Instance()) menu->CoinsText();
  SaveVehicleData(CurrentVarno);
}

void ShopMenu::VehicleUpgradeStatus() {
  // Exactly the chosen item's image gets the chosen colour; a selection outside the list leaves
  // them all in the other colour.
  for (size_t k = 0; k < upgradeItems.size(); ++k)
    if (upgradeItems[k])
      upgradeItems[k]->color =
          static_cast<int>(k) == selectedUpgradeItem ? chosenItemColor : otherItemColor;
  VehicleUpgrade* record = Viewed();
  std::optional<int> level = record ? record->Level(selectedUpgradeItem) : std::nullopt;
  // With no record or no level for the selected item, the buy control and its price keep their
  // last state.
  if (level && *level >= 0) {
    // Also guards the price lookup below: at the top level there is no further entry to read, so
    // the button is hidden and the text left alone.
    bool more = *level < VehicleUpgrade::kLevels;
    SetActive(buyUpgradeBtn, more);
    if (more && buyUpgradeText)
      buyUpgradeText->text =
          std::to_string((*record->Prices(selectedUpgradeItem))[static_cast<size_t>(*level)]);
  }
  VehicleStats();
}

void ShopMenu::VehicleStats() {
  VehicleUpgrade* record = Viewed();
  if (!record) return;
  SetAll(topSpeedText, SpeedText(static_cast<float>(record->maxSpeed)));
  SetAll(accelerationText, VehicleFigures::Seconds(record->accleleration));
  SetAll(engineTorqueText, VehicleFigures::Torque(record->engineTorque));
  SetAll(weightText, VehicleFigures::Weight(record->weight));
  // Level is dereferenced unchecked, so it has to return a value for every item below kItems. A
  // level above kLevels leaves that row of stars unchanged.
  for (int item = 0; item < VehicleUpgrade::kItems; ++item)
    if (int level = *record->Level(item); level <= VehicleUpgrade::kLevels)
      FillItemStar(level, item);
}

void ShopMenu::FillItemStar(int starRange, int item) {
  // The position in this array is the item number: 0 engine, 1 gearbox, 2 exhaust, 3 body. It has
  // to match the numbering the upgrade records use, or stars would light in the wrong row.
  std::vector<Ref<Image>>* rows[VehicleUpgrade::kItems] = {&engineStarImages, &gearBoxStarimages,
                                                           &exhaustStarimages, &bodyStarimages};
  if (item < 0 || item >= VehicleUpgrade::kItems) return;
  std::vector<Ref<Image>>& stars = *rows[item];
  // Clears the row before lighting it, so a lower level than last time leaves no old stars on. For
  // level 3 with five images, all five go off and then 0 to 2 come on. A row shorter than the
  // level lights what it has.
  for (size_t i = 0; i < stars.size() && i < VehicleUpgrade::kLevels; ++i)
    if (stars[i]) stars[i]->color = kStarOff;
  for (int i = 0; i < starRange && i < static_cast<int>(stars.size()); ++i)
    if (stars[static_cast<size_t>(i)]) stars[static_cast<size_t>(i)]->color = kStarOn;
}

// The strings are the names by which these members are reached from outside the C++ code. Renaming
// a member does not change its string, and whatever looks it up needs the string kept exactly,
// including its capitals.
void ShopMenu::Bind(ClassBinder<ShopMenu>& b) {
  b.field("Varno", &ShopMenu::Varno);
  b.field("Parent", &ShopMenu::Parent);
  b.field("CurrentVarno", &ShopMenu::CurrentVarno);
  b.field("Buy", &ShopMenu::Buy);
  b.field("Next", &ShopMenu::Next);
  b.field("BuyText", &ShopMenu::BuyText);
  b.field("Prices", &ShopMenu::Prices);
  b.field("Specs", &ShopMenu::Specs);
  b.field("TopSpeedFilled", &ShopMenu::TopSpeedFilled);
  b.field("AccelerationFilled", &ShopMenu::AccelerationFilled);
  b.field("HandlingFilled", &ShopMenu::HandlingFilled);
  b.field("BrakesFilled", &ShopMenu::BrakesFilled);
  b.field("TopSpeed", &ShopMenu::TopSpeed);
  b.field("Acceleration", &ShopMenu::Acceleration);
  b.field("Handling", &ShopMenu::Handling);
  b.field("Brakes", &ShopMenu::Brakes);
  b.field("TopSpeedFillAmount", &ShopMenu::TopSpeedFillAmount);
  b.field("AccelerationFillAmount", &ShopMenu::AccelerationFillAmount);
  b.field("HandlingFillAmount", &ShopMenu::HandlingFillAmount);
  b.field("BrakesFillAmount", &ShopMenu::BrakesFillAmount);
  b.field("HeaderName", &ShopMenu::HeaderName);
  b.field("NameText", &ShopMenu::NameText);
  b.field("NotEnough", &ShopMenu::NotEnough);
  b.field("upgradeBtn", &ShopMenu::upgradeBtn);
  b.field("buyUpgradeBtn", &ShopMenu::buyUpgradeBtn);
  b.field("buyUpgradeText", &ShopMenu::buyUpgradeText);
  b.field("topSpeedText", &ShopMenu::topSpeedText);
  b.field("accelerationText", &ShopMenu::accelerationText);
  b.field("engineTorqueText", &ShopMenu::engineTorqueText);
  b.field("weightText", &ShopMenu::weightText);
  b.field("engineStarImages", &ShopMenu::engineStarImages);
  b.field("gearBoxStarimages", &ShopMenu::gearBoxStarimages);
  b.field("exhaustStarimages", &ShopMenu::exhaustStarimages);
  b.field("bodyStarimages", &ShopMenu::bodyStarimages);
  b.field("selectedUpgradeItem", &ShopMenu::selectedUpgradeItem);
  b.field("upgradeItems", &ShopMenu::upgradeItems);
  b.field("chosenItemColor", &ShopMenu::chosenItemColor);
  b.field("otherItemColor", &ShopMenu::otherItemColor);
  b.op("_Next", &ShopMenu::_Next);
  b.op("_Previous", &ShopMenu::_Previous);
  b.op("CustomSelect", &ShopMenu::CustomSelect);
  b.op("UpdateStatus", &ShopMenu::UpdateStatus);
  b.op("BuyVarno", &ShopMenu::BuyVarno);
  b.op("SaveCurrent", &ShopMenu::SaveCurrent);
  b.op("ParentHidden", &ShopMenu::ParentHidden);
  b.op("ParentOpened", &ShopMenu::ParentOpened);
  b.op("GetVehicleData", &ShopMenu::GetVehicleData);
  b.op("SaveVehicleData", &ShopMenu::SaveVehicleData);
  b.op("SelectedUpgradeItem", &ShopMenu::SelectedUpgradeItem);
  b.op("BuyUpgradeVehicle", &ShopMenu::BuyUpgradeVehicle);
  b.op("UpgradeVehicle", &ShopMenu::UpgradeVehicle);
  b.op("VehicleUpgradeStatus", &ShopMenu::VehicleUpgradeStatus);
  b.op("VehicleStats", &ShopMenu::VehicleStats);
  b.op("FillItemStar", &ShopMenu::FillItemStar);
}

}  // namespace gb
