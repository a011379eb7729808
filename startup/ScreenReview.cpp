/*
 * Opens the listed screen cases one at a time in a freshly loaded play scene and gathers what is
 * wrong with each drawn frame. Run drives the rest: for each size and case it loads the game,
 * opens the case, lets it settle, takes the findings of CheckNow and Waiting, sorts them through
 * IsAllowed and closes everything again. Time passes through the caller's stepFrame, so a caller
 * that installs CaseTransport has to call Deliver there or no reply arrives. Open panels, screen
 * blocks and case answers are static state shared by the cases.
 */
#include "startup/ScreenReview.h"

#include <map>
#include <optional>
#include <set>
#include <utility>

#include <cstdio>
#include <cstdlib>

#include "battle/drops/FadingText.h"
#include "battle/drops/FadingTextQueue.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/gfx/SdlRenderer.h"
#include "platform/ui/TextLayout.h"
#include "platform/gfx/NullRenderer.h"
#include "platform/gfx/Screen.h"
#include "platform/gfx/Sprite.h"
#include "platform/services/Services.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiLayout.h"
#include "profile/PlayerPanelScript.h"
#include "shop/IAPModel.h"
#include "startup/GameController.h"
#include "startup/SeamReport.h"
#include "tutorials/ui/GameIntroScript.h"
#include "ui/MenuBar.h"
#include "ui/PanelModel.h"
#include "ui/ScreenBlocker.h"
#include "ui/ScreenCases.h"

namespace {

void RunSeconds(const ScreenReview::Options& options, double seconds) {
  for (double t = 0; t < seconds; t += options.frameSeconds) options.stepFrame();
}

}  // namespace

platform::StoreProduct ScreenReview::PricedStore::Listed(const std::string& productId) {
  const float dollars = IAPModel::GetDefaultIAPPriceInUSD(IAPModel::GetIAPItemFromProductIdentifier(productId));
  char price[32];
  std::snprintf(price, sizeof price, "%.2f", static_cast<double>(dollars));
  platform::StoreProduct product;
  product.productId = productId;
  product.localizedPrice = price;
  product.currencyCode = "USD";
  product.priceText = std::string("$") + price;
  return product;
}

void ScreenReview::PricedStore::Initialize(const std::vector<std::string>& productIds,
                                           platform::StoreListener listener) {
  listener_ = std::move(listener);
  std::vector<platform::StoreProduct> products;
  for (const std::string& id : productIds) products.push_back(Listed(id));
  initialized_ = true;
  // The callback and the products are copied into the task, so it does not reach back into this
  // store when the queue runs it.
  auto answer = listener_.onInitialized;
  platform::Services::Queue().Post([answer, products] {
    if (answer) answer(products);
  });
}

void ScreenReview::PricedStore::Purchase(const std::string& productId) {
  auto failed = listener_.onPurchaseFailed;
  platform::Services::Queue().Post([failed, productId] {
    if (failed) failed(productId, "PurchasingUnavailable");
  });
}

void ScreenReview::CaseTransport::Send(ServerHttpRequest request, ServerHttpCompletion completion) {
  if (std::optional<std::string> body = ScreenCases::AnswerFor(request.url)) {
    // Stamped with the round at sending, so Deliver can tell whether the case has ended since. A
    // request with no answer is not kept: its completion is never called, not even with an error.
    due_.push_back({ScreenCases::AnswerRound(), std::move(completion), std::move(*body)});
  }
}

void ScreenReview::CaseTransport::Deliver() {
  // The list is emptied before any completion runs, because a completion may send again and would
  // otherwise grow the vector being walked. Such a new request waits for the next Deliver.
  std::vector<Due> due = std::exchange(due_, {});
  for (Due& d : due) {
    if (d.round == ScreenCases::AnswerRound()) d.completion(ServerHttpResponse{200, "OK", d.body});
  }
}

ScreenReview::FontMeasure::FontMeasure() {
  // The last argument 0 keeps a driver already chosen in the environment. It has to be set before
  // the renderer opens the video system.
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  auto renderer = std::make_unique<platform::SdlRenderer>("screens", 540, 960);
  if (!renderer->IsOpen()) {
    platform::LogError("startup", "no renderer for the font: texts are measured by estimate");
    return;
  }
  // TextLayout is given a raw pointer, so renderer_ owns the object from here on and the
  // destructor unsets the pointer before that member is freed.
  platform::TextLayout::SetMeasuringRenderer(renderer.get());
  renderer_ = std::move(renderer);
}

ScreenReview::FontMeasure::~FontMeasure() {
  if (renderer_) platform::TextLayout::SetMeasuringRenderer(nullptr);
}

std::vector<std::string> ScreenReview::Folders() {
  std::vector<std::string> folders;
  for (const ScreenCase& c : ScreenCases::All()) {
    // Compares with the last folder only, so it counts on the cases of a folder standing together:
    // a, a, b gives a, b, but a, b, a would name a twice.
    if (folders.empty() || folders.back() != c.folder) folders.push_back(c.folder);
  }
  return folders;
}

