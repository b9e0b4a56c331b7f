#include "Play/Rack.h"

#include "Play/ClothingItem.h"
#include "Play/RackItem.h"

Rack::Rack(const RackData& rackData)
    : bags(ClothingTypeCount),
      types(rackData.clothingTypes.begin(), rackData.clothingTypes.end()),
      data(rackData)
{
    autoFill = data.shape != RackShapeAccessory && data.shape != RackShapeSuit;
}

void Rack::OnUpdate(float)
{
}
void Rack::AddSuitIfRoom()
{
}
void Rack::AddAccessoryIfRoom()
{
}
void Rack::AddItem(const Tavrin::Label&)
{
}
void Rack::RemoveItem(ClothingItem*)
{
}
void Rack::EmitShuffle(int type, Tavrin::Vector2<float> point)
{
    shuffle(type, point);
}
void Rack::ShuffleType(int)
{
}
RackItem* Rack::FindBestItem(int, const Tavrin::Label&, int& points)
{
    points = 0;
    return nullptr;
}
int Rack::CountBaggedGarments() const
{
    return 0;
}
int Rack::ChooseNeededType()
{
    return types.empty() ? 0 : types.front();
}
Tavrin::Label Rack::DrawItem(int)
{
    return Tavrin::Label();
}
Tavrin::Label Rack::DrawItemForStyle(int, const Tavrin::Label&)
{
    return Tavrin::Label();
}
void Rack::RefillBag(int)
{
}
