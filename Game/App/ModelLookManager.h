#pragma once
#include "App/ModelLook.h"

// Draws model looks and keeps look indexes inside the picture lists "Model_Head",
// "Model_Hair" and "Model_Face". A missing or empty list gives index 0.
class ModelLookManager
{
public:
    static ModelLookManager& Instance();
    ~ModelLookManager();
    ModelLookManager(const ModelLookManager&) = delete;
    ModelLookManager& operator=(const ModelLookManager&) = delete;

    // Face, then hair, then head are drawn, in that order.
    ModelLook GetRandomLook() const;
    // n = -1 draws an index; any other n is taken modulo the list's count.
    int GetHeadIndex(int n) const;
    int GetHairIndex(int n) const;
    int GetFaceIndex(int n) const;
    // hair <= the count of "Model_Hair_BackLayer": an index equal to the count shows nothing.
    bool HasHairBackLayer(int hair) const;

private:
    ModelLookManager() = default;
};
