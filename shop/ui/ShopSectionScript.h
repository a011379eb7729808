#pragma once
// A titled block of shop products made from one merged section of the shop layout: its title,
// its subtitle or countdown, and one product widget per product, kept from one sync to the next
// for the products that stay. Sections that show more derive from it.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/net/Json.h"
#include "shop/ShopProductInfo.h"

class RichTextLabel;
class ShopProductScript;
namespace platform {
class GameObject;
class Transform;
}  // namespace platform

class ShopSectionScript : public platform::Component {
 public:
  using Key = std::pair<std::string, std::string>;  // item id, uuid
  static constexpr float kTitleHeight = 0.9f;
  static constexpr float kSubtitleHeight = 0.6f;
  static constexpr float kRowHeight = 1.1f;

  platform::Handle<RichTextLabel> titleText, subtitleText;
  platform::Handle<platform::GameObject> titleGO, subtitleGO;
  platform::Handle<platform::GameObject> listItemsParent;
  std::string productPrefab;
  platform::Json shopSectionDict = platform::Json::object();
  std::string sectionId;
  // Raised when the shown products may have changed, so the shop lays its sections out again.
  platform::Event<> ContentChangedDelegate;

  void Init(const platform::Json& dict);
  virtual void RefreshRows();
  const std::map<Key, ShopProductInfo>& ShopProductInfos() const { return shopProductInfos_; }
  // The live product widgets in the order of the section's products.
  virtual std::vector<ShopProductScript*> ShopProductScriptList() const;
  void SetTitleAndSubTitleText();
  std::string GetSubtitleString() const;
  virtual void SetSubTitleText();
  void SetSubtitle(const std::string& id);
  virtual bool ShouldShowSubtitle() const;
  void RefreshSubtitleTimer();
  std::map<std::string, int> GetBuyCounts() const;
  void ProductVisibilityChangedHandler(ShopProductScript& product);
  virtual void CheckIfThereAreEnabledProducts();
  bool IsShown() const;
  // Lays the title, the subtitle and the shown products out from the top; the height used.
  virtual float LayOut();

  static std::string GetRowPrefabNameByProductType(const std::string& productType);

 protected:
  void Awake() override;
  void OnDestroy() override;
  // Places the title and the subtitle from the top; the (negative) height they take.
  float LayOutHeader();
  void RemoveProduct(const Key& key);
  // The dictionary's `key` as a localised text in the language's font, the text shown; nothing
  // without the key.
  void TrySetText(RichTextLabel* label, const char* key) const;

  std::map<Key, ShopProductInfo> shopProductInfos_;
  std::map<Key, platform::Handle<ShopProductScript>> shopProductScripts_;
  std::map<Key, platform::Connection> visibility_;
  std::vector<Key> order_;

 private:
  platform::Connection language_;
};
