#include "top/high.h"
#include "bottom/low.h"
