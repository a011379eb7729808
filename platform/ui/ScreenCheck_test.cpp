// The screen check on small screens built for each kind of fault, and the press helper that
// presses as a finger does.
#include "platform/ui/ScreenCheck.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/NullRenderer.h"
#include "platform/gfx/Screen.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteAtlas.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/gfx/Texture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InlineSprites.h"
#include "platform/ui/Label.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiLayout.h"
#include "testing/HeadlessEngine.h"
#include "testing/ScreenPress.h"

namespace platform {
namespace {

// 100 pixels a unit on a 540 x 960 screen; the world origin is pixel (270, 480).
class ScreenCheckTest : public ::testing::Test {
 protected:
  // Every test starts with panel_ in place: an opaque root box, 4 x 6 units at the origin, which
  // covers pixels 70 to 470 across and 180 to 780 up.
  void SetUp() override {
    Screen::SetSize(540, 960);
    camera_ = GameObject::Create("Camera")->AddComponent<Camera>();
    // The orthographic size is half the view's height, so 960 px / (2 * 4.8) gives the 100 pixels
    // a unit that the positions in the tests are worked out with.
    camera_->orthographicSize = 4.8f;
    camera_->SetPixelSize(540, 960);
    camera_->transform()->SetPosition({0, 0, -10});
    UiLayout::Install();
    widgets_ = UiEventSystem::Attach(engine_.engine());
    panel_ = Box("Panel", nullptr, {4, 6}, {}, {0.2f, 0.2f, 0.3f, 1});
  }
  void TearDown() override {
    // CancelAll is called on the class, not on an object of this fixture, so it comes after the
    // disconnect to leave no touch under way for the next test.
    widgets_.Disconnect();
    UiEventSystem::CancelAll();
  }

  // The cases count `at` from the parent's centre in units: {0, 2} under a centred panel lands at
  // pixel (270, 680).
  static RectTransform* Rect(const char* name, GameObject* parent, Vector2 size, Vector2 at) {
    GameObject* go = GameObject::Create(name, parent);
    auto* rt = go->AddComponent<RectTransform>();
    rt->sizeDelta = size;
    rt->anchoredPosition = at;
    // A root has no parent rect to be anchored in, so its place is set on the transform directly.
    if (parent == nullptr) go->transform()->SetLocalPosition({at.x, at.y, 0});
    return rt;
  }
  // An Image with a colour and no texture. The alpha matters to the check: 1 can hide what was
  // drawn earlier, 0.5 only dims it, and 0 shows nothing but can still carry a Button.
  static GameObject* Box(const char* name, GameObject* parent, Vector2 size, Vector2 at, Color color) {
    RectTransform* rt = Rect(name, parent, size, at);
    rt->gameObject()->AddComponent<Image>()->color = color;
    return rt->gameObject();
  }
  // An opaque textured picture.
  static Image* Picture(const char* name, GameObject* parent, Vector2 size, Vector2 at) {
    auto* image = Rect(name, parent, size, at)->gameObject()->AddComponent<Image>();
    auto texture = std::make_shared<Texture>();
    texture->width = texture->height = 2;
    // 2 x 2 pixels of four bytes each make 16, and 255 in all of them is opaque white.
    texture->rgba.assign(16, 255);
    image->texture = texture;
    return image;
  }
  // A loaded sheet of one frame: the check tells a picture without its art only where art is.
  static SpriteCollection* ArtSheet() {
    auto texture = std::make_shared<Texture>();
    texture->width = texture->height = 2;
    texture->rgba.assign(16, 255);
    // The sheet goes by a fixed name because the inline icon test passes that name to
    // InlineSprites::SetCollections. Its one frame, "dot", covers the whole white texture.
    return SpriteCollection::Register(
        "ScreenCheckTestSheet",
        SpriteAtlas::FromLayout(R"({"frames": [{"name": "dot", "x": 0, "y": 0, "w": 2, "h": 2}]})", texture));
  }
  static Label* Text(const char* name, GameObject* parent, std::string text, Vector2 size, Vector2 at) {
    auto* label = Rect(name, parent, size, at)->gameObject()->AddComponent<Label>();
    label->fontSize = 0.3f;
    label->SetText(text);
    return label;
  }
  // Draws into a new renderer on each call, so a frame holds nothing from an earlier check. The
  // options are the defaults: no screen has to show all of itself and no object is fleeting.
  std::vector<ScreenFinding> Check() {
    NullRenderer renderer(540, 960);
    return ScreenCheck::Run(renderer);
  }
  // Joins the kinds in the order found. Tests compare the whole string, so an extra finding fails
  // them just as a missing one does, and "" stands for a frame with no findings.
  static std::string Kinds(const std::vector<ScreenFinding>& findings) {
    std::string kinds;
    for (const ScreenFinding& f : findings) kinds += std::string(ScreenFindingKindName(f.kind)) + ";";
    return kinds;
  }

