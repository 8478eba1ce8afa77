#include "solvers/quadratic.h"
