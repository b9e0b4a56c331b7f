#pragma once
#include "Framework/Object.h"

#include <map>
#include <memory>
#include <string>
#include <tuple>

namespace Tavrin {
class IImage;
class Image;
}

// Rack items hang at half the size of the hanger pictures (the size of the figures in the
// booths), or smaller on a crowded rack. Node scale reaches neither child positions nor hit tests,
// so the rack draws shrunk copies of the pictures instead, made once per list, frame and scale. The copies belong to the mode
// ("RACK_PICTURES") and go with it, as the sprites that show them do.
class RackPictures : public Tavrin::Object
{
public:
    static constexpr float Scale = 0.5f;

    Tavrin::Label GetName() const override;

    // Null when the list or the frame is missing.
    Tavrin::IImage* Get(const std::string& list, int frame, float scale = Scale);

private:
    std::map<std::tuple<std::string, int, float>, std::unique_ptr<Tavrin::Image>> copies;
};

// The current mode's, made and added on first use; null without a mode.
RackPictures* GetRackPictures();
