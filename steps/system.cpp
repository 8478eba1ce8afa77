#include "steps/build.h"

namespace kemvar::steps::detail {

std::vector<Method> systemMethods(const Given&)
{
    return {Method::Elimination};
}

void system(Solution&, const Given&, Method)
{
}

} // namespace kemvar::steps::detail
