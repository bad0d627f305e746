// GameController: the scene wiring and the game manager's hooks.

#include "screens/game_controller.h"

#include <utility>

#include "assets/asset_bundle_manager.h"
#include "game/room_manager.h"
#include "input/game_gesture_manager.h"
#include "platform/backend.h"
#include "platform/button.h"
#include "platform/delay.h"
#include "platform/image.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/scene_manager.h"
#include "platform/sprite.h"
#include "platform/text.h"
#include "screens/dialog_buttons.h"
#include "screens/game_wiring.h"
#include "screens/story_controller.h"
#include "services/house_ad_network.h"
#include "services/settings.h"

namespace velmora {
namespace {

using ZB2::AssetBundleManager;

// Common path of the buttons in the menu dialog; MenuView("Bgm") appends "/Bgm" to it.
constexpr std::string_view kMenuView = "WindowCanvas/PopupDialogMenu/Container/Items/ScrollViews/MenuView";

std::string MenuView(std::string_view leaf) { return std::string(kMenuView) + "/" + std::string(leaf); }

// Handed to the gesture manager as a function rather than a pointer, so the game manager is looked
// up when it is needed and null is returned once it is gone.
InputGesture* GameManagerReceiver() { return GameManager::HasInstance() ? GameManager::Instance() : nullptr; }
GameControllerHooks* ControllerHooks() {
  return GameController::HasInstance() ? GameController::Instance() : nullptr;
}

}  // namespace

GameController::AdNetworkFactory& GameController::Factory() {
  // A static inside the function exists from the first call, so a factory can be set before any
  // controller is created and whatever the order of static initialisation.
  static AdNetworkFactory factory;
  return factory;
}

void GameController::SetAdNetworkFactory(AdNetworkFactory factory) { Factory() = std::move(factory); }

// Splits the path at its first slash: "UI/HeaderArea/HintButton" looks for a root "UI" and then
// "HeaderArea/HintButton" beneath it. A path without a slash names a root alone. Leading slashes
// are dropped. If several roots share the name, the search goes on until one of them holds the
// rest of the path. Inactive roots count too, which WireRoomManager needs because the keeper is
// switched off by then.
GameObject* GameController::FindInScene(std::string_view path) {
  while (!path.empty() && path.front() == '/') path.remove_prefix(1);
  const auto slash = path.find('/');
  const std::string_view rootName = path.substr(0, slash);
  const std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  for (const auto& root : SceneManager::ActiveScene().roots()) {
    // A root on its way out may still be listed, and wiring to it would leave a handle that soon
    // goes empty.
    if (root->name() != rootName || root->isDestroying()) continue;
    GameObject* found = rest.empty() ? root.get() : root->FindPath(rest);
    if (found != nullptr) return found;
  }
  return nullptr;
}

// A missing object costs a warning and gives an empty handle, so one gap in the scene does not
// stop the rest of the wiring. Whoever uses the handle has to check Get() for null.
Ref<GameObject> GameController::Found(std::string_view path) {
  GameObject* object = FindInScene(path);
  if (object == nullptr) {
    Debug::LogWarning("GameController: \"" + std::string(path) + "\" not found");
    return {};
  }
  return object->ref();
}

bool GameController::IsShowing(const Ref<GameObject>& object) const {
  const GameObject* o = object.Get();
  return o != nullptr && o->activeInHierarchy();
}

// Builds the game in a fixed order: adverts, the game manager on the switched-off keeper, its
// references, then the steps that read those references (hiding screens, binding buttons, finding
// dialog controllers). Switching the keeper on comes last. Without a keeper it stops early, and no
// button is bound.
void GameController::Awake() {
  if (!CheckInstance()) return;
  // Comes before WireGameManager, which passes network_ on to the advert placements.
  CreateAdverts();
  GameObject* keeper = FindInScene("ClassKeeper");
  if (keeper == nullptr) {
    Debug::LogError("GameController: \"ClassKeeper\" not found; the game cannot start");
    return;
  }
  // Inactive, so the game manager's own start-up waits until every reference is in place.
  keeper->SetActive(false);
  GameManager* gm = keeper->AddComponent<GameManager>();
  // Set before the wiring steps below, because HideScreens, BindButtons and FindDialogControllers
  // reach the game manager through this handle.
  gameManager5 = Ref<GameManager>(gm);
  if (WireKeyEventsAndPuzzles(*gm) == nullptr) Debug::LogError("GameController: key events and puzzles are not wired");
  WireGameManager(*gm);
  WireRoomManager();
  PlaceTitlePicture();
  HideScreens();
  BindButtons();
  FindDialogControllers();
  PlaceCurtainPicture("Curtain/Curt1", "brimvale9_curtain01");
  PlaceCurtainPicture("Curtain/Curt2", "brimvale9_curtain02");
  // Hidden separately, as HideScreens does not have this dialog in its list.
  if (GameObject* finish = gm->finishDialog.Get()) finish->SetActive(false);
  PrepareReviewDialog();
  GameGestureManager::SetSceneReceiver(&GameManagerReceiver);
  if (placements_) placements_->AttachInterstitial();
  keeper->SetActive(true);
}

void GameController::OnDestroy() {
  // The placements go first: they hold objects made by the network.
  placements_.reset();
  rewardVideo_.reset();
  // The handlers are cleared before the pointer is dropped, so an advert still held elsewhere has
  // nothing left to call in this controller.
  if (rewardedAd_) rewardedAd_->events = {};
  rewardedAd_.reset();
  // The game manager may outlive this controller; with the function cleared, DialogHost finds no
  // hooks and skips the call.
  if (GameManager* gm = gameManager5.Get()) gm->controllerHooks = nullptr;
}

// Fills the game manager's scene references by path, then builds the advert placements from them.
// A renamed scene object shows up as a "not found" warning and an empty handle, so paths here and
// in the scene must change together.
void GameController::WireGameManager(GameManager& gm) {
  gm.HeaderArea = Found("UI/HeaderArea");
  gm.FooterArea = Found("UI/FooterArea");
  gm.popupBackground = Found("PopupCanvas/PopupBackground");
  gm.popupDialog1 = Found("PopupCanvas/PopupDialog1");
  gm.popupDialog2 = Found("PopupCanvas/PopupDialog2");
  gm.popupDialog3 = Found("PopupCanvas/PopupDialog3");
  gm.MessageArea = Found("UI/FooterArea/MessageArea");
  gm.CloseButton = Found("UI/FooterArea/CloseButton");
  gm.fadeDialog1 = Found("UI/FadeDialog1");
  gm.bgmButtonForMenu = Found(MenuView("Bgm"));
  gm.seButtonForMenu = Found(MenuView("Se"));
  gm.topView = Found("TopView");
  gm.initDialog = Found("DialogCanvas/InitDialog");
  gm.finishDialog = Found("DialogCanvas/FinishDialog");
  gm.EndingDialog = Found("WindowCanvas/PopupDialogEnding");
  gm.StoryDialog = Found("WindowCanvas/PopupDialogStory");
  gm.MenuDialog = Found("WindowCanvas/PopupDialogMenu");
  gm.HintDialog = Found("WindowCanvas/PopupDialogHint");
  gm.RoomNameText = Found("UI/HeaderArea/RoomNameText");
  gm.arrowLeft = Found("UI/HeaderArea/ArrowLeft");
  gm.arrowRight = Found("UI/HeaderArea/ArrowRight");
  gm.bgmButton = Found("TopView/Canvas/BgmButton");
  gm.seButton = Found("TopView/Canvas/SeButton");
  // The item bar: the scroll view that moves a new item into view, and the grid of slots it scrolls.
  gm.headerScrollContent = Found("UI/HeaderArea/ScrollView");
  gm.content = Found("UI/HeaderArea/ScrollView/Viewport/Content");
  gm.effectCamera = Found("EffectCamera");
  gm.LeftButton = Found("UI/FooterArea/MoveButtons/LeftButton");
  gm.BackButton = Found("UI/FooterArea/MoveButtons/BackButton");
  gm.RightButton = Found("UI/FooterArea/MoveButtons/RightButton");
  gm.InterAdArea = Found("DialogCanvas/InterAdArea");
  gm.HeaderAdArea = Found("UI/AdArea1");
  gm.FooterAdArea = Found("UI/AdArea2");
  gm.MenuAdArea = Found(MenuView("RectAdArea"));
  gm.tapEffect = Found("TapEffect");
  gm.newItemEffect = Found("NewItemEffect");
  // A function, not a pointer to this controller: each use looks up the current instance and gets
  // null when there is none.
  gm.controllerHooks = &ControllerHooks;
  // The placements are built once; a repeated call only renews the references above.
  if (placements_) return;
  // Copies the area handles, so this has to follow the assignments to gm.
  AdPlacements::Config config;
  config.DebugMode = gm.DebugMode;
  config.HeaderAdArea = gm.HeaderAdArea;
  config.FooterAdArea = gm.FooterAdArea;
  config.MenuAdArea = gm.MenuAdArea;
  config.InterAdArea = gm.InterAdArea;
  config.network = network_.get();
  // Called whenever the placements want to know what is on screen, so the answer is current rather
  // than fixed at wiring time. The dialogs are captured as handles by value, but LogPageShowing
  // goes through this controller, which is one reason OnDestroy drops the placements itself. The
  // values are matched by position: title, hint, menu, story, ending, log page. Until
  // FindDialogControllers has run, the last one is false.
  config.screen = [this, top = gm.topView, hint = gm.HintDialog, menu = gm.MenuDialog, story = gm.StoryDialog,
                   ending = gm.EndingDialog] {
    return AdScreenFacts{AdScreenFacts::StateOf(top),   AdScreenFacts::StateOf(hint),
                         AdScreenFacts::StateOf(menu),  AdScreenFacts::StateOf(story),
                         AdScreenFacts::StateOf(ending), LogPageShowing()};
  };
  placements_ = std::make_unique<AdPlacements>(std::move(config));
}

void GameController::WireRoomManager() {
  // The keeper is inactive at this point, and the lookup still finds it because FindInScene does
  // not ask whether a root is active.
  GameObject* keeper = FindInScene("ClassKeeper");
  RoomManager* rooms = keeper != nullptr ? keeper->GetComponent<RoomManager>() : nullptr;
  if (rooms == nullptr) {
    Debug::LogWarning("GameController: no RoomManager on \"ClassKeeper\"; rooms cannot be built");
    return;
  }
  rooms->BaseRoom = Found("Rooms");
}

void GameController::PlaceTitlePicture() {
  const std::string_view name = Backend::IsJapanese() ? kTitlePictureJP : kTitlePictureEN;
  auto picture = AssetBundleManager::GetAsset<Sprite>(kSpriteBundle, name);
  GameObject* target = FindInScene("TopView/Canvas/BackgroundImage");
  Image* image = target != nullptr ? target->GetComponent<Image>() : nullptr;
  if (!picture || image == nullptr) {
    Debug::LogWarning("GameController: the title picture " + std::string(name) + " was not placed");
    return;
  }
  // The pivot is changed on a copy, so the sprite handed out by the bundle manager keeps its own
  // values for other users.
  auto placed = std::make_shared<Sprite>(*picture);
  placed->pivot = {0.0f, 0.0f};
  image->sprite = std::move(placed);
}

// Works like PlaceTitlePicture, but the copy also gets the texture's name, a centred pivot and the
// default pixels per unit. Both curtain halves therefore share one scale and one anchor, whatever
// their bundle sprites were set to.
void GameController::PlaceCurtainPicture(std::string_view objectPath, std::string_view textureName) {
  auto picture = AssetBundleManager::GetAsset<Sprite>(kSpriteBundle, textureName);
  GameObject* target = FindInScene(objectPath);
  Image* image = target != nullptr ? target->GetComponent<Image>() : nullptr;
  if (!picture || image == nullptr) {
    Debug::LogWarning("GameController: the curtain picture " + std::string(textureName) + " was not placed on " +
                      std::string(objectPath));
    return;
  }
  auto placed = std::make_shared<Sprite>(*picture);
  placed->name = std::string(textureName);
  placed->pivot = {0.5f, 0.5f};
  placed->pixelsPerUnit = kDefaultPixelsPerUnit;
  image->sprite = std::move(placed);
}

// Puts the scene into a known state however it was saved in the editor. It has to follow
// WireGameManager, since an empty handle is skipped without a word and its screen would stay as it
// is.
void GameController::HideScreens() {
  GameManager* gm = gameManager5.Get();
  for (const Ref<GameObject>* screen : {&gm->popupBackground, &gm->popupDialog1, &gm->popupDialog2, &gm->popupDialog3,
                                        &gm->topView, &gm->initDialog, &gm->MenuDialog, &gm->HintDialog,
                                        &gm->StoryDialog, &gm->EndingDialog, &gm->MenuAdArea})
    if (GameObject* object = screen->Get()) object->SetActive(false);
  // The title shows either one common ending button or the three separate ones; this starts with
  // the three.
  if (GameObject* common = Found("TopView/Canvas/EndingButtons/CommonButton").Get()) common->SetActive(false);
  for (std::string_view name : {"TrueButton", "NormalButton", "BadButton"})
    if (GameObject* button = Found("TopView/Canvas/EndingButtons/" + std::string(name)).Get())
      button->SetActive(true);
}

// Uses FindInScene rather than Found, so a missing object and an object without a Button both give
// the same single warning. The handler is added to those already there; binding the same path
// twice would run it twice per press.
void GameController::BindButton(std::string_view path, std::function<void()> handler) {
  GameObject* object = FindInScene(path);
  Button* button = object != nullptr ? object->GetComponent<Button>() : nullptr;
  if (button == nullptr) {
    Debug::LogWarning("GameController: button \"" + std::string(path) + "\" not found");
    return;
  }
  button->onClick.AddListener(std::move(handler));
}

void GameController::BindGameManager(std::string_view path, void (GameManager::*operation)()) {
  // The handle is copied now and checked at each press. gameManager5 must therefore be set before
  // any binding, and a press after the game manager is gone does nothing.
  BindButton(path, [gm = gameManager5, operation] {
    if (GameManager* manager = gm.Get()) (manager->*operation)();
  });
}

void GameController::BindButtons() {
  // Created before the bindings below, whose handlers call it without a null check. It gets its
  // sound and message functions from here, so it needs no knowledge of the game manager or the
  // message dialog.
  outside_ = std::make_unique<OutsideServices>(
      [gm = gameManager5](std::string_view key) {
        if (GameManager* manager = gm.Get()) manager->PlaySoundEffect(key);
      },
      [this](const std::string& text) { DisplayMessage(text); });
  // Turns a member function into a button handler. It captures this controller and reads outside_
  // at press time, so the handler follows the member and not one particular object.
  const auto outside = [this](void (OutsideServices::*operation)()) {
    return [this, operation] { (outside_.get()->*operation)(); };
  };
  BindGameManager("TopView/Canvas/StartButton", &GameManager::ButtonClickForStart);
  BindGameManager("TopView/Canvas/ContinueButton", &GameManager::ButtonClickForContinue);
  BindGameManager("TopView/Canvas/BgmButton", &GameManager::ButtonClickForBgm);
  BindGameManager("TopView/Canvas/SeButton", &GameManager::ButtonClickForSe);
  BindButton("TopView/Canvas/PrButton", outside(&OutsideServices::ButtonClickForPR));
  BindButton("TopView/Canvas/MenuButtons/ShareButton", outside(&OutsideServices::ButtonClickForShare));
  BindButton("TopView/Canvas/MenuButtons/ReviewButton", outside(&OutsideServices::ButtonClickForReview));
  BindButton("TopView/Canvas/MenuButtons/ReportButton", outside(&OutsideServices::ButtonClickForReport));
  BindGameManager("TopView/Canvas/EndingButtons/TrueButton", &GameManager::ButtonClickForTrueEnd);
  BindGameManager("TopView/Canvas/EndingButtons/NormalButton", &GameManager::ButtonClickForNormalEnd);
  BindGameManager("TopView/Canvas/EndingButtons/BadButton", &GameManager::ButtonClickForBadEnd);
  BindButton("UI/HeaderArea/HintButton", [] { DialogButtons::ButtonClickForHint(); });
  BindButton("UI/HeaderArea/MenuButton", [] { DialogButtons::ButtonClickForMenu(); });
  BindGameManager("UI/FooterArea/CloseButton", &GameManager::ButtonClickForClose);
  BindGameManager("UI/FooterArea/MoveButtons/LeftButton", &GameManager::ButtonClickForLeft);
  BindGameManager("UI/FooterArea/MoveButtons/BackButton", &GameManager::ButtonClickForBack);
  BindGameManager("UI/FooterArea/MoveButtons/RightButton", &GameManager::ButtonClickForRight);
  // The menu repeats several title buttons. Share, review, report, Bgm and Se run the same
  // operation from either place, so a change to one of those operations shows in both.
  BindButton(MenuView("Share"), outside(&OutsideServices::ButtonClickForShare));
  BindButton(MenuView("Review"), outside(&OutsideServices::ButtonClickForReview));
  BindButton(MenuView("Report"), outside(&OutsideServices::ButtonClickForReport));
  BindButton(MenuView("Moreapps"), outside(&OutsideServices::ButtonClickForMoreApps));
  BindGameManager(MenuView("Bgm"), &GameManager::ButtonClickForBgm);
  BindGameManager(MenuView("Se"), &GameManager::ButtonClickForSe);
  BindGameManager(MenuView("Exit"), &GameManager::ButtonClickForHome);
  BindButton(MenuView("Log"), [] { DialogButtons::ButtonClickForLog(); });
  BindGameManager("WindowCanvas/PopupDialogMenu/Container/Items/Close", &GameManager::ButtonClickForMenuClose);
  BindGameManager("WindowCanvas/PopupDialogHint/Container/Items/Close", &GameManager::ButtonClickForHintClose);
  BindGameManager("DialogCanvas/InitDialog/Container/Button1", &GameManager::ButtonClickForInitOk);
  BindGameManager("DialogCanvas/InitDialog/Container/Button2", &GameManager::ButtonClickForInitCancel);
  BindGameManager("DialogCanvas/FinishDialog/Container/Button1", &GameManager::ButtonClickForFinishOk);
  BindGameManager("DialogCanvas/FinishDialog/Container/Button2", &GameManager::ButtonClickForFinishCancel);
  // Ends the same way as the menu's Exit button: both call ButtonClickForHome.
  BindGameManager("WindowCanvas/PopupDialogEnding/Container/Items/FinishButton", &GameManager::ButtonClickForHome);
  BindButton(std::string(kMessageDialogPath) + "/Container/CloseButton", [this] { ButtonClickForCloseMessage(); });
  BindButton(std::string(kReviewDialogPath) + "/Container/Button1", [this] { ButtonClickForReviewOk(); });
  BindButton(std::string(kReviewDialogPath) + "/Container/Button2", [this] { ButtonClickForReviewCancel(); });
}

// The dialogs' controllers sit on their "ScrollViews"; a scene without one keeps the hooks quiet.
void GameController::FindDialogControllers() {
  GameManager* gm = gameManager5.Get();
  GameObject* hint = gm != nullptr ? gm->HintDialog.Get() : nullptr;
  GameObject* menu = gm != nullptr ? gm->MenuDialog.Get() : nullptr;
  // HideScreens has already switched both dialogs off, so the search must include inactive
  // objects.
  auto* hints = hint != nullptr ? hint->GetComponentInChildren<SelectHintController>(true) : nullptr;
  auto* log = menu != nullptr ? menu->GetComponentInChildren<MenuController>(true) : nullptr;
  if (hints == nullptr) Debug::LogWarning("GameController: the hint dialog has no SelectHintController");
  if (log == nullptr) Debug::LogWarning("GameController: the menu dialog has no MenuController");
  // A null pointer makes an empty handle, and the list hooks below then do nothing.
  hintController_ = Ref<SelectHintController>(hints);
  menuController_ = Ref<MenuController>(log);
}

// False as long as no menu controller has been found, so the advert facts can be asked for at any
// time.
bool GameController::LogPageShowing() const {
  const MenuController* menu = menuController_.Get();
  return menu != nullptr && menu->LogListViewIsActive();
}

void GameController::ResetHintList() {
  if (SelectHintController* hints = hintController_.Get()) hints->ResetForNewGame();
}
void GameController::BuildHintList() {
  if (SelectHintController* hints = hintController_.Get()) hints->createSelectHintButtons();
}
void GameController::RebuildLogList() {
  if (MenuController* menu = menuController_.Get()) menu->InitializeLogViewList();
}
// The menu fills the new row's text from the save's log when it opens.
void GameController::AddLogEntry(const LogItem& /*entry*/) {
  if (MenuController* menu = menuController_.Get()) menu->AddNewLog();
}

void GameController::ClosePopupDialogStory(const std::string& storyId) {
  if (GameManager* gm = gameManager5.Get()) gm->ClosePopupDialogStory(storyId);
}

// The viewer is looked up at each call, so no handle is kept between stories. Only the story id is
// passed on; the background id is not used.
void GameController::StartStory(const std::string& storyId, const std::string& /*backgroundId*/) {
  GameObject* viewer = FindInScene(kStoryViewerPath);
  StoryController* story = viewer != nullptr ? viewer->GetComponent<StoryController>() : nullptr;
  if (story == nullptr) {
    Debug::LogWarning("GameController: no story viewer at \"" + std::string(kStoryViewerPath) + "\" for " + storyId);
    return;
  }
  story->ShowStory(storyId);
}

void GameController::DelayMethod(float waitTime, std::function<void()> action) {
  // The qualified name picks the free function, because inside the class the plain name finds this
  // two-argument member. The routine runs on this controller, so a pending action ends with it.
  velmora::DelayMethod(*this, waitTime, std::move(action));
}

// Advert hooks: the placements own the banners and the interstitial.
void GameController::DisableInterstitial() {
  // Kept as a flag besides switching off the present interstitial, so the choice also holds when
  // the placements or their interstitial do not exist yet; ShowInterstitial checks it every time.
  interstitialDisabled_ = true;
  if (placements_ && placements_->interstitial() != nullptr) placements_->interstitial()->SetEnabled(false);
}
void GameController::HideMenuBanner() {
  if (GameManager* gm = gameManager5.Get())
    if (GameObject* area = gm->MenuAdArea.Get()) area->SetActive(false);
}
void GameController::RefreshAdView() {
  // Like the other advert hooks, this does nothing before WireGameManager has built the placements
  // or after OnDestroy has dropped them, so the game manager may call it at any moment.
  if (placements_) placements_->RefreshAdView();
}
void GameController::CloseAllAdView() {
  if (placements_) placements_->CloseAllAdView();
}
void GameController::ShowInterstitial() {
  if (placements_ && !interstitialDisabled_) placements_->ShowInterstitial();
}
void GameController::CreateBannerViews() {
  if (placements_) placements_->CreateBannerViews();
}
void GameController::DestroyBannerViews() {
  if (placements_) placements_->DestroyBannerViews();
}

}  // namespace velmora