bool ScreenReview::LoadGame(const std::function<void()>& stepFrame) {
  SeamReport::LoadScenes(stepFrame);
  if (auto* intro = platform::GameObject::FindObjectOfType<GameIntroScript>(true)) {
    intro->StartGameNow();
  }
  stepFrame();
  // The name a new player is asked for has a screen case of its own.
  CloseAll(stepFrame);
  return GameController::isGameLoaded();
}

void ScreenReview::CloseAll(const std::function<void()>& stepFrame) {
  platform::UiEventSystem::CancelAll();
  // A frame can bring up another panel once the first ones are gone, so it looks again, at most
  // four times, which ends the loop even if a panel keeps coming back.
  for (int round = 0; round < 4 && PanelModel::IsPanelOpen<PanelScript>(); ++round) {
    const auto panels = PanelModel::allPanels();  // a copy: each leaves the list as it goes
    for (const auto& handle : panels) {
      if (PanelScript* panel = handle.Get()) platform::GameObject::DestroyImmediate(panel->gameObject());
    }
    PanelModel::allPanels().clear();
    stepFrame();
  }
  if (MenuBar* bar = MenuBar::instance()) bar->CloseTab(false);
  ScreenBlocker::Reset();
  for (int i = 0; i < 3; ++i) stepFrame();
}

// A panel is a screen of its own; the rest goes by the part of the HUD or scene it is in.
const platform::GameObject* ScreenReview::ScreenOf(const platform::GameObject* object) {
  // The walk starts at the object itself and stops at the nearest panel, so a panel nested in
  // another counts as its own screen.
  for (const platform::Transform* t = object ? object->transform() : nullptr; t; t = t->parent()) {
    if (t->gameObject()->GetComponent<PanelScript>() != nullptr) return t->gameObject();
  }
  return platform::ScreenCheck::BelowRoot(object);
}

// Sets the size but does not lay out again, so the caller must have sized the screen and rebuilt
// the layout before, as Run does.
std::vector<platform::ScreenFinding> ScreenReview::CheckNow(int width, int height) {
  platform::Screen::SetSize(width, height);
  platform::NullRenderer renderer(width, height);
  platform::ScreenCheck::Options options;
  options.screenOf = &ScreenOf;
  options.showsWhole = [](const platform::GameObject* screen) {
    return screen != nullptr && screen->GetComponent<PanelScript>() != nullptr;
  };
  // Texts that fade out, a panel's while it springs open (it overshoots its size for a moment,
  // as its opening means to), and a picture on its way out (a flash fading over a page).
  options.isFleeting = [](const platform::GameObject* object) {
    if (object == nullptr) return false;
    const PanelScript* panel = object->GetComponentInParent<PanelScript>();
    return object->GetComponent<FadingText>() != nullptr ||
           (object->GetComponent<platform::Sprite>() != nullptr &&
            platform::TweenService::Instance().IsTweening(const_cast<platform::GameObject*>(object))) ||
           object->GetComponentInParent<FadeTextMultiMonster>() != nullptr ||
           (panel != nullptr && panel->IsOpening());
  };
  std::vector<platform::ScreenFinding> findings = platform::ScreenCheck::Run(renderer, options);
  // Two panels on show that the player did not ask for together: the game opened the upper
  // one by itself over the other instead of letting it wait its turn.
  for (const auto& [below, over] : PanelModel::StackedPanels()) {
    findings.push_back({platform::ScreenFindingKind::StackedPanels,
                        platform::ScreenCheck::PathOf(over->gameObject()),
                        platform::ScreenCheck::PathOf(below->gameObject()), "",
                        "opened by the game over another panel"});
  }
  return findings;
}

std::optional<platform::ScreenFinding> ScreenReview::Waiting() {
  if (ScreenBlocker::dimBlockers.empty()) return std::nullopt;
  ScreenBlocker* blocker = ScreenBlocker::instance();
  platform::Sprite* dim = blocker ? blocker->dimBlocker.Get() : nullptr;
  return platform::ScreenFinding{platform::ScreenFindingKind::Waiting,
                                 dim ? platform::ScreenCheck::PathOf(dim->gameObject()) : "ScreenBlocker", "", "",
                                 "the screen waits for an answer behind the dimmed spinner"};
}

