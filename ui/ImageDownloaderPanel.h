#pragma once
// A tool panel that loads the picture at an address typed into its field when its go button
// is tapped and shows it in its holder; an address without a picture opens an error alert.
#include <string>

#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "server/ImageDownloader.h"
#include "ui/HorizontalInputField.h"
#include "ui/PanelScript.h"

class ImageDownloaderPanel : public PanelScript {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/ImageDownloaderPanel";

  platform::Handle<platform::RectTransform> imageHolder;
  platform::Handle<HorizontalInputField> inputField;
  platform::Handle<platform::Button> goButton;

  // Opens the panel through the panel manager; null when it could not be made.
  static ImageDownloaderPanel* Open();

  void CreateImageFromInputText();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void ShowImage(const std::string& address, const ImageDownloader::TexturePtr& texture);

  platform::Connection goClick_;
};
