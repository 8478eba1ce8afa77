#include "steps/steps.h"

namespace kemvar::steps {

std::string plainText(const Expr&, Translate, void*)
{
    return {};
}

std::string plainText(const Solution&, Translate, void*)
{
    return {};
}

std::string latex(const Solution&, Translate, void*)
{
    return {};
}

} // namespace kemvar::steps
