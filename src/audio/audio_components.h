#pragma once
// Registers the audio folder's scene components:
//   BgmManager  TargetVolume (1), TimeToFade (2 s), CrossFadeRatio (1)
namespace velmora {
void RegisterAudioComponents();
}  // namespace velmora
