/*
 * Plays sound effects through a pool that maps each key to its own AudioSource on the manager's
 * object. The PlayImmediately calls first let AudioSet load the clip and make the channel, then
 * Play starts it. The other calls only look the key up and do nothing when it has no channel.
 */
#include "audio/se_manager.h"

#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/resources.h"

namespace velmora {

SeManager* SeManager::Instance() {
  if (HasInstance()) return SingletonComponent<SeManager>::Instance();
  GameObject* object = GameObject::Create(kObjectName);
  return object->AddComponent<SeManager>();
}

AudioSource* SeManager::Channel(std::string_view key) const {
  auto found = _audioPool.find(key);
  // Null covers both an unknown key and a source that no longer exists; AudioSet then makes a new
  // channel and overwrites the entry.
  return found == _audioPool.end() ? nullptr : found->second.Get();
}

void SeManager::AudioSet(std::string_view keyName) {
  if (Channel(keyName) != nullptr) return;
  auto clip = Resources::LoadAudioClip(std::string(kResourceFolder) + std::string(keyName));
  if (!clip) return;  // Resources has logged the missing path; the key stays silent.
  auto* source = gameObject()->AddComponent<AudioSource>();
  source->clip = std::move(clip);
  _audioPool[std::string(keyName)] = Ref<AudioSource>(source);
}

void SeManager::Play(std::string_view audioKey, bool isLoop, bool isAwake) {
  AudioSource* source = Channel(audioKey);
  if (source == nullptr) return;
  source->loop = isLoop;
  source->playOnAwake = isAwake;
  source->Play();
}

void SeManager::PlayImmediately(std::string_view key) {
  AudioSet(key);
  Play(key, false, false);
}

void SeManager::PlayImmediatelyLoop(std::string_view key) {
  AudioSet(key);
  Play(key, true, false);
}

void SeManager::Stop(std::string_view key) {
  if (AudioSource* source = Channel(key)) source->Stop();
}

// Mutes without stopping. Play leaves the volume alone, so the key stays silent on later plays
// until TurnOnSoundVolume.
void SeManager::TurnOffSoundVolume(std::string_view key) {
  if (AudioSource* source = Channel(key)) source->SetVolume(0.0f);
}

void SeManager::TurnOnSoundVolume(std::string_view key) {
  if (AudioSource* source = Channel(key)) source->SetVolume(1.0f);
}

}  // namespace velmora
