#pragma once
#include "Framework/ObjectKey.h"

#include <boost/signals2.hpp>

class SceneNode;

namespace Tavrin {
class Object;
}

// For a view whose place the runway's scoring display takes (the booths, the style board): the
// view's root shows exactly while no scoring display is up, that is, while nothing is registered
// under the display's name or the display is hidden (it is made hidden and shows at its first
// photograph). Update runs in the view's step; the display's removal shows the root at once, so
// that whatever order the objects update in, no step draws neither the view nor the display.
class PhotoDisplayCover
{
public:
    PhotoDisplayCover() = default;
    PhotoDisplayCover(const PhotoDisplayCover&) = delete;
    PhotoDisplayCover& operator=(const PhotoDisplayCover&) = delete;

    // root: the view's, which outlives this; null does nothing.
    void Update(SceneNode* root);

private:
    // Whether the object found under the display's name (may be null) covers the views: any
    // object but a view whose root is hidden.
    static bool IsUp(Tavrin::Object* display);

    Tavrin::ObjectKey watched = Tavrin::NoObjectKey;
    boost::signals2::scoped_connection displayGone;
};
