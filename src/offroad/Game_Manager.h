// The offroad level's controller: turns scene 3 into the course stored under "Mode2Level" with
// the vehicle "_CurrentVarno" at its start, serves the level's buttons, brakes whenever the gas
// pedal is let go, and ends the level on the finish gate (1000 coins, the next level opened,
// racing after level 5) or on water and fall-off volumes.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/LoadingController.h"
#include "core/ModeController.h"
#include "core/SceneInstance.h"
#include "core/VehicleRoster.h"
#include "level/DrivingAids.h"
#include "level/LevelSession.h"
#include "offroad/OffroadCourse.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/PedalButton.h"
#include "platform/vehicle/VehicleController.h"

namespace gb {

class CourseTerrain;

class Game_Manager : public LoadingController, public ModeController {
 public:
  // Panel slots of Refrence.
  static constexpr int kDrivingPanel = 0;
  static constexpr int kPausePanel = 1;
  static constexpr int kCompletePanel = 2;
  static constexpr int kFailedPanel = 3;
  static constexpr int kLoadingPanel = 4;
  // Scenes this controller loads.
  static constexpr int kMenuScene = 1;
  static constexpr int kOffroadScene = 3;
  static constexpr int kLevelCount = 10;
  static constexpr int kReward = 1000;
  static constexpr int kRacingUnlockLevel = 5;
  static constexpr double kCompleteDelaySeconds = 0.2;
  static constexpr float kDragHeld = 0.05f;
  static constexpr float kDragReleased = 5;

  static inline Ref<Game_Manager> LocalInstance;
  static Game_Manager* Instance() { return FindSceneInstance(LocalInstance); }

  std::vector<Ref<GameObject>> Levels;
  std::vector<Ref<GameObject>> LevelsPosition;
  int CurrentLevel = 0;
  std::vector<Ref<Rigidbody>> VarnoRB;
  std::vector<Ref<GameObject>> Varno;
  Ref<Text> CoinsText;
  /// The level number shown while driving; bound as "LevelCount" (the C++ name LevelCount is the
  /// mode interface's count of levels).
  Ref<Text> LevelCountText;
  Ref<GameObject> mirrorFrame;
  Ref<GameObject> dashboard;
  bool isPause = false;
  Ref<PedalButton> brakePREssing;
  Ref<PedalButton> RacePRessing;
  Ref<GameObject> JugaadiCompleteBtn;
  int i = 0;

  Game_Manager() : LoadingController(kLoadingPanel) {}

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void VarnoEnable();
  void EnablePanels(int index) { ShowOnlyPanel(index); }
  void Pause();
  void Resume();
  void Next();
  void Restart();
  void Menu();
  void SetPlayerPref();
  void _Completed();
  Routine CompleteDelay();
  void Failed();
  void Controls(int index);
  void ControlChanger();
  void Pointer_Down();
  void Pointer_Up();
  void ActiveDashboard(bool active);
  void UpdateCoins();
  bool IsPause() const { return isPause; }
  void JugaadiComplete();
  void CustomLink(std::string link);
  void open_url(std::string url);

  /// Plays voice cue `cue` of the scene's `VoiceDialogs`, when the scene has one.
  static void PlayVoice(int cue);

  /// What lies under a point of the running course: dirt throws up dust, water sprays.
  enum class Ground { Other, Dirt, Water };
  Ground GroundUnder(Vector3 point) const;

  int CurrentVarno() const;
  VehicleController* DrivenController() const;

  // What the rest of the game asks of the running mode.
  bool Paused() const override { return isPause; }
  int Level() const override { return CurrentLevel; }
  int LevelCount() const override { return kLevelCount; }
  GameObject* DrivenVehicle() const override;
  void Complete() override { _Completed(); }
  void Fail() override { Failed(); }
  void ShowDashboard(bool active) override { ActiveDashboard(active); }
  std::vector<SolutionPoint> RecordedSolution() const override { return course_.solution; }

  static void Bind(ClassBinder<Game_Manager>& b);

 private:
  void BuildVehicles();
  void BuildCourse();
  void PlaceVehicle();
  void ApplyBrakeWhenGasNotPressed();
  Rigidbody* DrivenBody() const;
  LevelSession session_{{"OffM_L", kDrivingPanel, kPausePanel, /*pauseSilencesAudio=*/false}};
  DrivingAids aids_{{kDragHeld, kDragReleased}};
  /// The running course and its ground, once built.
  OffroadCourse course_;
  std::shared_ptr<const CourseTerrain> terrain_;
  /// The vehicles this controller built, when scene data gave none.
  VehicleRoster roster_;
  /// The ground height under each level's start (the course knows it once built).
  std::vector<float> startGround_;
};

}  // namespace gb
