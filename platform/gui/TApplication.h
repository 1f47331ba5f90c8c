#pragma once

// The TApplication of the window system at hand: Win32 on Windows, Qt elsewhere.
#ifdef _WIN32
#include "platform/gui/win32/TApplication.h"
#else
#include "platform/gui/qt/TApplication.h"
#endif
