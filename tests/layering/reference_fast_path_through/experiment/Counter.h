#include "DrawCoding.h"
