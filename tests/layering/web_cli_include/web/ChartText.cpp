#include "cli/Report.h"
