#pragma once
#include "Framework/Object.h"

#include <map>
#include <memory>
#include <string>
#include <utility>

namespace Tavrin {
class IImage;
class Image;
}

// Rack items hang at half the size of the hanger pictures (the size of the figures in the
// booths). Node scale reaches neither child positions nor hit tests, so the rack draws half-size
// copies of the pictures instead, made once per list and frame. The copies belong to the mode
// ("RACK_PICTURES") and go with it, as the sprites that show them do.
class RackPictures : public Tavrin::Object
{
public:
    static constexpr float Scale = 0.5f;

    Tavrin::Label GetName() const override;

    // Null when the list or the frame is missing.
    Tavrin::IImage* Get(const std::string& list, int frame);

private:
    std::map<std::pair<std::string, int>, std::unique_ptr<Tavrin::Image>> copies;
};

// The current mode's, made and added on first use; null without a mode.
RackPictures* GetRackPictures();
