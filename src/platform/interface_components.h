#pragma once
// Wiring of the interface part into the engine: the template names of its components, how templates refer
// to pictures and sounds, and the two engine hooks (pointer events before the frame's Updates; building and
// presenting the draw list at the end of the frame). The fields each component reads are listed in
// docs/CONTRACTS.md, section "Components".

#include <functional>
#include <memory>
#include <string_view>

#include "platform/audio_clip.h"
#include "platform/sprite.h"

namespace velmora {

struct DrawList;

// Registers SpriteRenderer, Image, Text, Canvas, Button, EventTrigger, ScrollRect, GridLayoutGroup,
// VerticalLayoutGroup, ParticleEmitter, Animation, BoxCollider2D and AudioSource. Safe to call again.
void RegisterInterfaceComponents();

// Engine::SetInterfaceEventsHook(EventSystem::ProcessFrame) and a render hook that builds the draw list and
// hands it to the video service. Engine::Reset clears hooks: install again after it.
void InstallInterfaceHooks();
// The list the render hook built last.
const DrawList& LastDrawList();

// How template names become pictures and sounds. By default a name with a '/' is a built-in resource
// ("Sprites/bg_item01"), any other is looked up in the loaded bundles. Tests may plug in their own; an
// empty function restores the default.
using SpriteResolver = std::function<std::shared_ptr<const Sprite>(std::string_view name)>;
using AudioClipResolver = std::function<std::shared_ptr<const AudioClip>(std::string_view name)>;
void SetSpriteResolver(SpriteResolver resolver);
void SetAudioClipResolver(AudioClipResolver resolver);
std::shared_ptr<const Sprite> FindSprite(std::string_view name);
std::shared_ptr<const AudioClip> FindAudioClip(std::string_view name);

}  // namespace velmora
