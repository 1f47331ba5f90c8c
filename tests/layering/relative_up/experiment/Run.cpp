#include "../cli/StreamLines.h"
