// Includes the layer above: only built with FAULTS.
#include "bottom/low.h"
#include "top/high.h"
