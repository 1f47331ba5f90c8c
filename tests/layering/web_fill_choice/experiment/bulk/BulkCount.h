#include "experiment/bulk/FillChoice.h"
