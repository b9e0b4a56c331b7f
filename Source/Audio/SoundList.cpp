/*
 * Maps event names to sound resources and plays them on request. The factory fills the map from
 * sound elements, looking each src up among the resources already loaded. A src that is unknown or
 * is not a sound stores null, so the event exists but plays nothing.
 */
#include "Audio/SoundList.h"

#include "Audio/Audio.h"
#include "Audio/ISound.h"
#include "Base/XMLReader.h"
#include "Framework/ResourceDescriptor.h"
#include "Framework/ResourceManager.h"

namespace Tavrin {

void SoundList::Play(const Label& event)
{
    if (ISound* sound = FindSound(event))
        Audio::PlaySound(sound, Audio::PlaySoundParams());
}

ISound* SoundList::FindSound(const Label& event) const
{
    auto found = sounds.find(event);
    return found == sounds.end() ? nullptr : found->second;
}

IResourceDescriptor* SoundListResourceFactory::Create(const std::wstring& fileName, const Label& name,
                                                      const XMLElement& element, XMLElementReader& reader)
{
    auto* list = new ResourceWrapper<SoundList>(fileName, name, element);
    do
    {
        XMLElement* child = reader.Next();
        if (!child || !child->IsStart() || child->name != L"sound")
            continue;
        Label event(child->GetStringCopy(L"event"));
        Label source(child->GetStringCopy(L"src"));
        IResourceDescriptor* resource = ResourceManager::Instance().Find(source);
        // dynamic_cast gives null for a missing or non-sound resource. The entry is stored anyway,
        // so HasEvent still reports it.
        list->SetSound(event, dynamic_cast<ISound*>(resource));
    } while (!reader.AtEnd());
    return list;
}

}
