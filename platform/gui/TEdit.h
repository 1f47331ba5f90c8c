#pragma once

// The TEdit of the window system at hand: Win32 on Windows, Qt elsewhere.
#ifdef _WIN32
#include "platform/gui/win32/TEdit.h"
#else
#include "platform/gui/qt/TEdit.h"
#endif
