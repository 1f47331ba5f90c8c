#include "report/ChartPoints.h"