std::vector<ScreenReviewResult> ScreenReview::Run(const Options& options) {
  std::vector<ScreenReviewResult> results;
  // The play screen with nothing open comes first; what it shows wrong is its own finding,
  // not one of every screen opened over it.
  std::vector<ScreenCase> cases = {{"ui", "play-screen", [] { return true; }, 0.7, {}}};
  for (ScreenCase& c : ScreenCases::All()) cases.push_back(std::move(c));
  for (const ScreenSize& size : options.sizes) {
    std::set<std::pair<int, std::string>> base;
    for (const ScreenCase& screen : cases) {
      const bool isBase = &screen == &cases.front();
      const bool asked = (options.filter.empty() || screen.name.find(options.filter) != std::string::npos) &&
                         (options.folder.empty() || screen.folder == options.folder);
      // The play screen runs even when the filter leaves it out, because its findings are
      // subtracted from those of the other cases; asked then keeps it out of the results.
      if (!isBase && !asked) continue;
      ScreenReviewResult result{screen.folder, screen.name, size, false, {}, {}};
      // Each case opens in a play scene of its own: what an earlier case set up, and what the
      // game did meanwhile (a battle won, a tutorial its gold called up), stays with that scene.
      platform::Screen::SetSize(size.width, size.height);
      const bool loaded = LoadGame(options.stepFrame);
      RunSeconds(options, 0.2);
      // A failed load leaves open uncalled; the frame is still checked and the result stays marked
      // as not opened.
      result.opened = loaded && screen.open();
      // What a case opens stands for what the player asked for, panel over panel included.
      for (const auto& handle : PanelModel::allPanels()) {
        if (PanelScript* panel = handle.Get()) panel->openedByPlayer = true;
      }
      RunSeconds(options, screen.settleSeconds);
      platform::UiLayout::RebuildAll();
      std::vector<platform::ScreenFinding> found = CheckNow(size.width, size.height);
      if (std::optional<platform::ScreenFinding> waiting = Waiting()) found.push_back(std::move(*waiting));
      for (platform::ScreenFinding& f : found) {
        // Kind and widget path make the key, without the other widget: a widget reported as Hidden
        // on the play screen is dropped as Hidden here even when something else covers it, but
        // kept as Unreachable.
        const std::pair<int, std::string> key{static_cast<int>(f.kind), f.widget};
        if (isBase) {
          base.insert(key);
        } else if (base.count(key)) {
          continue;
        }
        (IsAllowed(screen.name, f) ? result.allowed : result.findings).push_back(std::move(f));
      }
      if (asked) {
        if (options.drawn) options.drawn(result);
        results.push_back(std::move(result));
      }
      if (screen.close) screen.close();
      // Must come before CloseAll, whose frames could otherwise deliver replies still due from
      // this case; forgetting moves the round on, so Deliver drops them.
      ScreenCases::ForgetAnswers();
      CloseAll(options.stepFrame);
    }
  }
  platform::Screen::SetSize(options.sizes.empty() ? 540 : options.sizes.front().width,
                            options.sizes.empty() ? 960 : options.sizes.front().height);
  return results;
}

bool ScreenReview::IsAllowed(const std::string& screen, const platform::ScreenFinding& finding,
                             const char** reason) {
  // The first matching entry gives the reason. The screen must match whole, widget and other by
  // part, and an empty part is found in every path: the screen-blocker entry, with both empty,
  // takes any Waiting finding of that case.
  for (const AllowedFinding& a : AllowList()) {
    if (a.kind != finding.kind) continue;
    if (std::string_view(a.screen) != "*" && screen != a.screen) continue;
    if (finding.widget.find(a.widget) == std::string::npos) continue;
    if (finding.other.find(a.other) == std::string::npos) continue;
    if (reason) *reason = a.reason;
    return true;
  }
  return false;
}

bool ScreenReview::Print(std::ostream& out, const std::vector<ScreenReviewResult>& results) {
  std::map<std::string, int> byKind, byFolder;
  int findings = 0, allowed = 0, unopened = 0;
  for (const ScreenReviewResult& r : results) {
    const std::string where = r.screen + " " + r.size.Name();
    if (!r.opened) {
      out << "could-not-open  " << where << "\n";
      ++unopened;
    }
    for (const platform::ScreenFinding& f : r.findings) {
      out << where << "  " << f.Describe() << "\n";
      ++byKind[platform::ScreenFindingKindName(f.kind)];
      ++byFolder[r.folder];
      ++findings;
    }
    for (const platform::ScreenFinding& f : r.allowed) {
      const char* reason = "";
      // The result keeps no reason, so the list is searched again; the same finding meets the same
      // entry as it did in Run.
      IsAllowed(r.screen, f, &reason);
      out << where << "  allowed: " << f.Describe() << "  -- " << reason << "\n";
      ++allowed;
    }
  }
  out << results.size() << " screens checked: " << findings << " findings, " << allowed
      << " allowed, " << unopened << " could not open\n";
  for (const auto& [kind, n] : byKind) out << "  " << kind << ": " << n << "\n";
  for (const auto& [folder, n] : byFolder) out << "  in " << folder << ": " << n << "\n";
  // Allowed findings do not fail the check, an unopened screen does, and an empty list of results
  // passes.
  return findings == 0 && unopened == 0;
}
