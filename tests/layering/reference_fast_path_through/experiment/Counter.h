#include "bulk/DrawCoding.h"
