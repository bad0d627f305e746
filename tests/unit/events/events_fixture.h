/*
 * Stands in for the game around KeyEvents, so tests can trigger an event and read back what it
 * did. RecordingHost answers the events' questions from plain fields that a test sets, and appends
 * most requests to one list as text with the game time. EventsTest resets the engine, builds the
 * room and connects host and events; its helpers make objects, select items, send touches and step
 * the clock. Delayed steps run only while Seconds steps the engine, so a check made straight after
 * Touch sees just the immediate effects.
 */
#pragma once
// A recording game for the key-event tests: inventory, flags and every call the events make, each with the
// game time it was made at, on the engine's fixed 1/60 s clock. Scenes are built as the game builds them:
// RoomRect/EventArea/Event<n>/{Object, TouchPoint}.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "data/game_language.h"
#include "data/object_items.h"
#include "effects/picture_color.h"
#include "events/key_event_host.h"
#include "events/key_events.h"
#include "platform/component.h"
#include "platform/delay.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/image.h"
#include "platform/sprite_renderer.h"
#include "platform/time.h"

namespace velmora::testing {

// Tests compare the text exactly or by prefix, so changing a wording in RecordingHost breaks their
// expectations.
struct Call {
  std::string what;  // "sound se_key1", "message me_d000020", "flag ke002=1", ...
  float time;
};

// Inventory, selection and flags really change, so an event that reads them back sees its own
// effects. Rooms, popups, messages and sounds are only recorded.
class RecordingHost final : public KeyEventHost {
 public:
  explicit RecordingHost(Component& routineOwner) : owner_(routineOwner) {}

  std::optional<std::string> selected;
  std::set<std::string> inventory;
  // Looking up a missing key with brackets adds it as false, so a key's presence may only mean
  // that it was read.
  std::map<std::string, bool> flags;
  std::vector<Call> calls;
  std::vector<ActionItem> actionItems;
  GameObject* roomRect = nullptr;
  GameObject* background = nullptr;
  bool closeUpOpen = false;
  std::string refusedItem;  // AddKeyItem refuses this one (a full item bar, say)
  bool touchRestricted = false;

  std::optional<std::string> SelectedItemId() override { return selected; }
  // Returns false when the item is not held, but records the attempt either way. The selection is
  // cleared only if it was this item.
  bool RemoveKeyItem(const std::string& itemId) override {
    const bool held = inventory.erase(itemId) > 0;
    if (held && selected == itemId) selected.reset();
    Record("remove " + itemId + (held ? "" : " (not held)"));
    return held;
  }
  // A refused item is recorded but not stored. The two flags are ignored.
  bool AddKeyItem(const std::string& itemId, bool, bool) override {
    const bool refused = itemId == refusedItem;
    Record("add " + itemId + (refused ? " (refused)" : ""));
    if (refused) return false;
    inventory.insert(itemId);
    return true;
  }
  // Reads are not recorded, so complete call lists contain only flag writes.
  bool GetGameFlag(const std::string& key) override { return flags[key]; }
  void SetGameFlag(const std::string& key, bool value) override {
    flags[key] = value;
    Record("flag " + key + "=" + (value ? "1" : "0"));
  }
  void PlaySoundEffect(std::string_view key) override { Record("sound " + std::string(key)); }
  void StopSoundEffect(std::string_view key) override { Record("stop " + std::string(key)); }
  void DisplayMessages(int type, std::string_view id) override {
    Record("message " + std::to_string(type) + " " + std::string(id));
  }
  void AddDescriptionPopup(const std::string& text) override { Record("popup " + text); }
  void OpenPopupArea() override { Record("open popups"); }
  GameObject* CurrentRoomRect() override { return roomRect; }
  void RefreshCurrentRoom() override { Record("refresh"); }
  void MoveMainRoom(const std::string& roomId) override { Record("move " + roomId); }
  GameObject* LinkedBackgroundObject() override { return background; }
  bool IsCloseUpViewOpen() override { return closeUpOpen; }
  // The delay is cut to whole seconds in the text, so 3.0 is recorded as 3. Nothing is closed
  // here.
  void AutoClosePopupDialog2(const std::string& spareId, float delay) override {
    Record("autoclose " + spareId + " " + std::to_string(static_cast<int>(delay)));
  }
  // Not recorded, unlike the release; tests read touchRestricted instead.
  void RestrictTouch() override { touchRestricted = true; }
  void ReleaseTouch() override {
    touchRestricted = false;
    Record("release touch");
  }
  void SetFadeAnimationFlag(bool running) override { Record(std::string("fadeAnimation=") + (running ? "1" : "0")); }
  // Recorded as the enum's number: 1 is the fade out and 0 the fade in.
  void StartFadeAnimation(FadeAnimation request) override {
    Record("screen fade " + std::to_string(static_cast<int>(request)));
  }
  void CloseAllMoveButtons() override { Record("hide move buttons"); }
  void RefreshMoveButtons() override { Record("show move buttons"); }
  void ClearRoomName() override { Record("room name cleared"); }
  void ShowRoomName() override { Record("room name shown"); }
  void UnloadUnusedAssets() override {}
  void SaveIfAutoSave() override { Record("save"); }
  void PlayGameMusic(std::string_view name) override { Record("music " + std::string(name)); }
  void HideHeaderAndFooter() override { Record("hide header and footer"); }
  void CloseAllAdView() override { Record("close adverts"); }
  void HideHeaderAndFooterAdAreas() override { Record("hide advert areas"); }
  void GoEnding() override { Record("ending"); }
  std::vector<ActionItem>& ActionItems() override { return actionItems; }
  void RemoveAllActionItems() override {
    // Goes backwards so that, if two items moved the same object, the older item's default
    // position is written last and wins.
    for (auto it = actionItems.rbegin(); it != actionItems.rend(); ++it) {
      if (!it->actionNeedPosition) continue;
      // Get returns null once the object is gone, as when its room was destroyed, and the item is
      // then skipped.
      if (GameObject* o = it->actionObject.Get()) o->transform().SetPosition(it->actionDefaultObjectPosition);
      if (GameObject* c = it->actionCollider.Get()) c->transform().SetPosition(it->actionDefaultColliderPosition);
    }
    actionItems.clear();
    Record("end all actions");
  }
  void DelayMethod(float waitTime, std::function<void()> action) override {
    // The qualified name is required: a plain DelayMethod would find this member function instead
    // of the platform's.
    velmora::DelayMethod(owner_, waitTime, std::move(action));
  }

