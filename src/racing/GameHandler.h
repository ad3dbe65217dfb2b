// The drag race's controller (scene 4): picks and prepares the player's vehicle and the
// opponent, runs the launch, forces the opponent's gears and caps its top speed, judges every
// upshift against the level's windows, fills the distance bars, and at the finish runs the slow
// motion, the result panel with its names, rewards and buttons, and the navigation after it.
#pragma once

#include <string>
#include <vector>

#include "core/LoadingController.h"
#include "core/ModeController.h"
#include "core/SceneInstance.h"
#include "core/VehicleRoster.h"
#include "menu/VehicleUpgrade.h"
#include "platform/anim/Animator.h"
#include "platform/anim/TimelineDirector.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/AiVehicleController.h"
#include "platform/vehicle/VehicleController.h"
#include "racing/LevelShift.h"
#include "racing/RaceRules.h"

namespace gb {

class GameHandler : public LoadingController, public ModeController {
 public:
  // Panel slots of Refrence.
  static constexpr int kHudPanel = 0;
  static constexpr int kResultPanel = 1;
  static constexpr int kLoadingPanel = 2;
  static constexpr int kMenuScene = 1;
  static constexpr int kRaceScene = 4;
  static constexpr int kLevelCount = 10;
  /// Every race runs this level's course and windows.
  static constexpr int kRaceLevel = 2;
  static constexpr double kCountingPanelDelay = 0.8;
  static constexpr double kBannerSeconds = 1.2;
  static constexpr double kFinishTimeScale = 0.4;
  static constexpr double kFinishSeconds = 2;
  static constexpr double kResultAnimationDelay = 2;
  static constexpr double kRetryDelay = 1;
  static constexpr int kGearChangeCue = 4;
  static constexpr int kShiftCue = 1;
  /// Past this gear index no shift is judged, so the gear button goes.
  static constexpr int kHiddenGearIndex = 3;

  static inline Ref<GameHandler> LocalInstance;
  /// The opponent the next race scene picks instead of a random one (−1: random); the race
  /// report sets it to measure each opponent in turn.
  static inline int opponentOverride = -1;
  static GameHandler* Instance() { return FindSceneInstance(LocalInstance); }

  GameHandler() : LoadingController(kLoadingPanel) {}

  // Scene references.
  std::vector<Ref<GameObject>> Player_SUVs;
  std::vector<Ref<GameObject>> AI_SUVs;
  Ref<GameObject> Play;
  Ref<GameObject> gearUp;
  std::vector<Ref<GameObject>> gearChangeIndicator;
  Ref<Animator> CountingPanel;
  std::vector<Ref<GameObject>> levels;
  std::vector<LevelShift> levelShift;
  Ref<Image> aiImage, playerImage;
  Ref<GameObject> endPoint;
  Ref<GameObject> timeline;
  std::vector<VehicleUpgrade> vehicleSpecs;
  Ref<GameObject> countDown;
  Ref<GameObject> Perfect, Early, Late;
  Ref<Image> redClockwise, redAntiClockwise;

  // Result screen.
  Ref<Text> PlayerReward, OpponentReward;
  std::vector<int> _PlayerReward, _PlayerRewardOnFail, _OpponentReward, _OpponentRewardOnFail;
  Ref<Text> PlayerBonus, OpponentBonus;
  std::vector<int> _PlayerBonus, _PlayerBonusOnFail, _OpponentBonus, _OpponentBonusOnFail;
  Ref<Text> WinnerName, LoserName;
  std::vector<Ref<GameObject>> ResultToShow;
  Ref<GameObject> _Next, _Retry, upgrade;
  Ref<Image> AvatarPlayer, AvatarOpponent;
  std::vector<std::string> Avatar;
  std::vector<Ref<GameObject>> resultBg;
  Ref<GameObject> finishCam;
  Ref<GameObject> driveCanvas;
  Ref<Canvas> canvas;
  Ref<GameObject> energyCam, energyParticle;
  Ref<TimelineDirector> resultAnimation;
  /// The player's pause: the button on the race screen and the panel it opens over the race.
  Ref<GameObject> pauseButton, pausePanel;

  // How the scene builds its vehicles when the scene data lists none: the player's from
  // data/vehicles.json (the roster, in the garage's paints) on `playerStart`, the opponents from
  // the vehicles named here.
  std::string levelShiftFile = "race/level_shifts.json";
  Ref<GameObject> playerStart;
  std::vector<std::string> opponentVehicles;
  std::vector<Color> opponentPaints;
  /// Each opponent's own top speed (km/h), over its vehicle's; what it keeps once uncapped.
  std::vector<float> opponentTopSpeeds;
  /// Where the opponents' lane starts (x of the lane, z of the start line); the course runs to −z.
  float aiLaneX = 2.5f, startZ = 0;

