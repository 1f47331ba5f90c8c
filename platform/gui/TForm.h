#pragma once

// The TForm of the window system at hand: Win32 on Windows, Qt elsewhere.
#ifdef _WIN32
#include "platform/gui/win32/TForm.h"
#else
#include "platform/gui/qt/TForm.h"
#endif
