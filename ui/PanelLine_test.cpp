// The panels the game opens by itself wait in one line and open one at a time; a panel records
// whether the player opened it, and StackedPanels names the game's panels lying over others.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/io/Templates.h"
#include "ui/AlertPanelScript.h"
#include "ui/PanelDeferral.h"
#include "ui/PanelModel.h"
#include "ui/PanelTemplates.h"
#include "ui/UiGameState.h"
#include "ui/WidgetTestFixture.h"

namespace {

using platform::GameObject;

constexpr const char* kPlainPanel = "Prefabs/PlainPanelForTheLine";
const platform::TemplateRegistration kPlainPanelTemplate(kPlainPanel, [](GameObject* parent) {
  GameObject* root = GameObject::Create("PlainPanel", parent);
  root->AddComponent<PanelScript>();
  return root;
});

// The tutorials and reward reveals the line waits for, as the test sets them.
struct LineHolds {
  bool critical = false;
  bool rewardPlaying = false;
  platform::Event<int> completed;
  platform::Event<> rewardEnded;

  void Install() {
    PanelDeferral& hooks = PanelDeferral::Get();
    hooks.isCriticalTutorialRunning = [this] { return critical; };
    hooks.connectTutorialComplete = [this](std::function<void(int)> f) {
      return completed.Connect(std::move(f));
    };
    hooks.isPlayingRewardAnimation = [this] { return rewardPlaying; };
    hooks.connectRewardAnimationEnded = [this](std::function<void()> f) {
      return rewardEnded.Connect(std::move(f));
    };
  }
};

class PanelLineTest : public WidgetTestFixture {
 protected:
  void SetUp() override {
    WidgetTestFixture::SetUp();
    MakeModel();
    // Something to press, clear of the panels.
    pressHere = PanelTemplates::AddButton(GameObject::Create("PressHere"), "Button", {0, 4, 0},
                                          {1, 0.6f}, {1, 1, 1, 1});
    // The back key counts as the player's without closing anything here.
    UiGameState::Get().gameControllerExists = [] { return false; };
  }

  PanelScript* OpenPlain() {
    GameObject* root = model->CreatePanel(kPlainPanel);
    return root ? root->GetComponent<PanelScript>() : nullptr;
  }
  // No press or back key in this frame or the one before, the finger up.
  void Settle() {
    if (fingerDown) Up(0, 4);
    fingerDown = false;
    engine.Step(3, dt);
  }
  void Press() {
    Down(0, 4);
    fingerDown = true;
  }

