/*
 * Runs SdlAudio against SDL's dummy driver, so playback can be tested on a machine without a sound
 * card. Clips are built in memory by Wav and played on integer keys, and the tests then ask for
 * each key whether it is still playing. The driver is chosen through an environment variable,
 * which must be set before the SdlAudio is constructed.
 */
#include "sdl_audio.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/audio_clip.h"
#include "platform/log.h"
#include "sdl_test_support.h"

namespace velmora {
namespace {

// A mono 16-bit WAV of `seconds` of a quiet tone.
std::string Wav(float seconds) {
  const std::uint32_t rate = 22050;
  const auto samples = static_cast<std::uint32_t>(static_cast<float>(rate) * seconds);
  std::string bytes;
  // WAV numbers are little-endian, so the lowest byte goes first whatever the machine's own order.
  const auto put32 = [&](std::uint32_t v) { for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>((v >> (8 * i)) & 0xFF)); };
  const auto put16 = [&](std::uint16_t v) { for (int i = 0; i < 2; ++i) bytes.push_back(static_cast<char>((v >> (8 * i)) & 0xFF)); };
  bytes += "RIFF";
  // The RIFF size leaves out the 8 bytes of its own tag and size field: the 44-byte header counts
  // as 36, plus 2 bytes per sample.
  put32(36 + samples * 2);
  bytes += "WAVEfmt ";
  put32(16);
  put16(1);
  put16(1);
  put32(rate);
  put32(rate * 2);
  put16(2);
  put16(16);
  bytes += "data";
  put32(samples * 2);
  for (std::uint32_t i = 0; i < samples; ++i) {
    // Goes through the signed type first, because converting a negative floating-point value
    // straight to an unsigned type is undefined.
    put16(static_cast<std::uint16_t>(static_cast<std::int16_t>(3000.0 * std::sin(i * 0.1))));
  }
  return bytes;
}

class SdlAudioTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(testing::Runtime().ok()); }
  // The environment belongs to the whole process, so the bogus driver name of one test must not
  // reach the next.
  void TearDown() override { setenv("SDL_AUDIODRIVER", "dummy", 1); }
};

TEST_F(SdlAudioTest, NoDeviceMeansSilenceAndOneLogLine) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  LogCapture log;
  SdlAudio audio;
  EXPECT_FALSE(audio.available());
  EXPECT_TRUE(log.Contains("running silently"));
  const AudioClip clip{"se_button1", Wav(0.5f)};
  audio.Play(1, clip, 1.0f, false);  // harmless
  EXPECT_FALSE(audio.IsPlaying(1));
}

TEST_F(SdlAudioTest, ChannelsPlayLoopStopAndRestartIndependently) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  SdlAudio audio;
  ASSERT_TRUE(audio.available());
  // Two seconds is long enough for the effect, which does not loop, to be still playing when it is
  // checked.
  const AudioClip music{"bgm_a", Wav(2.0f)};
  const AudioClip effect{"se_door", Wav(2.0f)};
  audio.Play(10, music, 0.5f, true);
  // A channel at volume 0 still counts as playing, so it can be faded in later with SetVolume.
  audio.Play(11, music, 0.0f, true);  // the second music channel of a cross-fade, silent for now
  audio.Play(12, effect, 1.0f, false);
  EXPECT_TRUE(audio.IsPlaying(10));
  EXPECT_TRUE(audio.IsPlaying(11));
  EXPECT_TRUE(audio.IsPlaying(12));
  audio.SetVolume(11, 0.8f);
  audio.Play(12, effect, 1.0f, false);  // replaying the key restarts it on the same channel
  EXPECT_TRUE(audio.IsPlaying(12));
  audio.Stop(10);
  EXPECT_FALSE(audio.IsPlaying(10));
  EXPECT_TRUE(audio.IsPlaying(11));
  audio.Stop(99);  // never used: nothing happens
  EXPECT_FALSE(audio.IsPlaying(99));
}

TEST_F(SdlAudioTest, UndecodableClipIsLoggedAndNotPlayed) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  SdlAudio audio;
  ASSERT_TRUE(audio.available());
  // Created after the device has opened, so it captures only what the two Play calls report.
  LogCapture log;
  audio.Play(1, AudioClip{"se_broken", "RIFF\x04\0\0\0WAVE"}, 1.0f, false);
  audio.Play(2, AudioClip{"se_empty", ""}, 1.0f, false);
  EXPECT_FALSE(audio.IsPlaying(1));
  EXPECT_FALSE(audio.IsPlaying(2));
  EXPECT_TRUE(log.Contains("se_broken"));
  EXPECT_TRUE(log.Contains("se_empty"));
}

}  // namespace
}  // namespace velmora
