/*
 * Runs a chain of timed calls that ends in the race scene, and an editor that saves the player's
 * profile to PlayerPrefs. DirectToMatchMaking starts three shuffles, each of which schedules its
 * own next step until StopMatch is set; StopMatching then passes control through FlagIndex,
 * MatchMake and SetOpponentStats to ToGame. The opponent's flag picture decides the country, and
 * the country decides which name list is drawn from. The editor's pictures and Showname hold the
 * unsaved profile, and UpdateNameStats reads them back when it saves, so they must be filled
 * before it runs.
 */
#include "menu/MatchMaking.h"

#include "core/PrefKeys.h"
#include "menu/MenuHandler.h"
#include "platform/engine/Engine.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/EventSystem.h"
#include "services/_audioClips.h"

namespace gb {
namespace {

// The first entry of `sprites` named `name`, as the cards look their pictures up.
void ShowNamed(Ref<Image>& image, const std::vector<std::string>& sprites,
               const std::string& name) {
  // A name that is not in the list, an empty one included, leaves the picture the image already
  // has.
  if (!image) return;
  for (const std::string& sprite : sprites)
    if (sprite == name) {
      image->sprite = sprite;
      return;
    }
}

void SetActive(Ref<GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

// A missing image reads as an empty name, which CountryOf answers with -1.
std::string SpriteOf(const Ref<Image>& image) { return image ? image->sprite : std::string(); }

}  // namespace

// StopMatch, finished_, indexflag and the other search state start at their defaults, so a copy
// taken from a finished search can still run one. A new scene field has to be added to this list
// by hand or copies lose it. The copy also takes over `instance`.
MatchMaking::MatchMaking(const MatchMaking& other) : Component(other) {
  // A copy keeps the scene data, not the progress of a search.
  Flag = other.Flag;
  Avatar = other.Avatar;
  USA = other.USA, PAK = other.PAK, IND = other.IND, Canada = other.Canada, Saudia = other.Saudia;
  Russia = other.Russia, France = other.France, Iraq = other.Iraq, Malayasia = other.Malayasia;
  Brazil = other.Brazil, Turkey = other.Turkey;
  OpponentRankBar = other.OpponentRankBar;
  Images = other.Images;
  Flagopponent = other.Flagopponent, OpponentImage = other.OpponentImage,
  OpponentAvatar = other.OpponentAvatar;
  FlagPlayer = other.FlagPlayer, AvatarPlayer = other.AvatarPlayer;
  OpponentName = other.OpponentName, PlayerName = other.PlayerName;
  WaitingText = other.WaitingText;
  Getname = other.Getname, Showname = other.Showname;
  FlagDropDown = other.FlagDropDown, AvatarDropDown = other.AvatarDropDown;
  FlagButton = other.FlagButton, AvatarButton = other.AvatarButton;
  PlayerFlag = other.PlayerFlag, PlayerAvatar = other.PlayerAvatar;
  ProfilePanel = other.ProfilePanel;
  instance = this;
}

// The comparison is exact and case-sensitive: "india" gives 2, "India" gives -1.
int MatchMaking::CountryOf(const std::string& flagSprite) {
  for (int i = 0; i < kCountries; ++i)
    if (flagSprite == kFlagNames[i]) return i;
  return -1;
}

const std::vector<std::string>& MatchMaking::NamesOf(int index) const {
  // The order must match kFlagNames, because CountryOf's index is used here unchanged: "canada" is
  // 3 there, and the fourth list here is Canada. Swapping two entries in one table alone would
  // give opponents names from another country.
  const std::vector<std::string>* lists[kCountries] = {
      &USA, &PAK, &IND, &Canada, &Saudia, &Russia, &France, &Iraq, &Malayasia, &Brazil, &Turkey};
  assert(index >= 0 && index < kCountries && "Country indices run from 0 to 10.");
  return *lists[index];
}

// The pointer refers into `list` itself, so it is good only while that list stays unchanged;
// callers copy the string at once. Range leaves out its upper bound, so size() as the bound never
// indexes past the end.
const std::string* MatchMaking::Pick(const std::vector<std::string>& list) {
  if (list.empty()) return nullptr;
  return &list[static_cast<size_t>(engine().random().Range(0, static_cast<int>(list.size())))];
}

// Reads the store rather than the editor, so picks not yet saved do not reach the card.
void MatchMaking::ShowPlayerCard() {
  PlayerPrefs& prefs = engine().prefs();
  ShowNamed(FlagPlayer, Flag, prefs.GetString(keys::PlayerFlag));
  ShowNamed(AvatarPlayer, Avatar, prefs.GetString(keys::PlayerAvatar));
  if (PlayerName) PlayerName->text = prefs.GetString(keys::PlayerName);
}

// The three shuffles draw once immediately and then run on independent timers. The stop is
// scheduled once, after a whole number of seconds: Range(3, 6) yields 3, 4 or 5.
void MatchMaking::DirectToMatchMaking() {
  ShowPlayerCard();
  SprittingImage();
  SprittingAvatar();
  SprittingFlag();
  value = engine().random().Range(3, 6);
  Invoke("StopMatching", value);
}

void MatchMaking::SprittingImage() {
  // The flag is tested before drawing, so a step already scheduled when the search stops changes
  // nothing and does not schedule another. This keeps the card on the pictures that StopMatching
  // found.
  if (StopMatch) return;
  if (const std::string* sprite = Pick(Images); sprite && OpponentImage)
    OpponentImage->sprite = *sprite;
  // Rescheduled even when nothing could be drawn, so an empty list or missing image does not end
  // the loop.
  Invoke("SprittingImage", kShuffleStep);
}

void MatchMaking::SprittingAvatar() {
  if (StopMatch) return;
  if (const std::string* sprite = Pick(Avatar); sprite && OpponentAvatar)
    OpponentAvatar->sprite = *sprite;
  Invoke("SprittingAvatar", kShuffleStep);
}

// What this shuffle leaves in Flagopponent is more than decoration: FlagIndex turns that last
// sprite into the opponent's country.
void MatchMaking::SprittingFlag() {
  if (StopMatch) return;
  if (const std::string* sprite = Pick(Flag); sprite && Flagopponent)
    Flagopponent->sprite = *sprite;
  Invoke("SprittingFlag", kShuffleStep);
}

void MatchMaking::SprittingRank() {
  if (StopMatch) return;
  if (!OpponentRankBar.empty()) {
    RankIndex = engine().random().Range(0, static_cast<int>(OpponentRankBar.size()));
    // All badges are hidden before one is shown, so the badge of the previous step does not stay
    // lit beside the new one.
    for (auto& badge : OpponentRankBar) SetActive(badge, false);
    SetActive(OpponentRankBar[static_cast<size_t>(RankIndex)], true);
  }
  Invoke("SprittingRank", kShuffleStep);
}

void MatchMaking::StopMatching() {
  // Set before FlagIndex reads the flag, so the shuffles cannot replace the flag after the country
  // has been taken from it.
  StopMatch = true;
  if (_audioClips::Instance) _audioClips::Instance->PlayAudioClip(kOpponentFoundSound);
  // Each DirectToMatchMaking call schedules its own stop. A later one still plays the sound but
  // ends here, so the opponent is not drawn again and the race is not loaded twice.
  if (finished_) return;
  finished_ = true;
  if (WaitingText)
    if (Text* status = WaitingText->GetComponent<Text>()) status->text = kMatchFound;
  FlagIndex();
}

void MatchMaking::FlagIndex() {
  // A flag outside the country table keeps the country of the last search (USA at first).
  if (int country = CountryOf(SpriteOf(Flagopponent)); country >= 0) indexflag = country;
  MatchMake();
}

// With indexflag 2 the name comes from IND. An empty name list leaves the text already in
// OpponentName, and that text is what SetOpponentStats stores a second later.
void MatchMaking::MatchMake() {
  engine().prefs().SetInt(keys::FlagOpponent, indexflag);
  if (const std::string* name = Pick(NamesOf(indexflag)); name && OpponentName)
    OpponentName->text = *name;
  Invoke("SetOpponentStats", 1.0);
}

// Name, flag index and avatar are read off the card as it stands now, so the stored opponent is
// the one the player saw. The further second before ToGame means the scene loads two seconds after
// the search stops.
void MatchMaking::SetOpponentStats() {
  PlayerPrefs& prefs = engine().prefs();
  prefs.SetString(keys::OpponentName, OpponentName ? OpponentName->text : std::string());
  prefs.SetInt(keys::FlagOpponent, indexflag);
  prefs.SetString(keys::OpponentAvatar, SpriteOf(OpponentAvatar));
  Invoke("ToGame", 1.0);
}

void MatchMaking::ToGame() {
  if (MenuHandler* menu = MenuHandler::Instance()) menu->LoadScene(kRaceScene);
}

void MatchMaking::EditStats() {
  if (!Getname) return;
  Getname->gameObject().SetActive(true);
  // The field takes the keyboard at once, its name selected, so typing replaces it.
  if (EventSystem* events = engine().FindObjectOfType<EventSystem>()) {
    events->Select(&Getname->gameObject());
    Getname->SelectAll();
  }
}

// Opening the flag list also closes the avatar list, so the two are not open together. The flag
// button is shown exactly when its list is not.
void MatchMaking::DropDownFlags(bool On) {
  SetActive(FlagDropDown, On);
  SetActive(FlagButton, !On);
  SetActive(AvatarDropDown, false);
}

void MatchMaking::DropDownAvatar(bool On) {
  SetActive(FlagDropDown, false);
  SetActive(AvatarDropDown, On);
  SetActive(AvatarButton, !On);
}

// May return null, either without an event system or with nothing selected; the callers then keep
// the picture they have.
GameObject* MatchMaking::SelectedObject() {
  EventSystem* events = engine().FindObjectOfType<EventSystem>();
  return events ? events->currentSelectedGameObject.get() : nullptr;
}

// Copies the sprite of the list entry just tapped into the editor only. The store and the player
// card change when UpdateNameStats runs. The list closes even if no picture could be taken.
void MatchMaking::SelectedFlagImage() {
  if (GameObject* tapped = SelectedObject())
    if (Image* image = tapped->GetComponent<Image>(); image && PlayerFlag)
      PlayerFlag->sprite = image->sprite;
  DropDownFlags(false);
}

void MatchMaking::SelectedAvatarImage() {
  if (GameObject* tapped = SelectedObject())
    if (Image* image = tapped->GetComponent<Image>(); image && PlayerAvatar)
      PlayerAvatar->sprite = image->sprite;
  DropDownAvatar(false);
}

std::string MatchMaking::AutomaticName() {
  return "User_" + std::to_string(engine().random().Range(0, 9999));
}

void MatchMaking::UpdateName() {
  if (Getname) Getname->gameObject().SetActive(false);
  std::string typed = Getname ? Getname->text : std::string();
  // ShowStoredProfile fills the field beforehand, so it is empty only if the player cleared it; a
  // newly drawn automatic name then replaces it.
  std::string name = !typed.empty() ? typed : AutomaticName();
  if (Showname) Showname->text = name;
  // Showname must already hold the name, because UpdateNameStats saves that label's text and not
  // the field's.
  UpdateNameStats();
  engine().prefs().SetInt(keys::PlayerProfile, 1);
}

void MatchMaking::UpdateNameStats() {
  PlayerPrefs& prefs = engine().prefs();
  prefs.SetString(keys::PlayerName, Showname ? Showname->text : std::string());
  prefs.SetString(keys::PlayerFlag, SpriteOf(PlayerFlag));
  prefs.SetString(keys::PlayerAvatar, SpriteOf(PlayerAvatar));
  SetActive(ProfilePanel, false);
  // Comes after the three writes, since the card is drawn from the store.
  ShowPlayerCard();
  if (MenuHandler* menu = MenuHandler::Instance()) menu->EnableRefrence(MenuHandler::kMainPanel);
}

void MatchMaking::ShowStoredProfile() {
  PlayerPrefs& prefs = engine().prefs();
  std::string name = prefs.GetString(keys::PlayerName);
  // Before a name is saved the editor shows the automatic one it will save, drawn once, so
  // "Edit name" edits what the player sees.
  if (name.empty()) {
    // Kept in a member so that opening the editor again before saving shows the same name instead
    // of drawing another.
    if (shownAutomaticName_.empty()) shownAutomaticName_ = AutomaticName();
    name = shownAutomaticName_;
  }
  if (Showname) Showname->text = name;
  // The field starts on the saved name, so confirming without typing keeps it.
  if (Getname) Getname->text = name;
  // An empty store matches no sprite, so the pictures set in the scene stay.
  ShowNamed(PlayerFlag, Flag, prefs.GetString(keys::PlayerFlag));
  ShowNamed(PlayerAvatar, Avatar, prefs.GetString(keys::PlayerAvatar));
  ShowPlayerCard();
}

// Leaving the editor for the first time saves what it shows, so a player always ends up with a
// profile. Once the key exists, going back saves no name or pictures, and the next
// ShowStoredProfile drops the unsaved picks.
void MatchMaking::ProfileBack() {
  if (!engine().prefs().HasKey(keys::PlayerProfile)) UpdateName();
  engine().prefs().SetInt(keys::PlayerProfile, 1);
}

void MatchMaking::Bind(ClassBinder<MatchMaking>& b) {
  b.field("Flag", &MatchMaking::Flag);
  b.field("Avatar", &MatchMaking::Avatar);
  b.field("USA", &MatchMaking::USA);
  b.field("PAK", &MatchMaking::PAK);
  b.field("IND", &MatchMaking::IND);
  b.field("Canada", &MatchMaking::Canada);
  b.field("Saudia", &MatchMaking::Saudia);
  b.field("Russia", &MatchMaking::Russia);
  b.field("France", &MatchMaking::France);
  b.field("Iraq", &MatchMaking::Iraq);
  b.field("Malayasia", &MatchMaking::Malayasia);
  b.field("Brazil", &MatchMaking::Brazil);
  b.field("Turkey", &MatchMaking::Turkey);
  b.field("OpponentRankBar", &MatchMaking::OpponentRankBar);
  b.field("Images", &MatchMaking::Images);
  b.field("Flagopponent", &MatchMaking::Flagopponent);
  b.field("OpponentImage", &MatchMaking::OpponentImage);
  b.field("OpponentAvatar", &MatchMaking::OpponentAvatar);
  b.field("FlagPlayer", &MatchMaking::FlagPlayer);
  b.field("AvatarPlayer", &MatchMaking::AvatarPlayer);
  b.field("OpponentName", &MatchMaking::OpponentName);
  b.field("PlayerName", &MatchMaking::PlayerName);
  b.field("value", &MatchMaking::value);
  b.field("WaitingText", &MatchMaking::WaitingText);
  b.field("StopMatch", &MatchMaking::StopMatch);
  b.field("RankIndex", &MatchMaking::RankIndex);
  b.field("indexflag", &MatchMaking::indexflag);
  b.field("Getname", &MatchMaking::Getname);
  b.field("Showname", &MatchMaking::Showname);
  b.field("FlagDropDown", &MatchMaking::FlagDropDown);
  b.field("AvatarDropDown", &MatchMaking::AvatarDropDown);
  b.field("FlagButton", &MatchMaking::FlagButton);
  b.field("AvatarButton", &MatchMaking::AvatarButton);
  b.field("PlayerFlag", &MatchMaking::PlayerFlag);
  b.field("PlayerAvatar", &MatchMaking::PlayerAvatar);
  b.field("ProfilePanel", &MatchMaking::ProfilePanel);
  // The methods that the Invoke calls above name as strings are all among these ops, so renaming
  // one means changing its string too.
  b.op("DirectToMatchMaking", &MatchMaking::DirectToMatchMaking);
  b.op("SprittingImage", &MatchMaking::SprittingImage);
  b.op("SprittingAvatar", &MatchMaking::SprittingAvatar);
  b.op("SprittingFlag", &MatchMaking::SprittingFlag);
  b.op("SprittingRank", &MatchMaking::SprittingRank);
  b.op("StopMatching", &MatchMaking::StopMatching);
  b.op("FlagIndex", &MatchMaking::FlagIndex);
  b.op("MatchMake", &MatchMaking::MatchMake);
  b.op("SetOpponentStats", &MatchMaking::SetOpponentStats);
  b.op("ToGame", &MatchMaking::ToGame);
  b.op("EditStats", &MatchMaking::EditStats);
  b.op("DropDownFlags", &MatchMaking::DropDownFlags);
  b.op("DropDownAvatar", &MatchMaking::DropDownAvatar);
  b.op("SelectedFlagImage", &MatchMaking::SelectedFlagImage);
  b.op("SelectedAvatarImage", &MatchMaking::SelectedAvatarImage);
  b.op("UpdateName", &MatchMaking::UpdateName);
  b.op("ProfileBack", &MatchMaking::ProfileBack);
  b.op("UpdateNameStats", &MatchMaking::UpdateNameStats);
  b.op("ShowStoredProfile", &MatchMaking::ShowStoredProfile);
}

}  // namespace gb
