/*
 * Runs one offroad level from scene load to its end. Awake claims the shared instance and builds
 * the vehicles if the list is empty. Start then reads the stored level, builds its ground, moves
 * the start point onto it and puts the driven vehicle there, in that order because each step
 * relies on the one before. Update keeps the automatic brake and the brake lights in step. The
 * level ends through _Completed or Failed, and the buttons load the next scene. Varno and VarnoRB
 * share one index, the stored vehicle number.
 */
#include "offroad/Game_Manager.h"

#include <algorithm>
#include <cmath>

#include "ambience/brakeLightController.h"
#include "ambience/miniCameraScript.h"
#include "core/Coins.h"
#include "core/PrefKeys.h"
#include "core/StoredNumbers.h"
#include "level/DrivingAids.h"
#include "level/LevelSession.h"
#include "menu/MenuHandler.h"
#include "offroad/CourseTerrain.h"
#include "offroad/OffroadCourseBuilder.h"
#include "offroad/WheelSpray.h"
#include "platform/device/Device.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/vehicle/VehicleSettings.h"
#include "services/AdsManager.h"
#include "services/AnalyicsManager.h"
#include "services/VoiceDialogs.h"

namespace gb {

// The strings are the names the binder registers, so a C++ member can be renamed as long as its
// string stays the same.
void Game_Manager::Bind(ClassBinder<Game_Manager>& b) {
  BindLoading(b);
  b.field("Levels", &Game_Manager::Levels);
  b.field("LevelsPosition", &Game_Manager::LevelsPosition);
  b.field("CurrentLevel", &Game_Manager::CurrentLevel);
  b.field("VarnoRB", &Game_Manager::VarnoRB);
  b.field("Varno", &Game_Manager::Varno);
  b.field("CoinsText", &Game_Manager::CoinsText);
  b.field("LevelCount", &Game_Manager::LevelCountText);
  b.field("mirrorFrame", &Game_Manager::mirrorFrame);
  b.field("dashboard", &Game_Manager::dashboard);
  b.field("isPause", &Game_Manager::isPause);
  b.field("brakePREssing", &Game_Manager::brakePREssing);
  b.field("RacePRessing", &Game_Manager::RacePRessing);
  b.field("JugaadiCompleteBtn", &Game_Manager::JugaadiCompleteBtn);
  b.field("i", &Game_Manager::i);
  b.op("VarnoEnable", &Game_Manager::VarnoEnable);
  b.op("EnablePanels", &Game_Manager::EnablePanels);
  b.op("Pause", &Game_Manager::Pause);
  b.op("Resume", &Game_Manager::Resume);
  b.op("Next", &Game_Manager::Next);
  b.op("Restart", &Game_Manager::Restart);
  b.op("Menu", &Game_Manager::Menu);
  b.op("SetPlayerPref", &Game_Manager::SetPlayerPref);
  b.op("_Completed", &Game_Manager::_Completed);
  b.op("CompleteDelay", &Game_Manager::CompleteDelay);
  b.op("Failed", &Game_Manager::Failed);
  b.op("Controls", &Game_Manager::Controls);
  b.op("ControlChanger", &Game_Manager::ControlChanger);
  b.op("Pointer_Down", &Game_Manager::Pointer_Down);
  b.op("Pointer_Up", &Game_Manager::Pointer_Up);
  b.op("ActiveDashboard", &Game_Manager::ActiveDashboard);
  b.op("UpdateCoins", &Game_Manager::UpdateCoins);
  b.op("JugaadiComplete", &Game_Manager::JugaadiComplete);
  b.op("CustomLink", &Game_Manager::CustomLink);
  b.op("open_url", &Game_Manager::open_url);
}

// ---- level set-up ----

void Game_Manager::Awake() {
  LocalInstance = this;
  VehicleSettings::Instance().useAutomaticGear = true;
  if (AnalyicsManager* analytics = AnalyicsManager::Instance.get())
    analytics->LogEventNoParam("Mode2_Gameplay");
  // A list already filled is kept, so the roster is built only when there are no vehicles yet.
  // This must happen before Start, which enables and places one of them.
  if (Varno.empty()) BuildVehicles();
}

void Game_Manager::OnDestroy() {
  // Clears the shared pointer only while it still points here, so a controller that has since
  // claimed it in its own Awake is not lost.
  if (LocalInstance == this) LocalInstance = nullptr;
}

// Fills Varno and VarnoRB in roster order, one entry each per vehicle, so the same number finds a
// vehicle, its body and its ride height. If the vehicle file cannot be used, the fault is logged
// and both lists stay as they were; the lookups below then give null.
void Game_Manager::BuildVehicles() {
  try {
    roster_.Build(scene(), engine().dataDir() / "vehicles.json");
  } catch (const std::exception& e) {
    log::error(std::string("offroad level without vehicles: ") + e.what());
    return;
  }
  for (size_t n = 0; n < roster_.size(); ++n) {
    GameObject* v = roster_.vehicle(n);
    v->AddComponent<WheelSpray>();
    Varno.emplace_back(v);
    VarnoRB.emplace_back(v->GetComponent<Rigidbody>());
  }
}

int Game_Manager::CurrentVarno() const {
  // With no vehicles the upper bound below would be -1, so 0 is returned before the range is
  // formed.
  if (Varno.empty()) return 0;
  // A stored number outside the list counts as absent and gives vehicle 0: with three vehicles, 2
  // is kept but 7 becomes 0.
  return StoredIntWithin(engine().prefs(), keys::CurrentVarno, 0,
                         static_cast<int>(Varno.size()) - 1, 0, OutOfRange::ReadAsAbsent);
}

GameObject* Game_Manager::DrivenVehicle() const {
  size_t n = static_cast<size_t>(CurrentVarno());
  // An empty list makes 0 < 0 false, so callers get null and must check for it.
  return n < Varno.size() ? Varno[n].get() : nullptr;
}

VehicleController* Game_Manager::DrivenController() const {
  GameObject* v = DrivenVehicle();
  return v ? v->GetComponent<VehicleController>() : nullptr;
}

// Water is tested before dirt, so a point below a pond's surface counts as water even where the
// bed is dirt. Without a terrain, dirt is not reported.
Game_Manager::Ground Game_Manager::GroundUnder(Vector3 point) const {
  for (const CourseWater& w : course_.water) {
    // In the pond's own axes: its surface is a yawed rectangle.
    Vector3 local =
        Quaternion::Euler(0, -w.yaw, 0) * (point - Vector3{w.position.x, 0, w.position.z});
    // The sizes are full extents, so half of each is compared: a pond of 10 by 6 covers less than
    // 5 either way along its x and less than 3 along its z.
    if (point.y < w.level && std::abs(local.x) < w.size.x / 2 && std::abs(local.z) < w.size.y / 2)
      return Ground::Water;
  }
  // The 0.3 margin lets a point slightly above the ground still count as touching it: over dirt at
  // height 2, anything below 2.3 qualifies.
  if (terrain_ && terrain_->SurfaceAt(point.x, point.z) == CourseTerrain::Surface::Dirt &&
      point.y < terrain_->HeightAt(point.x, point.z) + 0.3f)
    return Ground::Dirt;
  return Ground::Other;
}

void Game_Manager::VarnoEnable() {
  // Everything is switched off first, so exactly the driven vehicle is left active whatever the
  // scene had enabled.
  for (auto& v : Varno)
    if (v) v->SetActive(false);
  if (GameObject* v = DrivenVehicle()) v->SetActive(true);
}

void Game_Manager::BuildCourse() {
  // Levels count from 1 and slots from 0. A CurrentLevel of 0 wraps to a huge unsigned value,
  // which the bounds check on the next line rejects.
  size_t slot = static_cast<size_t>(CurrentLevel - 1);
  if (slot >= Levels.size() || !Levels[slot]) return;
  GameObject& root = *Levels[slot];
  // Built once: a course object that has its ground already is left as it is.
  if (root.transform().Find("Terrain")) return;
  OffroadCourse course;
  // A course file that is unreadable or faulty is logged and leaves the level without new ground;
  // terrain_ and course_ are not touched.
  try {
    course = LoadOffroadCourse(OffroadCourseFile(engine().dataDir(), CurrentLevel));
  } catch (const std::exception& e) {
    log::error(e.what());
    return;
  }
  auto terrain = std::make_shared<const CourseTerrain>(course);
  float ground = BuildOffroadCourse(scene(), root, course, terrain, CurrentLevel);
  terrain_ = std::move(terrain);
  // The start takes x and z from the file but its height from the builder's result. PlaceVehicle
  // reads this transform afterwards.
  if (slot < LevelsPosition.size() && LevelsPosition[slot]) {
    Transform& start = LevelsPosition[slot]->transform();
    start.setPosition({course.startPosition.x, ground, course.startPosition.z});
    start.setRotation(Quaternion::Euler(0, course.startYaw, 0));
  }
  // Moved last, because the terrain, the builder and the start point above still read the local
  // course.
  course_ = std::move(course);
}

void Game_Manager::PlaceVehicle() {
  size_t slot = static_cast<size_t>(CurrentLevel - 1);
  GameObject* v = DrivenVehicle();
  if (!v || slot >= LevelsPosition.size() || !LevelsPosition[slot]) return;
  const Transform& start = LevelsPosition[slot]->transform();
  // The ride height is looked up with the same vehicle number that chose the vehicle, so the two
  // cannot differ.
  VehicleRoster::Place(*v, start, roster_.RideHeight(static_cast<size_t>(CurrentVarno())));
}

void Game_Manager::Start() {
  PlayerPrefs& prefs = engine().prefs();
  // The last reward is cleared, so UpdateCoins shows 0 until _Completed stores a new one.
  prefs.SetInt(keys::OffroadReward, 0);
  isPause = false;
  VarnoEnable();
  // Every way into the scene writes the level first; a value outside 1..10 (a damaged store)
  // plays level 1 rather than an empty scene.
  CurrentLevel =
      StoredIntWithin(prefs, keys::Mode2Level, 1, kLevelCount, 1, OutOfRange::ReadAsAbsent);
  // The ground is built and the start moved before the vehicle is placed; the other way round, the
  // vehicle would be set at the old start point.
  BuildCourse();
  size_t slot = static_cast<size_t>(CurrentLevel - 1);
  if (slot < Levels.size() && Levels[slot]) Levels[slot]->SetActive(true);
  PlaceVehicle();
  if (LevelCountText) LevelCountText->text = std::to_string(CurrentLevel);
  session_.SendLevelEvent(CurrentLevel, "_S");
  if (AdsManager* ads = AdsManager::Instance.get())
    if (ads->IsJugaadiApk && JugaadiCompleteBtn) JugaadiCompleteBtn->SetActive(true);
  LevelSession::HideBanners();
  // Failed stops time by setting the scale to 0, so a level entered after a failure has to start
  // it again.
  engine().time().setTimeScale(1);
  // The mini-map follows whichever vehicle is driven: one target per vehicle number.
  if (miniCameraScript* map = scene().FindObjectOfType<miniCameraScript>())
    if (map->MiniMapTarget.empty()) map->MiniMapTarget = Varno;
  // The driven vehicle's flares are the ones the automatic brake switches.
  if (brakeLightController* lights = brakeLightController::instance.get())
    if (GameObject* v = DrivenVehicle()) {
      // Old entries are dropped first, so only flares of the driven vehicle are switched. A
      // vehicle lacking one of the two named children simply contributes fewer lights.
      lights->BrakeLights.clear();
      for (const char* name : {"BrakeLightLeft", "BrakeLightRight"})
        if (Transform* flare = v->transform().Find(name))
          lights->BrakeLights.emplace_back(&flare->gameObject());
    }
}

void Game_Manager::PlayVoice(int cue) {
  if (VoiceDialogs* voice = VoiceDialogs::Instance.get()) voice->PlayVoiceDialog(cue);
}

void Game_Manager::Update() { ApplyBrakeWhenGasNotPressed(); }

// Runs every frame. The result of the brake aid also drives the lights, so they show the same
// state as the automatic brake.
void Game_Manager::ApplyBrakeWhenGasNotPressed() {
  bool braking =
      DrivingAids::HoldBrakeUnlessGas(brakePREssing.get(), RacePRessing.get(), DrivenController());
  if (brakeLightController* lights = brakeLightController::instance.get())
    lights->SetBrakeLights(braking);
}

// ---- buttons ----

void Game_Manager::Pause() { session_.Pause(*this, isPause); }

void Game_Manager::Resume() { session_.Resume(*this, isPause); }

void Game_Manager::Next() {
  // Below level 10 the next number is stored before the scene loads, since Start reads it from
  // there: finishing 4 stores 5. CurrentLevel itself stays 4, so SetPlayerPref still works from
  // the finished level. Level 10 has no successor and leads to the menu.
  if (CurrentLevel < kLevelCount) {
    engine().prefs().SetInt(keys::Mode2Level, CurrentLevel + 1);
    LoadScene(kOffroadScene);
    SetPlayerPref();
  } else {
    LoadScene(kMenuScene);
  }
}

void Game_Manager::Restart() { LoadScene(kOffroadScene); }

void Game_Manager::Menu() {
  MenuHandler::isLevelSelectPannel = true;
  LoadScene(kMenuScene);
  LevelSession::HideLargeBanner();
}

void Game_Manager::CustomLink(std::string link) { engine().device().OpenURL(link); }
void Game_Manager::open_url(std::string url) { engine().device().OpenURL(url); }

void Game_Manager::JugaadiComplete() {
  // Takes the same path as a normal completion, reward included, but only when the ads manager
  // exists and its flag is set.
  if (AdsManager::Instance && AdsManager::Instance->IsJugaadiApk) _Completed();
}

// ---- completion and failure ----

void Game_Manager::SetPlayerPref() {
  PlayerPrefs& prefs = engine().prefs();
  int u = StoredIntWithin(prefs, keys::UnlockLevels2, 0, kLevelCount);
  // The stored count rises by one at most per call and not once it has reached the current level.
  // With 2 stored, finishing level 3 writes 3, and the second call from Next changes nothing. The
  // last level opens nothing further.
  if (u < CurrentLevel && CurrentLevel != kLevelCount) prefs.SetInt(keys::UnlockLevels2, u + 1);
}

void Game_Manager::UpdateCoins() {
  if (CoinsText) CoinsText->text = std::to_string(engine().prefs().GetInt(keys::OffroadReward));
}

// Adds the reward to the player's coins and also stores it under its own key, which UpdateCoins
// reads back. The pause flag is not set here but by CompleteDelay, after the short wait.
void Game_Manager::_Completed() {
  EnablePanels(kCompletePanel);
  SetPlayerPref();
  PlayerPrefs& prefs = engine().prefs();
  AddCoins(prefs, kReward);
  if (CoinsText) CoinsText->text = std::to_string(kReward);
  prefs.SetInt(keys::OffroadReward, kReward);
  StartCoroutine(CompleteDelay());
  // Only finishing exactly level 5 writes the racing keys; later levels leave them as they are.
  if (CurrentLevel == kRacingUnlockLevel) {
    prefs.SetString(keys::RacingMode, keys::kOpen);
    prefs.SetString(keys::Mode3Unlock, keys::kShown);
  }
  session_.SendLevelEvent(CurrentLevel, "_C");
}

Routine Game_Manager::CompleteDelay() {
  co_await WaitForSeconds{kCompleteDelaySeconds};
  LevelSession::CompletionAds(CurrentLevel);
  isPause = true;
}

void Game_Manager::Failed() {
  EnablePanels(kFailedPanel);
  session_.SendLevelEvent(CurrentLevel, "_F");
  // Freezes scaled game time behind the failed panel; Start sets it back to 1 when a level is
  // loaded again.
  engine().time().setTimeScale(0);
  isPause = true;
}

// ---- driving aids ----

void Game_Manager::Controls(int index) { DrivingAids::SelectScheme(engine().prefs(), index); }

void Game_Manager::ControlChanger() { DrivingAids::NextScheme(i); }

Rigidbody* Game_Manager::DrivenBody() const {
  size_t n = static_cast<size_t>(CurrentVarno());
  return n < VarnoRB.size() ? VarnoRB[n].get() : nullptr;
}

// The press and release pair hands the driven body to aids_, which was set up with drag 0.05 for
// held and 5 for released. The body is null when there are no vehicles.
void Game_Manager::Pointer_Down() { aids_.GasPointer(DrivenBody(), true); }

void Game_Manager::Pointer_Up() { aids_.GasPointer(DrivenBody(), false); }

void Game_Manager::ActiveDashboard(bool active) {
  if (dashboard) dashboard->SetActive(active);
  if (mirrorFrame) mirrorFrame->SetActive(active);
}

}  // namespace gb
