#pragma once
#include "Base/Label.h"
#include "Base/Rect.h"
#include "Base/Vector2.h"
#include "Scene/Nodes/StyledTextSpriteNode.h"
#include "Scene/Tasks/FunctionTask.h"
#include "Scene/Tree/SceneLookup.h"
#include "Scene/Tree/SceneNode.h"

#include <string>
#include <vector>

// The node at a path written "a/b/c" below from; null when a step is missing.
inline SceneNode* ChildAtPath(SceneNode* from, const char* path)
{
    std::vector<Tavrin::ObjectID> steps;
    std::string rest(path);
    while (!rest.empty())
    {
        const size_t slash = rest.find('/');
        steps.push_back(Tavrin::Label(rest.substr(0, slash)));
        rest = slash == std::string::npos ? std::string() : rest.substr(slash + 1);
    }
    return Tavrin::FindNode(from, steps);
}

// Small node helpers the runway views share.
inline Tavrin::Vector2<float> Centre(const Tavrin::Rect<float>& box)
{
    return Tavrin::Vector2<float>(box.x + box.width * 0.5f, box.y + box.height * 0.5f);
}

// Plain text (names, numbers) shows as written; localized texts are markup.
inline void SetText(SceneNode* node, const std::wstring& text)
{
    if (auto* label = dynamic_cast<StyledTextSpriteNode*>(node))
        label->SetText(text);
}

inline void SetMarkup(SceneNode* node, const std::wstring& markup)
{
    if (auto* label = dynamic_cast<StyledTextSpriteNode*>(node))
        label->SetMarkup(markup);
}

inline void Show(SceneNode* node, bool visible)
{
    if (node)
        node->SetVisible(visible);
}

// A task that runs function on whatever object it is given.
template <typename T, typename F>
SimpleFunctionTask<T>* Do(F function)
{
    return new SimpleFunctionTask<T>([function](T*, float) { function(); });
}
