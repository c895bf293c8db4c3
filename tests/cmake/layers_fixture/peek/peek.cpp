#include "peek/peek.h"
