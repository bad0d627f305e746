/*
 * Connects the JSON fields of a BgmManager in scene data to its public settings, so that volume
 * and fade times can be set without code.
 */
#include "audio/audio_components.h"

#include "audio/bgm_manager.h"
#include "platform/component_registry.h"
#include "platform/template_context.h"

namespace velmora {

void RegisterAudioComponents() {
  ComponentRegistry::Register<BgmManager>(
      "BgmManager", [](BgmManager& music, const nlohmann::json& fields, TemplateContext& context) {
        context.Read(fields, "TargetVolume", music.TargetVolume);
        context.Read(fields, "TimeToFade", music.TimeToFade);
        context.Read(fields, "CrossFadeRatio", music.CrossFadeRatio);
      });
}

}  // namespace velmora
