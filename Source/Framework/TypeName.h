#pragma once
#include <string>
#include <typeinfo>

namespace Tavrin {

// Readable class name of a run-time type ("Tavrin::SerialTask"), for messages and the log.
std::string GetTypeName(const std::type_info& type);

}
