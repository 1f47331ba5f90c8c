#include "Missing.h"
