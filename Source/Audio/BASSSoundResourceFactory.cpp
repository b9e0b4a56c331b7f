/*
 * Builds sound resources from XML. The element's type, volume, pan, rate and loop attributes go
 * into a BASSSound, and the files that load are added to it. The single-sound factory loads the
 * element's own src. The random one reads elements until the reader ends and loads the src of
 * every starting sound element among them. Out-of-range attribute values are clamped and NaN takes
 * the default.
 */
#include "Audio/BASSSoundResourceFactory.h"

#include "Audio/BASSSound.h"
#include "Audio/SoundFileData.h"
#include "Base/XMLReader.h"
#include "Framework/ResourceDescriptor.h"

#include <cfloat>
#include <climits>
#include <cmath>

namespace Tavrin {

namespace {

// NaN takes the default.
float Limit(float value, float minimum, float maximum, float defaultValue)
{
    if (std::isnan(value))
        return defaultValue;
    // For example, a volume of 1.4 gives 1.0 and a pan of -3 gives -1.
    return value < minimum ? minimum : (value > maximum ? maximum : value);
}

int ReadKind(const IAttributeContainer& element)
{
    std::wstring type = element.Has(L"type") ? element.GetStringCopy(L"type") : L"effect";
    if (type == L"ambient")
        return 1;
    if (type == L"music")
        return 2;
    return 0;  // "effect", "sfx" and anything else
}

int ReadLoops(const IAttributeContainer& element)
{
    if (element.Has(L"loop") && element.GetStringCopy(L"loop") == L"forever")
        return 0;
    int loops = element.GetInt(L"loop", 1);
    // A missing loop attribute gives 1 play; negative counts become 0, the endless value.
    return loops < 0 ? 0 : loops;
}

ResourceWrapper<BASSSound>* CreateSound(const std::wstring& fileName, const Label& name, const XMLElement& element)
{
    int kind = ReadKind(element);
    float volume = Limit(element.GetFloat(L"volume", 1.0f), 0.0f, 1.0f, 1.0f);
    float pan = Limit(element.GetFloat(L"pan", 0.0f), -1.0f, 1.0f, 0.0f);
    // The lower bound keeps the rate above zero, e.g. 0 or -2 becomes FLT_MIN.
    float rate = Limit(element.GetFloat(L"rate", 1.0f), FLT_MIN, FLT_MAX, 1.0f);
    int loops = ReadLoops(element);
    return new ResourceWrapper<BASSSound>(fileName, name, element, kind, volume, rate, pan, loops);
}

// Files the library refused have been logged; they are left out so that every pick plays.
void AddFile(BASSSound& sound, const IAttributeContainer& element)
{
    // Null when the library is not started or no file with a known extension exists; such a sound
    // then has no file.
    std::shared_ptr<SoundFileData> file = SoundFileData::Load(element);
    if (file && file->IsLoaded())
        sound.AddFile(std::move(file));
}

}

IResourceDescriptor* BASSSoundResourceFactory::Create(const std::wstring& fileName, const Label& name,
                                                      const XMLElement& element, XMLElementReader&)
{
    ResourceWrapper<BASSSound>* sound = CreateSound(fileName, name, element);
    AddFile(*sound, element);
    return sound;
}

IResourceDescriptor* BASSRandomSoundResourceFactory::Create(const std::wstring& fileName, const Label& name,
                                                            const XMLElement& element, XMLElementReader& reader)
{
    ResourceWrapper<BASSSound>* sound = CreateSound(fileName, name, element);
    do
    {
        XMLElement* child = reader.Next();
        // Null children, end tags and other element names are passed over; only starting sound
        // elements add files.
        if (child && child->IsStart() && child->name == L"sound")
            AddFile(*sound, *child);
    } while (!reader.AtEnd());
    return sound;
}

}
