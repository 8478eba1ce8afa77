#include "steps/build.h"

namespace kemvar::steps::detail {

std::vector<Method> cubicMethods(const Given&)
{
    return {Method::Cardano};
}

void cubic(Solution&, const Given&, Method)
{
}

} // namespace kemvar::steps::detail
