#include "data/SaveCommands.h"

#include <fstream>
#include <iterator>

#include "data/CryptoController.h"
#include "platform/net/Json.h"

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
  out << record.dump(2, ' ', false, platform::Json::error_handler_t::replace) << "\n";
  return 0;
}
