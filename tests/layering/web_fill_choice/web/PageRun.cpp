#include "experiment/bulk/BulkCount.h"
