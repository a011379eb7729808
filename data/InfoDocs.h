#pragma once
// Finds and parses game-data documents: a downloaded copy in the data folder first, else the
// copy packaged with the game. Nothing is cached; every call reads and parses anew.
#include <functional>
#include <string>
#include <string_view>

#include "data/InfoDoc.h"
#include "foundation/HookSlots.h"

// The player's A/B group picks the variant of a test document; the account fills it while it
// lives. Empty: the base documents.
struct InfoDocsHooks : HookSlots<InfoDocsHooks> {
  SKYREND_SLOT(startup, playerGroup, std::function<std::string()>) = [] { return std::string(); };
};

class InfoDocs {
 public:
  static InfoDoc GetInfoDoc(std::string_view sheetName, bool printError = true);
  static InfoDoc GetABTestInfoDoc(std::string_view sheetName);
  static std::string LoadAsText(std::string_view sheetName);
  static InfoDoc ParseInfoDoc(std::string_view sheetName, std::string_view infoText);
  static std::string ParseQuotes(std::string_view input);

  // "gamedata/<md5 of name>.fadat", relative to the data folder.
  static std::string DownloadedPath(std::string_view sheetName);
  // The packaged text of "Documents/<name>", or empty.
  static std::string LoadPackagedText(std::string_view sheetName);

  // Fills InfoDocsHooks::playerGroup; nullptr puts its default back.
  static void SetPlayerGroupSource(std::function<std::string()> source);
  static std::string PlayerGroup();
};
