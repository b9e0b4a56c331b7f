/*
 * Loads a font from the file system and repacks the glyphs of older sheets. Load reads the metrics
 * before the sheet, so LoadMetrics has already set the version and glyph order that Repack uses.
 * Repack draws each listed glyph into a new image through an image canvas and then rewrites the
 * glyph rectangles to match.
 */
#include "Graphics/ImageFont.h"

#include "Platform/System/Log.h"
#include "Graphics/Drawing.h"
#include "Graphics/Image.h"
#include "Graphics/ImageLoader.h"
#include "Platform/FilePath.h"
#include "Platform/IFileSystem.h"
#include "Base/IStream.h"

#include <vector>

// Loading a font from its files and repacking its sheet.
namespace Tavrin {

namespace {

constexpr int MaxSheetSide = 4096;

}

bool ImageFont::Load(const std::wstring& src)
{
    if (!HasFileSystem())
        return false;
    IFileSystem& files = GetFileSystem();
    FilePath path(src, L".txt");
    IStream* stream = files.Exists(path) ? files.Open(path, FileAccessRead, FileOpenExisting) : nullptr;
    if (!stream)
        return false;
    std::vector<char> bytes(stream->GetSize());
    // An empty file reads nothing, and LoadMetrics then fails on the missing first item.
    const unsigned count = bytes.empty() ? 0 : stream->Read(bytes.data(), unsigned(bytes.size()));
    files.Close(stream);
    if (!LoadMetrics(bytes.data(), count))
    {
        Log("Font: %ls has malformed metrics\n", src.c_str());
        return false;
    }
    // A missing sheet or a failed repack still returns true; the metrics alone let the font
    // measure text.
    SetSheet(LoadImage(src));
    if (version < 3)
        Repack(src);
    return true;
}

bool ImageFont::Repack(const std::wstring& name)
{
    if (!sheet || sheet->GetWidth() <= 0 || sheet->GetHeight() <= 0 || lineHeight <= 0 || glyphOrder.empty())
        return false;
    const int rowHeight = lineHeight + 2;
    const int oldWidth = sheet->GetWidth(), oldHeight = sheet->GetHeight();
    int targetWidth = 64, targetHeight = 64;
    for (;;)
    {
        if (targetWidth > MaxSheetSide || targetHeight > MaxSheetSide)
            return false;
        // Grows the candidate from 64 x 64, doubling height when the sides are equal and width
        // otherwise, until it passes a rough row estimate. Example: a 512-wide sheet with line
        // height 14 needs 512 / 64 * 14 = 112 at 64 wide, so 64 x 128 is the first tried.
        if (targetHeight >= (oldWidth / targetWidth) * lineHeight)
        {
            // Drawn through a canvas of its own with local settings: fonts may load on the
            // loading thread, so the shared draw context is left alone.
            std::unique_ptr<Image> packed(new Image(targetWidth, targetHeight));
            Graphics::ICanvas* canvas = Graphics::CreateImageCanvas(packed.get());
            Graphics::DrawSettings settings;
            settings.SetAlphaBlending(false);
            std::vector<int> slots(glyphOrder.size());
            int x = 0, row = 0;
            for (size_t i = 0; i < glyphOrder.size(); ++i)
            {
                const Rect<int>& rect = glyphRects[glyphOrder[i]];
                // Glyphs go left to right with 2 pixels between them, wrapping to a new row of
                // line height plus 2.
                if (x + rect.width >= targetWidth)
                {
                    ++row;
                    x = 0;
                }
                settings.SetSourceRect(rect);
                Graphics::DrawImage(sheet.get(), float(x), float(row * rowHeight), settings, canvas);
                // Stores row and column in one number, unpacked below with % and /.
                slots[i] = row * targetWidth + x;
                x += rect.width + 2;
            }
            Graphics::DestroyImageCanvas(canvas);
            // When the rows overflow, the packed image is dropped and the loop tries the next
            // larger size.
            if (int64_t(targetHeight) < int64_t(row + 1) * rowHeight)
                Log("Font: %ls did not fit into a %dx%d\n", name.c_str(), targetWidth, targetHeight);
            else
            {
                Log("Font: %ls was %dx%d now %dx%d\n", name.c_str(), oldWidth, oldHeight, targetWidth, targetHeight);
                for (size_t i = 0; i < glyphOrder.size(); ++i)
                {
                    Rect<int>& rect = glyphRects[glyphOrder[i]];
                    rect.x = slots[i] % targetWidth;
                    rect.y = (slots[i] / targetWidth) * rowHeight;
                }
                sheet = std::move(packed);
                GlyphsChanged();
                return true;
            }
        }
        if (targetWidth < targetHeight)
            targetWidth *= 2;
        else
            targetHeight *= 2;
    }
}

}
