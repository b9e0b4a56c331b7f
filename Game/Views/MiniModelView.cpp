/*
 * Builds a dressed figure for a customer by giving a DisplayFigure her look and the item worn in
 * each clothing slot, then finishing it. A null customer gets a finished figure with no look or
 * items applied. Detaching removes the figure.
 */
#include "Views/MiniModelView.h"

#include "Play/ClothingItem.h"
#include "Play/Customer.h"
#include "Scene/Nodes/MaskedSpriteNode.h"

MiniModelView::MiniModelView(Customer* customer, SceneNode* parent, float scale)
    : figure(parent, scale),
      customer(customer)
{
    if (customer)
    {
        figure.ApplyLook(customer->GetModelLook());
        for (int slot = 0; slot < ClothingTypeCount; ++slot)
            PutOnItem(customer->GetWornItem(ClothingType(slot)));
    }
    figure.Finish();
}

MiniModelView::~MiniModelView() = default;

SceneNode* MiniModelView::GetRootNode()
{
    return figure.GetFigure();
}

void MiniModelView::OnDetach()
{
    figure.Remove();
}

void MiniModelView::PutOnItem(const ClothingItem* item)
{
    figure.PutOn(item);
}
