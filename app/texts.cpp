#include "app/texts.h"

#include <QCoreApplication>

#include <string>

namespace kemvar {

QString translated(std::string_view source)
{
    // translate() wants a terminated string; a view need not be one.
    const std::string terminated(source);
    return QCoreApplication::translate(kTextContext, terminated.c_str());
}

} // namespace kemvar
