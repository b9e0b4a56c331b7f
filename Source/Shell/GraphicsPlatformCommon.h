#pragma once
#include "Base/Vector2.h"

namespace Tavrin {

class IImage;
class com_error;

// What both graphics platforms do alike.

// Makes the window procedure choose the system cursor again at once, when the pointer is
// over the window.
void RefreshSystemCursor();
// The software cursor at the last mouse position, through the current canvas and settings,
// when the window is active and the pointer inside it.
void DrawSoftwareCursor(IImage* cursorImage, const Vector2<int>& hotSpot);
// Logs a frame error and repairs what it can: 1 after a lost surface (restored) or a wrong
// display mode (re-applied, which may delete the calling platform), -1 for anything else.
int HandleDisplayFrameError(const com_error& error);
// Starts a frame on the display: 0 once the scene has begun, 1 when this frame is skipped
// (minimised, the screen held by another program, or an error repaired), -1 on failure.
int BeginDisplayFrame();

}