  // Declared first, so it is built before the other members and destroyed after them; the
  // connection in widgets_ goes before the engine it was made on.
  testing_support::HeadlessEngine engine_;
  Camera* camera_ = nullptr;
  Connection widgets_;
  GameObject* panel_ = nullptr;
};

// Each case builds its widgets under a fresh panel, draws one frame and compares all the kinds
// found, but only the first finding's path. A new kind of fault needs a case that shows it and,
// beside it, a near miss that must stay silent.
TEST_F(ScreenCheckTest, EachFaultOfAScreenIsFoundAndAFinishedOneHasNone) {
  struct Case {
    const char* name;
    std::function<void(GameObject* panel)> build;
    std::string kinds;     // found, in order
    std::string widget;    // the first finding's widget
  };
  const std::vector<Case> cases = {
      {"a title and a button on their panel",
       [](GameObject* p) {
         Text("Title", p, "Welcome back", {3, 0.5f}, {0, 2});
         Box("Ok", p, {2, 0.6f}, {0, -2}, {0.3f, 0.6f, 0.3f, 1});
         Text("Label", Box("Row", p, {3.5f, 0.6f}, {0, 0}, {0.5f, 0.5f, 0.5f, 1}), "Level 3", {3, 0.5f}, {});
       },
       "", ""},
      {"a list's row drawn after its text",
       [](GameObject* p) {
         // The order of creation makes the fault: the row is a later sibling, so it is drawn over
         // the text, and its opaque 3.8 x 0.8 box covers the whole 3 x 0.5 text box.
         Text("Bonus", p, "+25% tap damage", {3, 0.5f}, {0, 1});
         Box("RowBackground", p, {3.8f, 0.8f}, {0, 1}, {0.5f, 0.4f, 0.3f, 1});
       },
       "hidden;", "Screen/Panel/Bonus"},
      {"another screen over a text only covers it",
       [](GameObject* p) {
         // Covers the text as fully as the row above does, but OtherPanel is a root of its own, so
         // its drawing belongs to another screen than the text.
         Text("Bonus", p, "+25% tap damage", {3, 0.5f}, {0, 1});
         Box("OtherPanel", nullptr, {4, 6}, {}, {0.2f, 0.2f, 0.3f, 1});
       },
       "", ""},
      {"a dim screen over a text hides nothing",
       [](GameObject* p) {
         Text("Bonus", p, "+25% tap damage", {3, 0.5f}, {0, 1});
         Box("Dim", p, {4, 6}, {}, {0, 0, 0, 0.5f});
       },
       "", ""},
      {"a long text that neither wraps nor fits",
       [](GameObject* p) {
         // With wrapping off the text stays on one line and has to run past its 150 px box;
         // wrapped, it could break into lines instead.
         Label* l = Text("Name", p, "A longer name here", {1.5f, 0.5f}, {0, 1});
         l->wordWrap = false;
       },
       "overflow;", "Screen/Panel/Name"},
      {"two texts in one place",
       [](GameObject* p) {
         // Different words in boxes of the same size, only 10 px apart. The finding's widget is
         // the text created first.
         Text("Equipped", p, "Equipped", {2, 0.5f}, {0, 0});
         Text("Looks", p, "Looks", {2, 0.5f}, {0.1f, 0});
       },
       "overlap;", "Screen/Panel/Equipped"},
      {"a shadow under its text is no overlap",
       [](GameObject* p) {
         // Unlike the pair above, both texts say the same and lie only 2 px apart each way.
         Text("Shadow", p, "Stage 12", {2, 0.5f}, {0.02f, -0.02f});
         Text("Stage", p, "Stage 12", {2, 0.5f}, {0, 0});
       },
       "", ""},
      {"a text cut by the screen's edge",
       [](GameObject* p) { Text("Tier", p, "Tier 20", {2, 0.5f}, {0, -4.8f}); }, "off-screen;",
       "Screen/Panel/Tier"},
      {"a bar slid wholly out of sight",
       [](GameObject* p) { Text("Tier", p, "Tier 20", {2, 0.5f}, {0, -6.5f}); }, "", ""},
      {"a row scrolled out of its list shows nothing",
       [](GameObject* p) {
         // The view spans 1 unit up and down from the centre and the row sits at -4, around pixel
         // 80 of the height. That is still on the screen, so the mask alone keeps the row out of
         // sight.
         GameObject* view = Rect("View", p, {3, 2}, {0, 0})->gameObject();
         view->AddComponent<Mask>();
         Text("Row", view, "Row 30", {2, 0.5f}, {0, -4});
       },
       "", ""},
      {"a button under a filter of its own screen",
       [](GameObject* p) {
         // The filter is see-through at alpha 0.2, so Close is still visible. But the filter is a
         // later Button that covers all of it and takes each touch, which makes this unreachable
         // and not hidden.
         Box("Close", p, {0.5f, 0.5f}, {1.5f, 2.5f}, {0.7f, 0.2f, 0.2f, 1})->AddComponent<Button>();
         Box("Filter", p, {1, 1}, {1.5f, 2.5f}, {0.3f, 0.3f, 0.3f, 0.2f})->AddComponent<Button>();
       },
       "unreachable;", "Screen/Panel/Close"},
      {"a button partly under another is pressed where it shows",
       [](GameObject* p) {
         // The badge sits right on the middle of the wide button but leaves (300 - 50) / 2 = 125
         // px free on either side. A check that tried the centre alone would wrongly call the
         // button unreachable.
         Box("Wide", p, {3, 0.6f}, {0, 2}, {0.7f, 0.2f, 0.2f, 1})->AddComponent<Button>();
         Box("Badge", p, {0.5f, 0.5f}, {0, 2}, {0.3f, 0.3f, 0.8f, 1})->AddComponent<Button>();
       },
       "", ""},
      {"a caption that fits its button's face",
       [](GameObject* p) {
         GameObject* button = Box("Ok", p, {2.4f, 0.6f}, {0, -2}, {0.3f, 0.6f, 0.3f, 1});
         button->AddComponent<Button>();
         Text("Text", button, "Collect", {2.4f, 0.6f}, {});
       },
       "", ""},
      {"a caption whose own box is wider than its button's face runs past it",
       [](GameObject* p) {
         // The caption fits its own 240 px box, so measuring it against that box finds nothing;
         // only the button's 130 px face shows that it runs over.
         GameObject* button = Box("Stats", p, {1.3f, 0.4f}, {0, -2}, {0.3f, 0.4f, 0.8f, 1});
         button->AddComponent<Button>();
         Text("Text", button, "Statistics", {2.4f, 0.5f}, {});
       },
       "overflow;", "Screen/Panel/Stats/Text"},
      {"a caption two lines high on a flat button",
       [](GameObject* p) {
         // The same fault in height: two lines of 0.3 letters fit their box of 1.0 but not a face
         // 0.3 high.
         GameObject* button = Box("Tag", p, {3.5f, 0.3f}, {0, -2}, {0.3f, 0.4f, 0.8f, 1});
         button->AddComponent<Button>();
         Text("Text", button, "Raiding\nClans", {3.5f, 1.0f}, {});
       },
       "overflow;", "Screen/Panel/Tag/Text"},
      {"a count on a button's rim and a name under it are no captions",
       [](GameObject* p) {
         // The face reaches 1.0 to the side and 0.3 up and down. The badge is centred on its top
         // edge, and the name's box runs from -0.7 to -0.3, wholly below it, so neither is held to
         // the face.
         GameObject* button = Box("Tab", p, {2, 0.6f}, {0, -2}, {0.3f, 0.4f, 0.8f, 1});
         button->AddComponent<Button>();
         Text("Badge", button, "12", {0.4f, 0.3f}, {0.9f, 0.3f});
         Text("Name", button, "Weekly tasks", {3, 0.4f}, {0, -0.5f});
       },
       "", ""},
      {"a picture wholly under the box of the panel it sits in",
       [](GameObject* p) {
         // A child is normally drawn over its parent; the sorting order of -1 puts the chest
         // behind the box, which is opaque and larger on every side.
         GameObject* box = Box("Box", p, {3.6f, 3}, {0, 0}, {0.2f, 0.2f, 0.3f, 1});
         Picture("Chest", box, {1, 1}, {0, 0.5f})->sortingOrder = -1;
       },
       "hidden;", "Screen/Panel/Box/Chest"},
      {"a picture in front of its box, and a frame that shows around a slot it stands behind",
       [](GameObject* p) {
         // The box at -2 lies behind everything, so the edge at -1 is drawn over it and under the
         // slot. At 1.2 against the slot's 1.0 it shows a rim of 10 px all round, and a picture
         // that shows in part is not lost.
         GameObject* box = Box("Box", p, {3.6f, 3}, {0, 0}, {0.2f, 0.2f, 0.3f, 1});
         box->GetComponent<Image>()->sortingOrder = -2;
         Picture("Chest", box, {1, 1}, {0, 0.5f});
         GameObject* slot = Box("Slot", box, {1, 1}, {0, -0.8f}, {0.4f, 0.4f, 0.5f, 1});
         Picture("Edge", slot, {1.2f, 1.2f}, {})->sortingOrder = -1;
       },
       "", ""},
      {"a picture without its art stands as its name",
       [](GameObject* p) {
         GameObject* chest = GameObject::Create("Chest", p);
         auto* look = chest->AddComponent<Sprite>();
         look->size = {1, 1};
         look->showName = true;
       },
       "raw-text;", "Screen/Panel/Chest"},
      {"a picture without its art and without its name stands as a plain box",
       [](GameObject* p) {
         // The sprite belongs to a loaded sheet but names no frame of it, so art exists and this
         // picture has none.
         auto* look = GameObject::Create("Icon", p)->AddComponent<Sprite>();
         look->SetCollection(ArtSheet());
         look->size = {0.7f, 0.7f};
         look->showName = false;
       },
       "raw-text;", "Screen/Panel/Icon"},
      {"a picture of a sheet not loaded in a build without art",
       [](GameObject* p) {
         auto* look = GameObject::Create("Icon", p)->AddComponent<Sprite>();
         // This collection is registered with frame names and no atlas, so the lack of a picture
         // says nothing about the widget and must not be reported.
         look->SetSprite(platform::SpriteCollection::Register("ScreenCheckTestFrames", {"Lock"}), "Lock");
         look->size = {0.7f, 0.7f};
         look->showName = false;
       },
       "", ""},
      {"a dark screen tinted black comes out black whatever its name",
       [](GameObject* p) {
         auto* dark = GameObject::Create("DarkScreen", p)->AddComponent<Sprite>();
         dark->size = {3, 3};
         dark->showName = false;
         dark->color = {0, 0, 0, 0.7f};
       },
       "", ""},
      {"a dark screen tinted nearly black",
       [](GameObject* p) {
         auto* dark = GameObject::Create("Shade", p)->AddComponent<Sprite>();
         dark->SetCollection(ArtSheet());
         dark->size = {3, 3};
         dark->showName = false;
         // Channels up to 0.08 still pass as black here, while the Backing case further on, with
         // 0.15 to 0.2, is reported. A change to the limit has to stay between the two.
         dark->color = {0.05f, 0.04f, 0.08f, 0.85f};
       },
       "", ""},
      {"a bar tinted green without its art is drawn whole in its name's colour",
       [](GameObject* p) {
         auto* bar = GameObject::Create("Bar", p)->AddComponent<Sprite>();
         bar->SetCollection(ArtSheet());
         bar->type = SpriteType::Filled;
         // With art a fill of 0.3 would show 90 of the bar's 300 px; without it the bar stands at
         // full length and tells the player a wrong amount.
         bar->fillAmount = 0.3f;
         bar->size = {3, 0.3f};
         bar->showName = false;
         bar->color = {0.2f, 0.8f, 0.3f, 1};
       },
       "raw-text;", "Screen/Panel/Bar"},
      {"a box tinted a dark grey and half seen through is still its name's colour",
       [](GameObject* p) {
         auto* box = GameObject::Create("Backing", p)->AddComponent<Sprite>();
         box->size = {2, 1};
         box->showName = false;
         box->color = {0.15f, 0.15f, 0.2f, 0.5f};
       },
       "raw-text;", "Screen/Panel/Backing"},
      {"a tinted box on a plain white frame is its tint",
       [](GameObject* p) {
         auto* box = GameObject::Create("Backing", p)->AddComponent<Sprite>();
         // White multiplied by a tint is the tint itself, so the box comes out in just the colour
         // it was given, and its frame is real art.
         box->SetSprite(ArtSheet(), "dot");
         box->size = {2, 1};
         box->color = {0.6f, 0.2f, 0.2f, 1};
       },
       "", ""},
      {"a tinted picture too small to see",
       [](GameObject* p) {
         auto* dot = GameObject::Create("Dot", p)->AddComponent<Sprite>();
         dot->SetCollection(ArtSheet());
         // 5 px square, against 70 px for the icon that is reported above.
         dot->size = {0.05f, 0.05f};
         dot->showName = false;
         dot->color = {0.9f, 0.7f, 0.2f, 1};
       },
       "", ""},
      {"a button hanging past the side of its panel's box",
       [](GameObject* p) {
         // The box ends 1.8 to the right of its centre and Help reaches 1.6 + 0.6 = 2.2, so it
         // hangs out by 40 px. The screen's own edge is at 2.7, so the finding comes from the
         // panel's box and not from the screen.
         GameObject* box = Box("Box", p, {3.6f, 3}, {0, 0}, {0.2f, 0.2f, 0.3f, 1});
         box->AddComponent<Selectable>();
         Box("Help", box, {1.2f, 0.5f}, {1.6f, 1.0f}, {0.3f, 0.4f, 0.8f, 1})->AddComponent<Button>();
         Box("Ok", box, {1.2f, 0.5f}, {0, -1.0f}, {0.3f, 0.6f, 0.3f, 1})->AddComponent<Button>();
       },
       "off-screen;", "Screen/Panel/Box/Help"},
      {"two buttons of a row laid over each other",
       [](GameObject* p) {
         // Minus spans -1.3 to 0.2 and Plus -0.2 to 1.3, so they share a strip 40 px wide. Each
         // can still be pressed elsewhere, hence overlap and not unreachable.
         Box("Minus", p, {1.5f, 0.5f}, {-0.55f, -2}, {0.4f, 0.4f, 0.5f, 1})->AddComponent<Button>();
         Box("Plus", p, {1.5f, 0.5f}, {0.55f, -2}, {0.4f, 0.4f, 0.5f, 1})->AddComponent<Button>();
       },
       "overlap;", "Screen/Panel/Minus"},
      {"an id, a format mark and a dump",
       [](GameObject* p) {
         // One text for each of three reasons RawTextReason can give, set a unit apart so that
         // they do not also overlap.
         Text("A", p, "MONSTER_GOLD 1000", {3.5f, 0.5f}, {0, 2});
         Text("B", p, "Gain {0} gold", {3.5f, 0.5f}, {0, 1});
         Text("C", p, "Diamonds:10 | Gold:20", {3.8f, 0.5f}, {0, 0});
       },
       "raw-text;raw-text;raw-text;", "Screen/Panel/A"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* root = GameObject::Create("Screen", nullptr);
    root->AddComponent<RectTransform>()->sizeDelta = {5.4f, 9.6f};
    // The default ScreenOf takes the ancestor just below the root, so this inner panel is what
    // makes a case's widgets parts of one screen. Built straight under the root, each would be a
    // screen of its own and a row over a text would count as mere cover.
    GameObject* inner = GameObject::Create("Panel", root);
    inner->AddComponent<RectTransform>()->sizeDelta = {4, 6};
    c.build(inner);
    const std::vector<ScreenFinding> findings = Check();
    std::string described;
    for (const ScreenFinding& f : findings) described += f.Describe() + "\n";
    EXPECT_EQ(Kinds(findings), c.kinds) << described;
    // EXPECT_EQ above does not stop the test, and front() on an empty list is undefined, so the
    // list is checked first.
    if (!c.widget.empty() && !findings.empty()) {
      EXPECT_EQ(findings.front().widget, c.widget);
    }
    // All cases run in one engine, so a root left standing would be drawn into the next case's
    // frame.
    GameObject::DestroyImmediate(root);
  }
}

TEST_F(ScreenCheckTest, AnIconNamedInATextWithoutArtIsFoundOnceTheIconSheetsAreLoaded) {
  ArtSheet();
  Text("Known", panel_, "<sprite name=dot> 5", {3, 0.5f}, {0, 1});
  Text("Unknown", panel_, "<sprite name=Gorak1> x1.05", {3, 0.5f}, {0, 0});
  // Without its sheets of icons (a test without art) the check cannot tell.
  EXPECT_EQ(Kinds(Check()), "");
  platform::InlineSprites::SetCollections({"ScreenCheckTestSheet"});
  const std::vector<ScreenFinding> findings = Check();
  // Cleared before the assertion below, because a failing ASSERT leaves the test at once and the
  // collections would stay set for later tests.
  platform::InlineSprites::SetCollections({});
  ASSERT_EQ(Kinds(findings), "raw-text;");
  EXPECT_EQ(findings[0].widget, "Panel/Unknown");
}

// An empty reason stands for a text that passes. The passing ones come close to the marks of code:
// a percent sign with no format letter after it, capitals without an underscore, numbers beside
// letters. The reason quotes only the offending part, as MONSTER_GOLD without its 1000.
TEST_F(ScreenCheckTest, TextForAPersonPassesAndTextForTheCodeDoesNot) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"Welcome back, Skyrider!", ""},
      {"+25% Tap Damage", ""},
      {"Lv. 12  x3 DPS  100%", ""},
      {"VIP 3", ""},
      {"Chests refill in 2h 10m", ""},
      {"{0} gold", "unfilled format mark {0}"},
      {"Reward: %s", "unfilled format mark %s"},
      {"MONSTER_GOLD 1000", "id MONSTER_GOLD"},
      {"TALENT_DESC_3", "id TALENT_DESC_3"},
      {"Diamonds:10 | Diamonds:20 (pass)", "dump Diamonds:10 |"},
      {"AllRaidDamage 3/5", "enum name AllRaidDamage"},
  };
  for (const auto& [text, reason] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(ScreenCheck::RawTextReason(text).value_or(""), reason);
  }
}

