/*
 * Runs the main menu: panels, level lists, purchases, notices, settings and the start of each
 * mode. Start rebuilds the whole view from PlayerPrefs, and later button handlers write to the
 * store and then refresh the labels they affect. Other scenes steer the menu through one-shot
 * requests, the static isLevelSelectPannel and the Versus and UpgradeVehicleMenu keys, which Start
 * acts on and clears. Parking and offroad levels load their scene directly, while racing goes
 * through MatchMaking, which loads its own. Optional scene references are tested before use, so a
 * menu without them still runs.
 */
#include "menu/MenuHandler.h"

#include <algorithm>

#include "core/Coins.h"
#include "core/PrefKeys.h"
#include "core/StoredNumbers.h"
#include "menu/EnergyManager.h"
#include "menu/MatchMaking.h"
#include "platform/device/Device.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/vehicle/SetControlScheme.h"
#include "services/AdsManager.h"
#include "services/AnalyicsManager.h"

namespace gb {
namespace {

// Without an analytics service the event is dropped.
void SendEvent(std::string name) {
  if (AnalyicsManager::Instance) AnalyicsManager::Instance->LogEventNoParam(std::move(name));
}

}  // namespace

void MenuHandler::Start() {
  PlayerPrefs& prefs = engine().prefs();
  SendEvent("MainMenu");
  // The main panel is the default and has to come first: the requests handled further down open
  // other panels in its place.
  EnableRefrence(kMainPanel);
  Mode1_UnlockLevel();
  Mode2_UnlockLevel();
  CoinsText();
  if (prefs.GetString(keys::OffroadMode) == keys::kOpen && LockOffroadMode)
    LockOffroadMode->SetActive(false);
  if (prefs.GetString(keys::RacingMode) == keys::kOpen && LockRaceroadMode)
    LockRaceroadMode->SetActive(false);
  // The key appears once a profile has been saved or the editor left, so the editor opens by
  // itself only for a player who has done neither.
  if (!prefs.HasKey(keys::PlayerProfile)) Invoke("ActiveProfile", kProfileDelay);
  VersusRetry();
  UpgradeVehicleMenu();
  if (isLevelSelectPannel) {
    // The flag is static and outlives this menu object. Clearing it before acting keeps the next
    // visit to the menu on the main panel.
    isLevelSelectPannel = false;
    std::string mode = prefs.GetString(keys::Mode);
    if (mode == keys::kModeParking)
      EnableRefrence(kParkingLevelsPanel);
    else if (mode == keys::kModeOffRoad)
      EnableRefrence(kOffroadLevelsPanel);
    else if (mode == keys::kModeRacing)
      Mode3_Level(1);
  }
  ScrollToNewestLevel();
  ApplyStoredControlScheme();
  show_banner();
  // A level may have left the game paused.
  engine().time().setTimeScale(1);
}

void MenuHandler::Update() {
  if (Input::GetKeyDown("escape") || Input::GetKeyDown("gamepad b")) GoBack();
}

// List order is priority: the first back button that is active in the hierarchy takes the key and
// the search ends there, even if that object carries no Button. A button of an overlay therefore
// has to stand before those of the panels beneath it.
void MenuHandler::GoBack() {
  EventSystem* events = engine().FindObjectOfType<EventSystem>();
  for (auto& back : BackButtons) {
    if (!back || !back->activeInHierarchy()) continue;
    if (Button* button = back->GetComponent<Button>()) {
      // Going through the event system treats the key like a press on that button; Click is the
      // fallback when the scene has no event system.
      if (events)
        events->Press(*button);
      else
        button->Click();
    }
    return;
  }
  // Only the main panel asks to quit: elsewhere (loading, matchmaking) Esc has nowhere to go.
  if (kMainPanel < static_cast<int>(Refrence.size()) && Refrence[kMainPanel] &&
      Refrence[kMainPanel]->activeInHierarchy())
    Exit();
}

void MenuHandler::ShowNotice(std::string text) {
  if (!Notice || !NoticeText) return;
  size_t at = text.find("{coins}");
  // 7 is the length of "{coins}". Only the first occurrence is replaced: with 250 coins, "You have
  // {coins}" becomes "You have 250".
  if (at != std::string::npos) text.replace(at, 7, std::to_string(CoinBalance(engine().prefs())));
  NoticeText->text = std::move(text);
  Notice->SetActive(true);
  // Drops the timer of an earlier notice, which would otherwise hide this one too soon. If
  // noticeSeconds were 3, notices at 0 s and 2 s would leave the second up until 5 s, not 3 s.
  CancelInvoke("HideNotice");
  Invoke("HideNotice", noticeSeconds);
}

void MenuHandler::HideNotice() {
  if (Notice) Notice->SetActive(false);
}

void MenuHandler::CoinsText() {
  std::string coins = std::to_string(CoinBalance(engine().prefs()));
  for (auto& label : CashTexts)
    if (label) label->text = coins;
}

// Slots count from 0, so `completed` is also the slot of the next level to play. Nothing is ever
// locked here: buttons beyond that slot, and slot 0 itself when nothing is completed, stay as the
// scene set them.
void MenuHandler::MarkLevels(std::vector<Ref<GameObject>>& buttons, int completed,
                             const std::string& completedImg, const std::string& selectedImg) {
  auto at = [&](int slot) -> GameObject* {
    return slot >= 0 && slot < static_cast<int>(buttons.size())
               ? buttons[static_cast<size_t>(slot)].get()
               : nullptr;
  };
  // Past the last button there is nothing to mark: a huge count costs no more than a full list.
  int last = std::min(completed, static_cast<int>(buttons.size()));
  // Each pass marks the next slot as selected and the following pass overwrites it as completed.
  // With completed = 3, slots 0 to 2 end as completed, slot 3 as selected, and slots 1 to 3 can be
  // pressed. When every level is completed there is no next slot, and none is left selected.
  for (int i = 1; i <= last; ++i) {
    if (GameObject* done = at(i - 1))
      if (Image* image = done->GetComponent<Image>()) image->sprite = completedImg;
    if (GameObject* next = at(i)) {
      if (Image* image = next->GetComponent<Image>()) image->sprite = selectedImg;
      if (Button* button = next->GetComponent<Button>()) button->interactable = true;
    }
  }
}

void MenuHandler::Mode1_UnlockLevel() {
  MarkLevels(Mode1_Levels,
             StoredIntWithin(engine().prefs(), keys::UnlockLevels1, 0, kParkingLevelCount),
             CompletedImg, SelectedImg);
}

void MenuHandler::Mode2_UnlockLevel() {
  MarkLevels(Mode2_Levels,
             StoredIntWithin(engine().prefs(), keys::UnlockLevels2, 0, kOffroadLevelCount),
             CompletedImg, SelectedImg);
}

void MenuHandler::Mode1_Level(int index) {
  // Stored before the load, so the choice is already in place when the new scene starts.
  engine().prefs().SetInt(keys::Mode1Level, index);
  LoadScene(kParkingScene);
}

void MenuHandler::Mode2_Level(int index) {
  engine().prefs().SetInt(keys::Mode2Level, index);
  LoadScene(kOffroadScene);
}

// The energy count is overwritten with kRaceEnergy, not reduced by it, whatever it was before. The
// matchmaking panel and the search follow only after kMatchDelay, in DelayMatch.
void MenuHandler::Mode3_Level(int index) {
  engine().prefs().SetInt(keys::Energy, kRaceEnergy);
  if (menuCanvas) menuCanvas->renderMode = RenderMode::ScreenSpaceCamera;
  if (menuCam) menuCam->SetActive(true);
  engine().prefs().SetInt(keys::Mode3Level, index);
  Invoke("DelayMatch", kMatchDelay);
}

void MenuHandler::DelayMatch() {
  EnableRefrence(kMatchmakingPanel);
  if (MatchMaking::instance) MatchMaking::instance->DirectToMatchMaking();
}

// Starts at slot 1, as slot 0 is not locked by any code here. Only the buttons change; the
// pictures keep their state until MarkLevels next runs.
void MenuHandler::UnlockAll(std::vector<Ref<GameObject>>& buttons) {
  for (size_t i = 1; i < buttons.size(); ++i)
    if (buttons[i])
      if (Button* button = buttons[i]->GetComponent<Button>()) button->interactable = true;
}

void MenuHandler::BuyMode1Levels() {
  UnlockAll(Mode1_Levels);
  // A bought list is stored as a fully completed one, so the next Start marks every level
  // completed and ScrollToNewestLevel passes over it.
  engine().prefs().SetInt(keys::UnlockLevels1, kParkingLevelCount);
}

void MenuHandler::BuyMode2Levels() {
  UnlockAll(Mode2_Levels);
  engine().prefs().SetInt(keys::UnlockLevels2, kOffroadLevelCount);
}

void MenuHandler::BuyMode3Levels() {
  // Only the count is stored; the menu holds no list of race buttons to enable.
  engine().prefs().SetInt(keys::UnlockLevels3, kRaceLevelCount);
}

void MenuHandler::UnlockOffroadMode() {
  PlayerPrefs& prefs = engine().prefs();
  // The payment decides: if it fails, only the notice appears and the mode stays locked. The lock
  // is removed and the key written after the coins are gone, and CoinsText comes last to show the
  // reduced balance.
  if (!SpendCoins(prefs, kOffroadModePrice)) {
    ShowNotice(OffroadLockedNotice);
    return;
  }
  if (LockOffroadMode) LockOffroadMode->SetActive(false);
  prefs.SetString(keys::OffroadMode, keys::kOpen);
  CoinsText();
}

void MenuHandler::UnlockRacingMode() {
  PlayerPrefs& prefs = engine().prefs();
  if (!SpendCoins(prefs, kRacingModePrice)) {
    ShowNotice(RacingLockedNotice);
    return;
  }
  if (LockRaceroadMode) LockRaceroadMode->SetActive(false);
  prefs.SetString(keys::RacingMode, keys::kOpen);
  CoinsText();
}

void MenuHandler::SelectMode() {
  // The mode is the name of the button just pressed: "Parking", "OffRoad" or "Racing".
  EventSystem* events = engine().FindObjectOfType<EventSystem>();
  GameObject* selected = events ? events->currentSelectedGameObject.get() : nullptr;
  // With nothing selected the earlier mode stays stored. Start compares this text with the mode
  // keys, so renaming one of those buttons in the scene breaks the return to its level list.
  if (selected) engine().prefs().SetString(keys::Mode, selected->name);
}

void MenuHandler::ActiveProfile() {
  // The editor opens on the saved profile, not on picks left unsaved last time.
  if (MatchMaking::instance) MatchMaking::instance->ShowStoredProfile();
  EnableRefrence(kProfilePanel);
}

void MenuHandler::VersusRetry() {
  if (engine().prefs().GetInt(keys::Versus) != 1) return;
  // Opened here as well because Mode3_Level brings the panel up only after its delay, and the main
  // panel would show until then.
  EnableRefrence(kMatchmakingPanel);
  Mode3_Level(1);
  // Cleared so that one retry request starts one search.
  engine().prefs().SetInt(keys::Versus, 0);
}

void MenuHandler::UpgradeVehicleMenu() {
  if (engine().prefs().GetInt(keys::UpgradeVehicleMenu) != 1) return;
  StoreCamPos();
  EnableRefrence(kGaragePanel);
  engine().prefs().SetInt(keys::UpgradeVehicleMenu, 0);
}

// Moves the camera to rotationPos, the view used for the garage; it records nothing. MenuCamPos
// puts the camera back at the origin.
void MenuHandler::StoreCamPos() {
  if (_Camera) _Camera->transform().setPosition(rotationPos);
}

void MenuHandler::MenuCamPos() {
  if (_Camera) _Camera->transform().setPosition(Vector3::zero());
}

namespace {

// The content that scrolls `target`: `preferred` when the target lies inside it, else the content
// of the scroll view the target belongs to (the parking and offroad lists scroll apart).
RectTransform* ContentHolding(const RectTransform& target, RectTransform* preferred) {
  if (preferred && target.transform().IsChildOf(preferred->transform())) return preferred;
  // The search starts at the parent and takes the nearest scroll view, so with nested views the
  // inner one scrolls. The result is null when there is no such view or it has no content, and
  // SnapTo then does nothing.
  for (Transform* t = target.transform().parent(); t; t = t->parent())
    if (ScrollRect* view = t->gameObject().GetComponent<ScrollRect>()) return view->content.get();
  return nullptr;
}

}  // namespace

void MenuHandler::SnapTo(RectTransform& target) {
  RectTransform* content = ContentHolding(target, contentPanel.get());
  if (!content) return;
  // Where the target sits inside the content, summed up its chain of parents; moving the content
  // by the opposite puts the target at the view's reference point.
  Vector2 offset{};
  // The walk stops before the content itself. Counting the content's own position would make the
  // result depend on where the list was already scrolled. For example, a button at (0, -300) in a
  // row at (0, -50) gives an offset of (0, -350), and the content moves to (0, 350).
  for (Transform* t = &target.transform(); t && t != &content->transform(); t = t->parent())
    if (RectTransform* rect = t->gameObject().GetComponent<RectTransform>())
      offset = offset + rect->anchoredPosition;
  content->anchoredPosition = Vector2{} - offset;
}

void MenuHandler::ScrollToNewestLevel() {
  PlayerPrefs& prefs = engine().prefs();
  auto snapToSlot = [this](std::vector<Ref<GameObject>>& buttons, int slot) {
    // A slot outside the list or an empty one leaves the scroll position alone.
    if (slot < 0 || slot >= static_cast<int>(buttons.size()) || !buttons[static_cast<size_t>(slot)])
      return;
    if (auto* rect = buttons[static_cast<size_t>(slot)]->GetComponent<RectTransform>())
      SnapTo(*rect);
  };
  int parking = StoredIntWithin(prefs, keys::UnlockLevels1, 0, kParkingLevelCount);
  int offroad = StoredIntWithin(prefs, keys::UnlockLevels2, 0, kOffroadLevelCount);
  // Only one list is scrolled: parking while it has levels left, then offroad, and neither once
  // both are complete. The target is one slot past the newest open level, capped at the last: with
  // 3 completed, slot 3 is the newest open one and slot 4 is snapped to.
  if (parking < kParkingLevelCount)
    snapToSlot(Mode1_Levels, std::min(parking + 1, kParkingLevelCount - 1));
  else if (offroad < kOffroadLevelCount)
    snapToSlot(Mode2_Levels, std::min(offroad + 1, kOffroadLevelCount - 1));
}

void MenuHandler::Controls(int index) {
  // Rejected before anything is written, so an index outside 0 to 2 changes neither the store nor
  // the marks.
  if (index < 0 || index > 2) return;
  engine().prefs().SetInt(keys::Control, index);
  SetControlScheme::Select(index);
  MarkControlScheme(index);
}

void MenuHandler::ApplyStoredControlScheme() {
  // The scheme chosen in the settings holds after a restart too; a damaged stored value is
  // ignored by Select and the scheme in force stays marked.
  if (engine().prefs().HasKey(keys::Control))
    SetControlScheme::Select(engine().prefs().GetInt(keys::Control));
  // Marks the scheme actually in force instead of the stored number, so the settings agree with
  // the controls the player has.
  MarkControlScheme(SetControlScheme::controlScheme);
}

void MenuHandler::MarkControlScheme(int scheme) {
  for (size_t i = 0; i < ControlMarks.size(); ++i)
    if (ControlMarks[i]) ControlMarks[i]->SetActive(static_cast<int>(i) == scheme);
}

void MenuHandler::show_banner() {
  if (!AdsManager::Instance) return;
  // The other banner is hidden first in both methods, so the two sizes are not requested together.
  AdsManager::Instance->HideLargeBanner();
  AdsManager::Instance->ShowBanner();
}

void MenuHandler::show_large_banner() {
  if (!AdsManager::Instance) return;
  AdsManager::Instance->HideBanner();
  AdsManager::Instance->ShowLargeBanner();
}

void MenuHandler::sendString(std::string str) { SendEvent(std::move(str)); }
void MenuHandler::Eventmanager(std::string evnt) { SendEvent(std::move(evnt)); }

void MenuHandler::RateUs() {
  // Without a browser the tap would otherwise do nothing at all.
  bool opened = engine().device().OpenURL(storeDetailsUrl + engine().device().PackageIdentifier());
  ShowNotice(opened ? RateUsOpeningNotice : RateUsFailedNotice);
}

void MenuHandler::OpenURL(std::string url) { engine().device().OpenURL(url); }

void MenuHandler::Exit() {
  // Without a confirmation panel in the scene, the request to quit goes out at once.
  if (!QuitPanel) return QuitGame();
  // A notice still showing would otherwise share the screen with the question.
  HideNotice();
  QuitPanel->SetActive(true);
}

void MenuHandler::QuitGame() { engine().device().RequestQuit(); }

void MenuHandler::StayInGame() {
  if (QuitPanel) QuitPanel->SetActive(false);
}

void MenuHandler::IncreaseEnergy() {
  EnergyManager* meter = EnergyManager::Instance.get();
  if (!meter) return;
  PlayerPrefs& prefs = engine().prefs();
  int energy = EnergyManager::StoredEnergy(prefs);
  // A count at or above the maximum is left as it is, so a surplus is not cut down. Below it one
  // step is added: with a maximum of 5, 4 becomes 5. The refill timer is not restarted.
  if (energy >= meter->maxEnergy) return;
  prefs.SetInt(keys::Energy, energy + 1);
  meter->SetEnergyValueText();
}

void MenuHandler::BuyEnergyByCoins() {
  PlayerPrefs& prefs = engine().prefs();
  EnergyManager* meter = EnergyManager::Instance.get();
  // A full meter has no room for the step, so the coins stay with the player.
  if (!meter || EnergyManager::StoredEnergy(prefs) >= meter->maxEnergy) return;
  // Paid before the step is given. The room test above is the same one IncreaseEnergy makes, so a
  // payment that succeeds is followed by a step.
  if (!SpendCoins(prefs, kEnergyStepPrice)) return;
  CoinsText();
  IncreaseEnergy();
}

void MenuHandler::Bind(ClassBinder<MenuHandler>& b) {
  // Adds the bindings of the shared loading part, which this class does not list itself.
  BindLoading(b);
  b.field("Mode1_Levels", &MenuHandler::Mode1_Levels);
  b.field("Mode2_Levels", &MenuHandler::Mode2_Levels);
  b.field("LockOffroadMode", &MenuHandler::LockOffroadMode);
  b.field("LockRaceroadMode", &MenuHandler::LockRaceroadMode);
  b.field("SelectedImg", &MenuHandler::SelectedImg);
  b.field("CompletedImg", &MenuHandler::CompletedImg);
  b.field("CashTexts", &MenuHandler::CashTexts);
  b.field("_Camera", &MenuHandler::_Camera);
  b.field("rotationPos", &MenuHandler::rotationPos);
  b.field("menuCanvas", &MenuHandler::menuCanvas);
  b.field("menuCam", &MenuHandler::menuCam);
  b.field("scrollRect", &MenuHandler::scrollRect);
  b.field("contentPanel", &MenuHandler::contentPanel);
  b.field("ControlMarks", &MenuHandler::ControlMarks);
  b.field("BackButtons", &MenuHandler::BackButtons);
  b.field("QuitPanel", &MenuHandler::QuitPanel);
  b.field("Notice", &MenuHandler::Notice);
  b.field("NoticeText", &MenuHandler::NoticeText);
  b.field("noticeSeconds", &MenuHandler::noticeSeconds);
  b.field("OffroadLockedNotice", &MenuHandler::OffroadLockedNotice);
  b.field("RacingLockedNotice", &MenuHandler::RacingLockedNotice);
  b.field("RateUsOpeningNotice", &MenuHandler::RateUsOpeningNotice);
  b.field("RateUsFailedNotice", &MenuHandler::RateUsFailedNotice);
  b.field("storeDetailsUrl", &MenuHandler::storeDetailsUrl);
  // Bound as a static because the value belongs to the class and has to survive a change of scene.
  b.staticField("isLevelSelectPannel", &MenuHandler::isLevelSelectPannel);
  b.op("EnableRefrence", &MenuHandler::EnableRefrence);
  b.op("CoinsText", &MenuHandler::CoinsText);
  b.op("Mode1_UnlockLevel", &MenuHandler::Mode1_UnlockLevel);
  b.op("Mode2_UnlockLevel", &MenuHandler::Mode2_UnlockLevel);
  b.op("Mode1_Level", &MenuHandler::Mode1_Level);
  b.op("Mode2_Level", &MenuHandler::Mode2_Level);
  b.op("Mode3_Level", &MenuHandler::Mode3_Level);
  b.op("DelayMatch", &MenuHandler::DelayMatch);
  b.op("BuyMode1Levels", &MenuHandler::BuyMode1Levels);
  b.op("BuyMode2Levels", &MenuHandler::BuyMode2Levels);
  b.op("BuyMode3Levels", &MenuHandler::BuyMode3Levels);
  b.op("UnlockOffroadMode", &MenuHandler::UnlockOffroadMode);
  b.op("UnlockRacingMode", &MenuHandler::UnlockRacingMode);
  b.op("SelectMode", &MenuHandler::SelectMode);
  b.op("ActiveProfile", &MenuHandler::ActiveProfile);
  b.op("VersusRetry", &MenuHandler::VersusRetry);
  b.op("UpgradeVehicleMenu", &MenuHandler::UpgradeVehicleMenu);
  b.op("StoreCamPos", &MenuHandler::StoreCamPos);
  b.op("MenuCamPos", &MenuHandler::MenuCamPos);
  b.op("Controls", &MenuHandler::Controls);
  b.op("show_banner", &MenuHandler::show_banner);
  b.op("show_large_banner", &MenuHandler::show_large_banner);
  b.op("sendString", &MenuHandler::sendString);
  b.op("Eventmanager", &MenuHandler::Eventmanager);
  b.op("RateUs", &MenuHandler::RateUs);
  b.op("OpenURL", &MenuHandler::OpenURL);
  b.op("openUrl", &MenuHandler::openUrl);
  b.op("Exit", &MenuHandler::Exit);
  b.op("QuitGame", &MenuHandler::QuitGame);
  b.op("StayInGame", &MenuHandler::StayInGame);
  b.op("GoBack", &MenuHandler::GoBack);
  b.op("ShowNotice", &MenuHandler::ShowNotice);
  b.op("HideNotice", &MenuHandler::HideNotice);
  b.op("IncreaseEnergy", &MenuHandler::IncreaseEnergy);
  b.op("BuyEnergyByCoins", &MenuHandler::BuyEnergyByCoins);
}

}  // namespace gb
