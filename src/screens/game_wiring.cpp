/*
 * Connects a game manager to the key events and puzzle panels through two host adapters that this
 * component owns. WireKeyEventsAndPuzzles does it directly, while Start and Update keep trying
 * until a manager is found on the same object. After that the manager reaches this component
 * through two callbacks, and the key event calls are forwarded to the KeyEvents object built here.
 * Until then those calls return fixed answers or do nothing.
 */
#include "screens/game_wiring.h"

#include "game/game_manager.h"
#include "platform/component_registry.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/template_context.h"

namespace velmora {

void GameWiring::Start() { WireOwnGameManager(); }

void GameWiring::Update() { WireOwnGameManager(); }

// Runs each frame through Update, so it returns early once wired, and the flag keeps the
// missing-manager warning to a single log line.
void GameWiring::WireOwnGameManager() {
  if (wired()) return;
  if (GameManager* gm = GetComponent<GameManager>()) {
    Wire(*gm);
    return;
  }
  if (!warnedNoManager_) {
    warnedNoManager_ = true;
    Debug::LogWarning("GameWiring: no game manager on \"" + gameObject()->name() + "\" yet; key events wait for it");
  }
}

// Repeated calls return true without rebuilding anything. A manager on another object is refused,
// because the hosts keep a plain reference to it and rely on sharing its object's lifetime.
bool GameWiring::Wire(GameManager& gameManager) {
  if (wired()) return true;
  if (gameManager.gameObject() != gameObject()) {
    Debug::LogError("GameWiring: the game manager is on another object; nothing wired");
    return false;
  }
  keyEventHost_ = std::make_unique<GameKeyEventHost>(gameManager);
  // KeyEvents is built on the host created just above, so that host must exist first.
  keyEvents_ = std::make_unique<KeyEvents>(*keyEventHost_);
  puzzleHost_ = std::make_unique<GamePuzzleHost>(gameManager);
  // Asked at every use: once this component is gone the manager sees no dispatcher.
  gameManager.keyEventDispatcher = [self = Ref<GameWiring>(this)]() -> KeyEventDispatcher* { return self.Get(); };
  PuzzleHost::SetCurrent(puzzleHost_.get());
  // Captures a Ref rather than a raw pointer, so a call made after this component is gone answers
  // false.
  gameManager.finishPendingPuzzleSolve = [self = Ref<GameWiring>(this)] {
    GameWiring* wiring = self.Get();
    return wiring != nullptr && wiring->puzzleHost_ && wiring->puzzleHost_->FinishPendingSolve();
  };
  return true;
}

// The comparison leaves the current host alone if another wiring has already installed its own.
void GameWiring::OnDestroy() {
  // Panels of a later scene must not reach a host whose game manager is gone.
  if (puzzleHost_ && &PuzzleHost::Current() == puzzleHost_.get()) PuzzleHost::SetCurrent(nullptr);
}

bool GameWiring::CallKeyEvent(const EventItem& thisEventItem, GameObject* objectTransform) {
  // Before wiring the answer here is true, whereas ObjectActionPlay and AnswersWhenDone answer
  // false.
  if (!keyEvents_) return true;
  if (thisEventItem.eventId == "ke027") return !keyEvents_->CallKeyEvent027();
  if (thisEventItem.eventId == "ke041S") return !keyEvents_->CallKeyEvent041S(objectTransform);
  return keyEvents_->CallKeyEvent(thisEventItem, objectTransform);
}

bool GameWiring::ObjectActionPlay(const EventItem& thisEventItem, GameObject* actionObjectTransform,
                                  GameObject* actionColliderTransform) {
  return keyEvents_ && keyEvents_->ObjectActionPlay(thisEventItem, actionObjectTransform, actionColliderTransform);
}

void GameWiring::RemoveActionItemFromId(const std::string& actionId) {
  if (keyEvents_) keyEvents_->RemoveActionItemFromId(actionId);
}

bool GameWiring::AnswersWhenDone(const std::string& keyEventId) const {
  return keyEvents_ && keyEvents_->AnswersWhenDone(keyEventId);
}

// Reuses a GameWiring already on the object, so calling this twice adds no second one. Returns
// nullptr if the wiring could not be done.
GameWiring* WireKeyEventsAndPuzzles(GameManager& gameManager) {
  GameObject* object = gameManager.gameObject();
  if (object == nullptr) {
    Debug::LogError("WireKeyEventsAndPuzzles: the game manager has no object; nothing wired");
    return nullptr;
  }
  GameWiring* wiring = object->GetComponent<GameWiring>();
  if (wiring == nullptr) wiring = object->AddComponent<GameWiring>();
  return wiring != nullptr && wiring->Wire(gameManager) ? wiring : nullptr;
}

void RegisterWiringComponents() {
  ComponentRegistry::Register<GameWiring>("GameWiring", [](GameWiring&, const nlohmann::json&, TemplateContext&) {});
}

}  // namespace velmora
