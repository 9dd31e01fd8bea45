#pragma once

#include "model/Other.h"
#include "platform/NamedEvent.h"
#include "tray/TrayMenus.h"
