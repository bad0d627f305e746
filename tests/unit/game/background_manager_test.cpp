// Regaining focus arms the interstitial about a second later, only after its start date and away from the
// title view, hint and story dialogs; quitting is logged and handed to the title scene's manager.

#include "game/background_manager.h"

#include <gtest/gtest.h>

#include "game_scene_fixture.h"
#include "platform/engine.h"
#include "platform/log.h"

namespace velmora::test {
namespace {

struct InterstitialRecorder : GameControllerHooks {
  int shown = 0;
  void ShowInterstitial() override { ++shown; }
};

class BackgroundManagerTest : public GameScene {
 protected:
  void TearDown() override {
    BackgroundManager::SetTodaySource(nullptr);
    BackgroundManager::SetQuitHandler(nullptr);
    if (GameManager::HasInstance()) GameManager::Instance()->controllerHooks = nullptr;
    GameScene::TearDown();
  }
  InterstitialRecorder adverts_;
};

TEST_F(BackgroundManagerTest, RegainingFocusShowsAnInterstitialASecondLater) {
  struct Case {
    const char* name;
    int today;
    bool inGame;
    int shown;
  };
  for (const Case& c : {Case{"in game", 20260101, true, 1}, Case{"on the title view", 20260101, false, 0},
                        Case{"on the start day", 20190821, true, 0}}) {
    SCOPED_TRACE(c.name);
    adverts_.shown = 0;
    BackgroundManager::SetTodaySource([&c] { return c.today; });
    GameManager& gm = OpenGameScene([this](GameManager& m) { m.controllerHooks = [this] { return &adverts_; }; });
    if (c.inGame) EnterNewGame(gm);
    Engine::SendApplicationFocus(true);
    runner_->StepSeconds(0.9f);
    EXPECT_EQ(adverts_.shown, 0);
    runner_->StepSeconds(0.2f);
    EXPECT_EQ(adverts_.shown, c.shown);
    runner_->StepSeconds(2.0f);  // armed once only
    EXPECT_EQ(adverts_.shown, c.shown);
    gm.controllerHooks = nullptr;
    CloseGameScene();
  }
}

TEST_F(BackgroundManagerTest, QuittingIsLoggedAndUnloadsThroughTheTitleScene) {
  int unloads = 0;
  BackgroundManager::SetQuitHandler([&unloads] { ++unloads; });
  OpenGameScene();
  LogCapture log;
  Engine::SendApplicationQuit();
  EXPECT_TRUE(log.HasLine("OnApplicationQuit:App Finished"));
  EXPECT_EQ(unloads, 1);
}

}  // namespace
}  // namespace velmora::test
