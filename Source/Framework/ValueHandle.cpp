/*
 * Builds the error thrown for a missing value, naming the resource and its type.
 */
#include "Framework/ValueHandle.h"

namespace Tavrin {
namespace Internal {

void ThrowMissingValue(const Label& name, const char* typeName)
{
    throw TAVRIN_ERROR(std::string("Missing value resource \"") + name.GetText() + "\" (" + typeName + ")");
}

}
}
