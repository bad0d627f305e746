// The template and scene reader: JSON text -> scene objects with every registered component type.
// The input is built both as a template under the active scene and as a scene file; both are torn
// down again through the engine's own destroy path.

#include <nlohmann/json.hpp>

#include "backends/headless/headless_runner.h"
#include "data/touch_event.h"
#include "effects/effect_components.h"
#include "fuzz_support.h"
#include "input/input_components.h"
#include "platform/game_object.h"
#include "platform/interface_components.h"
#include "platform/scene.h"
#include "platform/template_loader.h"
#include "visual/visual_components.h"

using namespace velmora;

namespace {

HeadlessRunner& Runner() {
  static HeadlessRunner* runner = [] {
    auto* made = new HeadlessRunner();  // lives for the whole run, as the engine does in the game
    RegisterInterfaceComponents();
    RegisterEffectComponents();
    RegisterVisualComponents();
    RegisterInputComponents();
    RegisterDataComponents();
    return made;
  }();
  return *runner;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLog();
  Runner();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  nlohmann::json root = nlohmann::json::parse(fuzz::AsText(data, size), nullptr, /*allow_exceptions=*/false);
  if (root.is_discarded()) return 0;

  if (GameObject* made = TemplateLoader::Instantiate(root, nullptr, "fuzz")) {
    Runner().StepFrames(1);  // a frame of the new objects' components
    GameObject::Destroy(made);
    Runner().StepFrames(1);
  }
  {
    Scene scene("fuzz");
    TemplateLoader::BuildScene(root, scene);
  }
  return 0;
}
