// Includes a header whose path comes from a macro, not a literal.
#define RUN_HEADER "experiment/Run.h"
#include RUN_HEADER
