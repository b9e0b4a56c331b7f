#include "App/TutorialPoints.h"

#include <algorithm>
#include <cmath>

using namespace Tavrin;

const Rect<float> SignaturePosterPlace(470.0f, 6.0f, 190.0f, 182.0f);

Vector2<float> TutorialPointAt(const Rect<float>& target)
{
    const float top = target.y, bottom = target.y + target.height;
    const float middleX = target.x + target.width / 2.0f;
    // A target reaching into the middle band gets a side arrow, the bubble on its roomier side.
    if (bottom >= 200.0f && top <= 400.0f)
    {
        const float y =
            std::min(std::max(target.y + target.height / 2.0f, std::max(top, 200.0f)), std::min(bottom, 400.0f));
        if (middleX < 380.0f)
            return Vector2<float>(middleX + 20.0f, y);
        return Vector2<float>(std::max(middleX - 20.0f, 400.0f), y);
    }
    // Above it the bubble hangs below the point, under it the bubble stands above; the arrow
    // ends near the target's edge on the bubble's side, so that the bubble covers little of it.
    const bool above = bottom < 200.0f;
    const float y = above ? std::min(std::max(bottom - 12.0f, top), 179.0f) + 20.0f
                          : std::max(std::min(top + 12.0f, bottom), 415.0f) - 14.0f;
    float x = middleX;
    if (middleX < 230.0f)
        x = std::max(middleX - 30.0f, 1.0f);
    else if (middleX > 570.0f)
        x = std::min(middleX + 30.0f, 800.0f);
    return Vector2<float>(x, y);
}

Vector2<float> TutorialPointBeside(const Rect<float>& piece)
{
    const float bottom = piece.y + piece.height;
    if (bottom < 200.0f || piece.y > 400.0f)
        return TutorialPointAt(piece);
    // The strip of the piece on the bubble's side, 40 px wide: its middle is where the arrow ends.
    const float width = std::min(piece.width, 40.0f);
    const bool bubbleRight = piece.x + piece.width / 2.0f < 380.0f;
    const float x = bubbleRight ? piece.x + piece.width - width : piece.x;
    // On whole pixels: the bubble's tiled background shows a seam between its tiles otherwise.
    const Vector2<float> point = TutorialPointAt(Rect<float>(x, piece.y, width, piece.height));
    return Vector2<float>(std::round(point.x), std::round(point.y));
}
