#include "steps/build.h"

namespace kemvar::steps::detail {

std::vector<Method> quadraticMethods(const Given&)
{
    return {Method::Formula};
}

void quadratic(Solution&, const Given&, Method)
{
}

} // namespace kemvar::steps::detail
