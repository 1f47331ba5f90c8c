#pragma once

// The TCheckBox of the window system at hand: Win32 on Windows, Qt elsewhere.
#ifdef _WIN32
#include "platform/gui/win32/TCheckBox.h"
#else
#include "platform/gui/qt/TCheckBox.h"
#endif