  GameObject* pressHere = nullptr;
  bool fingerDown = false;
};

enum class How {
  Game,            // by the game, nothing pressed lately
  Pressed,         // in the frame of a press
  AfterPress,      // in the frame after a press
  LongAfterPress,  // two frames after a press: the game's
  BackKey,         // in the frame of the back key
  InTurnAtPress,   // through the line in the frame of a press: the game's
  GameAlert,       // an alert the game opens
  Hidden,          // the game's, then hidden (as during a critical tutorial)
  Closing,         // the game's, then being closed
};

bool ByThePlayer(How how) {
  return how == How::Pressed || how == How::AfterPress || how == How::BackKey;
}

TEST_F(PanelLineTest, StackedPanelsAreTheGamesOwnOverOthers) {
  struct Case {
    const char* what;
    std::vector<How> panels;  // opened in this order, back to front
    std::vector<std::pair<int, int>> stacked;  // (below, over)
  };
  const Case cases[] = {
      {"one panel of the game's", {How::Game}, {}},
      {"the game's over the game's", {How::Game, How::Game}, {{0, 1}}},
      {"the game's over the player's", {How::Pressed, How::Game}, {{0, 1}}},
      {"the player's over the game's", {How::Game, How::Pressed}, {}},
      {"the frame after a press", {How::Game, How::AfterPress}, {}},
      {"two frames after a press", {How::Game, How::LongAfterPress}, {{0, 1}}},
      {"the back key", {How::Game, How::BackKey}, {}},
      {"its turn in the frame of a press", {How::InTurnAtPress, How::Game}, {{0, 1}}},
      {"an alert over the game's", {How::Game, How::GameAlert}, {}},
      {"the game's over an alert", {How::GameAlert, How::Game}, {{0, 1}}},
      {"three of the game's", {How::Game, How::Game, How::Game}, {{0, 1}, {0, 2}, {1, 2}}},
      {"over a hidden one", {How::Hidden, How::Game}, {}},
      {"over one being closed", {How::Closing, How::Game}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<PanelScript*> opened;
    for (How how : c.panels) {
      Settle();
      PanelScript* panel = nullptr;
      switch (how) {
        case How::Game:
        case How::Hidden:
        case How::Closing: panel = OpenPlain(); break;
        case How::Pressed: Press(); panel = OpenPlain(); break;
        case How::AfterPress:
          Press();
          engine.Step(1, dt);
          panel = OpenPlain();
          break;
        case How::LongAfterPress:
          Press();
          engine.Step(2, dt);
          panel = OpenPlain();
          break;
        case How::BackKey:
          engine.PressBack();
          engine.Step(1, dt);
          panel = OpenPlain();
          break;
        case How::InTurnAtPress:
          Press();
          model->CreatePanelAfterAllPanelsClosed([&] { panel = OpenPlain(); });
          break;
        case How::GameAlert: panel = model->CreateAlertPanel("T", "D"); break;
      }
      ASSERT_NE(panel, nullptr);
      EXPECT_EQ(panel->openedByPlayer, ByThePlayer(how)) << opened.size();
      opened.push_back(panel);
    }
    for (size_t i = 0; i < opened.size(); ++i) {
      if (c.panels[i] == How::Hidden) opened[i]->gameObject()->SetActive(false);
      if (c.panels[i] == How::Closing) opened[i]->DestroyPanel();
    }
    std::vector<PanelModel::PanelPair> expected;
    for (const auto& [below, over] : c.stacked) expected.emplace_back(opened[below], opened[over]);
    EXPECT_EQ(PanelModel::StackedPanels(), expected);
    for (PanelScript* panel : opened) {
      if (!panel->markForDestroy) panel->DestroyPanel(true);
    }
    Settle();
    ASSERT_TRUE(PanelModel::allPanels().empty());
  }
}

// Moved to the front of its priority, a panel keeps who opened it.
TEST_F(PanelLineTest, APanelSortedToTheFrontKeepsWhoOpenedIt) {
  Settle();
  PanelScript* game = OpenPlain();
  Press();
  PanelScript* player = OpenPlain();
  Settle();
  PanelModel::SortPanelToFront(game);
  EXPECT_FALSE(game->openedByPlayer);
  EXPECT_EQ(PanelModel::StackedPanels(), (std::vector<PanelModel::PanelPair>{{player, game}}));
}

// One after another: each waits until nothing is open and no critical tutorial runs, then for
// the reward reveals; a kept turn holds the panels queued after it until it opens.
TEST_F(PanelLineTest, TheGamesPanelsOpenOneAtATimeInTheirOrder) {
  LineHolds holds;
  holds.Install();
  std::vector<std::string> order;
  std::vector<PanelScript*> shown;
  auto queue = [&](const std::string& name, bool opens = true) {
    model->CreatePanelAfterAllPanelsClosed([&, name, opens] {
      order.push_back(name);
      if (opens) shown.push_back(OpenPlain());
    });
  };
  auto closeFront = [&] {
    model->GetFrontPanel()->DestroyPanel();
    engine.Step(2, dt);
  };
  PanelModel::Turn naming = model->KeepTurn();
  queue("offer");
  queue("notice that opens nothing", false);
  queue("news");
  engine.Step(2, dt);
  EXPECT_TRUE(order.empty()) << "the kept turn comes first";
  naming.Open([&] {
    order.push_back("naming");
    shown.push_back(OpenPlain());
  });
  EXPECT_EQ(order, (std::vector<std::string>{"naming"})) << "at once";

  closeFront();
  EXPECT_EQ(order, (std::vector<std::string>{"naming", "offer"}));
  EXPECT_EQ(PanelModel::allPanels().size(), 1u);

  // A critical tutorial closes every panel as it starts: the line waits for its end.
  holds.critical = true;
  model->ClearPanels();
  engine.Step(2, dt);
  EXPECT_EQ(order.size(), 2u);
  holds.critical = false;
  holds.completed.Invoke(1);
  // Then the reward reveals, which let the next through at their end.
  holds.rewardPlaying = true;
  engine.Step(2, dt);
  EXPECT_EQ(order.size(), 2u);
  holds.rewardPlaying = false;
  holds.rewardEnded.Invoke();
  EXPECT_EQ(order,
            (std::vector<std::string>{"naming", "offer", "notice that opens nothing", "news"}))
      << "one that opens nothing lets the next through";
  EXPECT_EQ(PanelModel::allPanels().size(), 1u);
  EXPECT_TRUE(PanelModel::StackedPanels().empty());

  // With the line empty and nothing open, at once; a kept turn dropped unused gives way.
  closeFront();
  {
    PanelModel::Turn dropped = model->KeepTurn();
    queue("after the dropped turn");
  }
  EXPECT_EQ(order.size(), 4u);
  engine.Step(1, dt);
  EXPECT_EQ(order.back(), "after the dropped turn");
  closeFront();
  queue("at once");
  EXPECT_EQ(order.back(), "at once");
  EXPECT_EQ(holds.completed.HandlerCount(), 0) << "an empty line listens to nothing";
}

}  // namespace
