#include "solvers/effect.h"
namespace kemvar {
std::string toString(const Effect&) { return {}; }
std::string toString(const Effects&) { return {}; }
} // namespace kemvar
