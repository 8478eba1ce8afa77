#include "solvers/linear.h"
