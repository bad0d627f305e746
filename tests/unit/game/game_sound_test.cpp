// The player's music and sound effect switches: stored flags, button pictures, the music channel's volume.

#include <gtest/gtest.h>

#include "game_scene_fixture.h"
#include "persistence/preference_keys.h"
#include "persistence/stored_preferences.h"
#include "platform/image.h"

namespace velmora::test {
namespace {

class GameSound : public GameScene {
 protected:
  std::string Picture(std::string_view button) const {
    Ref<GameObject> object = Ui(button);
    Image* image = object ? object->GetComponent<Image>() : nullptr;
    return image != nullptr ? image->spriteName() : "<none>";
  }
  float MusicVolume() const {
    // -1 lies outside the volume range, so a missing source can match neither the muted 0 nor the
    // full 1.
    AudioSource* current = music_->CurrentAudioSource.Get();
    return current != nullptr ? current->volume : -1.0f;
  }
  // What the preference file on disk says.
  bool StoredFlag(std::string_view key) const {
    // A second Preferences object reads the file again, so the answer shows what was written out
    // and not what prefs_ holds in memory.
    Preferences reread(root_ / "persistent" / Preferences::kFileName);
    return StoredPreferences::GetBool(reread, key);
  }
};

TEST_F(GameSound, TheStoredSwitchesDecideTheStartingPicturesAndVolume) {
  struct Case {
    bool musicOff, effectsOff;
    const char* musicPicture;
    const char* effectsPicture;
    float volume;
  };
  for (const Case& c : {Case{false, false, "bt_bgm_on", "bt_se_on", 1.0f}, Case{true, true, "bt_bgm_off", "bt_se_off", 0.0f}}) {
    SCOPED_TRACE(c.musicPicture);
    // The flags record "off", so false means audible. They are stored before the scene opens
    // because the starting pictures and volume are taken from them.
    StoredPreferences::SetBool(*prefs_, PreferenceKeys::kMusicOff, c.musicOff);
    StoredPreferences::SetBool(*prefs_, PreferenceKeys::kSoundEffectsOff, c.effectsOff);
    OpenGameScene();
    runner_->StepFrames(1);
    for (const char* button : {"Header/BgmButton", "MenuDialog/BgmButton"}) EXPECT_EQ(Picture(button), c.musicPicture);
    for (const char* button : {"Header/SeButton", "MenuDialog/SeButton"}) EXPECT_EQ(Picture(button), c.effectsPicture);
    EXPECT_EQ(MusicVolume(), c.volume);
    // Opening the scene plays the curtain sound once, or not at all with effects off.
    EXPECT_EQ(runner_->audio().PlayCount("se_curtain"), c.effectsOff ? 0 : 1);
    CloseGameScene();
    // PlayCount runs over the whole record. Without clearing it, the second case would still count
    // the first one's curtain and find 1 where it expects 0.
    runner_->audio().Clear();
  }
}

TEST_F(GameSound, SwitchingMusicKeepsTracksSilentUntilItIsOnAgain) {
  GameManager& gm = OpenGameScene();
  runner_->StepFrames(1);
  TakeSounds();
  gm.ButtonClickForBgm();
  EXPECT_EQ(MusicVolume(), 0.0f);
  EXPECT_TRUE(StoredFlag(PreferenceKeys::kMusicOff));
  EXPECT_EQ(Picture("Header/BgmButton"), "bt_bgm_off");
  EXPECT_EQ(Picture("MenuDialog/BgmButton"), "bt_bgm_off");
  // Switching the music off makes no click, whereas switching it on below ends with se_button1.
  EXPECT_TRUE(TakeSounds().empty());

  EnterNewGame(gm);  // a new track on the same channel
  // The new track does start, at volume 0: music is muted through the volume and not by holding
  // tracks back.
  EXPECT_EQ(runner_->audio().PlayCount("brimvale9_bgm_game01"), 1);
  EXPECT_EQ(MusicVolume(), 0.0f);

  gm.ButtonClickForBgm();
  EXPECT_EQ(MusicVolume(), 1.0f);
  EXPECT_FALSE(StoredFlag(PreferenceKeys::kMusicOff));
  EXPECT_EQ(Picture("Header/BgmButton"), "bt_bgm_on");
  // Only the last sound is compared, because entering the game has added sounds of its own since
  // the previous TakeSounds.
  EXPECT_EQ(TakeSounds().back(), "se_button1");
}

TEST_F(GameSound, WithEffectsOffNothingIsPlayedOrStoppedAndALoopRunsOn) {
  GameManager& gm = OpenGameScene();
  runner_->StepFrames(1);
  gm.PlaySoundEffectLoop("se_opendrawer");
  // The event record holds stops as well as plays, so an unchanged size proves that neither
  // happened.
  const std::size_t before = runner_->audio().events().size();
  gm.ButtonClickForSe();
  EXPECT_TRUE(StoredFlag(PreferenceKeys::kSoundEffectsOff));
  EXPECT_EQ(Picture("Header/SeButton"), "bt_se_off");
  EXPECT_EQ(Picture("MenuDialog/SeButton"), "bt_se_off");
  gm.PlaySoundEffect("se_button1");
  gm.PlaySoundEffectLoop("se_getitem");
  // The loop was started while effects were on. With effects off this stop is ignored too, so the
  // loop runs on until the stop after switching back.
  gm.StopSoundEffect("se_opendrawer");
  EXPECT_EQ(runner_->audio().events().size(), before);  // not even the switch clicks

  gm.ButtonClickForSe();
  EXPECT_FALSE(StoredFlag(PreferenceKeys::kSoundEffectsOff));
  EXPECT_EQ(Picture("Header/SeButton"), "bt_se_on");
  gm.StopSoundEffect("se_opendrawer");
  EXPECT_EQ(runner_->audio().events().back().kind, AudioEvent::Kind::Stop);
}

}  // namespace
}  // namespace velmora::test
