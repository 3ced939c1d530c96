#pragma once
// Radio > Upload and Radio > Download: the modal "Access Gauge" progress dialog around the
// transfer worker. Runs the whole command sequence (pack, dialog, file name, unpack); the caller
// redraws the main view afterwards.

#include "ui/AppContext.h"
#include "link/TransferSession.h"

class QWidget;

namespace kt57 {

void runTransferCommand(QWidget* parent, TransferKind kind, AppContext& app);

} // namespace kt57
