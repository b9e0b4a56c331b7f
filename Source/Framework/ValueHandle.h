#pragma once
#include "Base/ColorF.h"
#include "Base/Errors.h"
#include "Base/Rect.h"
#include "Base/Vector2.h"
#include "Framework/ResourceManager.h"
#include "Framework/ValueWrapper.h"

#include <string>
#include <vector>

namespace Tavrin {

namespace Internal {

// The element name of a value type, for error messages.
template <typename T>
struct ValueTypeName;
template <>
struct ValueTypeName<bool>
{
    static const char* Get() { return "bool"; }
};
template <>
struct ValueTypeName<int>
{
    static const char* Get() { return "int"; }
};
template <>
struct ValueTypeName<float>
{
    static const char* Get() { return "float"; }
};
template <>
struct ValueTypeName<std::wstring>
{
    static const char* Get() { return "string"; }
};
template <>
struct ValueTypeName<Vector2<float>>
{
    static const char* Get() { return "vector2f"; }
};
template <>
struct ValueTypeName<Rect<float>>
{
    static const char* Get() { return "rectf"; }
};
template <>
struct ValueTypeName<ColorF>
{
    static const char* Get() { return "colorf"; }
};
template <typename T>
struct ValueTypeName<std::vector<T>>
{
    static const char* Get()
    {
        static const std::string name = std::string(ValueTypeName<T>::Get()) + "array";
        return name.c_str();
    }
};

[[noreturn]] void ThrowMissingValue(const Label& name, const char* typeName);

}

// A typed look-up of a value resource, done once at construction. Empty when the name is not
// registered or holds a value of another type (no conversion: an "int" is not a float).
template <typename T>
class ValueHandle
{
public:
    ValueHandle(const char* name) : ValueHandle(Label(name)) {}
    ValueHandle(const std::string& name) : ValueHandle(Label(name)) {}
    ValueHandle(const Label& name)
        : name(name),
          wrapper(dynamic_cast<Internal::ValueWrapper<T>*>(ResourceManager::Instance().Find(name)))
    {
    }

    explicit operator bool() const { return wrapper != nullptr; }

    // The value. A required value missing from the data throws engine_error
    // 'Missing value resource "<name>" (<type>)'.
    T GetValue() const
    {
        if (!wrapper)
            Internal::ThrowMissingValue(name, Internal::ValueTypeName<T>::Get());
        return wrapper->value;
    }
    // Null for an empty handle.
    const T* Get() const { return wrapper ? &wrapper->value : nullptr; }

private:
    Label name;
    Internal::ValueWrapper<T>* wrapper;
};

}
