#include "data/SaveCommands.h"

#include <fstream>
#include <iterator>

#include "data/CryptoController.h"
#include "platform/net/Json.h"

namespace {

// The printout goes to support: credentials in the save never leave in the clear.
bool IsSecretKey(const std::string& key) {
  return key == "authToken" || key == "auth_token" || key == "password" || key == "token";
}

bool MaskSecrets(platform::Json& value) {
  bool masked = false;
  if (value.is_object()) {
    for (auto it = value.begin(); it != value.end(); ++it) {
      if (IsSecretKey(it.key()) && it->is_string() && !it->get<std::string>().empty()) {
        *it = "***";
        masked = true;
      } else {
        masked |= MaskSecrets(*it);
      }
    }
  } else if (value.is_array()) {
    for (auto& item : value) masked |= MaskSecrets(item);
  }
  return masked;
}

void MaskSaveString(platform::Json& record) {
  auto it = record.find("saveString");
  if (it == record.end() || !it->is_string()) return;
  platform::Json inner = platform::Json::parse(it->get<std::string>(), nullptr, false);
  if (inner.is_discarded() || !MaskSecrets(inner)) return;
  *it = inner.dump(-1, ' ', false, platform::Json::error_handler_t::replace);
}

}  // namespace

int DecryptSave(const std::string& path, std::ostream& out) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    out << "error: cannot read " << path << "\n";
    return 1;
  }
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
  platform::Json record = platform::Json::parse(text, nullptr, false);
  if (record.is_discarded() || !record.is_object()) {
    out << "error: " << path << " decrypts to no save record\n";
    return 2;
  }
  MaskSaveString(record);
  MaskSecrets(record);
  out << record.dump(2, ' ', false, platform::Json::error_handler_t::replace) << "\n";
  return 0;
}
