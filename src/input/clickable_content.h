#pragma once
// Turns a click on the inventory bar's slot grid into a slot index. The grid's slots are `pageWidth` apart
// from the start of its first cell; a click whose column is a slot calls TouchItemInList on the item-list
// receiver, which the program plugs in (the game manager lives in a higher layer).

#include <functional>

#include "platform/event_system.h"
#include "platform/ref.h"

namespace velmora {

class GameObject;

// What the bar click needs from the game manager.
class ItemListReceiver {
 public:
  virtual ~ItemListReceiver() = default;
  virtual int ItemSlotCount() const = 0;
  virtual void TouchItemInList(int index) = 0;
};

using ItemListResolver = std::function<ItemListReceiver*()>;

class ClickableContent : public PointerEventHandler {
 public:
  static void SetItemListReceiver(ItemListResolver resolver);

  // Takes pageWidth (cell width plus horizontal spacing) from the grid on `content`, unless it was authored.
  void Awake() override;
  bool HandlesPointerEvent(PointerEventType type) const override { return type == PointerEventType::PointerClick; }
  void OnPointerClick(const PointerEventData& event) override;

  // Slot index under a screen point (pixels, lower-left origin), or -1 when it is left of the first slot or
  // pageWidth is not positive. The upper bound is the caller's (the number of slots).
  int SlotIndexAt(Vector2 screenPosition) const;

  Ref<GameObject> content;  // the grid's rectangle; this object when not set
  float pageWidth = 0.0f;   // world units

 private:
  GameObject* Content() const;
};

}  // namespace velmora
