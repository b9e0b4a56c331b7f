#pragma once
#include <string>

// One combination of two attributes: its tip text, its bonus and its 1-based place in its file.
struct AttributeCombo
{
    std::wstring desc = L"Not Found";
    int bonus = 0;
    int id = 0;
};
