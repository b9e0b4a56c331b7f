/*
 * Keeps the single current graphics platform pointer, which platforms set and clear themselves. At
 * shut-down, a singleton destructor registered at the graphics platform's ordering slot deletes
 * whichever platform is current.
 */
#include "Graphics/IGraphicsPlatform.h"

#include "Base/Singleton.h"

namespace Tavrin {

namespace {
IGraphicsPlatform* currentGraphicsPlatform = nullptr;
}

bool HasGraphicsPlatform()
{
    return currentGraphicsPlatform != nullptr;
}

IGraphicsPlatform* GetGraphicsPlatform()
{
    return currentGraphicsPlatform;
}

namespace Internal {

void SetGraphicsPlatform(IGraphicsPlatform* platform)
{
    currentGraphicsPlatform = platform;
}

void ClearGraphicsPlatform(IGraphicsPlatform* platform)
{
    // Because of this check, a platform destroyed after another has replaced it does not clear the
    // newer one.
    if (currentGraphicsPlatform == platform)
        currentGraphicsPlatform = nullptr;
}

}

// Deletes the graphics platform at shut-down.
class GraphicsPlatformSingletonDestructor : public Internal::SingletonDestructor
{
public:
    GraphicsPlatformSingletonDestructor() : SingletonDestructor(SingletonOrderGraphicsPlatform) {}
    void DestroySingleton() override
    {
        IGraphicsPlatform* instance = GetGraphicsPlatform();
        // The pointer is cleared before delete, so GetGraphicsPlatform returns null while the
        // platform is being destroyed. If none exists, delete does nothing.
        Internal::ClearGraphicsPlatform(instance);
        delete instance;
    }
};

static GraphicsPlatformSingletonDestructor graphicsPlatformSingletonDestructor;

}
