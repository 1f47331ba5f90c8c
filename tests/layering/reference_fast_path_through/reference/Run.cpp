#include "experiment/Counter.h"
