// Sound effects by key: one channel per key made on first play, restarts, keys without a clip.

#include "audio/se_manager.h"

#include <gtest/gtest.h>

#include "audio_fixture.h"
#include "platform/game_object.h"

namespace velmora::test {
namespace {

using SeManagerTest = AudioTest;

// The fixture creates no manager, so the first Instance call has to build it; the second must
// return the same object.
TEST_F(SeManagerTest, TheManagerIsMadeOnFirstUse) {
  SeManager* effects = SeManager::Instance();
  ASSERT_NE(effects, nullptr);
  EXPECT_EQ(effects->gameObject()->name(), "SeManager");
  EXPECT_EQ(SeManager::Instance(), effects);
}

// Three plays leave three events but only two pool entries. Events 0 and 1 share a channel because
// the second play reuses the source made by the first, while "se_key1" gets its own.
TEST_F(SeManagerTest, PlayingAKeyAgainRestartsItsOneChannel) {
  SeManager* effects = SeManager::Instance();
  effects->PlayImmediately("se_button1");
  effects->PlayImmediately("se_button1");
  effects->PlayImmediatelyLoop("se_key1");
  ASSERT_EQ(effects->_audioPool.size(), 2u);
  const auto& events = runner_->audio().events();
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].channel, events[1].channel);
  EXPECT_EQ(events[1].clip, "se_button1");
  EXPECT_FALSE(events[1].loop);
  EXPECT_NE(events[2].channel, events[0].channel);
  EXPECT_TRUE(events[2].loop);

  AudioSource* key = effects->_audioPool["se_key1"].Get();
  // Guards the dereferences below in case the pool holds no source under this key.
  ASSERT_NE(key, nullptr);
  effects->TurnOffSoundVolume("se_key1");
  EXPECT_EQ(key->volume, 0.0f);
  effects->TurnOnSoundVolume("se_key1");
  EXPECT_EQ(key->volume, 1.0f);
  effects->Stop("se_key1");
  EXPECT_EQ(runner_->audio().events().back().kind, AudioEvent::Kind::Stop);
}

// No call on a key without a clip may leave a trace: not a pool entry, not even a Stop event. The
// fixture's sound files provide clips for "se_button1" and "se_key1" only.
TEST_F(SeManagerTest, AKeyWithoutAClipStaysSilent) {
  SeManager* effects = SeManager::Instance();
  effects->PlayImmediately("se_missing");
  effects->PlayImmediatelyLoop("se_missing");
  effects->Stop("se_missing");
  effects->TurnOffSoundVolume("se_missing");
  effects->Play("se_never_set", false, false);
  EXPECT_TRUE(effects->_audioPool.empty());
  EXPECT_TRUE(runner_->audio().events().empty());
}

}  // namespace
}  // namespace velmora::test
