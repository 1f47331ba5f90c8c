#pragma once

// The TNotifyEvent of the window system at hand: Win32 on Windows, Qt elsewhere.
#ifdef _WIN32
#include "platform/gui/win32/TNotifyEvent.h"
#else
#include "platform/gui/qt/TNotifyEvent.h"
#endif
