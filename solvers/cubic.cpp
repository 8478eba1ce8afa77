#include "solvers/cubic.h"
