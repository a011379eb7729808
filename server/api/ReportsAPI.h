#pragma once
// The server API's builders for reports: crashes, analytics events, save uploads and downloads.
#include <string>

#include "server/ServerAPI.h"

namespace ServerAPI {

void ReportCrash(const std::string& traceback, Callback callback);
void DownloadProgress(const Dict& dataWarehouseEvents, Callback callback);
void UploadSave(const std::string& description, const Dict& allSaves, Callback callback,
                Sender sender);
void DummyServerCall(const std::string& iKey, Callback callback, Sender sender);
void SendDataWarehouseEvents(const Dict& dataWarehouseEvents, Callback callback, Sender sender);

}  // namespace ServerAPI
