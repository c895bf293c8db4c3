#include "bottom/low.h"
