// The staged opponent search of the main menu and the player's profile editor. The search
// shuffles the opponent card five times a second for 3 to 5 s, stops on a country, draws a name
// of that country, stores the opponent and loads the race; the editor stores the player's name,
// flag and avatar that both cards and the race results show.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Bindings.h"
#include "platform/engine/Component.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace gb {

class MatchMaking : public Component {
 public:
  static inline Ref<MatchMaking> instance;
  static constexpr int kRaceScene = 4;
  /// The menu sound that marks the opponent found.
  static constexpr int kOpponentFoundSound = 3;
  static constexpr double kShuffleStep = 0.2;
  static constexpr int kCountries = 11;
  static constexpr const char* kMatchFound = "GETTING YOUR MATCH STARTED!!!";
  /// Flag sprite names, in country index order; the opponent's flag picks its name list by these.
  static constexpr const char* kFlagNames[kCountries] = {
      "ameica", "pakistan", "india",     "canada", "Saudi-arabia", "russian",
      "french", "Iraq",     "Malaysian", "brazil", "turkish"};

  std::vector<std::string> Flag;
  std::vector<std::string> Avatar;
  std::vector<std::string> USA, PAK, IND, Canada, Saudia, Russia, France, Iraq, Malayasia, Brazil,
      Turkey;
  std::vector<Ref<GameObject>> OpponentRankBar;
  std::vector<std::string> Images;
  Ref<Image> Flagopponent, OpponentImage, OpponentAvatar;
  Ref<Image> FlagPlayer, AvatarPlayer;
  Ref<Text> OpponentName, PlayerName;
  int value = 0;
  Ref<GameObject> WaitingText;
  bool StopMatch = false;
  int RankIndex = 0;
  int indexflag = 0;
  Ref<InputField> Getname;
  Ref<Text> Showname;
  Ref<GameObject> FlagDropDown, AvatarDropDown;
  Ref<GameObject> FlagButton, AvatarButton;
  Ref<Image> PlayerFlag, PlayerAvatar;
  Ref<GameObject> ProfilePanel;

  MatchMaking() { instance = this; }
  MatchMaking(const MatchMaking& other);
  void Awake() override { instance = this; }
  void Start() override { ShowStoredProfile(); }

  // The search.
  void DirectToMatchMaking();
  void SprittingImage();
  void SprittingAvatar();
  void SprittingFlag();
  void SprittingRank();
  void StopMatching();
  void FlagIndex();
  void MatchMake();
  void SetOpponentStats();
  void ToGame();

  // The profile editor.
  /// Shows the name field with the keyboard in it and its name selected.
  void EditStats();
  void DropDownFlags(bool On);
  void DropDownAvatar(bool On);
  void SelectedFlagImage();
  void SelectedAvatarImage();
  void UpdateName();
  void ProfileBack();
  void UpdateNameStats();
  /// Puts the stored name, flag and avatar into the editor and on the player card, so the
  /// editor opens on the profile the player saved (an empty store keeps the scene's defaults
  /// and shows the automatic name that confirming would save).
  void ShowStoredProfile();

  /// The country of a flag sprite name, or -1 when it is none of the eleven.
  static int CountryOf(const std::string& flagSprite);
  /// The opponent names of country `index` (0..10).
  const std::vector<std::string>& NamesOf(int index) const;

  static void Bind(ClassBinder<MatchMaking>& b);

 private:
  /// A uniform pick from `list`, or nothing for an empty list.
  const std::string* Pick(const std::vector<std::string>& list);
  void ShowPlayerCard();
  GameObject* SelectedObject();
  /// "User_" and a number below 9999, the name of a player who typed none.
  std::string AutomaticName();

  bool finished_ = false;
  std::string shownAutomaticName_;  // the automatic name the editor shows until one is saved
};

}  // namespace gb
