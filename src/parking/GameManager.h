// The parking level's controller: turns scene 2 into the level stored under "Mode1Level", serves
// the level's buttons, ends the level as completed or failed, and adds the parking driving aids.
#pragma once

#include <string>
#include <vector>

#include "core/LoadingController.h"
#include "core/ModeController.h"
#include "core/SceneInstance.h"
#include "core/VehicleRoster.h"
#include "level/DrivingAids.h"
#include "level/LevelSession.h"
#include "level/SpeedModes.h"
#include "parking/CourseDressing.h"
#include "parking/UnlockBar.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/vehicle/PedalButton.h"
#include "platform/vehicle/VehicleController.h"

namespace gb {

class GameManager : public LoadingController, public ModeController {
 public:
  // Panel slots of Refrence.
  static constexpr int kDrivingPanel = 0;
  static constexpr int kPausePanel = 1;
  static constexpr int kCompletePanel = 2;
  static constexpr int kFailedPanel = 3;
  static constexpr int kLoadingPanel = 4;
  // Scenes this controller loads.
  static constexpr int kMenuScene = 1;
  static constexpr int kParkingScene = 2;
  static constexpr int kOffroadScene = 3;
  static constexpr int kLevelCount = 30;
  static constexpr int kReward = 500;
  static constexpr int kReverseHintLevel = 4;
  static constexpr int kOffroadUnlockLevel = 15;
  static constexpr double kCompleteDelaySeconds = 0.5;
  static constexpr double kSpeedTextSeconds = 1.5;
  static constexpr double kReverseHintSeconds = 3.0;
  // Voice cues of the level.
  static constexpr int kStartCue = 2;
  static constexpr int kBayCue = 3;
  static constexpr int kStarCue = 4;
  /// The ambience steps back once the level is complete.
  static constexpr float kCompletedAmbienceVolume = 0.8f;

  static inline Ref<GameManager> LocalInstance;
  static GameManager* Instance() { return FindSceneInstance(LocalInstance); }

  // The vehicle unlock counters: single precision, for the whole run, never persisted.
  static inline float fill = 0;
  static inline float fill_value = 0;
  static inline float fill2 = 0;
  static inline float fill_value2 = 0;

  std::vector<Ref<GameObject>> Levels;
  std::vector<Ref<GameObject>> LevelsPosition;
  int CurrentLevel = 0;
  std::vector<Ref<Rigidbody>> VarnoRB;
  std::vector<Ref<GameObject>> Varno;
  Ref<Text> Hit_Count;
  std::vector<Ref<GameObject>> YellowStars;
  Ref<GameObject> CameraControl;
  std::vector<Ref<GameObject>> cameraRotation;
  Ref<Text> CoinsText;
  Ref<Text> LevelsCount;
  /// The ground's renderer; its colour is the ground material every course shares.
  Ref<MeshRenderer> GroundMat;
  /// Lays the lot's kerbs, lamps, trees and buildings round the course once it is built.
  Ref<CourseDressing> dressing;
  std::vector<Color> GroundTextures;
  Ref<GameObject> dashboard;
  Ref<Image> FilledImg;
  Ref<Text> FilledText;
  Ref<Text> FilledText2;
  Ref<Image> FilledImgBG;
  Ref<GameObject> Congrats;
  Ref<Image> FilledImg2;
  Ref<Image> FilledImgBG2;
  Ref<GameObject> offroadUnlock;
  /// The sky of each level group: the colour at the top of the driving camera's sky.
  std::vector<Color> NewSkyBox;
  Ref<GameObject> Clouds;
  bool isPause = false;
  Ref<PedalButton> brakePREssing;
  Ref<PedalButton> RacePRessing;
  bool IsGameCompletedOrFail = false;
  Ref<GameObject> ReverseText;
  Ref<GameObject> HandTutorial;
  Ref<Light> DirectionaLight;
  Ref<MeshRenderer> GroundMesh;
  Ref<Image> MediumToggleImage;
  Ref<Image> HIghToggleImage;
  Ref<Image> DefaultToggleImage;
  Ref<Text> ShowSpeedTextMedium;
  Ref<GameObject> bar;
  std::vector<Ref<Toggle>> Toggles;
  Ref<GameObject> JugaadiCompleteBtn;
  Ref<GameObject> HitWarningSignTemplate;
  Ref<GameObject> CrashImage;
  int i = 0;
  /// Group 1's shadows: the ground receives them and the sun casts soft ones (runtime).
  bool groundShadows = false;
  bool softSunShadows = false;

