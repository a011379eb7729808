#pragma once
// Adds a support summary to the export that all exporters share.
#include "platform/net/JsonFwd.h"

class ISaveExport {
 public:
  virtual ~ISaveExport() = default;
  virtual void ExportToDict(platform::Json& writeToThis) = 0;
};
