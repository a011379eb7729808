/*
 * Builds and runs a short notice naming the player who shared a crate. The builder, registered
 * under the template path, creates the root object with its component and hands it the bar, label
 * and back as handles. Init then puts the bar at its starting place, slides it to the centre and
 * sets a timer; Remove reshapes the back and slides the bar out; DestroyObj ends the object. Each
 * step schedules the next, so a caller only has to call Init once.
 */
#include "clan/ui/CrateDropNotification.h"

#include "clan/ui/ClanMessageText.h"
#include "data/LocalizationModel.h"
#include "fairies/ui/FairyRewardBars.h"
#include "foundation/ZVTool.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/io/Templates.h"
#include "ui/ZVToolTransform.h"

using platform::GameObject;

namespace {

// The back is a hundredth of a unit square scaled up, so that its width and height are its scale
// in hundredths: 4.4 by 0.62 shown, 7.6 by 0.42 leaving.
constexpr float kBackUnit = 0.01f;

// The root stays still while the bar under it is what slides, so the place given to the notice by
// its parent isn't disturbed by the movement.
GameObject* BuildCrateDropNotification(GameObject* parent) {
  GameObject* root = GameObject::Create("CrateDropNotification", parent);
  auto* notice = root->AddComponent<CrateDropNotification>();
  GameObject* bar = FairyRewardBars::BuildBar(root, "fairyChestClosed", 0.5f);
  notice->bar = platform::Handle<GameObject>(bar);
  // The label sits on the bar itself and the back is its child, so moving the bar carries both.
  notice->message = bar->GetComponent<RichTextLabel>();
  if (platform::Transform* back = bar->transform()->Find("Back")) {
    if (auto* sprite = back->gameObject()->GetComponent<platform::Sprite>()) {
      sprite->size = {kBackUnit, kBackUnit};
      back->SetLocalScale({440, 62, 1});
      notice->bg = platform::Handle<platform::Sprite>(sprite);
    }
  }
  return root;
}

const platform::TemplateRegistration kCrateDrop(CrateDropNotification::kTemplatePath,
                                                &BuildCrateDropNotification);

}  // namespace

void CrateDropNotification::Init(const std::string& userName, float destroyTime) {
  GameObject* moving = bar.Get();
  if (moving == nullptr) return;
  moving->transform()->SetLocalPosition(textInPos);
  // The name stands between two colour tags in the message, so its angle brackets are taken out
  // first, or typed markup could mix with those tags.
  const std::string name = ClanMessageText::Verbatim(ZVTool::RemoveAngleBrackets(userName));
  if (RichTextLabel* text = message.Get()) {
    text->SetText(LocalizationModel::GetLocalizedStringFormat("CRATEDROP_NOTIFICATION",
                                                              "<color=#facb1e>", name, "</color>"));
  }
  ZVTool::MoveLocal(moving, textInPos, {0, 0, 0}, textSlideTime, 0, inease);
  // The time counts from Init and so includes the slide in: with 3 seconds and a slide of 0.35,
  // the notice rests for about 2.65 seconds, starts leaving at 3 and is destroyed at 3.35.
  Invoke("Remove", destroyTime, [this] { Remove(); });
}

void CrateDropNotification::Remove() {
  if (platform::Sprite* back = bg.Get()) {
    // The bar leaves to the right, so moving the longer back to the left lets more of it trail
    // behind. Its depth is kept, as changing that could alter what it is drawn behind.
    back->transform()->SetLocalScale({760, 42, 1});
    back->transform()->SetLocalPosition({-0.78f, 0, back->transform()->localPosition().z});
  }
  if (GameObject* moving = bar.Get()) {
    // Starts from where the bar is now, not from the centre, so that a removal during the slide in
    // causes no jump.
    ZVTool::MoveLocal(moving, moving->transform()->localPosition(), textOutPos, textSlideTime, 0,
                      outease);
  }
  // Waits exactly as long as the slide takes; a shorter wait would cut the movement off.
  Invoke("DestroyObj", textSlideTime, [this] { DestroyObj(); });
}

void CrateDropNotification::DestroyObj() { GameObject::Destroy(gameObject()); }