  GameManager() : LoadingController(kLoadingPanel) {}

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Level flow (levels, panels, buttons).
  void VarnoEnable();
  void EnablePanels(int index) { ShowOnlyPanel(index); }
  void Pause();
  void Resume();
  void Next();
  void Restart();
  void Menu();
  void SkipLevel();
  void ShowGarage();
  void CustomLink(std::string link);
  void open_url(std::string url);
  void Eventmanager(std::string evnt);
  bool IsPause() const { return isPause; }
  void JugaadiComplete();
  void SetLevelLook(int level);

  // Completion and rewards.
  void Completed();
  Routine CompleteDelay();
  void SetPlayerPref();
  void UpdateCoins();
  void CheckLevelForFilled();
  void CheckLevelForFilled2();
  void FilledToUnlock();
  void FilledToUnlock2();
  Routine CountingFillAmount();
  Routine CountingFillAmount2();

  // Failure.
  void Failed();

  // Driving aids.
  void Controls(int index);
  void ControlChanger();
  void Pointer_Down();
  void Pointer_Up();
  void ApplyBrakeWhenGasNOtPress();
  void CheckPlayerPref();
  void Toggle_Value(int val);
  void DefeultSpeed();
  void MediumSpeed();
  void HIghSpeed();
  void ColorReset();
  Routine ShowSpeedText(std::string str);
  void ActiveDashboard(bool active);

  // Tutorial.
  Routine SHowReverseText();

  /// Plays voice cue `cue` of the scene's `VoiceDialogs`, when the scene has one.
  void PlayVoice(int cue);

  /// The driven vehicle: Varno["_CurrentVarno"], or null.
  GameObject* DrivenVehicle() const override;
  VehicleController* DrivenController() const;
  int CurrentVarno() const;

  // What the rest of the game asks of the running mode.
  bool Paused() const override { return isPause; }
  int Level() const override { return CurrentLevel; }
  int LevelCount() const override { return kLevelCount; }
  void Complete() override { Completed(); }
  void Fail() override { Failed(); }
  void ShowDashboard(bool active) override { ActiveDashboard(active); }
  LevelGround Ground() const override { return {GroundMat.get(), &GroundTextures}; }
  std::vector<SolutionPoint> RecordedSolution() const override;

  static void Bind(ClassBinder<GameManager>& b);

 private:
  void BuildVehicles();
  void BuildCourse();
  void PlaceVehicle();
  void CarryShowcases();
  void PrepareBars();
  /// The two unlock bars: levels 1 to 10 win vehicle 1, levels 11 to 20 vehicle 2.
  UnlockBar FirstBar();
  UnlockBar SecondBar();
  void ShowEndCamera();
  void ApplySpeedMode(int mode);
  Rigidbody* DrivenBody() const;
  LevelSession session_{{"PM_L", kDrivingPanel, kPausePanel, /*pauseSilencesAudio=*/true}};
  DrivingAids aids_{{/*pressedDrag=*/0.05f, /*releasedDrag=*/2}};
  /// The speed selector's modes: normal, medium, high.
  std::vector<SpeedMode> speedModes_;
  /// The vehicles this controller built, when scene data gave none.
  VehicleRoster roster_;
};

}  // namespace gb
