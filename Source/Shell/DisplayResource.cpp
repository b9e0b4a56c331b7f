/*
 * Keeps every live DisplayResource in a function-local static vector. Construction appends the
 * object, destruction removes every entry equal to it, and GetAll hands out the vector in
 * construction order.
 */
#include "Shell/DisplayResource.h"

#include <algorithm>

namespace Tavrin {

namespace {

std::vector<DisplayResource*>& Registry()
{
    static std::vector<DisplayResource*> resources;
    return resources;
}

}

DisplayResource::DisplayResource()
{
    Registry().push_back(this);
}

DisplayResource::~DisplayResource()
{
    auto& list = Registry();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

const std::vector<DisplayResource*>& DisplayResource::GetAll()
{
    return Registry();
}

}
