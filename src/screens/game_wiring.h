#pragma once
// GameWiring: plugs the key events and the puzzle host into the game manager. It lives on the game
// manager's own object, so the adapters it owns end with the manager they call. Two ways in:
//   - WireKeyEventsAndPuzzles(gameManager) right after the game manager is created (the game controller);
//   - a "GameWiring" component in the scene on the object that gets the game manager ("ClassKeeper"),
//     which wires it at its first step once the manager is there.
// Wiring twice is harmless: the second call finds the first wiring.

#include <memory>
#include <string>

#include "events/key_events.h"
#include "game/key_event_dispatcher.h"
#include "platform/component.h"
#include "screens/game_key_event_host.h"
#include "screens/game_puzzle_host.h"

namespace velmora {

class GameManager;

class GameWiring final : public Component, public KeyEventDispatcher {
 public:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Creates the adapters for the game manager on this object and plugs them in. False (logged) when the
  // manager sits on another object.
  bool Wire(GameManager& gameManager);
  bool wired() const { return keyEvents_ != nullptr; }
  KeyEvents* keyEvents() const { return keyEvents_.get(); }
  GamePuzzleHost* puzzleHost() const { return puzzleHost_.get(); }

  // The game manager's key-event calls. Solving a puzzle asks for "ke027" and "ke041S", which are no
  // touch events: they go to the key events' own calls for a solved puzzle.
  bool CallKeyEvent(const EventItem& thisEventItem, GameObject* objectTransform) override;
  bool ObjectActionPlay(const EventItem& thisEventItem, GameObject* actionObjectTransform,
                        GameObject* actionColliderTransform) override;
  void RemoveActionItemFromId(const std::string& actionId) override;
  bool AnswersWhenDone(const std::string& keyEventId) const override;

 private:
  void WireOwnGameManager();

  std::unique_ptr<GameKeyEventHost> keyEventHost_;
  std::unique_ptr<KeyEvents> keyEvents_;
  std::unique_ptr<GamePuzzleHost> puzzleHost_;
  bool warnedNoManager_ = false;
};

// Finds or adds the wiring on the game manager's object and wires it; nullptr only when that fails.
GameWiring* WireKeyEventsAndPuzzles(GameManager& gameManager);

// Registers "GameWiring" for scene files.
void RegisterWiringComponents();

}  // namespace velmora
