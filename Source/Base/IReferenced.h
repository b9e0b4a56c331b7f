#pragma once

namespace Tavrin {

// Intrusively reference-counted object: Release deletes it when the count reaches 0.
// Held through boost::intrusive_ptr, whose hooks below call AddRef and Release.
class IReferenced
{
public:
    virtual ~IReferenced() = default;
    virtual void AddRef() = 0;
    virtual void Release() = 0;
};

inline void intrusive_ptr_add_ref(IReferenced* object)
{
    object->AddRef();
}
inline void intrusive_ptr_release(IReferenced* object)
{
    object->Release();
}

}
