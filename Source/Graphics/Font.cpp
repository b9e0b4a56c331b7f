#include "Graphics/Font.h"

#include "Graphics/WordWrap.h"

namespace Tavrin {

Vector2<int> Font::MeasureWrappedText(const std::wstring& text, int width)
{
    Graphics::WordWrapResult wrap;
    Graphics::WrapText(wrap, text, width, this);
    return Vector2<int>(wrap.widestLine, wrap.GetLineCount() * GetLineHeight());
}

}
