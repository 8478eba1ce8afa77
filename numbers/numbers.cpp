#include "numbers/numbers.h"

namespace kemvar {
double readNumber(std::string_view) { return 0; }
std::string formatFixed(double, int) { return {}; }
std::string formatFixed(double, int, std::string_view) { return {}; }
std::string formatSigned(double) { return {}; }
} // namespace kemvar
