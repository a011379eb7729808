#pragma once
// Support tools of the game program.
#include <ostream>
#include <string>

// Prints the decrypted record of the save file at `path` (saveString, playerData, saveCount)
// as indented JSON. A file that cannot be read, decrypted or parsed, or whose save text does not
// read as JSON (depth and size included), prints a clear error and gives a non-zero result.
// Auth tokens and passwords in it are printed masked.
int DecryptSave(const std::string& path, std::ostream& out);
