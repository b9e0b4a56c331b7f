#pragma once
#include "Scene/Nodes/IText.h"

// A text drawn in a font: the wrap width (0 = one line) and the justification (0 left,
// 1 centre, 2 right).
class ITextSprite : public IText
{
public:
    virtual void SetWidth(float width) = 0;
    virtual float GetWidth() = 0;
    virtual void SetJustify(int justify) = 0;
    virtual int GetJustify() = 0;

protected:
    ~ITextSprite() = default;
};
