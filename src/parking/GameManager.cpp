/*
 * Runs a parking level from set-up to its end. Awake reads the stored level and makes sure there
 * are vehicles; Start then builds the course, places the driven vehicle at its start and prepares
 * the look, the unlock bars and the brake lights. Update watches the fuel and applies the
 * automatic brake, while buttons and obstacles call in from outside. Completed and Failed pass
 * through one shared flag, so a level ends one way. Choices and progress travel between scenes
 * through PlayerPrefs, which is why they are stored before the next scene needs them.
 */
#include "parking/GameManager.h"

#include <algorithm>

#include "ambience/TextureHandler.h"
#include "core/Coins.h"
#include "core/PrefKeys.h"
#include "core/StoredNumbers.h"
#include "level/DrivingAids.h"
#include "level/LevelSession.h"
#include "menu/MenuHandler.h"
#include "parking/FailedStatus.h"
#include "parking/ParkingCourse.h"
#include "platform/audio/AudioListener.h"
#include "platform/device/Device.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/vehicle/VehicleCamera.h"
#include "platform/vehicle/VehicleSettings.h"
#include "services/AdsManager.h"
#include "services/AnalyicsManager.h"
#include "services/Review_Manager.h"
#include "services/VoiceDialogs.h"

namespace gb {
namespace {

// Both tints are black and differ in opacity: the chosen button gets the weaker one, 110 of 255
// against 217.
const Color kChosenToggle{0, 0, 0, 110 / 255.0f};
const Color kOtherToggle{0, 0, 0, 217 / 255.0f};

}  // namespace

void GameManager::Bind(ClassBinder<GameManager>& b) {
  BindLoading(b);
  b.field("Levels", &GameManager::Levels);
  b.field("LevelsPosition", &GameManager::LevelsPosition);
  b.field("CurrentLevel", &GameManager::CurrentLevel);
  b.field("VarnoRB", &GameManager::VarnoRB);
  b.field("Varno", &GameManager::Varno);
  b.field("Hit_Count", &GameManager::Hit_Count);
  b.field("YellowStars", &GameManager::YellowStars);
  b.field("CameraControl", &GameManager::CameraControl);
  b.field("cameraRotation", &GameManager::cameraRotation);
  b.field("CoinsText", &GameManager::CoinsText);
  b.field("LevelsCount", &GameManager::LevelsCount);
  b.field("GroundMat", &GameManager::GroundMat);
  b.field("dressing", &GameManager::dressing);
  b.field("GroundTextures", &GameManager::GroundTextures);
  b.field("dashboard", &GameManager::dashboard);
  b.field("FilledImg", &GameManager::FilledImg);
  b.field("FilledText", &GameManager::FilledText);
  b.field("FilledText2", &GameManager::FilledText2);
  b.field("FilledImgBG", &GameManager::FilledImgBG);
  b.field("Congrats", &GameManager::Congrats);
  b.field("FilledImg2", &GameManager::FilledImg2);
  b.field("FilledImgBG2", &GameManager::FilledImgBG2);
  b.field("offroadUnlock", &GameManager::offroadUnlock);
  b.field("NewSkyBox", &GameManager::NewSkyBox);
  b.field("Clouds", &GameManager::Clouds);
  b.field("isPause", &GameManager::isPause);
  b.field("brakePREssing", &GameManager::brakePREssing);
  b.field("RacePRessing", &GameManager::RacePRessing);
  b.field("IsGameCompletedOrFail", &GameManager::IsGameCompletedOrFail);
  b.field("ReverseText", &GameManager::ReverseText);
  b.field("HandTutorial", &GameManager::HandTutorial);
  b.field("DirectionaLight", &GameManager::DirectionaLight);
  b.field("GroundMesh", &GameManager::GroundMesh);
  b.field("MediumToggleImage", &GameManager::MediumToggleImage);
  b.field("HIghToggleImage", &GameManager::HIghToggleImage);
  b.field("DefaultToggleImage", &GameManager::DefaultToggleImage);
  b.field("ShowSpeedTextMedium", &GameManager::ShowSpeedTextMedium);
  b.field("bar", &GameManager::bar);
  b.field("Toggles", &GameManager::Toggles);
  b.field("JugaadiCompleteBtn", &GameManager::JugaadiCompleteBtn);
  b.field("HitWarningSignTemplate", &GameManager::HitWarningSignTemplate);
  b.field("CrashImage", &GameManager::CrashImage);
  b.field("i", &GameManager::i);
  b.field("groundShadows", &GameManager::groundShadows);
  b.field("softSunShadows", &GameManager::softSunShadows);
  // The fill counters are class statics, so they go through staticField and not through field like
  // the per-object members.
  b.staticField("fill", &GameManager::fill);
  b.staticField("fill_value", &GameManager::fill_value);
  b.staticField("fill2", &GameManager::fill2);
  b.staticField("fill_value2", &GameManager::fill_value2);
  b.op("EnablePanels", &GameManager::EnablePanels);
  b.op("VarnoEnable", &GameManager::VarnoEnable);
  b.op("Pause", &GameManager::Pause);
  b.op("Resume", &GameManager::Resume);
  b.op("Next", &GameManager::Next);
  b.op("Restart", &GameManager::Restart);
  b.op("Menu", &GameManager::Menu);
  b.op("SkipLevel", &GameManager::SkipLevel);
  b.op("ShowGarage", &GameManager::ShowGarage);
  b.op("CustomLink", &GameManager::CustomLink);
  b.op("open_url", &GameManager::open_url);
  b.op("Eventmanager", &GameManager::Eventmanager);
  b.op("JugaadiComplete", &GameManager::JugaadiComplete);
  b.op("Completed", &GameManager::Completed);
  b.op("CompleteDelay", &GameManager::CompleteDelay);
  b.op("SetPlayerPref", &GameManager::SetPlayerPref);
  b.op("UpdateCoins", &GameManager::UpdateCoins);
  b.op("CheckLevelForFilled", &GameManager::CheckLevelForFilled);
  b.op("CheckLevelForFilled2", &GameManager::CheckLevelForFilled2);
  b.op("FilledToUnlock", &GameManager::FilledToUnlock);
  b.op("FilledToUnlock2", &GameManager::FilledToUnlock2);
  b.op("Failed", &GameManager::Failed);
  b.op("Controls", &GameManager::Controls);
  b.op("ControlChanger", &GameManager::ControlChanger);
  b.op("Pointer_Down", &GameManager::Pointer_Down);
  b.op("Pointer_Up", &GameManager::Pointer_Up);
  b.op("CheckPlayerPref", &GameManager::CheckPlayerPref);
  b.op("Toggle_Value", &GameManager::Toggle_Value);
  b.op("DefeultSpeed", &GameManager::DefeultSpeed);
  b.op("MediumSpeed", &GameManager::MediumSpeed);
  b.op("HIghSpeed", &GameManager::HIghSpeed);
  b.op("ColorReset", &GameManager::ColorReset);
  b.op("ShowSpeedText", &GameManager::ShowSpeedText);
  b.op("ActiveDashboard", &GameManager::ActiveDashboard);
  b.op("SHowReverseText", &GameManager::SHowReverseText);
}

// ---- level set-up ----

void GameManager::Awake() {
  LocalInstance = this;
  VehicleSettings::Instance().useAutomaticGear = true;
  CurrentLevel = StoredIntWithin(engine().prefs(), keys::Mode1Level, 1, kLevelCount);
  speedModes_ = LoadSpeedModes(engine().dataDir() / "speed_modes.json");
  // The vehicle list has to be filled before Start, which enables, places and attaches things to
  // its entries.
  if (Varno.empty()) BuildVehicles();
}

void GameManager::OnDestroy() {
  // Another manager may have registered itself by now, and its registration must not be wiped.
  if (LocalInstance == this) LocalInstance = nullptr;
  // The level's pause ends with the level: the menu it goes back to must not stay silent.
  AudioListener::pause = false;
}

void GameManager::BuildVehicles() {
  try {
    roster_.Build(scene(), engine().dataDir() / "vehicles.json");
  } catch (const std::exception& e) {
    // Varno stays empty after a failure. DrivenVehicle then returns null, and the code using it
    // has to cope with that.
    log::error(std::string("parking level without vehicles: ") + e.what());
    return;
  }
  // Both lists are filled in step, so one index means the same vehicle in Varno and in VarnoRB.
  // DrivenVehicle and DrivenBody rely on this.
  for (size_t n = 0; n < roster_.size(); ++n) {
    GameObject* v = roster_.vehicle(n);
    Varno.emplace_back(v);
    VarnoRB.emplace_back(v->GetComponent<Rigidbody>());
  }
}

int GameManager::CurrentVarno() const {
  // An empty list also gives 0, so the result is not proof of a valid index; callers check it
  // against the list size. With three vehicles, a stored 7 reads as 0 and not as 2.
  if (Varno.empty()) return 0;
  // Vehicle 0 is always owned; the nearest end of the list may not be.
  return StoredIntWithin(engine().prefs(), keys::CurrentVarno, 0,
                         static_cast<int>(Varno.size()) - 1, 0, OutOfRange::ReadAsAbsent);
}

GameObject* GameManager::DrivenVehicle() const {
  size_t n = static_cast<size_t>(CurrentVarno());
  return n < Varno.size() ? Varno[n].get() : nullptr;
}

VehicleController* GameManager::DrivenController() const {
  GameObject* v = DrivenVehicle();
  return v ? v->GetComponent<VehicleController>() : nullptr;
}

void GameManager::VarnoEnable() {
  // The whole list is switched off first, so exactly the driven vehicle remains active whatever
  // the scene had enabled.
  for (auto& v : Varno)
    if (v) v->SetActive(false);
  if (GameObject* v = DrivenVehicle()) v->SetActive(true);
}

void GameManager::BuildCourse() {
  // Levels count from 1 and the lists from 0: level 4 uses Levels[3]. A level without an entry
  // gets no course.
  if (CurrentLevel < 1 || CurrentLevel > static_cast<int>(Levels.size())) return;
  GameObject* root = Levels[static_cast<size_t>(CurrentLevel - 1)].get();
  // Built once: a course object that has its bay already is left as it is.
  if (!root || root->transform().Find("Bay")) return;
  ParkingCourse course;
  try {
    course = LoadCourse(CourseFile(engine().dataDir(), CurrentLevel));
  } catch (const std::exception& e) {
    // A course that cannot be loaded is logged and the level goes on without it; the start marker
    // then keeps the place it already had.
    log::error(e.what());
    return;
  }
  // The gb:: is needed because this member function hides the free function of the same name.
  gb::BuildCourse(scene(), *root, course);
  // A fault in the dressing leaves the lot bare; the course is still played.
  if (dressing) {
    try {
      dressing->Dress(course, CurrentLevel);
    } catch (const std::exception& e) {
      log::error(e.what());
    }
  }
  if (static_cast<size_t>(CurrentLevel - 1) < LevelsPosition.size())
    if (GameObject* start = LevelsPosition[static_cast<size_t>(CurrentLevel - 1)].get()) {
      // The start marker takes its pose from the course file. PlaceVehicle reads the marker
      // afterwards, so this must come first.
      start->transform().setPosition(course.startPosition);
      start->transform().setRotation(Quaternion::Euler(0, course.startYaw, 0));
    }
}

void GameManager::PlaceVehicle() {
  size_t slot = static_cast<size_t>(CurrentLevel - 1);
  GameObject* v = DrivenVehicle();
  // For level 0 the slot has already wrapped round to a huge number, but the tests on CurrentLevel
  // and on the list size both stop it before it is used as an index.
  if (!v || CurrentLevel < 1 || slot >= LevelsPosition.size() || !LevelsPosition[slot]) return;
  size_t n = static_cast<size_t>(CurrentVarno());
  VehicleRoster::Place(*v, LevelsPosition[slot]->transform(), roster_.RideHeight(n));
}

void GameManager::CarryShowcases() {
  // Each showcase turns about its vehicle, wherever the course has put it.
  for (size_t n = 0; n < cameraRotation.size() && n < Varno.size(); ++n)
    if (cameraRotation[n] && Varno[n]) {
      Transform& pivot = cameraRotation[n]->transform();
      // Once parented with a zero offset, the pivot sits at the vehicle's origin and follows it
      // while it drives, so the end camera finds it wherever the level stops.
      pivot.SetParent(&Varno[n]->transform(), false);
      pivot.localPosition = {};
      pivot.localRotation = Quaternion::identity();
    }
}

void GameManager::Start() {
  // The pause of a previous level's end or pause menu does not carry over into this one.
  AudioListener::pause = false;
  // Applies the stored speed mode. It finds the driven vehicle through the stored index, so it
  // does not depend on VarnoEnable having run.
  CheckPlayerPref();
  PlayerPrefs& prefs = engine().prefs();
  // This key holds the reward of the current level, not the player's total, so it restarts at
  // zero.
  prefs.SetInt(keys::ParkingReward, 0);
  if (!prefs.HasKey(keys::Tutorial)) prefs.SetInt(keys::Tutorial, 0);
  isPause = false;
  VarnoEnable();
  CurrentLevel = StoredIntWithin(prefs, keys::Mode1Level, 1, kLevelCount);
  // The order matters from here on: the course moves the start marker, the course object is then
  // activated, and after that the vehicle is put on the marker and the showcases are hung on the
  // vehicles.
  BuildCourse();
  if (CurrentLevel >= 1 && CurrentLevel <= static_cast<int>(Levels.size()))
    if (auto& course = Levels[static_cast<size_t>(CurrentLevel - 1)]) course->SetActive(true);
  PlaceVehicle();
  CarryShowcases();
  if (LevelsCount) LevelsCount->text = std::to_string(CurrentLevel);
  if (CurrentLevel == kReverseHintLevel) StartCoroutine(SHowReverseText());
  SetLevelLook(CurrentLevel);
  // The chase view keeps looking ahead when the vehicle reverses, until the gear lever asks.
  VehicleCamera::isCameraMove = false;
  PlayVoice(kStartCue);
  PrepareBars();
  session_.SendLevelEvent(CurrentLevel, "_S");
  LevelSession::HideBanners();
  if (AdsManager::Instance && AdsManager::Instance->IsJugaadiApk && JugaadiCompleteBtn)
    JugaadiCompleteBtn->SetActive(true);
  // The driven vehicle's brake lights are the ones the automatic brake switches.
  if (TextureHandler* look = TextureHandler::instance.get())
    if (GameObject* v = DrivenVehicle()) {
      // The list is emptied first so that lights named by the scene or left from another vehicle
      // are not switched too. A vehicle without these two children leaves it empty.
      look->BrakeLights.clear();
      for (const char* name : {"BrakeLightLeft", "BrakeLightRight"})
        if (Transform* flare = v->transform().Find(name))
          look->BrakeLights.emplace_back(&flare->gameObject());
    }
}

void GameManager::SetLevelLook(int level) {
  if (level < 1 || level > kLevelCount) return;
  // Three levels in a row share a look, and the three looks repeat: levels 1 to 3 are group 0, 4
  // to 6 group 1, 7 to 9 group 2, and level 10 is group 0 again. For level 14, 13 / 3 is 4, and 4
  // % 3 gives group 1.
  size_t group = static_cast<size_t>(((level - 1) / 3) % 3);
  if (GroundMat && group < GroundTextures.size()) GroundMat->color = GroundTextures[group];
  if (CameraControl && group < NewSkyBox.size())
    if (auto* eye = CameraControl->GetComponent<Camera>()) eye->skyTopColor = NewSkyBox[group];
  // The other groups change just the ground and sky colours; the light, shadow and cloud settings
  // below belong to group 1.
  if (group != 1) return;
  if (DirectionaLight) DirectionaLight->intensity = 1;
  // Without an AdsManager the device does not count as low quality, so the shadows are switched
  // on.
  bool low = AdsManager::Instance && AdsManager::Instance->Quality == DeviceQuality::Low;
  groundShadows = !low;
  softSunShadows = !low;
  if (GroundMat) GroundMat->receiveShadows = groundShadows;
  if (DirectionaLight && softSunShadows) DirectionaLight->shadows = LightShadows::Soft;
  if (Clouds) Clouds->SetActive(false);
}

void GameManager::PlayVoice(int cue) {
  if (VoiceDialogs* voice = VoiceDialogs::Instance.get()) voice->PlayVoiceDialog(cue);
}

void GameManager::Update() {
  // An empty tank calls Failed again in each following frame; the flag tested at the top of Failed
  // is what has to stop the repeats.
  if (VehicleController* car = VehicleController::current())
    if (car->useFuelConsumption && car->fuelTank <= 0) Failed();
  ApplyBrakeWhenGasNOtPress();
}

// ---- buttons ----

void GameManager::Pause() { session_.Pause(*this, isPause); }

void GameManager::Resume() { session_.Resume(*this, isPause); }

void GameManager::Next() {
  PlayerPrefs& prefs = engine().prefs();
  if (CurrentLevel < kLevelCount) {
    // A vehicle just won is selected for the next level, but only while the congratulations are on
    // display and its unlock key exists: vehicle 1 after level 10, vehicle 2 after level 20.
    if (Congrats && Congrats->activeInHierarchy()) {
      if (prefs.HasKey(keys::GetNewVarno) && CurrentLevel == 10)
        prefs.SetInt(keys::CurrentVarno, 1);
      else if (prefs.HasKey(keys::GetSecondVarno) && CurrentLevel == 20)
        prefs.SetInt(keys::CurrentVarno, 2);
    }
    // Stored before the load, because the next scene's Awake and Start take their level from this
    // key.
    prefs.SetInt(keys::Mode1Level, CurrentLevel + 1);
    LoadScene(kParkingScene);
  } else {
    // After level 30 there is no further parking level, so the mode is switched to off-road,
    // starting at its level 1.
    EnablePanels(kLoadingPanel);
    prefs.SetInt(keys::Mode2Level, 1);
    prefs.SetString(keys::Mode, keys::kModeOffRoad);
    LoadScene(kOffroadScene);
  }
  LevelSession::HideLargeBanner();
}

void GameManager::Restart() { LoadScene(kParkingScene); }

void GameManager::Menu() {
  // The flag is static and so survives the scene change to reach the menu.
  MenuHandler::isLevelSelectPannel = true;
  LoadScene(kMenuScene);
  LevelSession::HideLargeBanner();
}

void GameManager::SkipLevel() {
  // The last level has nothing to skip to: it goes back to the menu and leaves the stored level
  // and the unlocks alone.
  if (CurrentLevel >= kLevelCount) {
    engine().LoadScene(kMenuScene);
    return;
  }
  engine().prefs().SetInt(keys::Mode1Level, CurrentLevel + 1);
  engine().LoadScene(kParkingScene);
  // SetPlayerPref works from CurrentLevel, which is still the skipped level, and not from the
  // number stored two lines above.
  SetPlayerPref();
}

void GameManager::ShowGarage() {
  engine().LoadScene(kMenuScene);
  engine().prefs().SetString(keys::OpenGarage, "Show");
}

void GameManager::CustomLink(std::string link) { engine().device().OpenURL(link); }
void GameManager::open_url(std::string url) { engine().device().OpenURL(url); }

void GameManager::Eventmanager(std::string evnt) {
  if (AnalyicsManager* analytics = AnalyicsManager::Instance.get())
    analytics->LogEventNoParam(std::move(evnt));
}

void GameManager::JugaadiComplete() {
  if (AdsManager::Instance && AdsManager::Instance->IsJugaadiApk) Completed();
}

// ---- completion and rewards ----

UnlockBar GameManager::FirstBar() {
  // A new UnlockBar is made for each call, so progress that must last from one counting step to
  // the next cannot live in the bar object alone. The numbers are the first level of the bar's
  // range and the vehicle it wins.
  return {fill, fill_value, {FilledImg, FilledText, FilledImgBG}, 1, keys::GetNewVarno, 1};
}

UnlockBar GameManager::SecondBar() {
  return {fill2, fill_value2, {FilledImg2, FilledText2, FilledImgBG2}, 11, keys::GetSecondVarno, 2};
}

void GameManager::PrepareBars() {
  PlayerPrefs& prefs = engine().prefs();
  // The two conditions exclude each other: level 10 still belongs to the first bar, level 11 to
  // the second.
  FirstBar().Prepare(prefs, CurrentLevel <= 10, CurrentLevel);
  SecondBar().Prepare(prefs, CurrentLevel > 10, CurrentLevel);
}

void GameManager::CheckLevelForFilled() { FirstBar().SetStart(CurrentLevel); }
void GameManager::CheckLevelForFilled2() { SecondBar().SetStart(CurrentLevel); }

void GameManager::FilledToUnlock() {
  FirstBar().Advance();
  StartCoroutine(CountingFillAmount());
}

void GameManager::FilledToUnlock2() {
  SecondBar().Advance();
  StartCoroutine(CountingFillAmount2());
}

// One run does one counting step and starts itself anew for as long as CountStep returns true. The
// wait of zero gives way between steps instead of counting to the end in one loop.
Routine GameManager::CountingFillAmount() {
  co_await WaitForSecondsRealtime{0};
  if (FirstBar().CountStep(engine().prefs(), Congrats.get())) StartCoroutine(CountingFillAmount());
}

Routine GameManager::CountingFillAmount2() {
  co_await WaitForSecondsRealtime{0};
  if (SecondBar().CountStep(engine().prefs(), Congrats.get()))
    StartCoroutine(CountingFillAmount2());
}

void GameManager::SetPlayerPref() {
  PlayerPrefs& prefs = engine().prefs();
  int c = StoredIntWithin(prefs, keys::UnlockLevels1, 0, kLevelCount);
  // Unlocking goes up one at a time and replays add nothing: with 5 stored, finishing level 3 or 5
  // changes nothing, while finishing level 6 stores 6. The last level has no successor to unlock.
  if (c >= CurrentLevel || CurrentLevel == kLevelCount) return;
  prefs.SetInt(keys::UnlockLevels1, c + 1);
  log::info("unlocked Levels " + std::to_string(c + 1));
}

void GameManager::UpdateCoins() {
  // Shows this level's reward, which is zero until Completed stores it, not the player's total.
  if (CoinsText) CoinsText->text = std::to_string(engine().prefs().GetInt(keys::ParkingReward));
}

void GameManager::Completed() {
  // Failed tests the same flag, so whichever end comes first wins and the reward below is not paid
  // twice.
  if (!LevelSession::BeginEnd(IsGameCompletedOrFail)) return;
  isPause = true;
  if (Review_Manager* review = Review_Manager::instance.get()) review->showInAppReview();
  EnablePanels(kCompletePanel);
  // Both bars are advanced here without a look at the level; which one the level belongs to was
  // settled in PrepareBars.
  FilledToUnlock();
  FilledToUnlock2();
  if (VoiceDialogs* voice = VoiceDialogs::Instance.get())
    if (voice->_BGSound) voice->_BGSound->volume = kCompletedAmbienceVolume;
  SetPlayerPref();
  if (CurrentLevel == kOffroadUnlockLevel && offroadUnlock) offroadUnlock->SetActive(true);
  // The hit counter is shared, so any obstacle can give the rating. A course without obstacles
  // shows no stars.
  if (FailedStatus* obstacles = FailedStatus::Instance()) obstacles->Stars();
  PlayerPrefs& prefs = engine().prefs();
  // The coins go to the player's total, while the text and ParkingReward below show just the 500
  // earned here.
  AddCoins(prefs, kReward);
  if (CurrentLevel == 1) prefs.SetInt(keys::Tutorial, 1);
  if (CurrentLevel == 2) prefs.SetInt(keys::Tutorial1, 1);
  if (CoinsText) CoinsText->text = std::to_string(kReward);
  prefs.SetInt(keys::ParkingReward, kReward);
  StartCoroutine(CompleteDelay());
  // The second bar is shown while its vehicle is still to be won and the level lies in its range,
  // 11 to 20.
  if (prefs.GetInt(keys::GetSecondVarno) == 0 && CurrentLevel >= 11 && CurrentLevel <= 20)
    SecondBar().SetVisible(true);
  // The keys are written even when the scene has no offroadUnlock object to show.
  if (CurrentLevel == kOffroadUnlockLevel) {
    prefs.SetString(keys::Mode2Unlock, keys::kShown);
    prefs.SetString(keys::OffroadMode, keys::kOpen);
  }
  session_.SendLevelEvent(CurrentLevel, "_C");
}

void GameManager::ShowEndCamera() {
  LevelSession::ShowEndCamera(CameraControl.get(), cameraRotation,
                              static_cast<size_t>(CurrentVarno()));
}

// The wait leaves the complete panel up for half a second before the camera changes and the ads
// come. Sound is paused last, and the next Start or OnDestroy turns it on again.
Routine GameManager::CompleteDelay() {
  co_await WaitForSecondsRealtime{kCompleteDelaySeconds};
  ShowEndCamera();
  LevelSession::CompletionAds(CurrentLevel);
  AudioListener::pause = true;
}

// ---- failure ----

void GameManager::Failed() {
  // Completed shares this flag, so a hit or an empty tank after the finish cannot turn a won level
  // into a lost one. Nothing here touches the stored level, so Restart loads the same one.
  if (!LevelSession::BeginEnd(IsGameCompletedOrFail)) return;
  EnablePanels(kFailedPanel);
  ShowEndCamera();
  session_.SendLevelEvent(CurrentLevel, "_F");
  isPause = true;
  AudioListener::pause = true;
  LevelSession::PauseAds();
}

// ---- driving aids ----

void GameManager::Controls(int index) { DrivingAids::SelectScheme(engine().prefs(), index); }

void GameManager::ControlChanger() { DrivingAids::NextScheme(i); }

Rigidbody* GameManager::DrivenBody() const {
  size_t n = static_cast<size_t>(CurrentVarno());
  // VarnoRB is indexed like Varno; the size test covers an empty list, for which CurrentVarno
  // still returns 0.
  return n < VarnoRB.size() ? VarnoRB[n].get() : nullptr;
}

void GameManager::Pointer_Down() { aids_.GasPointer(DrivenBody(), /*pressed=*/true); }

void GameManager::Pointer_Up() {
  aids_.GasPointer(DrivenBody(), /*pressed=*/false);
  // Letting go of the gas also clears both orbit values, so a camera turned by hand does not keep
  // its offset.
  if (VehicleCamera* eye = CameraControl ? CameraControl->GetComponent<VehicleCamera>() : nullptr) {
    eye->orbitX = 0;
    eye->orbitY = 0;
  }
}

void GameManager::ApplyBrakeWhenGasNOtPress() {
  // Evaluated anew in each frame, so the lights follow the brake state without being told when it
  // changes.
  bool braking =
      DrivingAids::HoldBrakeUnlessGas(brakePREssing.get(), RacePRessing.get(), DrivenController());
  if (TextureHandler* look = TextureHandler::instance.get()) look->SetBrakeLights(braking);
}

void GameManager::CheckPlayerPref() {
  PlayerPrefs& prefs = engine().prefs();
  if (!prefs.HasKey(keys::CurrentXp)) prefs.SetInt(keys::CurrentXp, 1);
  int mode = prefs.GetInt(keys::CurrentXp);
  // The stored mode counts from 1 and the lists from 0: a stored 2 ticks Toggles[1] and applies
  // mode 1. A value outside the range changes neither.
  if (mode >= 1 && mode <= static_cast<int>(Toggles.size()) &&
      Toggles[static_cast<size_t>(mode - 1)])
    Toggles[static_cast<size_t>(mode - 1)]->isOn = true;
  if (mode >= 1 && mode <= 3) ApplySpeedMode(mode - 1);
}

void GameManager::Toggle_Value(int val) {
  // The stored value is one higher than the index, so anything outside 0 to 2 is dropped before it
  // can reach the preferences.
  if (val < 0 || val > 2) return;
  engine().prefs().SetInt(keys::CurrentXp, val + 1);
  ApplySpeedMode(val);
}

// These three apply a mode without storing it, so the next Start goes back to the mode last stored
// through Toggle_Value.
void GameManager::DefeultSpeed() { ApplySpeedMode(0); }
void GameManager::MediumSpeed() { ApplySpeedMode(1); }
void GameManager::HIghSpeed() { ApplySpeedMode(2); }

void GameManager::ApplySpeedMode(int mode) {
  // The cast turns a negative mode into a huge number, which this test rejects as well. The upper
  // bound is the number of loaded modes, while images has three entries, so callers must pass 0 to
  // 2.
  if (static_cast<size_t>(mode) >= speedModes_.size()) return;
  const SpeedMode& m = speedModes_[static_cast<size_t>(mode)];
  // All buttons go back to the common tint before the chosen one is marked; the other way round
  // the mark would be lost.
  ColorReset();
  StartCoroutine(ShowSpeedText(m.banner));
  Image* images[3] = {DefaultToggleImage.get(), MediumToggleImage.get(), HIghToggleImage.get()};
  if (images[mode]) images[mode]->color = kChosenToggle;
  DrivingAids::ApplySpeedMode(m, DrivenController());
  if (mode == 1) log::info("Medium Speed");
}

void GameManager::ColorReset() {
  for (Image* image : {DefaultToggleImage.get(), MediumToggleImage.get(), HIghToggleImage.get()})
    if (image) image->color = kOtherToggle;
}

// The text is taken by value because a coroutine can outlive the statement that started it.
Routine GameManager::ShowSpeedText(std::string str) {
  if (ShowSpeedTextMedium) ShowSpeedTextMedium->text = str;
  // The reference is kept across the wait, so the object hidden afterwards is the one that was
  // shown, even if bar is reassigned meanwhile.
  Ref<GameObject> banner = bar;
  if (banner) banner->SetActive(true);
  co_await WaitForSeconds{kSpeedTextSeconds};
  if (banner) banner->SetActive(false);
}

void GameManager::ActiveDashboard(bool active) {
  if (dashboard) dashboard->SetActive(active);
}

// ---- tutorial ----

Routine GameManager::SHowReverseText() {
  // Local references make sure the same two objects are hidden again after three seconds. Either
  // may be absent, and the other is still shown.
  Ref<GameObject> hand = HandTutorial;
  Ref<GameObject> text = ReverseText;
  if (hand) hand->SetActive(true);
  if (text) text->SetActive(true);
  co_await WaitForSeconds{kReverseHintSeconds};
  if (hand) hand->SetActive(false);
  if (text) text->SetActive(false);
}

std::vector<SolutionPoint> GameManager::RecordedSolution() const {
  // The course file is read anew on each call. Unlike in BuildCourse, a loading error is not
  // caught here and reaches the caller.
  return LoadCourse(CourseFile(engine().dataDir(), CurrentLevel)).solution;
}

}  // namespace gb
