/*
 * Runs one race scene from set-up to result. Awake builds the vehicles and loads the shift
 * windows, Start picks the opponent and starts the Counting routine, and StartGame releases both
 * vehicles and records the clock's zero. During the race GearShifted judges shifts against
 * lowerRPM and higherRPM, while Update forces the opponent's gear from its speed. WinResult or
 * FailedResult then fills the result texts, and a chain of delayed calls by name ends the slow
 * motion, opens the panel, pays the player and starts the result animation. isGameStart, isPause
 * and pausedByPlayer tell the steps which stage the race is in.
 */
#include "racing/GameHandler.h"

#include <algorithm>
#include <limits>

#include "core/Coins.h"
#include "core/PrefKeys.h"
#include "core/VehicleRoster.h"
#include "menu/EnergyManager.h"
#include "menu/VehicleUpgrade.h"
#include "platform/audio/AudioListener.h"
#include "platform/device/Device.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/physics/BoxCollider.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/SafeArea.h"
#include "platform/vehicle/PedalButton.h"
#include "platform/vehicle/VehicleSettings.h"
#include "platform/vehicle/VehicleSetup.h"
#include "racing/RacingModeTutorial.h"
#include "services/AdsManager.h"
#include "services/AnalyicsManager.h"
#include "services/VoiceDialogs.h"

