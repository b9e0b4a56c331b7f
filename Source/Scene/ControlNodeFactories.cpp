/*
 * Registers one factory per control node type under its lowercase type name, so that each of the
 * eleven names maps to the factory that builds that control. The list covers check boxes, lists,
 * radio buttons, scroll bars, sliders, text edits, meters and styled text.
 */
#include "Scene/ControlNodeFactories.h"

#include "Scene/CheckBoxNode.h"
#include "Scene/DiscreteMeterBarNode.h"
#include "Scene/FixedListNode.h"
#include "Scene/FractionTextMeterNode.h"
#include "Scene/ListNode.h"
#include "Scene/MeterBarNode.h"
#include "Scene/RadioButtonNode.h"
#include "Scene/ScrollBarNode.h"
#include "Scene/SliderNode.h"
#include "Scene/StyledTextSpriteNode.h"
#include "Scene/TextEditNode.h"

void RegisterControlNodeFactories()
{
    // Each factory is created on the heap and handed to RegisterNodeFactory; this function keeps
    // no pointer to it and never frees it.
    RegisterNodeFactory(L"checkboxnode", new CheckBoxNodeFactory);
    RegisterNodeFactory(L"listnode", new ListNodeFactory);
    RegisterNodeFactory(L"radiobuttonnode", new RadioButtonNodeFactory);
    RegisterNodeFactory(L"scrollbarnode", new ScrollBarNodeFactory);
    RegisterNodeFactory(L"slidernode", new SliderNodeFactory);
    RegisterNodeFactory(L"texteditnode", new TextEditNodeFactory);
    RegisterNodeFactory(L"meterbarnode", new MeterBarNodeFactory);
    RegisterNodeFactory(L"discretemeterbarnode", new DiscreteMeterBarNodeFactory);
    RegisterNodeFactory(L"styledtextspritenode", new StyledTextSpriteNodeFactory);
    RegisterNodeFactory(L"fractiontextmeternode", new FractionTextMeterNodeFactory);
    RegisterNodeFactory(L"fixedlistnode", new FixedListNodeFactory);
}
