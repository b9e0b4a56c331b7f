/*
 * Maps the tag a scene description uses for a node type, such as "checkboxnode", to a new factory
 * for that type, covering the control, meter and styled-text nodes. Each call allocates eleven new
 * factories and passes them to RegisterNodeFactory.
 */
#include "Scene/Controls/ControlNodeFactories.h"

#include "Scene/Controls/CheckBoxNode.h"
#include "Scene/Controls/DiscreteMeterBarNode.h"
#include "Scene/Controls/FixedListNode.h"
#include "Scene/Controls/FractionTextMeterNode.h"
#include "Scene/Controls/ListNode.h"
#include "Scene/Controls/MeterBarNode.h"
#include "Scene/Controls/RadioButtonNode.h"
#include "Scene/Controls/ScrollBarNode.h"
#include "Scene/Controls/SliderNode.h"
#include "Scene/Nodes/StyledTextSpriteNode.h"
#include "Scene/Controls/TextEditNode.h"

void RegisterControlNodeFactories()
{
    RegisterNodeFactory(L"checkboxnode", new CheckBoxNodeFactory);
    RegisterNodeFactory(L"listnode", new ListNodeFactory);
    RegisterNodeFactory(L"radiobuttonnode", new RadioButtonNodeFactory);
    RegisterNodeFactory(L"scrollbarnode", new ScrollBarNodeFactory);
    RegisterNodeFactory(L"slidernode", new SliderNodeFactory);
    RegisterNodeFactory(L"texteditnode", new TextEditNodeFactory);
    RegisterNodeFactory(L"meterbarnode", new MeterBarNodeFactory);
    RegisterNodeFactory(L"discretemeterbarnode", new DiscreteMeterBarNodeFactory);
    // The styled text sprite factory comes from the scene nodes rather than the controls, but it
    // is registered here as well.
    RegisterNodeFactory(L"styledtextspritenode", new StyledTextSpriteNodeFactory);
    RegisterNodeFactory(L"fractiontextmeternode", new FractionTextMeterNodeFactory);
    RegisterNodeFactory(L"fixedlistnode", new FixedListNodeFactory);
}