namespace gb {
namespace {

// Tolerates an unset reference, so callers can switch optional scene objects without testing each
// one first.
void SetActive(const Ref<GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

// Reaches the vehicle and its direct children, not deeper levels. The finish trigger compares the
// tag of the object that carries the collider, so a collider on a child needs the tag as much as
// the root does.
void Tag(GameObject& vehicle, const char* tag) {
  vehicle.tag = tag;
  for (Transform* child : vehicle.transform().children()) child->gameObject().tag = tag;
}

}  // namespace

// FinishWin, FinishFail, DisableWin, DisableLose and DelayRestart are also passed to Invoke as
// strings, which the compiler cannot check against the names registered here; keep both spellings
// the same when renaming one.
void GameHandler::Bind(ClassBinder<GameHandler>& b) {
  BindLoading(b);
  b.field("Player_SUVs", &GameHandler::Player_SUVs);
  b.field("AI_SUVs", &GameHandler::AI_SUVs);
  b.field("Play", &GameHandler::Play);
  b.field("gearUp", &GameHandler::gearUp);
  b.field("gearChangeIndicator", &GameHandler::gearChangeIndicator);
  b.field("CountingPanel", &GameHandler::CountingPanel);
  b.field("levels", &GameHandler::levels);
  b.field("aiImage", &GameHandler::aiImage);
  b.field("playerImage", &GameHandler::playerImage);
  b.field("endPoint", &GameHandler::endPoint);
  b.field("timeline", &GameHandler::timeline);
  b.field("countDown", &GameHandler::countDown);
  b.field("Perfect", &GameHandler::Perfect);
  b.field("Early", &GameHandler::Early);
  b.field("Late", &GameHandler::Late);
  b.field("redClockwise", &GameHandler::redClockwise);
  b.field("redAntiClockwise", &GameHandler::redAntiClockwise);
  b.field("PlayerReward", &GameHandler::PlayerReward);
  b.field("OpponentReward", &GameHandler::OpponentReward);
  b.field("_PlayerReward", &GameHandler::_PlayerReward);
  b.field("_PlayerRewardOnFail", &GameHandler::_PlayerRewardOnFail);
  b.field("_OpponentReward", &GameHandler::_OpponentReward);
  b.field("_OpponentRewardOnFail", &GameHandler::_OpponentRewardOnFail);
  b.field("PlayerBonus", &GameHandler::PlayerBonus);
  b.field("OpponentBonus", &GameHandler::OpponentBonus);
  b.field("_PlayerBonus", &GameHandler::_PlayerBonus);
  b.field("_PlayerBonusOnFail", &GameHandler::_PlayerBonusOnFail);
  b.field("_OpponentBonus", &GameHandler::_OpponentBonus);
  b.field("_OpponentBonusOnFail", &GameHandler::_OpponentBonusOnFail);
  b.field("WinnerName", &GameHandler::WinnerName);
  b.field("LoserName", &GameHandler::LoserName);
  b.field("ResultToShow", &GameHandler::ResultToShow);
  b.field("_Next", &GameHandler::_Next);
  b.field("_Retry", &GameHandler::_Retry);
  b.field("upgrade", &GameHandler::upgrade);
  b.field("AvatarPlayer", &GameHandler::AvatarPlayer);
  b.field("AvatarOpponent", &GameHandler::AvatarOpponent);
  b.field("Avatar", &GameHandler::Avatar);
  b.field("resultBg", &GameHandler::resultBg);
  b.field("finishCam", &GameHandler::finishCam);
  b.field("driveCanvas", &GameHandler::driveCanvas);
  b.field("canvas", &GameHandler::canvas);
  b.field("energyCam", &GameHandler::energyCam);
  b.field("energyParticle", &GameHandler::energyParticle);
  b.field("resultAnimation", &GameHandler::resultAnimation);
  b.field("pauseButton", &GameHandler::pauseButton);
  b.field("pausePanel", &GameHandler::pausePanel);
  b.field("levelShiftFile", &GameHandler::levelShiftFile);
  b.field("playerStart", &GameHandler::playerStart);
  b.field("opponentVehicles", &GameHandler::opponentVehicles);
  b.field("opponentPaints", &GameHandler::opponentPaints);
  b.field("opponentTopSpeeds", &GameHandler::opponentTopSpeeds);
  b.field("aiLaneX", &GameHandler::aiLaneX);
  b.field("startZ", &GameHandler::startZ);
  b.field("isPause", &GameHandler::isPause);
  b.field("playerDistance", &GameHandler::playerDistance);
  b.field("aiDistance", &GameHandler::aiDistance);
  b.field("CurrentLevel", &GameHandler::CurrentLevel);
  b.field("playervehicle", &GameHandler::playervehicle);
  b.field("lowerRPM", &GameHandler::lowerRPM);
  b.field("higherRPM", &GameHandler::higherRPM);
  b.field("isGameStart", &GameHandler::isGameStart);
  b.field("aivehicleIndex", &GameHandler::aivehicleIndex);
  b.field("aiVehicle", &GameHandler::aiVehicle);
  b.field("aiCount", &GameHandler::aiCount);
  b.field("playCount", &GameHandler::playCount);
  b.field("perfectShifts", &GameHandler::perfectShifts);
  b.field("earlyShifts", &GameHandler::earlyShifts);
  b.field("lateShifts", &GameHandler::lateShifts);
  b.field("rewardCredited", &GameHandler::rewardCredited);
  b.field("pausedByPlayer", &GameHandler::pausedByPlayer);
  b.op("EnablePanels", &GameHandler::EnablePanels);
  b.op("StartGame", &GameHandler::StartGame);
  b.op("ShiftManager", &GameHandler::ShiftManager);
  b.op("VehicleSpecs", &GameHandler::VehicleSpecs);
  b.op("VarnoEnable", &GameHandler::VarnoEnable);
  b.op("RunCar", &GameHandler::RunCar);
  b.op("DisableGear", &GameHandler::DisableGear);
  b.op("AISpeedController", &GameHandler::AISpeedController);
  b.op("Counting", &GameHandler::Counting);
  b.op("PerfectCall", &GameHandler::PerfectCall);
  b.op("EarlyCall", &GameHandler::EarlyCall);
  b.op("LateCall", &GameHandler::LateCall);
  b.op("Pause", &GameHandler::Pause);
  b.op("Resume", &GameHandler::Resume);
  b.op("RestartRace", &GameHandler::RestartRace);
  b.op("WinResult", &GameHandler::WinResult);
  b.op("FailedResult", &GameHandler::FailedResult);
  b.op("FinishWin", &GameHandler::FinishWin);
  b.op("FinishFail", &GameHandler::FinishFail);
  b.op("DisableWin", &GameHandler::DisableWin);
  b.op("DisableLose", &GameHandler::DisableLose);
  b.op("SetPlayerPref", &GameHandler::SetPlayerPref);
  b.op("Next", &GameHandler::Next);
  b.op("Restart", &GameHandler::Restart);
  b.op("DelayRestart", &GameHandler::DelayRestart);
  b.op("MainMenu", &GameHandler::MainMenu);
  b.op("UpgradeVehicle", &GameHandler::UpgradeVehicle);
  b.op("ShowFailAds", &GameHandler::ShowFailAds);
  b.op("CustomLink", &GameHandler::CustomLink);
}

// ---- scene set-up ----

void GameHandler::Awake() {
  LocalInstance = this;
  // In a race every vehicle shifts only when told to.
  VehicleSettings::Instance().useAutomaticGear = false;
  if (AnalyicsManager* analytics = AnalyicsManager::Instance.get())
    analytics->LogEventNoParam("RacingMode");
  // A scene that already supplies player vehicles keeps them, and then no opponents are built here
  // either. LoadShifts has to follow, because it takes the lowest redline from Player_SUVs.
  if (Player_SUVs.empty()) BuildVehicles();
  LoadShifts();
}

// Clears the shared pointer only while it still points at this handler. If another handler has put
// itself there in the meantime, wiping it would leave that one unreachable.
void GameHandler::OnDestroy() {
  if (LocalInstance == this) LocalInstance = nullptr;
}

// Fills Player_SUVs in roster order, so one index serves both, and AI_SUVs from the names in
// opponentVehicles. If reading the file throws, both lists stay as they were and the scene carries
// on; PlayerObject and OpponentObject answer null for an empty list.
void GameHandler::BuildVehicles() {
  std::vector<VehicleSetup> specs;
  std::filesystem::path file = engine().dataDir() / "vehicles.json";
  try {
    specs = LoadVehicleSetups(file);
    roster_.Build(scene(), file);
  } catch (const std::exception& e) {
    log::error(std::string("race without vehicles: ") + e.what());
    return;
  }
  Scene& s = scene();
  for (size_t n = 0; n < roster_.size(); ++n) {
    GameObject& v = *roster_.vehicle(n);
    if (playerStart) VehicleRoster::Place(v, playerStart->transform(), roster_.RideHeight(n));
    v.AddComponent<Animator>().controller = "race_roll_in";
    Player_SUVs.emplace_back(&v);
  }
  Quaternion down = Quaternion::Euler(0, 180, 0);  // the course runs along −z
  // Index n picks the name, the top speed and the paint from three parallel lists. An unknown name
  // is logged and skipped, so AI_SUVs can be shorter than opponentVehicles: if the second of three
  // names is unknown, the third becomes AI_SUVs[1].
  for (size_t n = 0; n < opponentVehicles.size(); ++n) {
    auto spec = std::find_if(specs.begin(), specs.end(),
                             [&](const VehicleSetup& v) { return v.name == opponentVehicles[n]; });
    if (spec == specs.end()) {
      log::error(file.string() + ": the race's opponent " + std::to_string(n) +
                 " names vehicle \"" + opponentVehicles[n] + "\", which the file does not hold");
      continue;
    }
    // All opponents are built on the same spot. That works because each is switched off at the end
    // of its pass and Start switches on only the chosen one.
    GameObject& v = BuildVehicle(s, *spec, {aiLaneX, 0, startZ}, down);
    v.name = "AI_" + spec->name;
    Tag(v, "AI");
    auto* car = v.GetComponent<VehicleController>();
    // Driven by its AI driver, never by the player's controls; it pulls away in first gear and
    // the race forces its gears by speed from there.
    car->externalController = true;
    car->useFuelConsumption = false;
    // An opponent past the end of this list keeps the top speed it was built with.
    // AISpeedController may still replace either value once the race runs.
    if (n < opponentTopSpeeds.size()) car->maxSpeed = opponentTopSpeeds[n];
    auto& driver = v.AddComponent<AiVehicleController>();
    driver.cruiseSpeed = std::numeric_limits<float>::max();  // flat out; the top speed caps it
    Color paint = n < opponentPaints.size() ? opponentPaints[n] : Color{0.3f, 0.3f, 0.3f, 1};
    VehicleRoster::DressVehicle(s, v, *spec, paint);
    v.AddComponent<Animator>().controller = "race_roll_in";
    AI_SUVs.emplace_back(&v);
    v.SetActive(false);
  }
}

// Keeps windows that are already there. When loading throws, levelShift stays empty, CurrentShift
// answers null and GearShiftUp returns before it judges anything, so the race can still be driven.
void GameHandler::LoadShifts() {
  if (!levelShift.empty()) return;
  // The windows are offsets below each vehicle's redline, so none may reach the lowest one.
  float lowestRedline = std::numeric_limits<float>::max();
  // The lowest redline decides for all vehicles. With redlines of 6500 and 6000 the bound is 6000:
  // an offset of 6200 would still fit the first engine, but would point to −200 RPM on the second.
  for (auto& v : Player_SUVs)
    if (auto* car = v ? v->GetComponent<VehicleController>() : nullptr)
      lowestRedline = std::min(lowestRedline, car->maxEngineRPM);
  try {
    levelShift = LoadLevelShifts(engine().dataDir() / levelShiftFile, lowestRedline);
  } catch (const LevelShiftError& e) {
    log::error(e.what());
  }
}

// Maps a saved choice outside the list to 0: with three vehicles, a stored 3 or −1 selects the
// first. An empty list also gives 0, which is no valid index then, so callers compare with the
// size again.
int GameHandler::CurrentVarno() const {
  int n = engine().prefs().GetInt(keys::CurrentVarno);
  return n >= 0 && n < static_cast<int>(Player_SUVs.size()) ? n : 0;
}

GameObject* GameHandler::PlayerObject() const {
  size_t n = static_cast<size_t>(CurrentVarno());
  return n < Player_SUVs.size() ? Player_SUVs[n].get() : nullptr;
}

// The cast turns a negative index into a huge number, so the single comparison rejects both ends
// of the range.
GameObject* GameHandler::OpponentObject() const {
  size_t n = static_cast<size_t>(aivehicleIndex);
  return n < AI_SUVs.size() ? AI_SUVs[n].get() : nullptr;
}

// CurrentLevel counts from 1 and the list from 0, so level 1 reads levelShift[0]. The result
// points into the vector and must not be kept across a change to it.
const LevelShift* GameHandler::CurrentShift() const {
  size_t n = static_cast<size_t>(CurrentLevel - 1);
  return CurrentLevel >= 1 && n < levelShift.size() ? &levelShift[n] : nullptr;
}

void GameHandler::Start() {
  if (VoiceDialogs* voice = VoiceDialogs::Instance.get()) voice->StopMusic();
  SetActive(gearUp, false);
  SetActive(Play, true);
  SetActive(timeline, true);
  // Resets the scale in case the last scene left it changed; at 0 the countdown, which runs on
  // scaled time, would never move.
  engine().time().setTimeScale(1);
  GameObject* player = PlayerObject();
  playervehicle = player ? player->GetComponent<VehicleController>() : nullptr;
  vehicleSpecs = VehicleUpgradeStore::Records(engine());
  // Record n loads the saved values of vehicle n. VehicleSpecs skips its work without a message
  // when the record or playervehicle is missing, so both have to be filled before it is called.
  for (size_t n = 0; n < vehicleSpecs.size(); ++n)
    vehicleSpecs[n].LoadFrom(engine().prefs(), static_cast<int>(n));
  VehicleSpecs();
  CurrentLevel = kRaceLevel;
  if (static_cast<size_t>(CurrentLevel - 1) < levels.size())
    SetActive(levels[static_cast<size_t>(CurrentLevel - 1)], true);
  isPause = false;
  VarnoEnable();
  // A valid opponentOverride wins; any other value, such as −1, leaves the choice to the random
  // draw. With no opponents at all, OpponentObject finds nothing at whatever index results, and
  // the race runs without one.
  aivehicleIndex = opponentOverride >= 0 && opponentOverride < static_cast<int>(AI_SUVs.size())
                       ? opponentOverride
                       : engine().random().Range(0, static_cast<int>(AI_SUVs.size()));
  if (GameObject* opponent = OpponentObject()) {
    opponent->SetActive(true);
    aiVehicle = opponent->GetComponent<AiVehicleController>();
  }
  EnablePanels(kHudPanel);
  StartCoroutine(Counting());
  if (AdsManager* ads = AdsManager::Instance.get()) {
    ads->HideBanner();
    ads->HideLargeBanner();
  }
  // The gas pedal covers its part of the screen, seen by touches but not by the eye.
  if (Play)
    if (auto* image = Play->GetComponent<Image>())
      image->color = Color{255 / 255.0f, 255 / 255.0f, 225 / 255.0f, 0};
}

// Lays the upgrade record over the set-up: top speed and engine torque are replaced, everything
// else stays as the vehicle was built. The record has the same index as the vehicle in
// Player_SUVs.
void GameHandler::VehicleSpecs() {
  size_t n = static_cast<size_t>(CurrentVarno());
  if (!playervehicle || n >= vehicleSpecs.size()) return;
  playervehicle->maxSpeed = static_cast<float>(vehicleSpecs[n].maxSpeed);
  playervehicle->engineTorque = static_cast<float>(vehicleSpecs[n].engineTorque);
}

// Switches all player vehicles off before the chosen one goes on, so at most one is active
// whatever state they were left in.
void GameHandler::VarnoEnable() {
  for (auto& v : Player_SUVs) SetActive(v, false);
  if (GameObject* v = PlayerObject()) v->SetActive(true);
}

// Holds both vehicles until the start signal: the opponent's driver is disabled and the player's
// gearbox goes to neutral. Nothing here releases them; StartGame does, so a start that bypasses it
// would leave both standing.
Routine GameHandler::Counting() {
  co_await WaitForSeconds{0};
  if (aiVehicle) aiVehicle->setEnabled(false);
  if (playervehicle) playervehicle->neutralGear = true;
  co_await WaitForSeconds{kCountingPanelDelay};
  if (CountingPanel) CountingPanel->setEnabled(true);
}

// ---- every frame ----

void GameHandler::Update() { ForceOpponentGear(); }

// Sets the gear again every frame, which overrides a change made in between; when OpponentGear
// answers nothing, the current gear stays. aiCount lets AISpeedController run once per race,
// because that call rewrites the saved try count from its old value and repeating it could move
// the count many times.
void GameHandler::ForceOpponentGear() {
  if (!AiVehicleController::current) return;
  GameObject* opponent = OpponentObject();
  VehicleController* car = opponent ? opponent->GetComponent<VehicleController>() : nullptr;
  if (!car) return;
  if (std::optional<int> gear = OpponentGear(car->speed)) car->currentGear = *gear;
  if (aiCount == 0) {
    aiCount = 1;
    AISpeedController();
  }
}

// OpponentCapFor turns the saved count into the count to store and, for some counts, a top speed
// for the opponent. Without such a cap the vehicle keeps the speed it has. The count is stored
// even when there is no opponent vehicle.
void GameHandler::AISpeedController() {
  PlayerPrefs& prefs = engine().prefs();
  OpponentCap cap = OpponentCapFor(prefs.GetInt(keys::RaceTries));
  playCount = cap.playCount;
  GameObject* opponent = OpponentObject();
  if (auto* car = opponent ? opponent->GetComponent<VehicleController>() : nullptr)
    if (cap.maxSpeed) car->maxSpeed = *cap.maxSpeed;
  prefs.SetInt(keys::RaceTries, playCount);
}

// Refreshes both progress bars, keeps the pedal pressed after the start and withdraws the shift
// button at the top. Gears count from 0, so with six gears the button goes once currentGear
// reaches 5.
void GameHandler::OnGUI() {
  auto bar = [this](GameObject* vehicle, float& distance, const Ref<Image>& image) {
    if (!vehicle || !endPoint) return;
    // The bar follows the inverse of the straight-line distance: 200 m gives 2 * (10 / 200) = 0.1
    // and 40 m gives 0.5, so it creeps at first and rushes near the end. At distance 0 the float
    // division gives infinity, which the clamp turns into 1.
    distance = Vector3::Distance(vehicle->transform().position(), endPoint->transform().position());
    // Full within 20 m of the finish point; the image holds the fill to [0, 1].
    if (image) image->fillAmount = std::clamp(2 * (10 / distance), 0.0f, 1.0f);
  };
  bar(PlayerObject(), playerDistance, playerImage);
  bar(OpponentObject(), aiDistance, aiImage);
  if (isGameStart) RunCar();
  // In its top gear a vehicle cannot shift up, so the button is not offered either.
  if (playervehicle && (playervehicle->currentGear > kHiddenGearIndex ||
                        playervehicle->currentGear >= playervehicle->totalGears - 1))
    DisableGear();
}

// Presses the pedal for the player, so no touch is needed to keep accelerating. OnGUI repeats this
// on each pass after the start, which overrides a release in between.
void GameHandler::RunCar() {
  if (Play)
    if (auto* pedal = Play->GetComponent<PedalButton>()) pedal->isPressing = true;
}

// Hides the hints together with the button. OnGUI repeats the call while the top gear is in, so a
// hint shown in between disappears again.
void GameHandler::DisableGear() {
  SetActive(gearUp, false);
  for (auto& hint : gearChangeIndicator) SetActive(hint, false);
}

// ---- the start and the shifts ----

void GameHandler::StartGame() {
  // The flag and the start time belong together: CountDown waits for the flag and then subtracts
  // raceStartTime, so setting one without the other would show a wrong clock.
  isGameStart = true;
  raceStartTime = engine().time().time();
  SetActive(countDown, false);
  if (aiVehicle) aiVehicle->setEnabled(true);
  if (playervehicle) {
    playervehicle->neutralGear = false;
    playervehicle->currentGear = 0;
  }
  // Window 0 belongs to the launch; GearShiftUp loads the ones for later shifts. Without a shift
  // table both bounds keep their earlier values.
  if (const LevelShift* shift = CurrentShift()) {
    lowerRPM = shift->lowerRPM[0];
    higherRPM = shift->higherRPM[0];
    if (playervehicle) playervehicle->rawEngineRPM = static_cast<float>(shift->negativeRPM);
  }
  // Only the image is disabled. The object stays active, since RunCar still presses the
  // PedalButton on it.
  if (Play)
    if (auto* image = Play->GetComponent<Image>()) image->setEnabled(false);
  SetActive(gearUp, true);
  // The launch is judged like a shift, on the engine speed at the signal, so the bounds must be in
  // place before this call.
  ShiftManager();
}

// Compares the current vehicle's engine speed with the bounds, which count down from its redline:
// an offset of 500 means 6000 RPM on an engine that ends at 6500 and 5500 RPM on one that ends at
// 6000. One window can therefore serve different engines.
void GameHandler::ShiftManager() {
  VehicleController* car = VehicleController::current();
  if (!car) return;
  Verdict(JudgeShift(car->engineRPM, car->maxEngineRPM, {lowerRPM, higherRPM}));
}

// Counts the shift, starts its banner routine and passes the result to the vehicle. Early and late
// shifts both end in Late_EarlyShift, so for the vehicle they are the same; only the counter and
// the routine differ.
void GameHandler::Verdict(ShiftVerdict verdict) {
  switch (verdict) {
    case ShiftVerdict::Perfect:
      ++perfectShifts;
      StartCoroutine(_perfectcall());
      if (playervehicle) playervehicle->PerfectShift();
      break;
    case ShiftVerdict::Early:
      ++earlyShifts;
      StartCoroutine(_earlycall());
      if (playervehicle) playervehicle->Late_EarlyShift();
      break;
    case ShiftVerdict::Late:
      ++lateShifts;
      StartCoroutine(_lateCall());
      if (playervehicle) playervehicle->Late_EarlyShift();
      break;
  }
  if (VoiceDialogs* voice = VoiceDialogs::Instance.get()) voice->PlayGearChange();
}

// Takes its argument by value because the coroutine outlives the call: a reference to the caller's
// object could dangle after the first wait.
Routine GameHandler::Banner(Ref<GameObject> shown) {
  co_await WaitForSeconds{0};
  // The other two go off first, so a quick second shift with a different verdict replaces the
  // earlier banner instead of appearing beside it.
  for (Ref<GameObject>* banner : {&Perfect, &Early, &Late})
    if (*banner != shown) SetActive(*banner, false);
  SetActive(shown, true);
  co_await WaitForSeconds{kBannerSeconds};
  SetActive(shown, false);
}

void GameHandler::GearShifted(VehicleController& vehicle) { GearShiftUp(vehicle); }

// The order counts: load the window, judge the shift, then drop rawEngineRPM. The drop comes last
// so that the verdict rests on the engine speed at the moment of the shift. When ShiftWindowIndex
// gives no window, the previous bounds stay and the shift is judged by them.
void GameHandler::GearShiftUp(VehicleController& vehicle) {
  const LevelShift* shift = CurrentShift();
  if (!shift) return;
  if (std::optional<int> window = ShiftWindowIndex(vehicle.currentGear, vehicle.neutralGear)) {
    lowerRPM = shift->lowerRPM[static_cast<size_t>(*window)];
    higherRPM = shift->higherRPM[static_cast<size_t>(*window)];
  }
  ShiftManager();
  vehicle.rawEngineRPM = static_cast<float>(shift->negativeRPM);
}

// Answers nullopt when the level has no table or the index lies outside 0 to kWindows − 1, so a
// caller may ask for the window after the last one without checking first.
std::optional<ShiftWindow> GameHandler::ShiftWindowAt(int index) const {
  const LevelShift* shift = CurrentShift();
  if (!shift || index < 0 || static_cast<size_t>(index) >= LevelShift::kWindows)
    return std::nullopt;
  return shift->Window(index);
}

// The mere presence of the key ends the lesson, whatever its value. This method does not write the
// key, so until it is stored each call reaches the tutorial again.
void GameHandler::ShiftWindowReached() {
  if (engine().prefs().HasKey(keys::RacingTutorial)) return;
  if (RacingModeTutorial* tutorial = RacingModeTutorial::Instance.get()) tutorial->GearTutorial();
}

// ---- the player's pause ----

void GameHandler::Pause() {
  // Once the result panel is up there is nothing left to stop.
  if (pausedByPlayer || (isPause && isGameStart)) return;
  pausedByPlayer = true;
  // Everything of the race runs on scaled time: the intro, the countdown, the clock, the
  // vehicles, the finish's slow motion. Standing it still stops them all where they are.
  scaleBeforePause_ = engine().time().timeScale();
  // The old scale must be saved before this line; read afterwards it would be 0, and Resume would
  // leave the race frozen.
  engine().time().setTimeScale(0);
  AudioListener::pause = true;
  LockRaceButtons(true);
  // Hidden, so the key that opens the panel (Esc) cannot press it again when the panel closes.
  SetActive(pauseButton, false);
  SetActive(pausePanel, true);
}

// Ignores a call without a pause, which would otherwise put an outdated time scale back in the
// middle of the race.
void GameHandler::Resume() {
  if (!pausedByPlayer) return;
  pausedByPlayer = false;
  // Restores the saved scale rather than 1, so a pause taken during the finish returns to its slow
  // motion.
  engine().time().setTimeScale(scaleBeforePause_);
  AudioListener::pause = false;
  LockRaceButtons(false);
  SetActive(pausePanel, false);
  SetActive(pauseButton, true);
}

void GameHandler::RestartRace() {
  LeavePause();
  LoadScene(kRaceScene);
}

// Ends a pause for good before a scene change. Unlike Resume it leaves the buttons locked and the
// pause button hidden, as the scene holding them is about to be replaced. Without a pause it does
// nothing, so callers need not ask first.
void GameHandler::LeavePause() {
  if (!pausedByPlayer) return;
  pausedByPlayer = false;
  // The loading routine waits on scaled time; the next scene sets its own scale.
  engine().time().setTimeScale(1);
  AudioListener::pause = false;
  SetActive(pausePanel, false);
}

// Locks only the buttons that can be pressed right now and remembers them. Unlocking gives back
// exactly those, so a button that was already disabled before the pause stays disabled.
void GameHandler::LockRaceButtons(bool locked) {
  if (!locked) {
    for (const Ref<Button>& button : lockedButtons_)
      if (button) button->interactable = true;
    lockedButtons_.clear();
    return;
  }
  if (Refrence.size() <= kHudPanel || !Refrence[kHudPanel]) return;
  // The gear button and the lessons' buttons answer keys as well as taps: the panel over them
  // stops only the taps.
  auto lock = [this](auto& self, Transform& at) -> void {
    for (Button* button : at.gameObject().GetComponents<Button>())
      if (button->interactable) {
        button->interactable = false;
        lockedButtons_.emplace_back(button);
      }
    for (Transform* child : at.children()) self(self, *child);
  };
  // The lambda receives itself as an argument because it cannot name itself inside its own body.
  // It then walks the whole tree under the panel: an object's own buttons first, then each child.
  lock(lock, Refrence[kHudPanel]->transform());
}

// ---- finish and results ----

int GameHandler::Pick(const std::vector<int>& list) {
  // The list must not be empty, as there would be no entry to return. The check works only in
  // builds without NDEBUG.
  assert(!list.empty() && "The race scene gives every reward and bonus list at least one entry.");
  return list[static_cast<size_t>(engine().random().Range(0, static_cast<int>(list.size())))];
}

// With lastMatch the search runs from the back, so a name listed twice gives its last entry: in
// {a, b, a}, entry 2 instead of 0. When nothing matches, the image keeps its sprite.
void GameHandler::SetAvatar(Image* image, const std::string& name, bool lastMatch) {
  if (!image) return;
  auto match = [&](const std::string& sprite) { return sprite == name; };
  if (lastMatch) {
    auto it = std::find_if(Avatar.rbegin(), Avatar.rend(), match);
    if (it != Avatar.rend()) image->sprite = *it;
  } else {
    auto it = std::find_if(Avatar.begin(), Avatar.end(), match);
    if (it != Avatar.end()) image->sprite = *it;
  }
}

// Fills the result panel ahead of time, while the finish still plays. The player draws from the
// winning lists and the opponent from the OnFail lists.
void GameHandler::WinResult() {
  PlayerPrefs& prefs = engine().prefs();
  if (VoiceDialogs* voice = VoiceDialogs::Instance.get()) voice->PlayMusic();
  // The drawn number is kept nowhere but in the label. CreditReward later reads PlayerReward and
  // PlayerBonus back to know what to pay, so both texts must remain plain numbers with at most a
  // leading plus.
  if (PlayerReward) PlayerReward->text = std::to_string(Pick(_PlayerReward));
  if (OpponentReward) OpponentReward->text = std::to_string(Pick(_OpponentRewardOnFail));
  if (LoserName) LoserName->text = prefs.GetString(keys::OpponentName);
  if (PlayerBonus) PlayerBonus->text = "+" + std::to_string(Pick(_PlayerBonus));
  if (OpponentBonus) OpponentBonus->text = "+" + std::to_string(Pick(_OpponentBonusOnFail));
  if (WinnerName) WinnerName->text = prefs.GetString(keys::PlayerName);
  if (ResultToShow.size() > 1) {
    SetActive(ResultToShow[0], true);
    SetActive(ResultToShow[1], false);
  }
  SetAvatar(AvatarPlayer.get(), prefs.GetString(keys::PlayerAvatar), false);
  SetAvatar(AvatarOpponent.get(), prefs.GetString(keys::OpponentAvatar), true);
  SetActive(_Next, true);
  SetActive(_Retry, false);
  SetActive(upgrade, false);
  // Progress is recorded before the slow motion begins, so leaving during the finish does not lose
  // the unlocked level.
  SetPlayerPref();
  StartFinish("FinishWin");
}

// WinnerName and LoserName are places on the panel, while PlayerReward and OpponentReward belong
// to the two parties. A loss therefore swaps names and avatars, but the player's own amounts still
// go where CreditReward looks for them.
void GameHandler::FailedResult() {
  PlayerPrefs& prefs = engine().prefs();
  // A loss starts the count over, so the next race asks OpponentCapFor about 0 tries.
  prefs.SetInt(keys::RaceTries, 0);
  if (VoiceDialogs* voice = VoiceDialogs::Instance.get()) voice->PlayMusic();
  if (OpponentReward) OpponentReward->text = std::to_string(Pick(_OpponentReward));
  if (PlayerReward) PlayerReward->text = std::to_string(Pick(_PlayerRewardOnFail));
  if (WinnerName) WinnerName->text = prefs.GetString(keys::OpponentName);
  if (PlayerBonus) PlayerBonus->text = "+" + std::to_string(Pick(_PlayerBonusOnFail));
  if (OpponentBonus) OpponentBonus->text = "+" + std::to_string(Pick(_OpponentBonus));
  if (LoserName) LoserName->text = prefs.GetString(keys::PlayerName);
  if (ResultToShow.size() > 1) {
    SetActive(ResultToShow[0], false);
    SetActive(ResultToShow[1], true);
  }
  // The winner's side shows the opponent.
  SetAvatar(AvatarOpponent.get(), prefs.GetString(keys::PlayerAvatar), false);
  SetAvatar(AvatarPlayer.get(), prefs.GetString(keys::OpponentAvatar), true);
  SetActive(_Retry, true);
  SetActive(_Next, false);
  SetActive(upgrade, true);
  StartFinish("FinishFail");
}

// Shows the finish camera without the driving canvas, which ShowResultPanel brings back. The race
// runs on scaled time, so the wait is longer by the wall clock: at a scale of 0.5, one scaled
// second would take two real ones.
void GameHandler::StartFinish(const char* finish) {
  SetActive(finishCam, true);
  SetActive(driveCanvas, false);
  engine().time().setTimeScale(kFinishTimeScale);
  Invoke(finish, kFinishSeconds);
}

// Backdrop 0 belongs to a win and 1 to a loss. DisableWin and DisableLose switch off those same
// indices, so each number must stay matched with its method name.
void GameHandler::FinishWin() { ShowResultPanel(0, "DisableWin"); }
void GameHandler::FinishFail() { ShowResultPanel(1, "DisableLose"); }

void GameHandler::ShowResultPanel(size_t backdrop, const char* after) {
  if (GameObject* sounds = engine().Find("All Audio Sources")) sounds->SetActive(false);
  // Together with isGameStart this tells Pause that the result is up, and it refuses from here on.
  isPause = true;
  // Ends the slow motion before the Invoke below, so the result animation's delay passes at normal
  // speed.
  engine().time().setTimeScale(1);
  SetActive(driveCanvas, true);
  if (backdrop < resultBg.size()) SetActive(resultBg[backdrop], true);
  KeepBannerSlot(backdrop == 0);
  EnablePanels(kResultPanel);
  CreditReward();
  Invoke(after, kResultAnimationDelay);
}

void GameHandler::KeepBannerSlot(bool kept) {
  // The large banner joins a won race's result two seconds after it opens: the panel keeps its
  // slot clear from the start, so it does not jump aside when the banner comes. No banner
  // follows a loss, so that panel has the whole screen.
  GameObject* panel = kResultPanel < static_cast<int>(Refrence.size())
                          ? Refrence[static_cast<size_t>(kResultPanel)].get()
                          : nullptr;
  SafeArea* area = panel ? panel->GetComponent<SafeArea>() : nullptr;
  if (!area) return;
  if (kept)
    area->reserve = {"largebanner"};
  else
    area->reserve.clear();
}

void GameHandler::CreditReward() {
  // The panel shows the player a reward and a bonus: they are paid, once per race.
  if (rewardCredited) return;
  rewardCredited = true;
  // Turns a label back into coins: "120" gives 120 and "+50" gives 50, so that pair pays 170. An
  // unset label, text that does not start with a number and a number too large for int all give 0,
  // and a negative one is raised to 0.
  auto amount = [](const Ref<Text>& label) {
    if (!label) return 0;
    std::string digits = label->text;
    if (!digits.empty() && digits.front() == '+') digits.erase(0, 1);
    try {
      return std::max(0, std::stoi(digits));
    } catch (const std::exception&) {
      return 0;
    }
  };
  AddCoins(engine().prefs(), amount(PlayerReward) + amount(PlayerBonus));
}

void GameHandler::DisableWin() {
  if (!resultBg.empty()) SetActive(resultBg[0], false);
  if (resultAnimation) resultAnimation->Play();
  if (AdsManager* ads = AdsManager::Instance.get()) {
    ads->ShowLargeBanner();
    ads->Show_Floored_Simple_Video();
  }
}

// The loss chain ends without ads; ShowFailAds makes the same two ad calls as DisableWin, but has
// to be called separately.
void GameHandler::DisableLose() {
  if (resultBg.size() > 1) SetActive(resultBg[1], false);
  if (resultAnimation) resultAnimation->Play();
}

// Raises the stored level by at most one per win and never past CurrentLevel: at level 3 a stored
// 1 becomes 2, while a stored 3 stays. Winning the same level repeatedly cannot unlock anything
// beyond it.
void GameHandler::SetPlayerPref() {
  PlayerPrefs& prefs = engine().prefs();
  int unlocked = prefs.GetInt(keys::UnlockLevels3);
  if (unlocked < CurrentLevel) prefs.SetInt(keys::UnlockLevels3, unlocked + 1);
}

// ---- navigation ----

void GameHandler::Next() {
  // On the last level nothing is stored, so Mode3Level is not pushed past kLevelCount, but the
  // race scene loads either way.
  if (CurrentLevel < kLevelCount) engine().prefs().SetInt(keys::Mode3Level, CurrentLevel + 1);
  LoadScene(kRaceScene);
}

void GameHandler::Restart() {
  // A retry needs at least 1 energy; at 0 the call ends without any effect. Otherwise the energy
  // display shows for kRetryDelay before DelayRestart changes the scene.
  if (engine().prefs().GetInt(keys::Energy) <= 0) return;
  SetActive(energyCam, true);
  if (canvas) canvas->renderMode = RenderMode::ScreenSpaceCamera;
  SetActive(energyParticle, true);
  if (EnergyManager* energy = EnergyManager::Instance.get()) energy->SetEnergyValueText();
  Invoke("DelayRestart", kRetryDelay);
}

// The way back to a race leads through the menu scene. The Versus key is set before the load, so
// that it is already in the prefs when that scene starts.
void GameHandler::DelayRestart() {
  engine().prefs().SetInt(keys::Versus, 1);
  LoadScene(kMenuScene);
}

void GameHandler::UpgradeVehicle() {
  engine().prefs().SetInt(keys::UpgradeVehicleMenu, 1);
  LoadScene(kMenuScene);
}

// LeavePause has to come before the load, which would not get past its waits at a time scale of 0.
void GameHandler::MainMenu() {
  LeavePause();
  LoadScene(kMenuScene);
  if (AdsManager* ads = AdsManager::Instance.get()) ads->HideLargeBanner();
}

void GameHandler::ShowFailAds() {
  if (AdsManager* ads = AdsManager::Instance.get()) {
    ads->ShowLargeBanner();
    ads->Show_Floored_Simple_Video();
  }
}

void GameHandler::CustomLink(std::string link) { engine().device().OpenURL(link); }

}  // namespace gb
