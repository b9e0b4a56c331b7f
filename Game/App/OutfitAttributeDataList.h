#pragma once
#include "App/AttributeCombo.h"
#include "Base/Label.h"

#include <map>
#include <set>
#include <utility>

// One "AttributeCombos" resource: every pair is stored both ways.
struct OutfitAttributeDataList
{
    virtual ~OutfitAttributeDataList() = default;

    std::map<Tavrin::Label, std::set<Tavrin::Label>> partners;
    std::map<std::pair<Tavrin::Label, Tavrin::Label>, AttributeCombo> combos;
};
