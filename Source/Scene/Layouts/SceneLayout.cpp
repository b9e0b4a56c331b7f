/*
 * Reads a "scenelayout" resource into a tree of LayoutDescriptors and builds scene node trees from
 * that tree. SceneLayoutResourceFactory::Create walks the reader's start elements and looks up a
 * node factory by each element's name. It builds a LayoutDescriptor (the factory's own descriptor
 * plus the common attributes) and hangs it under the descriptor open one level up. Instantiate
 * walks that tree depth-first: each factory creates its node, the common attributes are applied,
 * and each child is added to its parent with its alignment. Read errors surface as
 * SceneLayoutException, tagged with the layout name before being rethrown.
 */
#include "Scene/Layouts/SceneLayout.h"

#include "Base/IAttributeContainer.h"
#include "Base/XMLReader.h"
#include "Framework/ObjectDatabase.h"
#include "Framework/ResourceDescriptor.h"
#include "Framework/ResourceHandle.h"
#include "Scene/Tree/SceneNode.h"

using namespace Tavrin;

namespace {

Label LabelOf(const IAttributeContainer& element, const wchar_t* attribute)
{
    return Label(ToNarrow(element.GetStringCopy(attribute)));
}

std::wstring StringOr(const IAttributeContainer& element, const wchar_t* attribute, const wchar_t* fallback)
{
    return element.Has(attribute) ? element.GetStringCopy(attribute) : std::wstring(fallback);
}

// "all" gives -1 (every bit set) and "none" gives 0. Any other list starts from the left bit, so
// "right" yields 3 and "middle,right" yields 7. Unknown words add nothing.
int ParseButtons(const std::wstring& text)
{
    const std::wstring words = StripWhitespace(text);
    if (words == L"all")
        return -1;
    if (words == L"none")
        return 0;
    int mask = 1;  // the left button is always in a list
    for (const std::wstring& item : SplitList(words, L','))
    {
        if (item == L"left")
            mask |= 1;
        else if (item == L"right")
            mask |= 2;
        else if (item == L"middle")
            mask |= 4;
    }
    return mask;
}

// A node whose factory returns null yields null here, and the caller's loop drops it together with
// its whole subtree.
SceneNode* InstantiateDescriptor(const SceneLayout::LayoutDescriptor& d, SceneNode* parent)
{
    SceneNode* node = d.factory->CreateNode(*d.nodeDescriptor);
    if (!node)
        return nullptr;
    node->SetName(d.name);
    node->SetNodeName(d.nodeName);
    node->SetPosition(d.position);
    node->SetScale(d.scale);
    node->SetOrientation(d.orientation);
    node->SetVisible(d.visible);
    node->SetColor(d.color);
    // The layout can only turn hit testing on: a factory that enabled it keeps it even when the
    // element says false.
    node->SetHitTest(node->GetHitTest() || d.hitTest);
    // Button bits likewise only add to the factory's mask; with "all" (-1) every bit ends up set.
    node->SetButtonMask(node->GetButtonMask() | d.buttons);
    node->SetRotateAlign(d.rotateHAlign, d.rotateVAlign);
    node->SetScaleAlign(d.scaleHAlign, d.scaleVAlign);
    // Each node is added to its parent before its own children are built, so children are always
    // added under a node that already has its place.
    if (parent)
        parent->AddChildAligned(node, d.alignment);
    for (const auto& child : d.children)
        InstantiateDescriptor(*child, node);
    return node;
}

SceneNodeFactory* FactoryFor(const XMLElement& element)
{
    // The element name is the node type key; an unknown name aborts the whole read.
    SceneNodeFactory* factory = FindNodeFactory(element.name);
    if (!factory)
        throw SceneLayoutException("unrecognized node type: \"" + ToNarrow(element.name) + "\"");
    return factory;
}

}

SceneLayoutException::SceneLayoutException(const std::string& message)
    : std::runtime_error(message),
      message(message),
      text(message)
{
}

