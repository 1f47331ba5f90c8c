#pragma once

// The TLabel of the window system at hand: Win32 on Windows, Qt elsewhere.
#ifdef _WIN32
#include "platform/gui/win32/TLabel.h"
#else
#include "platform/gui/qt/TLabel.h"
#endif
