#pragma once

// The TMemo of the window system at hand: Win32 on Windows, Qt elsewhere.
#ifdef _WIN32
#include "platform/gui/win32/TMemo.h"
#else
#include "platform/gui/qt/TMemo.h"
#endif
