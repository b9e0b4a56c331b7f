#pragma once
#include "Base/Angle.h"
#include "Base/ColorF.h"
#include "Base/Label.h"
#include "Base/Vector2.h"
#include "Framework/IResourceFactory.h"
#include "Scene/Tree/NodeState.h"
#include "Scene/Tree/SceneNodeFactory.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace Tavrin {
class ObjectDatabase;
class XMLElement;
}

class SceneNode;

// A layout that does not read. what() is the message, prefixed with
// 'in SceneLayout "<name>": ' once the layout's name is set.
class SceneLayoutException : public std::runtime_error
{
public:
    explicit SceneLayoutException(const std::string& message);
    const char* what() const noexcept override { return text.c_str(); }
    const std::string& GetMessage() const { return message; }
    const std::string& GetLayoutName() const { return layoutName; }
    void SetLayoutName(const std::string& name);

private:
    std::string message;
    std::string layoutName;
    std::string text;
};

// A "scenelayout" resource: the descriptor tree of one node tree, read once, instantiated any
// number of times.
class SceneLayout
{
public:
    // One node element: its factory's descriptor and the attributes common to every node.
    struct LayoutDescriptor
    {
        SceneNodeFactory* factory = nullptr;  // owned by the registry
        std::unique_ptr<SceneNodeDescriptor> nodeDescriptor;
        std::vector<std::unique_ptr<LayoutDescriptor>> children;
        NodeAlignment alignment;
        Tavrin::Label name;
        Tavrin::Label nodeName;
        Tavrin::Vector2<float> position;
        Tavrin::Vector2<float> scale{1.0f, 1.0f};
        Tavrin::Angle orientation;
        bool visible = true;
        Tavrin::ColorF color;
        bool hitTest = false;
        int buttons = 1;
        int rotateHAlign = 0;
        int rotateVAlign = 0;
        int scaleHAlign = 0;
        int scaleVAlign = 0;

        // Reads the common attributes of element through factory (which reads its own first).
        // Throws what the factory throws.
        LayoutDescriptor(SceneNodeFactory* factory, const Tavrin::IAttributeContainer& element);
    };

    SceneLayout() = default;
    virtual ~SceneLayout() = default;

    const LayoutDescriptor* GetRoot() const { return root.get(); }
    void SetRoot(std::unique_ptr<LayoutDescriptor> newRoot) { root = std::move(newRoot); }

private:
    std::unique_ptr<LayoutDescriptor> root;
};

// Builds the layout's tree, hung under parent (aligned) when parent is not null, and returns
// its root. Nothing is registered. Null for a null or empty layout.
SceneNode* Instantiate(const SceneLayout* layout, SceneNode* parent);
// Instantiate, then registers the whole tree in mode's database, children first.
SceneNode* InstantiateInMode(const SceneLayout* layout, Tavrin::ObjectDatabase* mode, SceneNode* parent);

// "scenelayout": exactly one root element, node elements nested to any depth, each element
// name a registered node factory. Throws SceneLayoutException.
class SceneLayoutResourceFactory : public Tavrin::IResourceFactory
{
public:
    Tavrin::IResourceDescriptor* Create(const std::wstring& fileName, const Tavrin::Label& name,
                                        const Tavrin::XMLElement& element, Tavrin::XMLElementReader& reader) override;
};

// "scenenode": a plain grouping node of "width" x "height".
class BasicSceneNodeDescriptor : public SceneNodeDescriptor
{
public:
    float width = 0.0f;
    float height = 0.0f;
};

class BasicSceneNodeFactory : public SceneNodeFactory
{
public:
    SceneNodeDescriptor* CreateDescriptor(const Tavrin::IAttributeContainer& attributes) override;
    SceneNode* CreateNode(const SceneNodeDescriptor& descriptor) override;
};

// "sceneref": the root of the layout "scenename", which must be loaded already; the referring
// element's common attributes replace those of the referenced root.
class SceneRefDescriptor : public SceneNodeDescriptor
{
public:
    Tavrin::Label layoutName;
};

class SceneRefFactory : public SceneNodeFactory
{
public:
    SceneNodeDescriptor* CreateDescriptor(const Tavrin::IAttributeContainer& attributes) override;
    SceneNode* CreateNode(const SceneNodeDescriptor& descriptor) override;
};
