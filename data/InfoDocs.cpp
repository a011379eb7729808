/*
 * Turns a document name into text and then into a parsed document. Both getters go through
 * LoadAsText, which picks the downloaded or the packaged copy, and they treat empty text as a
 * failed load. Which variant is read depends on the player group, asked for anew on each call.
 */
#include "data/InfoDocs.h"

#include "data/DocumentFiles.h"
#include "data/InfoDocParser.h"
#include "data/ZVEncryption.h"
#include "platform/core/Log.h"

namespace {

constexpr std::string_view kLog = "InfoDocs";

// Drops a UTF-8 byte-order mark.
std::string WithoutBom(std::string text) {
  if (text.size() >= 3 && text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
  return text;
}

}  // namespace

// The updater writes to and deletes this same path, so a change here moves both sides together.
std::string InfoDocs::DownloadedPath(std::string_view sheetName) {
  return "gamedata/" + ZVEncryption::Md5Sum(sheetName) + ".fadat";
}

std::string InfoDocs::LoadPackagedText(std::string_view sheetName) {
  std::string path = "Documents/" + std::string(sheetName);
  return WithoutBom(DocumentFiles::ReadResourceText(path).value_or(""));
}

// The file's existence alone decides: once a downloaded copy is there, the packaged one is not
// tried, even if reading fails. Only the downloaded copy is decrypted.
std::string InfoDocs::LoadAsText(std::string_view sheetName) {
  std::string downloaded = DownloadedPath(sheetName);
  if (DocumentFiles::DataFileExists(downloaded)) {
    // A damaged copy is returned as it is; the updater replaces it on the next sync.
    auto text = DocumentFiles::ReadDataFile(downloaded);
    return ZVEncryption::SimpleDecrypt(WithoutBom(text.value_or("")));
  }
  return LoadPackagedText(sheetName);
}

InfoDoc InfoDocs::ParseInfoDoc(std::string_view sheetName, std::string_view infoText) {
  return InfoDocParser::Parse(std::string(sheetName), infoText);
}

std::string InfoDocs::ParseQuotes(std::string_view input) {
  return InfoDocParser::ParseQuotes(input);
}

InfoDoc InfoDocs::GetInfoDoc(std::string_view sheetName, bool printError) {
  std::string text = LoadAsText(sheetName);
  if (text.empty()) {
    if (printError) platform::LogError(kLog, "Failed to load InfoDoc: " + std::string(sheetName));
    return InfoDoc();
  }
  return ParseInfoDoc(sheetName, text);
}

// The group's name is itself the variant's name if it contains the sheet name: with group
// "Shop_B", sheet "Shop" loads "Shop_B", while sheet "Items" loads "Items".
InfoDoc InfoDocs::GetABTestInfoDoc(std::string_view sheetName) {
  std::string group = PlayerGroup();
  std::string variant =
      !group.empty() && !sheetName.empty() && group.find(sheetName) != std::string::npos
          ? group
          : std::string(sheetName);
  std::string text = LoadAsText(variant);
  // A variant without text falls back to the base document.
  if (text.empty() && !sheetName.empty()) text = LoadAsText(sheetName);
  if (text.empty()) {
    platform::LogError(kLog,
                       "Failed to load InfoDocs: " + variant + " / " + std::string(sheetName));
    return InfoDoc();
  }
  // The result carries the base name even when the variant's text was used.
  return ParseInfoDoc(sheetName, text);
}

void InfoDocs::SetPlayerGroupSource(std::function<std::string()> source) {
  if (source) {
    InfoDocsHooks::Get().playerGroup = std::move(source);
  } else {
    // A fresh hooks object supplies the default, so the slot stays callable; calling an empty
    // std::function would throw.
    InfoDocsHooks::Get().playerGroup = InfoDocsHooks{}.playerGroup;
  }
}

std::string InfoDocs::PlayerGroup() {
  return InfoDocsHooks::Get().playerGroup();
}
