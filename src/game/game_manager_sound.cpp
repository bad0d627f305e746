// GameManager: sound effects behind the player's "SE" switch, the music tracks and the two toggles.

#include "assets/asset_bundle_manager.h"
#include "audio/bgm_manager.h"
#include "audio/se_manager.h"
#include "game/game_manager.h"
#include "persistence/preference_keys.h"
#include "persistence/stored_preferences.h"
#include "platform/image.h"
#include "platform/log.h"
#include "platform/preferences.h"
#include "platform/resources.h"

namespace velmora {

namespace {

// Plays effects and music and keeps the two sound switches, their stored values and their button
// pictures together. The preferences hold "off" flags, so true means silent. Effects are gated by
// reading the store at each call, whereas the music switch sets the volume of the current source.
// Each switch has two buttons, one of them for the menu, and both must get the same picture.
constexpr std::string_view kBgmOn = "Sprites/bt_bgm_on";
constexpr std::string_view kBgmOff = "Sprites/bt_bgm_off";
constexpr std::string_view kSeOn = "Sprites/bt_se_on";
constexpr std::string_view kSeOff = "Sprites/bt_se_off";

// If the button, its Image or the picture is missing, the button keeps what it shows.
void SetButtonPicture(const Ref<GameObject>& button, const std::shared_ptr<const Sprite>& picture) {
  GameObject* object = button.Get();
  Image* image = object != nullptr ? object->GetComponent<Image>() : nullptr;
  if (image != nullptr && picture) image->sprite = picture;
}

}  // namespace

bool GameManager::EffectsOff() const {
  return StoredPreferences::GetBool(Preferences::Current(), PreferenceKeys::kSoundEffectsOff);
}

void GameManager::PlaySoundEffect(std::string_view key) {
  if (EffectsOff()) return;
  if (SeManager* effects = SeManager::Instance()) effects->PlayImmediately(key);
}

void GameManager::PlaySoundEffectLoop(std::string_view key) {
  if (EffectsOff()) return;
  if (SeManager* effects = SeManager::Instance()) effects->PlayImmediatelyLoop(key);
}

void GameManager::StopSoundEffect(std::string_view key) {
  if (EffectsOff()) return;
  if (SeManager* effects = SeManager::Instance()) effects->Stop(key);
}

// The clip is handed to the music manager before playback is requested, under the same prefixed
// name that PlayImmediately is given.
void GameManager::PlayGameMusic(std::string_view name) {
  BgmManager* music = BgmManager::Instance();
  if (music == nullptr) return;
  const std::string clipName = std::string(TITLE_PREFIX) + std::string(name);
  music->AddAudioClipFromAssetBundle(ZB2::AssetBundleManager::GetAsset<AudioClip>(kBgmBundle, clipName));
  music->PlayImmediately(clipName);
}

// HasInstance is asked first, so Instance is not called when there is no manager; without a
// current source the volume request is dropped.
void GameManager::SetMusicVolume(float volume) {
  BgmManager* music = BgmManager::HasInstance() ? BgmManager::Instance() : nullptr;
  AudioSource* current = music != nullptr ? music->CurrentAudioSource.Get() : nullptr;
  if (current != nullptr) current->SetVolume(volume);
}

void GameManager::SetSoundButtonPictures() {
  Preferences& store = Preferences::Current();
  auto music = Resources::LoadSprite(StoredPreferences::GetBool(store, PreferenceKeys::kMusicOff) ? kBgmOff : kBgmOn);
  auto effects =
      Resources::LoadSprite(StoredPreferences::GetBool(store, PreferenceKeys::kSoundEffectsOff) ? kSeOff : kSeOn);
  SetButtonPicture(bgmButton, music);
  SetButtonPicture(bgmButtonForMenu, music);
  SetButtonPicture(seButton, effects);
  SetButtonPicture(seButtonForMenu, effects);
}

// musicOff is the state before the press. If it was true, the volume goes to 1, the click sounds,
// false is stored and the "on" picture appears; if false, the volume goes to 0 and no click is
// played. The source is muted rather than stopped.
void GameManager::ButtonClickForBgm() {
  Preferences& store = Preferences::Current();
  const bool musicOff = StoredPreferences::GetBool(store, PreferenceKeys::kMusicOff);
  if (musicOff) {
    SetMusicVolume(1.0f);
    PlaySoundEffect("se_button1");
  } else {
    SetMusicVolume(0.0f);
  }
  StoredPreferences::SetBool(store, PreferenceKeys::kMusicOff, !musicOff);
  auto picture = Resources::LoadSprite(musicOff ? kBgmOn : kBgmOff);
  SetButtonPicture(bgmButton, picture);
  SetButtonPicture(bgmButtonForMenu, picture);
  // A failed write is just logged; the volume and pictures already changed stay as they are.
  if (!store.Save()) Debug::LogWarning("GameManager: the music setting could not be written");
}

// Here too the local value is the old state: effectsOff true stores false and shows kSeOn. The
// next PlaySoundEffect reads the new value, so nothing else has to be told.
void GameManager::ButtonClickForSe() {
  Preferences& store = Preferences::Current();
  const bool effectsOff = StoredPreferences::GetBool(store, PreferenceKeys::kSoundEffectsOff);
  StoredPreferences::SetBool(store, PreferenceKeys::kSoundEffectsOff, !effectsOff);
  auto picture = Resources::LoadSprite(effectsOff ? kSeOn : kSeOff);
  SetButtonPicture(seButton, picture);
  SetButtonPicture(seButtonForMenu, picture);
  if (!store.Save()) Debug::LogWarning("GameManager: the sound effect setting could not be written");
}

}  // namespace velmora
