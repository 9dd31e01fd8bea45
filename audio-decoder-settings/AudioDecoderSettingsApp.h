#pragma once

#include "framework/WinApp.h"

namespace quor::adecconf {

// Starts the common controls and runs the settings dialog once, modally.
class CAudioDecoderSettingsApp : public framework::CWinApp {
protected:
    BOOL initInstance() override;
};

} // namespace quor::adecconf
