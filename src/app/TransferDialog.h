#pragma once
// Radio > Upload and Radio > Download: the modal "Access Gauge" progress dialog around the
// transfer worker. Runs the whole command sequence (pack, dialog, file name, unpack); the caller
// redraws the main view afterwards.

#include "ui/AppContext.h"
#include "link/TransferSession.h"

#include <functional>

class QWidget;

namespace kt57 {

// What a command does once its transfer has ended (and the image has been decoded), while it
// still holds the port: `completed` is false when the transfer was cancelled.
using AfterTransfer = std::function<void(TransferSession& session, bool completed)>;

void runTransferCommand(QWidget* parent, TransferKind kind, AppContext& app, const AfterTransfer& after = {});

} // namespace kt57
