/*
 * Plays looping music on two channels that swap roles at each cross-fade. Play fades the current
 * channel out through Stop, makes the other one current and fades it in; Update then steps the
 * fades once a frame. A fade sits in its fade-in or fade-out slot, where a switch can cancel it,
 * or in detached_, where it runs to its end. Awake has to run first, since it makes the channels
 * and fills the clip table.
 */
#include "audio/bgm_manager.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "platform/time.h"

namespace velmora {

namespace {

AudioSource* MakeChannel(GameObject& owner) {
  auto* source = owner.AddComponent<AudioSource>();
  source->playOnAwake = false;
  // Starts silent, so the first fade-in rises from 0.
  source->volume = 0.0f;
  source->loop = true;
  return source;
}

}  // namespace

void BgmManager::Awake() {
  if (!CheckInstance()) return;
  DontDestroyOnLoad(gameObject());
  AudioSources.clear();
  for (int i = 0; i < 2; ++i) AudioSources.push_back(Ref<AudioSource>(MakeChannel(*gameObject())));
  LoadResourceClips();
  // There is no audio listener in this engine: every channel is heard.
}

void BgmManager::LoadResourceClips() {
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::path folder = Resources::Folder() / kResourceFolder;
  if (!fs::is_directory(folder, error)) return;
  for (const auto& entry : fs::directory_iterator(folder, error)) {
    const fs::path& file = entry.path();
    if (file.extension() != ".ogg" && file.extension() != ".wav") continue;
    // The key is the file name without its extension: "title.ogg" is played as "title", and a
    // "title.wav" beside it shares that key.
    const std::string name = file.stem().string();
    if (auto clip = Resources::LoadAudioClip(std::string(kResourceFolder) + "/" + name)) AudioClipDict[name] = clip;
  }
}

void BgmManager::AddAudioClipFromAssetBundle(std::shared_ptr<const AudioClip> bgm) {
  if (!bgm) {
    Debug::LogWarning("BgmManager: no music clip to add; skipped");
    return;
  }
  // std::move is only a cast, so the name is still readable here; the pointer is emptied by the
  // assignment itself.
  AudioClipDict[bgm->name] = std::move(bgm);
}

AudioSource* BgmManager::SubAudioSource() const {
  AudioSource* current = CurrentAudioSource.Get();
  for (const auto& source : AudioSources)
    if (AudioSource* s = source.Get(); s != nullptr && s != current) return s;
  return nullptr;
}

bool BgmManager::PrepareSwitch(std::string_view bgmName, std::shared_ptr<const AudioClip>& clip) {
  auto found = AudioClipDict.find(bgmName);
  if (found == AudioClipDict.end()) {
    Debug::LogError("BGM名[" + std::string(bgmName) + "]が見つかりません。");
    return false;
  }
  // Compares clips, not names: a new clip added under the playing track's name counts as a switch.
  if (AudioSource* current = CurrentAudioSource.Get(); current != nullptr && current->clip == found->second)
    return false;
  // Cancelling a fade leaves its channel at the volume it had reached, and the next fade starts
  // from there.
  stopFadeIn();
  stopFadeOut();
  clip = found->second;
  return true;
}

void BgmManager::Play(std::string_view bgmName) {
  std::shared_ptr<const AudioClip> clip;
  if (!PrepareSwitch(bgmName, clip)) return;
  // Must come before CurrentAudioSource changes, because Stop fades out whichever channel is
  // current.
  Stop();
  AudioSource* next = SubAudioSource();
  if (next == nullptr) return;
  CurrentAudioSource = Ref<AudioSource>(next);
  next->clip = clip;
  Fade fade;
  fade.source = CurrentAudioSource;
  fade.time = TimeToFade;
  fade.from = next->volume;
  fade.to = TargetVolume;
  // The ratio sets how far the fades overlap. With TimeToFade 2, ratio 1 starts both together,
  // 0.25 delays the fade-in by 1.5 s and 0 by the full 2 s. A ratio above 1 would give a negative
  // delay, which max turns into 0.
  fade.startAt = Time::timeAsDouble() + std::max(0.0f, TimeToFade * (1.0f - CrossFadeRatio));
  fade.fadeIn = true;
  StartFade(fadeInRoutine_, fade);
}

void BgmManager::PlayImmediately(std::string_view bgmName) {
  std::shared_ptr<const AudioClip> clip;
  if (!PrepareSwitch(bgmName, clip)) return;
  StopImmediately();
  // No channel is current after StopImmediately, so this picks the first live one instead of
  // alternating.
  AudioSource* next = SubAudioSource();
  if (next == nullptr) return;
  CurrentAudioSource = Ref<AudioSource>(next);
  next->clip = clip;
  next->Play();
}

void BgmManager::Stop() {
  AudioSource* current = CurrentAudioSource.Get();
  if (current == nullptr) return;
  Fade fade;
  fade.source = CurrentAudioSource;
  fade.time = TimeToFade;
  fade.from = current->volume;
  fade.to = 0.0f;
  fade.startAt = Time::timeAsDouble();
  fade.fadeIn = false;
  // An earlier fade-out is not cancelled: it runs on, no longer remembered.
  if (fadeOutRoutine_) detached_.push_back(std::move(fadeOutRoutine_));
  StartFade(fadeOutRoutine_, fade);
}

void BgmManager::StopImmediately() {
  // The fades are forgotten, not stopped: their steps go on unremembered.
  if (fadeInRoutine_) detached_.push_back(std::move(fadeInRoutine_));
  if (fadeOutRoutine_) detached_.push_back(std::move(fadeOutRoutine_));
  for (const auto& source : AudioSources)
    if (AudioSource* s = source.Get()) s->Stop();
  CurrentAudioSource.Reset();
}

void BgmManager::stopFadeIn() { fadeInRoutine_.reset(); }
void BgmManager::stopFadeOut() { fadeOutRoutine_.reset(); }

void BgmManager::StartFade(std::unique_ptr<Fade>& slot, Fade fade) {
  slot = std::make_unique<Fade>(std::move(fade));
  // A fade whose channel is gone ends in this first step and never stays in the slot.
  if (StepFade(*slot)) slot.reset();
}

bool BgmManager::StepFade(Fade& fade) {
  AudioSource* source = fade.source.Get();
  if (source == nullptr) return true;
  const double now = Time::timeAsDouble();
  if (!fade.started) {
    if (now < fade.startAt) return false;
    fade.started = true;
    // Counts from the frame that really starts the fade: if it was due at 10.00 and the frame
    // comes at 10.02, the volume still begins at its from value.
    fade.startAt = now;
    if (fade.fadeIn) source->Play();
  }
  // StartFade may already have stepped this fade in the current frame before Update gets to it.
  if (fade.lastStepFrame == Time::frameCount()) return false;
  fade.lastStepFrame = Time::frameCount();
  const double spent = now - fade.startAt;
  if (spent > static_cast<double>(fade.time)) {
    source->SetVolume(fade.to);
    if (!fade.fadeIn) source->Stop();
    return true;
  }
  // From 0 to 1 over 2 s, 0.5 s gives ratio 0.25 and volume 0.25. A time of 0 jumps to the end
  // volume now, and the fade ends on the next frame, when spent exceeds 0.
  const float ratio = fade.time > 0.0f ? static_cast<float>(spent / static_cast<double>(fade.time)) : 1.0f;
  // A fade-out has from above to, and clamp needs its bounds in ascending order.
  const float low = std::min(fade.from, fade.to);
  const float high = std::max(fade.from, fade.to);
  source->SetVolume(std::clamp(fade.from + (fade.to - fade.from) * ratio, low, high));
  return false;
}

void BgmManager::RunFades() {
  if (fadeInRoutine_ && StepFade(*fadeInRoutine_)) fadeInRoutine_.reset();
  if (fadeOutRoutine_ && StepFade(*fadeOutRoutine_)) fadeOutRoutine_.reset();
  std::erase_if(detached_, [](const std::unique_ptr<Fade>& fade) { return StepFade(*fade); });
}

void BgmManager::Update() { RunFades(); }

}  // namespace velmora
