#include "steps/build.h"

namespace kemvar::steps::detail {

std::vector<Method> linearMethods(const Given&)
{
    return {Method::Transposing};
}

void linear(Solution&, const Given&, Method)
{
}

} // namespace kemvar::steps::detail
