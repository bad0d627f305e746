#pragma once
// The title scene's manager. At creation it fits the camera, writes the first-run marks, initialises the
// asset bundle manager with the read-only data directory and unloads whatever an earlier visit left loaded;
// when the scene starts it loads the game's eight bundles one after the other and, 1.0 s after the last,
// opens the scene "Game". When a bundle cannot be loaded the start is abandoned: the loading picture goes,
// all eight bundles are unloaded and the player is told, in their language, that the data is damaged.
// It also receives the scene's touch-downs (through the HomeGestureManager) and plays the tap effect.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "input/input_gesture.h"
#include "platform/asset_bundle.h"
#include "platform/camera.h"
#include "platform/game_object.h"
#include "platform/particle_emitter.h"
#include "platform/ref.h"
#include "platform/singleton_component.h"
#include "platform/text.h"

namespace velmora {

class HomeManager : public SingletonComponent<HomeManager>, public InputGesture {
 public:
  using LocalFileLoaded = std::function<void(std::shared_ptr<AssetBundle> bundle)>;

  static constexpr const char* kGameSceneName = "Game";
  static constexpr float kStartGameDelay = 1.0f;  // seconds between the last bundle and the game scene
  // Built into the program: the message bundle may be the one that failed.
  static constexpr std::string_view kLoadFailedJP =
      "データの読み込みに失敗しました。ゲームを再インストールしてください。";
  static constexpr std::string_view kLoadFailedEN = "The game data could not be loaded. Please reinstall the game.";
  static constexpr std::string_view kLoadingJP = "読み込み中…";
  static constexpr std::string_view kLoadingEN = "Loading...";

  // Scene fields.
  Ref<GameObject> loadingImage;
  Camera* mainCamera = nullptr;              // taken at creation
  Camera* effectCamera = &Camera::Effect();  // places the tap effect
  Ref<ParticleEmitter> tapEffect;
  std::string localSubDir = "Android/";
  std::string localLoadPath;
  std::vector<std::string> downloadAssetBundles = {
      "ab_brimvale9_message", "ab_brimvale9_text", "ab_brimvale9_sprite", "ab_brimvale9_item",
      "ab_brimvale9_gimmick", "ab_brimvale9_room", "ab_brimvale9_spare",  "ab_brimvale9_bgm"};
  float width = 750.0f;
  float height = 1334.0f;
  float pixelPerUnit = 133.4f;
  // Labels the manager fills in the player's language: "Loading..." under the loading picture, and the
  // message shown when the bundles cannot be loaded (its object starts hidden).
  Ref<Text> loadingLabel;
  Ref<Text> loadFailedLabel;
  // The object InstantiateAsset replaces.
  Ref<GameObject> assetContainer;

  // True when the game has never been played on this device; kept for the rest of the process.
  static inline bool needTutorial = false;

  void Awake() override;
  void Start() override;

  void StableAspect();
  void InitializeAssetBundleManager();
  void UnloadAssetBundle();
  void LoadingAndStart();
  // Loads the bundle at `path` now, reads every entry through once, and hands it (or nullptr, when it
  // cannot be opened or an entry cannot be read) to `handler`; nothing when either is empty.
  void LoadAssetBundleFromLocalFile(const std::string& path, const LocalFileLoaded& handler);
  void OpenLoadingImage();
  void CloseLoadingImage();
  void StartGame();
  void DelayMethod(float waitTime, std::function<void()> action);

  void RestrictTouch() { restrictTouchFlag = true; }
  void ReleaseTouch() { restrictTouchFlag = false; }
  bool touchRestricted() const { return restrictTouchFlag; }
  void InstantiateAsset(const TemplateAsset& templ);

  // InputGesture: only the touch-down does something.
  int Order() const override { return 0; }
  bool IsGestureProcess(const GestureInfo& /*info*/) override { return true; }
  void OnGestureDown(const GestureInfo& info) override;
  void OnGestureUp(const GestureInfo& /*info*/) override {}
  void OnGestureDrag(const GestureInfo& /*info*/) override {}
  void OnGestureFlick(const GestureInfo& /*info*/) override {}

  // The receiver the HomeGestureManager forwards to: the live HomeManager, or nullptr.
  static InputGesture* GestureReceiver();

 private:
  void WriteFirstRunMarks();
  void ShowLoadFailed();
  std::string LocalBundlePath(const std::string& name) const;

  bool restrictTouchFlag = true;
};

}  // namespace velmora
