#include "platform/gui/TEdit.h"
