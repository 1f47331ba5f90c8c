#pragma once

// The TButton of the window system at hand: Win32 on Windows, Qt elsewhere.
#ifdef _WIN32
#include "platform/gui/win32/TButton.h"
#else
#include "platform/gui/qt/TButton.h"
#endif
