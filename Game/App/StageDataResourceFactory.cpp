/*
 * Builds one StageData from a stage element and its direct levelRef children; the caller takes
 * ownership of the returned descriptor.
 */
#include "App/StageDataResourceFactory.h"

#include "App/DataNumbers.h"
#include "App/GameConstants.h"
#include "App/StageData.h"
#include "Base/XMLReader.h"
#include "Framework/ResourceDescriptor.h"

#include <memory>

using namespace Tavrin;

IResourceDescriptor* StageDataResourceFactory::Create(const std::wstring& fileName, const Label& name,
                                                      const XMLElement& element, XMLElementReader& reader)
{
    auto wrapper = std::make_unique<ResourceWrapper<StageData>>(fileName, name, element);
    StageData& stage = *wrapper;
    // Outside 0 (no number) to the last stage: refused.
    stage.num = ReadDataInt(element, L"num", 0, {0, StageCount}, MakeDataSource(fileName, "stage", name));
    reader.Next();  // the stage element itself
    while (!reader.AtEnd())
    {
        const XMLElement* child = reader.Next();
        // Depth 2 keeps only the direct children of the stage. Other elements and end tags are
        // passed over, and levelRefs keep their file order.
        if (child && child->IsStart() && reader.GetDepth() == 2 && child->name == L"levelRef")
            stage.levels.push_back(Label(child->GetStringCopy(L"name")));
    }
    // Released only after reading is done, so a throw during the read frees the partly built
    // stage.
    return wrapper.release();
}
