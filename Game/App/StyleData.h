#pragma once
#include "Base/Label.h"

#include <map>
#include <set>
#include <string>
#include <vector>

// The highest attribute weight. The weight score tables ("attributeWeightScoreValue",
// "accessoryAttributeWeightScoreValue") give points by weight; a weight past their entries scores 0.
constexpr int MaxStyleWeight = 100;

// One style: the attributes a customer wants, each with a weight, a description and sample items.
struct StyleData
{
    virtual ~StyleData() = default;

    std::wstring desc;
    std::set<Tavrin::Label> styleAttributes;
    std::map<Tavrin::Label, int> weights;
    std::vector<Tavrin::Label> sampleItems;
};
