#pragma once
// BgmManager: one looping music track at a time on two alternating channels, switched at once or with a
// timed cross-fade. One per process, kept across scene changes. Fades advance once a frame on game time;
// each fade takes its first step in the frame it starts.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio_clip.h"
#include "platform/audio_source.h"
#include "platform/ref.h"
#include "platform/singleton_component.h"

namespace velmora {

class BgmManager : public SingletonComponent<BgmManager> {
 public:
  // Resource folder whose clips are playable from the start (by clip name).
  static constexpr std::string_view kResourceFolder = "Audio/BGM";

  float TargetVolume = 1.0f;
  float TimeToFade = 2.0f;
  float CrossFadeRatio = 1.0f;

  Ref<AudioSource> CurrentAudioSource;
  std::vector<Ref<AudioSource>> AudioSources;
  std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> AudioClipDict;

  void Awake() override;
  void Update() override;

  // Puts the clip under its own name, replacing a clip of that name. A missing clip is skipped.
  void AddAudioClipFromAssetBundle(std::shared_ptr<const AudioClip> bgm);
  void Play(std::string_view bgmName);
  void PlayImmediately(std::string_view bgmName);
  // Fades the current track out over TimeToFade.
  void Stop();
  void StopImmediately();
  // The first channel that is not the current one (the first channel when none is current).
  AudioSource* SubAudioSource() const;
  void stopFadeIn();
  void stopFadeOut();

  bool fadeInRunning() const { return fadeInRoutine_ != nullptr; }
  bool fadeOutRunning() const { return fadeOutRoutine_ != nullptr; }

 private:
  struct Fade {
    Ref<AudioSource> source;
    float time = 0.0f;
    float from = 0.0f;
    float to = 0.0f;
    double startAt = 0.0;  // game time the fade begins (after its delay)
    bool started = false;
    bool fadeIn = true;
    long long lastStepFrame = -1;
    bool done = false;
  };

  // False once the track name is missing (logged) or already on the current channel.
  bool PrepareSwitch(std::string_view bgmName, std::shared_ptr<const AudioClip>& clip);
  void LoadResourceClips();
  void StartFade(std::unique_ptr<Fade>& slot, Fade fade);
  // One step of a fade; true when it has ended.
  static bool StepFade(Fade& fade);
  void RunFades();

  // The remembered fades; fade-outs that were replaced by a later Stop keep running in detached_.
  std::unique_ptr<Fade> fadeInRoutine_;
  std::unique_ptr<Fade> fadeOutRoutine_;
  std::vector<std::unique_ptr<Fade>> detached_;
};

}  // namespace velmora
