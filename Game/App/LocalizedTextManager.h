#pragma once
#include "Base/Label.h"

#include <string>

// The texts of the resource file "LocalizedText", by key, and the keys of level-, stage- and
// power-up-specific texts. A key without a text gives "Text not Found".
class LocalizedTextManager
{
public:
    static LocalizedTextManager& Instance();
    ~LocalizedTextManager();
    LocalizedTextManager(const LocalizedTextManager&) = delete;
    LocalizedTextManager& operator=(const LocalizedTextManager&) = delete;

    // Loads "LocalizedText"; a failed load is reported in an error box and the game goes on.
    void LoadTexts();

    std::wstring GetText(const std::string& key) const;
    // By GameTextId; "Text not Found" outside the table.
    std::wstring GetTextById(int id) const;
    std::wstring GetStageTitle(int stage) const;
    std::wstring GetIntroBubbleText(const Tavrin::Label& level, bool left) const;
    std::wstring GetArticleText(const Tavrin::Label& level) const;
    std::wstring GetHeadline(const Tavrin::Label& level) const;
    // By PowerUpType; "Text not Found" outside the table.
    std::wstring GetPowerUpText(int type) const;

private:
    LocalizedTextManager() = default;
};
