// The main menu's controller: one panel at a time, the coin labels, the locked modes, the mode
// and level choice that starts a level, the mode purchases, and the jumps to the panel a level
// or race asked for when the menu is entered from it.
#pragma once

#include <string>
#include <vector>

#include "core/LoadingController.h"
#include "core/SceneInstance.h"
#include "platform/engine/Math.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

namespace gb {

class MenuHandler : public LoadingController {
 public:
  // Panel slots of Refrence that the controller opens itself.
  static constexpr int kMainPanel = 0;
  static constexpr int kGaragePanel = 1;
  static constexpr int kParkingLevelsPanel = 3;
  static constexpr int kOffroadLevelsPanel = 4;
  static constexpr int kMatchmakingPanel = 5;
  static constexpr int kLoadingPanel = 8;
  static constexpr int kProfilePanel = 10;

  static constexpr int kParkingScene = 2;
  static constexpr int kOffroadScene = 3;
  static constexpr int kParkingLevelCount = 30;
  static constexpr int kOffroadLevelCount = 10;
  static constexpr int kRaceLevelCount = 10;
  static constexpr int kOffroadModePrice = 15000;
  static constexpr int kRacingModePrice = 20000;
  static constexpr int kEnergyStepPrice = 5000;
  /// A chosen race fills the meter to this, so a race is never refused for lack of energy.
  static constexpr int kRaceEnergy = 100;
  static constexpr double kProfileDelay = 1.0;
  static constexpr double kMatchDelay = 2.0;

  static inline Ref<MenuHandler> LocalInstance;
  static MenuHandler* Instance() { return FindSceneInstance(LocalInstance); }
  /// Set by a level's "menu" operation: open that mode's level list on the next menu start.
  static inline bool isLevelSelectPannel = false;

  std::vector<Ref<GameObject>> Mode1_Levels;
  std::vector<Ref<GameObject>> Mode2_Levels;
  Ref<GameObject> LockOffroadMode;
  Ref<GameObject> LockRaceroadMode;
  std::string SelectedImg;
  std::string CompletedImg;
  std::vector<Ref<Text>> CashTexts;
  Ref<GameObject> _Camera;
  Vector3 rotationPos{};
  Ref<Canvas> menuCanvas;
  Ref<GameObject> menuCam;
  Ref<ScrollRect> scrollRect;
  Ref<RectTransform> contentPanel;
  /// One mark per steering scheme (buttons, tilt, wheel) on the settings panel; the chosen
  /// scheme's mark is shown.
  std::vector<Ref<GameObject>> ControlMarks;
  /// The back buttons of the panels, topmost first; Esc presses the first one on screen, and on
  /// the main panel (none on screen) asks whether to quit.
  std::vector<Ref<GameObject>> BackButtons;
  /// Asks "quit the game?" over the main panel.
  Ref<GameObject> QuitPanel;
  /// A short message, shown for noticeSeconds: its panel and its text.
  Ref<GameObject> Notice;
  Ref<Text> NoticeText;
  float noticeSeconds = 3;
  // What the notice says; "{coins}" stands for the player's coins.
  std::string OffroadLockedNotice, RacingLockedNotice, RateUsOpeningNotice, RateUsFailedNotice;
  /// The app store's details page; the package identifier is appended.
  std::string storeDetailsUrl = "https://store.gearbay.games/details?id=";

  MenuHandler() : LoadingController(kLoadingPanel) {}

  void Awake() override { LocalInstance = this; }
  void Start() override;
  void Update() override;

  void EnableRefrence(int index) { ShowOnlyPanel(index); }
  void CoinsText();
  void Mode1_UnlockLevel();
  void Mode2_UnlockLevel();
  void Mode1_Level(int index);
  void Mode2_Level(int index);
  void Mode3_Level(int index);
  void DelayMatch();
  void BuyMode1Levels();
  void BuyMode2Levels();
  void BuyMode3Levels();
  void UnlockOffroadMode();
  void UnlockRacingMode();
  void SelectMode();
  void ActiveProfile();
  void VersusRetry();
  void UpgradeVehicleMenu();
  void StoreCamPos();
  void MenuCamPos();
  void SnapTo(RectTransform& target);
  void Controls(int index);
  void show_banner();
  void show_large_banner();
  void sendString(std::string str);
  void Eventmanager(std::string evnt);
  void RateUs();
  void OpenURL(std::string url);
  void openUrl(std::string ul) { OpenURL(std::move(ul)); }
  /// Asks before quitting (quits at once when the scene has no quit panel).
  void Exit();
  void QuitGame();
  void StayInGame();
  /// What Esc does: back one panel, or the quit question on the main panel.
  void GoBack();
  void ShowNotice(std::string text);
  void HideNotice();
  // The energy step for coins (the meter itself is EnergyManager's).
  void IncreaseEnergy();
  void BuyEnergyByCoins();

  static void Bind(ClassBinder<MenuHandler>& b);

 private:
  /// Marks the buttons of one mode for n completed levels; see Mode1_UnlockLevel.
  static void MarkLevels(std::vector<Ref<GameObject>>& buttons, int completed,
                         const std::string& completedImg, const std::string& selectedImg);
  static void UnlockAll(std::vector<Ref<GameObject>>& buttons);
  void ScrollToNewestLevel();
  void ApplyStoredControlScheme();
  void MarkControlScheme(int scheme);
};

}  // namespace gb
