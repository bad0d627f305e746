/*
 * Ties component names to their types and to the lambdas that copy JSON fields into new
 * components. Values go into the public fields directly, apart from the Blinker picture, which
 * goes through Initialize. Both picture blinkers share one interval reader through their base
 * class.
 */
#include "visual/visual_components.h"

#include "platform/component_registry.h"
#include "visual/arrow_blinker.h"
#include "visual/autodestruct.h"
#include "visual/blinker.h"
#include "visual/fade_controller.h"
#include "visual/image_blinker.h"
#include "visual/light.h"
#include "visual/timed_routine.h"

namespace velmora {

namespace {

void ReadInterval(PictureBlinker& blinker, const nlohmann::json& fields, TemplateContext& context) {
  // Starts as the current value and is copied back after the check, so a refused number never
  // reaches the blinker.
  float interval = blinker.interval;
  if (context.Read(fields, "interval", interval)) {
    // At 0 or below, BlinkRoutine::Step would find the wait over on every frame and toggle each
    // time.
    if (interval > 0.0f) {
      blinker.interval = interval;
    } else {
      context.Warn("interval must be above 0; keeping " + std::to_string(blinker.interval));
    }
  }
}

}  // namespace

void RegisterVisualComponents() {
  ComponentRegistry::Register<FadeController>(
      "FadeController", [](FadeController& fade, const nlohmann::json& fields, TemplateContext& context) {
        // If this leaves fadeImage empty, FadeController::Awake looks for an Image on its own
        // object.
        context.ReadObject(fields, "fadeImage", [&fade](GameObject& object) {
          fade.fadeImage = Ref<Image>(object.GetComponent<Image>());
        });
      });
  ComponentRegistry::Register<ArrowBlinker>("ArrowBlinker", [](ArrowBlinker& b, const nlohmann::json& f,
                                                               TemplateContext& c) { ReadInterval(b, f, c); });
  ComponentRegistry::Register<ImageBlinker>("ImageBlinker", [](ImageBlinker& b, const nlohmann::json& f,
                                                               TemplateContext& c) { ReadInterval(b, f, c); });
  ComponentRegistry::Register<Blinker>("Blinker", [](Blinker& blinker, const nlohmann::json& fields,
                                                     TemplateContext& context) {
    float interval = blinker.interval;
    // Same limit as ReadInterval, but a value of 0 or below keeps the default without a warning.
    if (context.Read(fields, "interval", interval) && interval > 0.0f) blinker.interval = interval;
    context.ReadObject(fields, "blinkImage", [&blinker](GameObject& object) {
      // An Image is preferred over a SpriteRenderer. Initialize also refills the flash time, but
      // the flash itself still waits for StartFlash.
      if (Component* picture = FindPicture(object)) blinker.Initialize(picture);
    });
  });
  ComponentRegistry::Register<Autodestruct>("Autodestruct", [](Autodestruct& a, const nlohmann::json& fields,
                                                               TemplateContext& context) {
    // Counts down per frame, not in seconds: a value of 2 lasts 2 / 0.05 = 40 frames.
    context.Read(fields, "time", a.time);
  });
  ComponentRegistry::Register<Light>("Light", [](Light& light, const nlohmann::json& fields, TemplateContext& context) {
    context.ReadLength(fields, "range", light.range);
  });
  // Has no fields to fill, hence the empty reader.
  ComponentRegistry::Register<RoutineRunner>("RoutineRunner", {});
}

}  // namespace velmora
