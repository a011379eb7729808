/*
 * Reads a save file, decrypts it, parses the record and prints it with credentials masked. The
 * game state sits inside the record as JSON text in a string, so it is parsed, masked and written
 * back separately before the record itself is masked. Nothing of the record is printed until both
 * steps are done. The result is 0 on success, 1 when the file cannot be opened and 2 when its
 * content is unusable.
 */
#include "data/SaveCommands.h"

#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

#include "data/CryptoController.h"
#include "platform/net/Json.h"
#include "platform/net/JsonRead.h"

namespace {

// The printout goes to support: credentials in the save never leave in the clear.
bool IsSecretKey(const std::string& key) {
  // Keys are compared exactly, including case.
  return key == "authToken" || key == "auth_token" || key == "password" || key == "token";
}

// Walks the value with a list of its own instead of the call stack, however deep it nests.
bool MaskSecrets(platform::Json& root) {
  bool masked = false;
  // The pointers stay valid during the walk, because masking replaces strings in place and never
  // adds or removes elements.
  std::vector<platform::Json*> pending{&root};
  while (!pending.empty()) {
    platform::Json& value = *pending.back();
    pending.pop_back();
    if (value.is_object()) {
      for (auto it = value.begin(); it != value.end(); ++it) {
        // An empty credential is left empty and does not count as masked.
        if (IsSecretKey(it.key()) && it->is_string() && !it->get<std::string>().empty()) {
          *it = "***";
          masked = true;
        } else if (it->is_structured()) {
          pending.push_back(&*it);
        }
      }
    } else if (value.is_array()) {
      for (auto& item : value) {
        if (item.is_structured()) pending.push_back(&item);
      }
    }
  }
  // Tells MaskSaveString whether it must write the text back; an unchanged save text keeps its
  // exact form.
  return masked;
}

// False when the save text does not read: it could hold credentials that no mask would find.
bool MaskSaveString(platform::Json& record, std::string& problem) {
  auto it = record.find("saveString");
  // With no save text there is nothing to mask inside it, so this counts as success.
  if (it == record.end() || !it->is_string() || it->get_ref<const std::string&>().empty()) {
    return true;
  }
  std::optional<platform::Json> inner =
      platform::ReadJson(it->get_ref<const std::string&>(), &problem);
  if (!inner) return false;
  // An indent of -1 writes compact JSON, and the replace handler substitutes invalid UTF-8 where
  // the default would throw.
  if (MaskSecrets(*inner))
    *it = inner->dump(-1, ' ', false, platform::Json::error_handler_t::replace);
  return true;
}

}  // namespace

int DecryptSave(const std::string& path, std::ostream& out) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    out << "error: cannot read " << path << "\n";
    return 1;
  }
  // The extra parentheses around the first argument keep this from being parsed as a function
  // declaration.
  platform::Bytes bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (bytes.empty()) {
    out << "error: " << path << " is empty\n";
    return 2;
  }
  std::string text;
  try {
    text = CryptoController::instance().DecryptFromBytes(bytes);
  } catch (const SaveDecryptError& e) {
    out << "error: " << path << " is not a save file of this game (" << e.what() << ")\n";
    return 2;
  }
  std::optional<platform::Json> record = platform::ReadJson(text);
  // Text that parses to something other than an object, such as "[1,2]", is refused too.
  if (!record || !record->is_object()) {
    out << "error: " << path << " decrypts to no save record\n";
    return 2;
  }
  std::string problem;
  // Stops before any output of the record, since unreadable text cannot be masked.
  if (!MaskSaveString(*record, problem)) {
    out << "error: the save text in " << path << " does not read (" << problem << ")\n";
    return 2;
  }
  MaskSecrets(*record);
  out << record->dump(2, ' ', false, platform::Json::error_handler_t::replace) << "\n";
  return 0;
}
