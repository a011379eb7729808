#pragma once
// The sheets on which the icons a text names inline are looked up, the first that
// draws a name winning: the game's window and the pictures drawn for people both use them.
#include <string>
#include <vector>

namespace InlineIconSheets {

const std::vector<std::string>& Names();
// Texts look their icons up on these sheets from now on.
void Use();

}  // namespace InlineIconSheets