void SceneLayoutException::SetLayoutName(const std::string& name)
{
    layoutName = name;
    // Example: name "menu" and message "scene has no root node" make what() return: in SceneLayout
    // "menu": scene has no root node. An empty name restores the bare message.
    text = layoutName.empty() ? message : "in SceneLayout \"" + layoutName + "\": " + message;
}

SceneLayout::LayoutDescriptor::LayoutDescriptor(SceneNodeFactory* factory, const IAttributeContainer& element)
    : factory(factory),
      nodeDescriptor(factory->CreateDescriptor(element))
{
    // The factory's descriptor is built in the initializer list, so its errors are thrown before
    // any common attribute is read. centerOnParent overrides all other alignment attributes;
    // centerHOnParent and centerVOnParent override only their own axis.
    if (element.GetBool(L"centerOnParent", false))
    {
        alignment = NodeAlignment::CenterOnParent;
    }
    else
    {
        if (element.GetBool(L"centerHOnParent", false))
        {
            alignment.parentHAlign = alignment.selfHAlign = 1;
        }
        else
        {
            // With no attribute given, the default names "left" and "top" parse to 0.
            alignment.parentHAlign = ParseHAlign(StringOr(element, L"parentHAlign", L"left"), 0);
            alignment.selfHAlign = ParseHAlign(StringOr(element, L"selfHAlign", L"left"), 0);
        }
        if (element.GetBool(L"centerVOnParent", false))
        {
            alignment.parentVAlign = alignment.selfVAlign = 1;
        }
        else
        {
            alignment.parentVAlign = ParseVAlign(StringOr(element, L"parentVAlign", L"top"), 0);
            alignment.selfVAlign = ParseVAlign(StringOr(element, L"selfVAlign", L"top"), 0);
        }
    }
    if (element.Has(L"nodeName"))
        nodeName = LabelOf(element, L"nodeName");
    if (element.Has(L"name"))
        name = LabelOf(element, L"name");
    position = Vector2<float>(element.GetFloat(L"x", 0.0f), element.GetFloat(L"y", 0.0f));
    scale = Vector2<float>(element.GetFloat(L"scaleX", 1.0f), element.GetFloat(L"scaleY", 1.0f));
    orientation = Angle::FromDegrees(element.GetFloat(L"orientation", 0.0f));
    visible = element.GetBool(L"visible", true);
    // A "color" attribute replaces the whole colour and "alpha" is then ignored; without "color",
    // the node is white with "alpha" as its alpha.
    color = OpaqueWhite();
    if (element.Has(L"color"))
        color = ParseColor(element.GetStringCopy(L"color"));
    else
        color.a = element.GetFloat(L"alpha", 1.0f);
    hitTest = element.GetBool(L"hitTest", false);
    // An absent "buttons" attribute reads as "left", giving mask 1.
    buttons = ParseButtons(StringOr(element, L"buttons", L"left"));
    rotateHAlign = ParseHAlign(StringOr(element, L"rotateHAlign", L"left"), 0);
    scaleHAlign = ParseHAlign(StringOr(element, L"scaleHAlign", L"left"), 0);
    rotateVAlign = ParseVAlign(StringOr(element, L"rotateVAlign", L"top"), 0);
    scaleVAlign = ParseVAlign(StringOr(element, L"scaleVAlign", L"top"), 0);
}

SceneNode* Instantiate(const SceneLayout* layout, SceneNode* parent)
{
    // A null layout or a layout with no root gives null, and nothing is built.
    if (!layout || !layout->GetRoot())
        return nullptr;
    return InstantiateDescriptor(*layout->GetRoot(), parent);
}

SceneNode* InstantiateInMode(const SceneLayout* layout, ObjectDatabase* mode, SceneNode* parent)
{
    SceneNode* root = Instantiate(layout, parent);
    // Registration happens only when both the tree and mode exist.
    if (root && mode)
        root->RegisterTree(mode);
    return root;
}

