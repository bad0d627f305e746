#pragma once
// The fixture game of tests/fixtures/game played on the headless backend, for the frame benchmarks: the
// bundles packed from its folders into a scratch folder, the play screen, the rooms and the game manager
// wired as the game controller wires it, and a new game entered in the first room with its opening
// message closed. Auto-save is off, so no frame measured here writes the save file.

#include <filesystem>
#include <memory>

#include "backends/headless/headless_runner.h"
#include "platform/preferences.h"

namespace velmora {

class GameManager;

class FixtureGameScene {
 public:
  // False from ok() when the scene could not be built; the reason is logged.
  FixtureGameScene();
  ~FixtureGameScene();
  FixtureGameScene(const FixtureGameScene&) = delete;
  FixtureGameScene& operator=(const FixtureGameScene&) = delete;

  bool ok() const { return gm_ != nullptr; }
  GameManager& gm() { return *gm_; }
  HeadlessRunner& runner() { return *runner_; }

  // A screen point on the room picture away from every control and event area.
  static constexpr Vector2 kEmptyRoomPoint{100.0f, 1000.0f};

 private:
  bool WriteData() const;
  bool OpenGameScene();
  void EnterFirstRoom();

  std::filesystem::path root_;
  std::unique_ptr<Preferences> prefs_;
  std::unique_ptr<HeadlessRunner> runner_;
  GameManager* gm_ = nullptr;
};

}  // namespace velmora