TEST_F(ScreenCheckTest, APressReachesOnlyAWidgetAFingerCouldPress) {
  auto* free = Box("Free", panel_, {2, 0.6f}, {0, 2}, {0.3f, 0.6f, 0.3f, 1})->AddComponent<Button>();
  auto* covered = Box("Covered", panel_, {2, 0.6f}, {0, 1}, {0.3f, 0.6f, 0.3f, 1})->AddComponent<Button>();
  // Cover is a Button and takes the touch itself, while Art below is a plain opaque Image. The two
  // refusals therefore differ: one names what the touch reaches, the other what the widget is
  // drawn under.
  Box("Cover", panel_, {2.5f, 1}, {0, 1}, {0.4f, 0.4f, 0.4f, 1})->AddComponent<Button>();
  auto* underArt = Box("UnderArt", panel_, {2, 0.6f}, {0, 0}, {0.3f, 0.6f, 0.3f, 1})->AddComponent<Button>();
  Box("Art", panel_, {2.5f, 1}, {0, 0}, {0.4f, 0.4f, 0.4f, 1});
  // Its top edge is at -5.7, below the screen's lower edge at -4.8.
  auto* away = Box("Away", panel_, {2, 0.6f}, {0, -6}, {0.3f, 0.6f, 0.3f, 1})->AddComponent<Button>();
  // The view shows heights -2.5 to -1.5, and the button inside it lands at -4.3 to -3.7. That is
  // on the screen, so the refusal has to come from the clipping.
  GameObject* view = Rect("View", panel_, {3, 1}, {0, -2})->gameObject();
  view->AddComponent<Mask>();
  auto* scrolled = Box("Scrolled", view, {2, 0.6f}, {0, -2}, {0.3f, 0.6f, 0.3f, 1})->AddComponent<Button>();
  // A clear hit area on a region of a figure whose body a sibling draws, over a backdrop drawn
  // before the figure: what shows there is the figure's.
  Box("Backdrop", nullptr, {1, 0.5f}, {0, -4.2f}, {0.5f, 0.5f, 0.2f, 1});
  GameObject* figure = Rect("Figure", nullptr, {1, 0.5f}, {0, -4.2f})->gameObject();
  Box("Body", figure, {1, 0.5f}, {0, 0}, {0.6f, 0.6f, 0.6f, 1});
  GameObject* region = Rect("Region", figure, {1, 0.5f}, {0, 0})->gameObject();
  // Alpha 0 means the button draws nothing visible of its own. The body that shows there is not
  // its parent but a sibling of its region, and the press must still be accepted.
  auto* bare = Box("Tap", region, {1, 0.5f}, {0, 0}, {1, 1, 1, 0})->AddComponent<Button>();
  int clicks = 0;
  Connection counted = free->onClick.Connect([&] { ++clicks; });

  EXPECT_PRESS(engine_, free);
  // Proves that the press ran the button's click handler exactly once, not merely that the helper
  // reported success.
  EXPECT_EQ(clicks, 1);
  EXPECT_PRESS(engine_, bare);
  const std::vector<std::pair<Button*, std::string>> refused = {
      {covered, "a touch there reaches Panel/Cover"},
      {underArt, "it is drawn under Panel/Art"},
      {away, "it is off the screen"},
      {scrolled, "it is clipped away"},
  };
  for (const auto& [button, why] : refused) {
    SCOPED_TRACE(button->gameObject()->name());
    // Called directly, as a refusal is the expected result here; its message carries the reason,
    // which is searched for as a part of the text.
    const ::testing::AssertionResult pressed = testing_support::PressWidget(engine_, button);
    EXPECT_FALSE(pressed);
    EXPECT_NE(std::string(pressed.message()).find(why), std::string::npos) << pressed.message();
  }
}

}  // namespace
}  // namespace platform