  // Run-time state.
  bool isPause = false;
  float playerDistance = 0;
  float aiDistance = 0;
  int CurrentLevel = 0;
  Ref<VehicleController> playervehicle;
  int lowerRPM = 600;
  int higherRPM = 2000;
  bool isGameStart = false;
  int aivehicleIndex = 0;
  Ref<AiVehicleController> aiVehicle;
  int aiCount = 0;
  int playCount = 0;
  /// Scaled engine time of the start signal: the race clock counts from here.
  double raceStartTime = 0;
  /// Verdicts given in this scene, by kind.
  int perfectShifts = 0, earlyShifts = 0, lateShifts = 0;
  /// The player's shown reward plus bonus has been paid into "Coins".
  bool rewardCredited = false;
  /// The pause panel is open: time stands still until resume.
  bool pausedByPlayer = false;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnGUI() override;
  void OnDestroy() override;

  // Race (start to finish).
  void StartGame();
  void ShiftManager();
  bool IsPause() const { return isPause; }
  VehicleController* GetPlayerVehicle() const { return playervehicle.get(); }
  void EnablePanels(int index) { ShowOnlyPanel(index); }
  void VehicleSpecs();
  void VarnoEnable();
  void RunCar();
  void DisableGear();
  void AISpeedController();
  Routine Counting();
  void PerfectCall() { StartCoroutine(_perfectcall()); }
  void EarlyCall() { StartCoroutine(_earlycall()); }
  void LateCall() { StartCoroutine(_lateCall()); }
  Routine _perfectcall() { return Banner(Perfect); }
  Routine _earlycall() { return Banner(Early); }
  Routine _lateCall() { return Banner(Late); }
  /// The upshift of the player's vehicle, its gear still the one being left: loads that gear's
  /// window, judges, and drops the engine speed.
  void GearShiftUp(VehicleController& vehicle);

  // The player's pause, from the pause button, Esc or the window losing focus.
  void Pause();
  void Resume();
  /// The pause panel's restart: the same race again from its intro.
  void RestartRace();

  // Finish and results.
  void WinResult();
  void FailedResult();
  void FinishWin();
  void FinishFail();
  void DisableWin();
  void DisableLose();
  void SetPlayerPref();
  void Next();
  void Restart();
  void DelayRestart();
  void MainMenu();
  void UpgradeVehicle();
  void ShowFailAds();
  void CustomLink(std::string link);

  /// The record of the level being raced, or null when the scene has none for it.
  const LevelShift* CurrentShift() const;
  GameObject* PlayerObject() const;
  GameObject* OpponentObject() const;

  // What the rest of the game asks of the running mode.
  bool Paused() const override { return isPause || pausedByPlayer; }
  int Level() const override { return CurrentLevel; }
  int LevelCount() const override { return kLevelCount; }
  GameObject* DrivenVehicle() const override { return PlayerObject(); }
  void Complete() override {}
  void Fail() override {}
  void ShowDashboard(bool) override {}
  void GearShifted(VehicleController& vehicle) override;
  std::optional<ShiftWindow> ShiftWindowAt(int index) const override;
  void ShiftWindowReached() override;

  static void Bind(ClassBinder<GameHandler>& b);

 private:
  void BuildVehicles();
  void LoadShifts();
  VehicleRoster roster_;
  /// The time scale the pause froze (the finish's slow motion, the gear lesson's stop).
  double scaleBeforePause_ = 1;
  /// The race screen's buttons the pause made refuse presses.
  std::vector<Ref<Button>> lockedButtons_;
  void ForceOpponentGear();
  void Verdict(ShiftVerdict verdict);
  Routine Banner(Ref<GameObject> shown);
  /// The slow-motion start both results share, then `finish` after 2 s of scaled time.
  void StartFinish(const char* finish);
  void ShowResultPanel(size_t backdrop, const char* after);
  /// Whether the result panel keeps the large banner's slot clear (only a win shows it).
  void KeepBannerSlot(bool kept);
  void CreditReward();
  /// Closes the pause for a scene load: time and sound run again.
  void LeavePause();
  /// Makes the race screen's buttons refuse presses while paused, or gives them back.
  void LockRaceButtons(bool locked);
  int CurrentVarno() const;
  int Pick(const std::vector<int>& list);
  void SetAvatar(Image* image, const std::string& name, bool lastMatch);
  void HideGroup(const std::vector<Ref<GameObject>>& group);
};

}  // namespace gb
