#include "experiment/TrialRule.h"
