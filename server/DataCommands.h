#pragma once
// Command-line tools of the game program over the game-data documents and server variables.
#include <ostream>
#include <string>

// Prints the named document as the game reads it: the header row, then one row per line, cells
// written back in the document dialect. 0 on success, 1 when the document is missing.
int DumpDocument(const std::string& name, std::ostream& out);

// Prints every server variable as name=value, one a line, after both documents are applied.
int DumpServerVars(std::ostream& out);
