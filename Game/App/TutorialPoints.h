#pragma once
// Where the tutorial bubbles point. A bubble sits beside the point it is given, by the screen's
// bands (rows split at y 200 and 400, columns at x 200 and 600, 400 in the middle row), and its
// arrow does not end on the point: a side arrow reaches 20 px past it, a top arrow 20 px above
// it and a bottom one 14 px below, and both of those stand 30 px in from the bubble's near end
// in the outer columns. TutorialPointAt gives the point whose arrow ends on a target.
#include "Base/Rect.h"
#include "Base/Vector2.h"

// The point for a bubble whose arrow ends inside the target, as near its middle as the bands
// allow, with the bubble on the screen.
Tavrin::Vector2<float> TutorialPointAt(const Tavrin::Rect<float>& target);
// The same for a small piece the bubble must leave in view (a new item on a rack): a side arrow
// ends 20 px inside the piece's near edge, so that the bubble stands beside it.
Tavrin::Vector2<float> TutorialPointBeside(const Tavrin::Rect<float>& piece);

// The place of the playfield layout that the level's rules point at, having no node of its own:
// the signature-outfit poster.
extern const Tavrin::Rect<float> SignaturePosterPlace;
