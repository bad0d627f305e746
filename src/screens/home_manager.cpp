#include "screens/home_manager.h"

#include <algorithm>
#include <utility>

#include "assets/asset_bundle_manager.h"
#include "input/home_gesture_manager.h"
#include "persistence/preference_keys.h"
#include "persistence/stored_preferences.h"
#include "platform/backend.h"
#include "platform/delay.h"
#include "platform/file_system.h"
#include "platform/log.h"
#include "platform/preferences.h"
#include "platform/scene_manager.h"
#include "platform/screen.h"
#include "platform/template_loader.h"

namespace velmora {
namespace {

using ZB2::AssetBundleManager;

// The folder of the read-only data directory the bundles are read from at start.
constexpr const char* kLocalBundleFolder = "Android";

// Returns a view, not a copy, so both texts must outlive the result; the callers pass the class's
// constants.
std::string_view InPlayerLanguage(std::string_view japanese, std::string_view english) {
  return Backend::IsJapanese() ? japanese : english;
}

}  // namespace

void HomeManager::Awake() {
  if (!CheckInstance()) return;
  // Hands over a function instead of a pointer, so the receiver is looked up at call time and is
  // null once no instance is left.
  HomeGestureManager::SetSceneReceiver(&HomeManager::GestureReceiver);
  mainCamera = &Camera::Main();
  StableAspect();
  WriteFirstRunMarks();
  InitializeAssetBundleManager();
  UnloadAssetBundle();
  if (!StoredPreferences::GetBool(Preferences::Current(), PreferenceKeys::kGameScreenReached)) needTutorial = true;
  if (Text* label = loadingLabel.Get()) label->text = InPlayerLanguage(kLoadingJP, kLoadingEN);
}

void HomeManager::Start() { LoadingAndStart(); }

// Sizes are half-heights in world units: 1334 * 0.5 / 133.4 = 5.0. On a 1080 x 2340 screen the
// ratio is 2.167 against the design's 1.779, so the size grows to about 6.09 and the full
// 750-pixel design width still fits.
void HomeManager::StableAspect() {
  Camera& camera = mainCamera != nullptr ? *mainCamera : Camera::Main();
  camera.orthographicSize = height * 0.5f / pixelPerUnit;
  // The lower bound of 1 keeps a zero screen width from dividing by zero.
  const float screen = static_cast<float>(Screen::height()) / static_cast<float>(std::max(1, Screen::width()));
  const float design = height / width;
  if (design > screen) return;  // a wider screen: the whole design height shows and the sides extend
  camera.orthographicSize *= screen / design;
  camera.viewport = Rect{0.0f, 0.0f, 1.0f, 1.0f};
}

// Marks the first run of this version once; written at once so a crash during loading cannot repeat it.
void HomeManager::WriteFirstRunMarks() {
  Preferences& store = Preferences::Current();
  // Later runs stop here, so the counter below is set to 0 once and then keeps its value.
  if (StoredPreferences::GetBool(store, PreferenceKeys::kVersionFirstRun)) return;
  store.SetInt(PreferenceKeys::COUNT_FOR_INTER_AD_SHOW, 0);
  StoredPreferences::SetBool(store, PreferenceKeys::kVersionFirstRun, true);
  if (!store.Save()) Debug::LogWarning("HomeManager: the first-run marks could not be written to disk");
}

void HomeManager::InitializeAssetBundleManager() {
  // localSubDir and localLoadPath shape this address only; the files LoadingAndStart opens are
  // located by LocalBundlePath, which uses the fixed folder instead.
  AssetBundleManager::Initialize("file://" + FileSystem::DataDirectory().string() + "/" + localSubDir +
                                 localLoadPath);
}

void HomeManager::UnloadAssetBundle() { AssetBundleManager::Unload(true); }

void HomeManager::LoadingAndStart() {
  OpenLoadingImage();
  bool ok = true;
  for (const std::string& name : downloadAssetBundles) {
    AssetBundleManager::Unload(false, {name});
    const std::string path = LocalBundlePath(name);
    // The handler runs before this call returns. That is why it may capture by reference, and why
    // ok is final when the loop ends. A failure does not break the loop, so each bad bundle gets
    // its own log entry.
    LoadAssetBundleFromLocalFile(path, [&](std::shared_ptr<AssetBundle> bundle) {
      if (bundle) {
        Debug::Log("[" + name + "] load success.");
        return;
      }
      ok = false;
      Debug::LogError("Failed to load AssetBundle!");
      Debug::LogError("HomeManager: the bundle " + name + " could not be loaded from " + path);
    });
  }
  if (ok) {
    DelayMethod(kStartGameDelay, [this] {
      CloseLoadingImage();
      StartGame();
    });
    return;
  }
  CloseLoadingImage();
  AssetBundleManager::Unload(false, downloadAssetBundles);
  ShowLoadFailed();
}

void HomeManager::LoadAssetBundleFromLocalFile(const std::string& path, const LocalFileLoaded& handler) {
  if (path.empty() || !handler) return;
  std::shared_ptr<AssetBundle> bundle = AssetBundle::LoadFromFile(path);
  // Opening reads only the directory: a bomb or a damaged entry shows only when the entries are read, and
  // a game started without them would save records built on missing data. The bundles are small enough
  // to read through once at each start.
  if (bundle) {
    if (std::optional<std::string> problem = bundle->VerifyContents()) {
      Debug::LogError("HomeManager: the bundle " + bundle->name() + " opens but cannot be read: " + *problem);
      bundle->Unload(true);
      bundle = nullptr;
    }
  }
  handler(std::move(bundle));
}

std::string HomeManager::LocalBundlePath(const std::string& name) const {
  return (FileSystem::DataDirectory() / kLocalBundleFolder / name).string();
}

// The start is abandoned for good; the player learns why instead of facing an empty screen.
void HomeManager::ShowLoadFailed() {
  Text* label = loadFailedLabel.Get();
  if (label == nullptr) {
    Debug::LogWarning("HomeManager: no label to tell the player that the game data could not be loaded");
    return;
  }
  label->text = InPlayerLanguage(kLoadFailedJP, kLoadFailedEN);
  label->gameObject()->SetActive(true);
}

void HomeManager::OpenLoadingImage() {
  if (GameObject* image = loadingImage.Get()) image->SetActive(true);
}

void HomeManager::CloseLoadingImage() {
  if (GameObject* image = loadingImage.Get()) image->SetActive(false);
}

void HomeManager::StartGame() { SceneManager::LoadScene(kGameSceneName); }

void HomeManager::DelayMethod(float waitTime, std::function<void()> action) {
  // The qualifier is needed: inside the class the plain name finds this member and hides the free
  // function.
  velmora::DelayMethod(*this, waitTime, std::move(action));
}

void HomeManager::InstantiateAsset(const TemplateAsset& templ) {
  if (GameObject* old = assetContainer.Get()) GameObject::Destroy(old);
  assetContainer = TemplateLoader::Instantiate(templ.root, nullptr, templ.name);
}

void HomeManager::OnGestureDown(const GestureInfo& info) {
  ParticleEmitter* effect = tapEffect.Get();
  if (effect == nullptr || effectCamera == nullptr) return;
  effect->EmitAt(effectCamera->ScreenToWorldPoint({info.ScreenPosition.x, info.ScreenPosition.y, 10.0f}));
}

InputGesture* HomeManager::GestureReceiver() { return HasInstance() ? Instance() : nullptr; }

}  // namespace velmora