IResourceDescriptor* SceneLayoutResourceFactory::Create(const std::wstring& fileName, const Label& name,
                                                        const XMLElement& element, XMLElementReader& reader)
{
    // If any exception leaves the try block, the unique_ptr frees the wrapper. On success, release
    // hands ownership to the caller.
    auto wrapper = std::make_unique<ResourceWrapper<SceneLayout>>(fileName, name, element);
    try
    {
        std::unique_ptr<SceneLayout::LayoutDescriptor> root;
        // open[i] is the descriptor of the element open at depth i + 2 (the root node's depth).
        std::vector<SceneLayout::LayoutDescriptor*> open;
        reader.Next();  // the "scenelayout" element itself
        // Only start elements count; end elements and nodes that are not start elements are
        // skipped.
        while (!reader.AtEnd())
        {
            const XMLElement* child = reader.Next();
            if (!child || !child->IsStart())
                continue;
            // The first node element sits at depth 2 and becomes level 0. Trace: root at depth 2
            // leaves open=[root]; a child at depth 3 gives level 1 and goes under open[0]; a
            // sibling at depth 3 first shrinks open back to [root] and then goes under root as
            // well.
            const size_t level = size_t(reader.GetDepth() - 2);
            if (level == 0 && root)
                throw SceneLayoutException("scene has more than one root node");
            auto descriptor = std::make_unique<SceneLayout::LayoutDescriptor>(FactoryFor(*child), *child);
            // Shrinking drops only the pointers to deeper, closed elements. Those descriptors stay
            // owned by their parents' children vectors.
            open.resize(level);
            SceneLayout::LayoutDescriptor* added = descriptor.get();
            if (level == 0)
                root = std::move(descriptor);
            else
                open[level - 1]->children.push_back(std::move(descriptor));
            open.push_back(added);
        }
        if (!root)
            throw SceneLayoutException("scene has no root node");
        wrapper->SetRoot(std::move(root));
    }
    catch (SceneLayoutException& error)
    {
        // Only SceneLayoutException gets the layout name; other exceptions pass through unchanged.
        error.SetLayoutName(name.GetText());
        throw;
    }
    return wrapper.release();
}

SceneNodeDescriptor* BasicSceneNodeFactory::CreateDescriptor(const IAttributeContainer& attributes)
{
    auto* descriptor = new BasicSceneNodeDescriptor;
    // A missing width or height reads as 0.
    descriptor->height = attributes.GetFloat(L"height", 0.0f);
    descriptor->width = attributes.GetFloat(L"width", 0.0f);
    return descriptor;
}

SceneNode* BasicSceneNodeFactory::CreateNode(const SceneNodeDescriptor& descriptor)
{
    // The dynamic_cast on a reference throws std::bad_cast if the descriptor came from another
    // factory.
    const auto& d = dynamic_cast<const BasicSceneNodeDescriptor&>(descriptor);
    auto* node = new SceneNode(Label());
    node->SetWidth(d.width);
    node->SetHeight(d.height);
    return node;
}

SceneNodeDescriptor* SceneRefFactory::CreateDescriptor(const IAttributeContainer& attributes)
{
    const std::string layoutName = ToNarrow(attributes.GetStringCopy(L"scenename"));
    // The referenced layout is checked while this element is read, so it must already be loaded.
    if (!ResourceHandle<SceneLayout>(layoutName))
        throw SceneLayoutException("sceneref: layout \"" + layoutName + "\" not found");
    auto* descriptor = new SceneRefDescriptor;
    descriptor->layoutName = Label(layoutName);
    return descriptor;
}

SceneNode* SceneRefFactory::CreateNode(const SceneNodeDescriptor& descriptor)
{
    const auto& d = dynamic_cast<const SceneRefDescriptor&>(descriptor);
    // Each call builds a fresh tree with no parent. InstantiateDescriptor then overwrites that
    // root's common attributes with the referring element's.
    return Instantiate(ResourceHandle<SceneLayout>(d.layoutName).Get(), nullptr);
}
