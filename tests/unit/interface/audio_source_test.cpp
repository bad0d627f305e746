// Audio sources reach the backend's audio service: play, loop, volume, stop, and stop on destroy.

#include <cmath>

#include "interface_fixture.h"
#include "platform/audio_source.h"
#include "platform/log.h"

namespace velmora::testing {
namespace {

class AudioSourceTest : public InterfaceTest {
 protected:
  void SetUp() override {
    InterfaceTest::SetUp();
    source = GameObject::Create("Music")->AddComponent<AudioSource>();
    // The second field holds just the four letters an Ogg file starts with. The tests look at clip
    // names and events, so no real sound data is needed.
    source->clip = std::make_shared<const AudioClip>(AudioClip{"brimvale9_bgm_game01", "OggS"});
  }
  AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, PlayStopAndVolumeReachTheBackend) {
  source->loop = true;
  source->volume = 0.5f;
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(runner.audio().ClipOn(source->channel()), "brimvale9_bgm_game01");
  // back() needs at least one event, so an empty list has to end the test here.
  ASSERT_FALSE(runner.audio().events().empty());
  const AudioEvent& play = runner.audio().events().back();
  EXPECT_EQ(play.kind, AudioEvent::Kind::Play);
  EXPECT_TRUE(play.loop);
  EXPECT_FLOAT_EQ(play.volume, 0.5f);

  source->SetVolume(0.25f);
  EXPECT_EQ(runner.audio().events().back().kind, AudioEvent::Kind::SetVolume);
  EXPECT_FLOAT_EQ(runner.audio().events().back().volume, 0.25f);

  source->volume = 0.75f;  // a fade writes the field; the next frame carries it over
  runner.StepFrames(1);
  EXPECT_FLOAT_EQ(runner.audio().events().back().volume, 0.75f);

  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  // An empty name is how the audio service reports a channel with nothing playing.
  EXPECT_EQ(runner.audio().ClipOn(source->channel()), "");
}

TEST_F(AudioSourceTest, EachSourceHasItsOwnChannelAndDestroyStopsIt) {
  auto* effect = GameObject::Create("Effect")->AddComponent<AudioSource>();
  effect->clip = std::make_shared<const AudioClip>(AudioClip{"se_button1", "RIFF"});
  source->Play();
  effect->Play();
  EXPECT_NE(source->channel(), effect->channel());
  EXPECT_EQ(runner.audio().PlayCount("se_button1"), 1);
  // The channel number is copied before Destroy, because the source must not be read once its
  // object is gone.
  const int channel = source->channel();
  GameObject::Destroy(source->gameObject());
  runner.StepFrames(1);
  EXPECT_EQ(runner.audio().ClipOn(channel), "");
  // The effect still plays on its own channel, so destroying one source stops that source alone.
  EXPECT_EQ(runner.audio().ClipOn(effect->channel()), "se_button1");
}

TEST_F(AudioSourceTest, BadRequestsAreRefusedWithALogLine) {
  LogCapture log;
  source->clip.reset();
  source->Play();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(log.Contains("no clip"));
  // Without a clip the request must end in the source; no event may reach the backend.
  EXPECT_TRUE(runner.audio().events().empty());

  source->clip = std::make_shared<const AudioClip>(AudioClip{"se_key1", "RIFF"});
  source->Play();
  // NaN needs a check of its own: comparisons with it are false, so a plain range check would not
  // notice it.
  source->SetVolume(std::nanf(""));
  EXPECT_FLOAT_EQ(source->volume, 1.0f);
  EXPECT_TRUE(log.Contains("not a number"));
  // Numbers out of range are clamped rather than refused: 3.0 becomes 1.0 and -1.0 becomes 0.0.
  source->SetVolume(3.0f);
  EXPECT_FLOAT_EQ(source->volume, 1.0f);
  source->SetVolume(-1.0f);
  EXPECT_FLOAT_EQ(source->volume, 0.0f);
}

}  // namespace
}  // namespace velmora::testing
