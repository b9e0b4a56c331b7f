#include "App/ClothingItemData.h"

std::set<Tavrin::Label>& GetClothingItemNames()
{
    // Never destroyed: readers may still add to it during shut-down's last loads.
    static std::set<Tavrin::Label>* names = new std::set<Tavrin::Label>();
    return *names;
}
