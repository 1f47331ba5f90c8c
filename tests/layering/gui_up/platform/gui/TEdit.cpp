#include "experiment/RandomState.h"
