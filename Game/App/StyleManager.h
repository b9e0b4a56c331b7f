#pragma once
#include "App/AttributeCombo.h"
#include "Base/Label.h"

#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

struct ClothingItemData;
struct OutfitAttributeDataList;

// Judges clothing items against styles, lists every style read, keeps the level's tally of
// attributes for the review and draws random attribute combinations. Main thread, except
// AddStyleName (called by the Style reader while resource files load).
class StyleManager
{
public:
    static StyleManager& Instance();
    // Clears the instance; the next Instance() makes a new one.
    ~StyleManager();
    StyleManager(const StyleManager&) = delete;
    StyleManager& operator=(const StyleManager&) = delete;

    const std::vector<Tavrin::Label>& GetStyleNames() const { return styleNames; }
    void AddStyleName(const Tavrin::Label& style) { styleNames.push_back(style); }

    // The style's data; empty sets, maps and lists for a name that is no style.
    const std::set<Tavrin::Label>& GetStyleAttributes(const Tavrin::Label& style) const;
    const std::map<Tavrin::Label, int>& GetAttributeWeights(const Tavrin::Label& style) const;
    const std::vector<Tavrin::Label>& GetStyleSampleItems(const Tavrin::Label& style) const;
    std::wstring GetStyleDescription(const Tavrin::Label& style) const;
    // 0 when the style does not weigh the attribute.
    int GetAttributeWeight(const Tavrin::Label& attribute, const Tavrin::Label& style) const;

    // Points of one matched attribute of the given weight (entry weight - 1 of
    // "attributeWeightScoreValue" / "accessoryAttributeWeightScoreValue"); 0 outside the array.
    int GetWeightScore(int weight) const;
    int GetAccessoryWeightScore(int weight) const;

    // item may be null. A suit is judged by its top or bottom attributes as asTop says.
    int ScoreItemForStyle(const ClothingItemData* item, const Tavrin::Label& style, bool asTop) const;
    std::set<Tavrin::Label> GetMatchingAttributes(const ClothingItemData* item, const Tavrin::Label& style,
                                                  bool asTop) const;
    int CountMatchingAttributes(const ClothingItemData* item, const Tavrin::Label& style, bool asTop) const;
    // The attributes with their weights in the style, highest weight first, ties in set order.
    std::vector<std::pair<Tavrin::Label, int>> GetWeightedAttributes(const std::set<Tavrin::Label>& attributes,
                                                                     const Tavrin::Label& style) const;

    // By the item's resource name; false for an unknown item.
    bool ItemMatchesStyle(const Tavrin::Label& item, const Tavrin::Label& style) const;
    // Against the styles in play (as the provider reports them); true when none is.
    bool ItemMatchesActiveStyles(const Tavrin::Label& item) const;
    // The gameplay sets this: the styles on the style board and in the dressing rooms.
    void SetActiveStylesProvider(std::function<std::set<Tavrin::Label>()> provider);

    void ClearOutroTally() { outroTally.clear(); }
    void TrackOutroAttributes(const std::vector<Tavrin::Label>& attributes);
    void CountOutroAttribute(const Tavrin::Label& attribute);
    // "Not Found" when nothing is left to choose.
    std::wstring PopMostCountedAttribute();
    std::wstring PopLeastCountedAttribute();
    const std::map<Tavrin::Label, int>& GetOutroTally() const { return outroTally; }

    // A random entry of "AllAttributeCombos"; the default combination when it has none.
    AttributeCombo GetRandomAttributeCombo() const;
    // A random entry of "AllAttributeCombos" whose two attributes the styles love (a level's
    // tip); a random entry of the whole list when none is.
    AttributeCombo GetRandomAttributeCombo(const std::set<Tavrin::Label>& styles) const;
    // A random entry of list (null or empty: the default combination).
    static AttributeCombo GetRandomAttributeCombo(const OutfitAttributeDataList* list);

private:
    StyleManager() = default;

    std::vector<Tavrin::Label> styleNames;
    std::map<Tavrin::Label, int> outroTally;
    std::function<std::set<Tavrin::Label>()> activeStyles;
};
