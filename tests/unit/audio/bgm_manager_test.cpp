// Music on two alternating channels: immediate switches, cross-fades on game time, missing tracks.

#include "audio/bgm_manager.h"

#include <gtest/gtest.h>

#include "audio_fixture.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/scene_manager.h"

namespace velmora::test {
namespace {

class BgmManagerTest : public AudioTest {
 protected:
  // The base SetUp must run first: it writes the resource files, points the data directory at them
  // and builds the runner, and BgmManager needs all of that in place when it is added below.
  void SetUp() override {
    AudioTest::SetUp();
    music_ = GameObject::Create("BgmManager")->AddComponent<BgmManager>();
    // Two bundle clips join "title" from the resource folder, so the dictionary holds three
    // tracks. The missing-track test relies on that count.
    for (const char* name : {"brimvale9_bgm_main", "brimvale9_bgm_game01"})
      music_->AddAudioClipFromAssetBundle(std::make_shared<const AudioClip>(AudioClip{name, name}));
    // The size is asserted before the loop because the loop indexes both entries. A fatal failure
    // in SetUp also keeps the test body from running with null channels.
    ASSERT_EQ(music_->AudioSources.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) channels_[i] = music_->AudioSources[i].Get();
  }
  AudioSource& Channel(int i) const { return *channels_[static_cast<std::size_t>(i)]; }
  AudioSource* channels_[2] = {};
  BgmManager* music_ = nullptr;
};

TEST_F(BgmManagerTest, ChannelsStartSilentAndResourceTracksArePlayable) {
  ASSERT_EQ(music_->AudioSources.size(), 2u);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(Channel(i).volume, 0.0f);
    EXPECT_TRUE(Channel(i).loop);
    EXPECT_FALSE(Channel(i).playOnAwake);
  }
  EXPECT_EQ(music_->AudioClipDict.count("title"), 1u);
  music_->PlayImmediately("title");
  EXPECT_EQ(runner_->audio().PlayedClips(), std::vector<std::string>{"title"});
}

// Channel 0 is muted between the two switches. The second switch must change the clip there
// without raising the volume again, and must leave channel 1 with no clip.
TEST_F(BgmManagerTest, AnImmediateSwitchAlwaysUsesTheFirstChannelAndKeepsItsVolume) {
  music_->PlayImmediately("brimvale9_bgm_main");
  Channel(0).SetVolume(0.0f);  // music switched off
  music_->PlayImmediately("brimvale9_bgm_game01");
  EXPECT_EQ(music_->CurrentAudioSource.Get(), &Channel(0));
  EXPECT_EQ(Channel(0).volume, 0.0f);
  EXPECT_EQ(runner_->audio().ClipOn(Channel(0).channel()), "brimvale9_bgm_game01");
  EXPECT_EQ(runner_->audio().ClipOn(Channel(1).channel()), "");
}

// Three requests for the same track, two immediate and one fading, add up to a single recorded
// play, and the last one must not start a fade-out either.
TEST_F(BgmManagerTest, TheTrackAlreadyPlayingIsNotRestarted) {
  music_->PlayImmediately("brimvale9_bgm_main");
  music_->PlayImmediately("brimvale9_bgm_main");
  music_->Play("brimvale9_bgm_main");
  EXPECT_EQ(runner_->audio().PlayCount("brimvale9_bgm_main"), 1);
  EXPECT_FALSE(music_->fadeOutRunning());
}

TEST_F(BgmManagerTest, ACrossFadeMovesBothChannelsOverTimeToFade) {
  music_->PlayImmediately("brimvale9_bgm_main");
  // The volume is raised by hand because channels start at 0, and the outgoing side needs a level
  // to fall from.
  Channel(0).SetVolume(1.0f);
  music_->Play("brimvale9_bgm_game01");
  EXPECT_EQ(music_->CurrentAudioSource.Get(), &Channel(1));
  EXPECT_EQ(runner_->audio().ClipOn(Channel(1).channel()), "brimvale9_bgm_game01");
  runner_->StepSeconds(1.0f);
  // One second is half of the two-second fade, so both volumes sit near 0.5. The tolerance allows
  // for time advancing in whole frames.
  EXPECT_NEAR(Channel(0).volume, 0.5f, 0.02f);
  EXPECT_NEAR(Channel(1).volume, 0.5f, 0.02f);
  // 1.0 + 0.95 = 1.95 s, just short of the end, so the fade-in must still be running.
  runner_->StepSeconds(0.95f);
  EXPECT_LT(Channel(1).volume, 1.0f);
  EXPECT_TRUE(music_->fadeInRunning());
  runner_->StepSeconds(0.1f);  // the first frame after 2 s
  EXPECT_EQ(Channel(1).volume, 1.0f);
  EXPECT_EQ(Channel(0).volume, 0.0f);
  EXPECT_FALSE(Channel(0).isPlaying());
  EXPECT_FALSE(music_->fadeInRunning());
  EXPECT_FALSE(music_->fadeOutRunning());
}

// With a ratio of 0.5, half of the two-second fade is not overlapped, so the new track waits 2 *
// (1 - 0.5) = 1 s, even though nothing was playing before. At 0.9 s no play is recorded; at 1.1 s
// it has just begun and is still below 0.1.
TEST_F(BgmManagerTest, AFadeInWaitsForTheShareOfTimeNotOverlapped) {
  music_->CrossFadeRatio = 0.5f;
  music_->Play("brimvale9_bgm_main");
  runner_->StepSeconds(0.9f);
  EXPECT_EQ(runner_->audio().PlayCount("brimvale9_bgm_main"), 0);
  runner_->StepSeconds(0.2f);
  EXPECT_EQ(runner_->audio().PlayCount("brimvale9_bgm_main"), 1);
  EXPECT_LT(Channel(0).volume, 0.1f);
}

TEST_F(BgmManagerTest, AMissingTrackIsReportedAndChangesNothing) {
  music_->PlayImmediately("brimvale9_bgm_main");
  LogCapture log;
  music_->Play("brimvale9_bgm_nope");
  music_->PlayImmediately("brimvale9_bgm_nope");
  music_->AddAudioClipFromAssetBundle(nullptr);
  EXPECT_TRUE(log.HasLine("BGM名[brimvale9_bgm_nope]が見つかりません。"));
  EXPECT_EQ(runner_->audio().ClipOn(Channel(0).channel()), "brimvale9_bgm_main");
  // Still three entries: neither the unknown names nor the null clip added one.
  EXPECT_EQ(music_->AudioClipDict.size(), 3u);
}

TEST_F(BgmManagerTest, OneManagerPerProcessKeptAcrossScenes) {
  GameObject* second = GameObject::Create("Another")->AddComponent<BgmManager>()->gameObject();
  // The surplus manager is gone only after a frame has run. Its game object stays, which is why it
  // can still be asked for the component.
  runner_->StepFrames(1);
  EXPECT_EQ(second->GetComponent<BgmManager>(), nullptr);
  EXPECT_EQ(BgmManager::Instance(), music_);
  EXPECT_EQ(music_->gameObject()->scene(), &SceneManager::PersistentScene());
}

TEST_F(BgmManagerTest, WithoutAManagerTheAccessorSaysSo) {
  GameObject::Destroy(music_->gameObject());
  runner_->StepFrames(1);
  // Capturing starts after the frame step, so the line found below comes from the Instance call.
  LogCapture log;
  EXPECT_EQ(BgmManager::Instance(), nullptr);
  EXPECT_TRUE(log.HasLine("BgmManager is nothing"));
}

}  // namespace
}  // namespace velmora::test
