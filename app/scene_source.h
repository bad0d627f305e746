#pragma once
// Where the program's scenes come from: an asset of that name in a loaded bundle (the play scene), else the
// built-in resources ("Scenes/<name>" in the read-only data directory). While the content has no "Home" scene yet, a small built-in title screen stands in for it,
// so the window always shows something.

#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

namespace velmora {

// The engine's scene provider.
std::optional<nlohmann::json> LoadSceneJson(std::string_view sceneName);

// The stand-in title screen.
nlohmann::json FallbackHomeScene();

}  // namespace velmora
