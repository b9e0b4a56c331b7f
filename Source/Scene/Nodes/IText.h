#pragma once
#include "Base/Label.h"

#include <string>

// The text of a node.
class IText
{
public:
    virtual const std::wstring& GetText() = 0;
    virtual void SetText(const std::wstring& text) = 0;
    // The wide-string value resource of that name, through SetText; a missing one gives the
    // placeholder Missing: "<name>".
    virtual void SetTextResource(const Tavrin::Label& name) = 0;

protected:
    ~IText() = default;
};

// The text SetTextResource sets for name: the resource's value, or the placeholder.
std::wstring LookUpTextResource(const Tavrin::Label& name);
