#include "solvers/system.h"