  // The calls whose text starts with `prefix`, in order.
  std::vector<std::string> Calls(std::string_view prefix = "") const {
    std::vector<std::string> out;
    for (const Call& call : calls)
      if (call.what.starts_with(prefix)) out.push_back(call.what);
    return out;
  }
  // The time of the first call with exactly that text, or -1.
  float TimeOf(std::string_view what) const {
    // Only the first match counts, so the time of a repeated call, such as the second door sound,
    // cannot be read here.
    for (const Call& call : calls)
      if (call.what == what) return call.time;
    return -1.0f;
  }
  // Needs the exact text, not a prefix. A call made at time 0 counts, because only -1 stands for
  // absent.
  bool Made(std::string_view what) const { return TimeOf(what) >= 0.0f; }

 private:
  void Record(std::string what) { calls.push_back({std::move(what), Time::time()}); }
  Component& owner_;
};

// Each test starts from an empty engine, one room and no records. Tests may call SetUp again
// midway to start over.
class EventsTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  void SetUp() override {
    Engine::Reset();
    // Captures this, so the source must be taken away again in TearDown before the fixture is
    // destroyed.
    GameLanguage::SetSystemLanguageSource([this] { return language; });
    ObjectItems::objectItems.clear();
    manager = GameObject::Create("GameManager")->AddComponent<Component>();
    host = std::make_unique<RecordingHost>(*manager);
    events = std::make_unique<KeyEvents>(*host);
    // The room's name is the first part of each object state key, so tests spell it out in their
    // expectations.
    roomRect = GameObject::Create("bg_game01_01", GameObject::Create("Room"));
    host->roomRect = roomRect;
  }
  void TearDown() override {
    // Destroyed while the host it was built on still exists.
    events.reset();
    Engine::Reset();
    GameLanguage::SetSystemLanguageSource(nullptr);
    ObjectItems::objectItems.clear();
  }

  static void AddRecord(const std::string& id, const std::string& jp = "", const std::string& en = "") {
    // With only an id given, the record can be found but has no text to show.
    ObjectItems::objectItems.push_back({id, jp, en, ""});
  }
  // Event<n> under the room's EventArea with an "Object" showing `picture` (and a "TouchPoint").
  GameObject* MakeObject(int n, const std::string& picture, bool asImage) {
    GameObject* area = roomRect->FindChild("EventArea");
    // The area is created on first use and shared afterwards. An Event object is created on every
    // call, so repeating n adds a second one with the same name.
    if (area == nullptr) area = GameObject::Create("EventArea", roomRect);
    GameObject* event = GameObject::Create("Event" + std::to_string(n), area);
    GameObject* object = GameObject::Create("Object", event);
    GameObject::Create("TouchPoint", event);
    auto sprite = std::make_shared<Sprite>();
    sprite->name = picture;
    if (asImage)
      object->AddComponent<Image>()->sprite = sprite;
    else
      object->AddComponent<SpriteRenderer>()->sprite = sprite;
    return object;
  }
  GameObject* SpriteObject(int n, const std::string& objectId) { return MakeObject(n, "brimvale9_" + objectId, false); }
  // For object018 the sprite is named brimvale9_object018a; the trailing letter is the state
  // letter that is dropped when an Image is read.
  GameObject* ImageObject(int n, const std::string& objectId) { return MakeObject(n, "brimvale9_" + objectId + "a", true); }

  // Sets both halves of the state. Tests that need an item selected but not held assign the
  // selected field themselves.
  void Select(const std::string& item) {
    host->inventory.insert(item);
    host->selected = item;
  }
  // What the game manager's walk does with a KEY_EVENT entry; true: the touch goes on.
  bool Touch(const std::string& id, GameObject* touched, GameObject* linked1 = nullptr, GameObject* linked2 = nullptr) {
    EventItem item;
    item.eventType = EventType::KEY_EVENT;
    item.eventId = id;
    item.eventLinkedObject1 = linked1;
    item.eventLinkedObject2 = linked2;
    // The result is the reverse of the handler's: false when the event was carried out.
    return events->CallKeyEvent(item, touched);
  }
  static void Seconds(float seconds) {
    // Rounded rather than cut, since a float product just under a whole number would lose a frame;
    // 3.45 s gives 207 frames.
    const int frames = static_cast<int>(std::lround(seconds * 60.0f));
    for (int i = 0; i < frames; ++i) Engine::Step();
  }
  // An object without a picture counts as fully transparent, so 0 alone does not prove that a
  // picture is there.
  static float Alpha(const GameObject* object) { return GetPictureColor(*object).value_or(Color::Clear()).a; }

  std::string language = "English";
  Component* manager = nullptr;
  // Declared before events, so it is destroyed after them.
  std::unique_ptr<RecordingHost> host;
  std::unique_ptr<KeyEvents> events;
  GameObject* roomRect = nullptr;
};

}  // namespace velmora::testing
