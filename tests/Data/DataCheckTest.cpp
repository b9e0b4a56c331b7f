// The data check: loads every resource group of the game, in the order the game loads them,
// from the built data set, and reports every fault it finds (file and name) in one run.
#include "App/GameConstants.h"
#include "App/LocalizedTextManager.h"
#include "Audio/BASSAudioPlatform.h"
#include "Audio/BASSSound.h"
#include "Base/Random.h"
#include "Base/XMLReader.h"
#include "Framework/ResourceManager.h"
#include "Framework/ValueResourceFactories.h"
#include "Graphics/Font.h"
#include "Graphics/FontResourceFactory.h"
#include "Graphics/Image.h"
#include "Graphics/ImageList.h"
#include "Graphics/ImageResourceFactories.h"
#include "Platform/FilePath.h"
#include "Platform/Host/HostAudio.h"
#include "Platform/Host/HostWindowIcon.h"
#include "Platform/System/Win32FileSystem.h"
#include "Platform/System/Win32FileSystemPartition.h"
#include "Scene/Tree/SceneFactories.h"
#include "Graphics/Drawing.h"
#include "Graphics/ImageCanvas.h"
#include "Scene/Controls/MeterBarNode.h"
#include "Scene/Layouts/SceneLayout.h"
#include "Scene/Tree/SceneNode.h"
#include "Scene/Nodes/StyledTextSpriteNode.h"
#include "Scene/UI/Layout.h"
#include "Scene/Tree/SceneLookup.h"
#include "Screens/LoadingNames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "DataCheckLists.h"
#include "support/GoldenPicture.h"
#include "support/TestSupport.h"

using namespace Tavrin;

namespace {

// Converts through std::filesystem::path, so the narrow text is widened by the path's own
// conversion rules rather than byte by byte.
std::wstring Widen(const std::string& text)
{
    return std::filesystem::path(text).wstring();
}

// Keeps only ASCII: any character of code 128 or above becomes '?', so L"café" gives "caf?". Names
// that differ only in such characters therefore compare equal once narrowed.
std::string Narrow(const std::wstring& text)
{
    std::string out;
    for (wchar_t c : text)
        out += c < 128 ? char(c) : '?';
    return out;
}

// The cast to unsigned char matters because passing a negative char to std::tolower is undefined.
// Every key of entries and missing goes through here, so all name lookups in the check ignore
// case.
std::string Lower(std::string text)
{
    for (char& c : text)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// One top-level resource element of a group file.
struct Entry
{
    std::string name;  // as spelled in the file
    // The group file the entry came from, with ".xml" added, as used in every fault line.
    std::string file;
    // The tag name of the element, such as "image", "font" or "scenelayout"; it decides which
    // check runs.
    std::string element;
    std::string source;  // "src" (images, fonts, sounds, aliases)
    // The src of each <image> child, in file order, so frame i of the list can be reported by its
    // picture name.
    std::vector<std::string> childSources;  // image list frames
};

// Collects the entries of every loaded group, the resource names that layouts and sprite types
// use, and the faults, all in one object. Callers load all groups first with LoadGroup, then run
// the checks that compare the loaded resources against the collected names. Faults only accumulate
// and never stop a run.
class DataCheck
{
public:
    explicit DataCheck(const std::string& dataRoot)
    {
        // Partition 1 is the data set; every FilePath in this class opens files from it. Partition
        // 2 is the temporary folder held by user, which is declared before fileSystem and so
        // already exists here.
        fileSystem.AddPartition(1, new Win32FileSystemPartition(Widen(dataRoot)));
        fileSystem.AddPartition(2, new Win32FileSystemPartition(user.WidePath()));
        // Paired with DestroyRandomStreams in the destructor.
        CreateRandomStreams(1);
        // The no-sound device lets sounds load and be checked without any audio output.
        audio = new BASSAudioPlatform(Host::BASS_DEVICE_NOSOUND);
        audio->Initialize();  // registers the sound factories
        // The extra factories are registered after the audio platform has added its own, and
        // before any group is loaded.
        for (const DataCheckLists::FactoryRegistration& registration : DataCheckLists::Factories())
            registration();
    }

    // The order of teardown is: texts, audio shutdown, the resource manager (only if one was ever
    // created), the audio platform itself, and last the random streams made in the constructor.
    ~DataCheck()
    {
        delete texts;
        audio->Shutdown();
        if (HasResourceManager())
            delete &ResourceManager::Instance();
        delete audio;
        DestroyRandomStreams();
    }

    // Loads one group as the game does; a missing file is a fault when required.
    void LoadGroup(const std::string& group, bool required)
    {
        // Resolves to <group>.xml on partition 1, the data set.
        FilePath path(1, Widen(group), L".xml");
        if (!fileSystem.Exists(path))
        {
            // An optional group that is absent is skipped without any fault.
            if (required)
                Fault(group + ".xml", group, "the resource file is missing");
            return;
        }
        try
        {
            ResourceManager::Instance().LoadFile(Widen(group));
        }
        catch (const std::exception& error)
        {
            Fault(group + ".xml", group, std::string("does not load: ") + error.what());
            // Even a group that failed to load has its names compared with those already read. An
            // "also defined in" fault can then point at the clash that broke the load, while none
            // of its resources become entries.
            ReadEntries(group, false);
            return;
        }
        // Entries are read only after a successful LoadFile, so every entry names something the
        // manager was asked to make.
        ReadEntries(group, true);
    }

    // Every resource of every loaded group: made, with its pictures, glyphs and sound files.
    void CheckEntries()
    {
        // The map is ordered by lower-case name, so these faults come out in alphabetical order of
        // resource, whatever the group order was.
        for (const auto& [key, entry] : entries)
        {
            const std::string& name = entry.name;
            // Elements not listed in CheckedElements are only recorded, never looked up in the
            // manager.
            if (!IsChecked(entry.element))
                continue;
            IResourceDescriptor* resource = ResourceManager::Instance().Find(Label(name.c_str()));
            if (!resource)
            {
                Fault(entry.file, name, "<" + entry.element + "> made no resource (a file it reads is missing?)");
                continue;
            }
            // A dynamic_cast to the wrong type yields null, and every Check method reports null as
            // a fault, so a name made as another kind of resource is caught too.
            if (entry.element == "image")
                CheckImage(entry, name, dynamic_cast<Image*>(resource));
            else if (entry.element == "imagelist")
                CheckImageList(entry, name, dynamic_cast<ImageList*>(resource));
            else if (entry.element == "font")
                CheckFont(entry, name, dynamic_cast<Font*>(resource));
            else if (entry.element == "sound")
                CheckSound(entry, name, dynamic_cast<BASSSound*>(resource));
        }
        // The key joins file, owner and message. Three nodes of one layout that all name "Missing"
        // give one fault; the same name used in two layouts gives two.
        std::set<std::string> reported;  // a name a layout uses many times is reported once
        for (const Reference& reference : references)
        {
            const std::string what =
                reference.attribute + " \"" + reference.name + "\" names no resource of the loaded groups";
            // Any entry of any loaded group satisfies a reference, whatever its element is; only
            // the name is compared.
            if (!entries.count(Lower(reference.name)) &&
                reported.insert(reference.file + reference.owner + what).second)
                Fault(reference.file, reference.owner, what);
        }
    }

    // A name that code reads: present, and made by the expected element (any when empty).
    void Require(const std::string& name, const std::string& element, const std::string& reader)
    {
        // An empty element means any element will do. A name made by an <alias> passes for any
        // expected element except "alias" itself.
        auto found = entries.find(Lower(name));
        if (found == entries.end())
        {
            Fault("(no file)", name, "missing; " + reader + " reads it");
            // Noted in the shared missing set, so RequireCodeTexts does not report the same key a
            // second time; CheckDataSet calls Require first.
            missing.insert(Lower(name));
            return;
        }
        const std::string& made = found->second.element;
        // Worked cases: element "image" made as "alias" passes and goes on to the load check;
        // element "alias" made as "image" is a fault; made "font" for element "image" is a fault.
        if (!element.empty() && made != element && !(made == "alias" && element != "alias"))
            Fault(found->second.file, name, "is <" + made + ">, " + reader + " reads a <" + element + ">");
        else if (IsChecked(made) && !ResourceManager::Instance().Find(Label(name.c_str())))
            Fault(found->second.file, name, "did not load; " + reader + " reads it");
    }

    // Nodes that code looks up in a layout: by object name anywhere in it, or by a path of
    // node names from its root ("Body/body").
    void RequireNodes(const DataCheckLists::CheckedLayout& wanted)
    {
        const std::string& layoutName = wanted.layout;
        // A missing layout, or one without a root descriptor, is one fault and none of its nodes
        // are checked.
        auto* layout = dynamic_cast<SceneLayout*>(ResourceManager::Instance().Find(Label(layoutName.c_str())));
        if (!layout || !layout->GetRoot())
        {
            Fault("(no file)", layoutName, "layout missing");
            return;
        }
        std::set<std::string> names;
        // Both the object name and the node name of each descriptor go into the set, lower-cased,
        // so a plain wanted name matches either one, anywhere in the tree.
        std::function<void(const SceneLayout::LayoutDescriptor&)> walk = [&](const SceneLayout::LayoutDescriptor& d) {
            names.insert(Lower(d.name.GetText()));
            names.insert(Lower(d.nodeName.GetText()));
            for (const auto& child : d.children)
                walk(*child);
        };
        walk(*layout->GetRoot());
        // operator[] runs only after count has found the key, so it never inserts an empty entry.
        const std::string file = entries.count(Lower(layoutName)) ? entries[Lower(layoutName)].file : "(no file)";
        const std::string reader = wanted.reader.empty() ? "code" : wanted.reader;
        for (const std::string& node : wanted.nodes)
        {
            // A wanted name with '/' must match a chain of node names; one without may sit at any
            // depth. For example, "Quit/QuitConfirmMsg" in QuitLayout is reported as
            // "QuitLayout/Quit/QuitConfirmMsg" when absent.
            const bool found =
                node.find('/') == std::string::npos ? names.count(Lower(node)) > 0 : HasPath(*layout->GetRoot(), node);
            if (!found)
                Fault(file, layoutName + "/" + node, "node missing; " + reader + " looks it up");
        }
    }

    // Every layout of the loaded groups makes its node tree.
    void BuildLayouts()
    {
        // Only <scenelayout> entries are built here, although ReadEntries also collects references
        // for <layout>.
        for (const auto& [key, entry] : entries)
        {
            if (entry.element != "scenelayout")
                continue;
            auto* layout = dynamic_cast<SceneLayout*>(ResourceManager::Instance().Find(Label(entry.name.c_str())));
            // A layout that did not load already has its fault from CheckEntries.
            if (!layout)
                continue;  // reported with the resources
            try
            {
                // Only an exception matters. The tree is freed by TreeDeleter as soon as the try
                // block ends.
                std::unique_ptr<SceneNode, TreeDeleter> root(Instantiate(layout, nullptr));
            }
            catch (const std::exception& error)
            {
                Fault(entry.file, entry.name, std::string("does not build: ") + error.what());
            }
        }
    }

    // The texts the game's code reads through its text manager, asked as the code asks for
    // them. A key already reported missing is not reported again.
    void RequireCodeTexts(const std::vector<std::string>& levels)
    {
        // The text manager is fetched once and kept; the destructor deletes it.
        if (!texts)
            texts = &LocalizedTextManager::Instance();
        auto require = [&](const std::wstring& text, const std::string& key, const std::string& reader) {
            // "Text not Found" is what the getters return for an absent key. The insert fails for
            // a key already in missing, so a text that Require reported stays single.
            if (text == L"Text not Found" && missing.insert(Lower(key)).second)
                Fault("LocalizedText.xml", key, "missing; " + reader + " reads it");
        };
        // Ids run from 0 to GameTextIdCount - 1, and GameTextKeys gives each one's key for the
        // report.
        for (int id = 0; id < GameTextIdCount; ++id)
            require(texts->GetTextById(id), GameTextKeys[id], "the game screens");
        for (const std::string& key : TutorialTextKeys)
            require(texts->GetText(key), key, "the tutorials");
        // Stages run from 1 to StageCount inclusive; stage 3 is reported as "StageTitle.3". The
        // key is built only for the report, while the manager is asked through its own getter.
        for (int stage = 1; stage <= StageCount; ++stage)
            require(texts->GetStageTitle(stage), "StageTitle." + std::to_string(stage), "the level select");
        for (int type = 0; type < PowerUpTypeCount; ++type)
            require(texts->GetPowerUpText(type), "PowerUpText." + PowerUpNames[type], "the power-ups");
        // Four texts per level. A level "London 2" gives keys such as
        // "LevelIntro.LeftBubble.London 2", spaces kept.
        for (const std::string& level : levels)
        {
            const Label name(level.c_str());
            require(texts->GetIntroBubbleText(name, true), "LevelIntro.LeftBubble." + level, "the level intro");
            require(texts->GetIntroBubbleText(name, false), "LevelIntro.RightBubble." + level, "the level intro");
            require(texts->GetArticleText(name), "LevelOutro.ArticleText." + level, "the level outro");
            require(texts->GetHeadline(name), "LevelIntroOutro.Headline." + level, "the level intro and outro");
        }
    }

    // The names of the children called childElement of every element called element in a
    // group file (in file order), read with the attribute.
    std::vector<std::string> ReadChildNames(const std::string& group, const std::string& childElement,
                                            const std::string& attribute)
    {
        // A missing group file gives an empty list, not a fault.
        std::vector<std::string> names;
        FilePath path(1, Widen(group), L".xml");
        if (!fileSystem.Exists(path))
            return names;
        IStream* stream = fileSystem.Open(path, FileAccessRead, FileOpenExisting);
        try
        {
            XMLReader reader(stream);
            while (!reader.AtEnd())
            {
                XMLElement* element = reader.Next();
                // Every start element named childElement counts, at any depth of the file, in file
                // order.
                if (element && element->IsStart() && Narrow(element->name) == childElement)
                    names.push_back(Narrow(element->GetStringCopy(Widen(attribute))));
            }
        }
        catch (const std::exception&)
        {
        }
        // Reached on both the normal path and the error path, so the stream is always closed.
        fileSystem.Close(stream);
        return names;
    }

    // A detached tree's parent never deletes its children: free it from the leaves up.
    struct TreeDeleter
    {
        // Frees the children before the node itself. The child list is copied first so that
        // deleting a child cannot disturb the iteration over its parent's list.
        void operator()(SceneNode* node) const
        {
            const std::vector<SceneNode*> children(node->GetChildren().begin(), node->GetChildren().end());
            for (SceneNode* child : children)
                (*this)(child);
            delete node;
        }
    };

    // Draws the loading screen as it looks part-way through loading, after the splash
    // pictures; written to path when it is not empty.
    void DrawLoadingScreen(const std::string& path)
    {
        // Any missing piece here just ends the drawing; CheckEntries, RequireNodes and
        // BuildLayouts report such faults.
        auto* layout = dynamic_cast<SceneLayout*>(ResourceManager::Instance().Find(Label(LoadingNames::Layout)));
        if (!layout)
            return;
        std::unique_ptr<SceneNode, TreeDeleter> root;
        try
        {
            root.reset(Instantiate(layout, nullptr));
        }
        catch (const std::exception&)
        {
            return;  // BuildLayouts reports it
        }
        if (!root)
            return;
        // Hides the splash pictures so that the loading view under them is what gets drawn.
        for (const char* hidden : {LoadingNames::SplashBackground, LoadingNames::SplashFront, LoadingNames::SplashBack})
            if (SceneNode* node = FindNode(root.get(), {ObjectID(hidden)}))
                node->SetVisible(false);
        // A sample tip with a coloured style run exercises the styled-text markup path.
        if (auto* tip = FindNode<StyledTextSpriteNode>(root.get(), {ObjectID(LoadingNames::Tip)}))
            tip->SetMarkup(L"Leather and studs together: <style color=\"#B8475AFF\">Rock it!</style> +50");
        // A meter value of 60 draws the bar part-way filled.
        if (auto* meter = FindNode<MeterBarNode>(root.get(), {ObjectID(LoadingNames::Meter)}))
            meter->SetValue(60.0f);
        // The reflection is found by a two-step path under its track and then moved along it.
        if (SceneNode* shine = FindNode(root.get(), {ObjectID("reflectionTrack"), ObjectID(LoadingNames::Reflection)}))
            shine->SetPosition(360.0f, 0.0f);
        // An 800 by 600 picture is the target that the canvas draws into.
        Image screen(800, 600);
        Graphics::ICanvas* canvas = Graphics::CreateImageCanvas(&screen);
        // The context is pushed only around DrawTree and popped before the canvas is destroyed.
        Graphics::PushDrawContext(Graphics::DrawContext{canvas, Graphics::DrawSettings()});
        SceneNode::DrawTree(root.get());
        Graphics::PopDrawContext();
        Graphics::DestroyImageCanvas(canvas);
        // The tree is drawn even when no path is given; only the writing of the PNG is skipped.
        if (!path.empty())
            TestSupport::WritePng(path, screen.GetPixels(), screen.GetWidth(), screen.GetHeight());
    }

    // Case-insensitive, as every key of entries is lower-case.
    bool Has(const std::string& name) const { return entries.count(Lower(name)) > 0; }

    const std::vector<std::string>& Faults() const { return faults; }

    void Fault(const std::string& file, const std::string& name, const std::string& what)
    {
        // Gives lines such as: Loading.xml: "Splash2": picture "Splash2" is missing or empty.
        faults.push_back(file + ": \"" + name + "\": " + what);
    }

private:
    // A path of node names from a layout's root, each a child of the one before; or from above
    // the root, starting with the root's own name.
    static bool HasPath(const SceneLayout::LayoutDescriptor& root, const std::string& path)
    {
        // With a root node named "Body", "Body/body" is first tried as "body" under the root.
        // Failing that, the whole path is tried from the root's children, so a child "Body"
        // holding "body" also matches. The prefix test ignores case.
        const std::string rootStep = Lower(root.nodeName.GetText()) + "/";
        if (Lower(path).compare(0, rootStep.size(), rootStep) == 0 && HasPathBelow(root, path.substr(rootStep.size())))
            return true;
        return HasPathBelow(root, path);
    }

    static bool HasPathBelow(const SceneLayout::LayoutDescriptor& root, const std::string& path)
    {
        // Each step moves to a child whose node name equals it, ignoring case. If several children
        // match, the last one wins. An empty path matches the root itself.
        const SceneLayout::LayoutDescriptor* node = &root;
        std::istringstream steps(path);
        std::string step;
        while (node && std::getline(steps, step, '/'))
        {
            const SceneLayout::LayoutDescriptor* next = nullptr;
            for (const auto& child : node->children)
                if (Lower(child->nodeName.GetText()) == Lower(step))
                    next = child.get();
            node = next;
        }
        // True only when every step found a child.
        return node != nullptr;
    }

    // A linear search of the configured element list.
    static bool IsChecked(const std::string& element)
    {
        for (const std::string& checked : DataCheckLists::CheckedElements())
            if (checked == element)
                return true;
        return false;
    }

    // Notes the group's resources; a group that failed to load only has its names compared
    // with the others', to name a conflict.
    void ReadEntries(const std::string& group, bool loaded)
    {
        FilePath path(1, Widen(group), L".xml");
        if (!fileSystem.Exists(path))
            return;
        const std::string file = group + ".xml";
        IStream* stream = fileSystem.Open(path, FileAccessRead, FileOpenExisting);
        try
        {
            XMLReader reader(stream);
            // The <resources> root is depth 1, top-level resources are depth 2, and their contents
            // are depth 3 and below.
            int depth = 0;
            Entry* list = nullptr;
            std::string layout;  // the layout being read
            while (!reader.AtEnd())
            {
                XMLElement* element = reader.Next();
                if (!element)
                    continue;
                if (element->IsEnd())
                {
                    --depth;
                    // Closing a top-level element brings depth back to 1. That ends the current
                    // image list and layout, so later elements are not attached to them.
                    if (depth <= 1)
                    {
                        list = nullptr;
                        layout.clear();
                    }
                    continue;
                }
                if (!element->IsStart())
                    continue;
                ++depth;
                const std::string name = Narrow(element->GetStringCopy(L"name"));
                if (depth == 2 && !name.empty())
                {
                    const std::string key = Lower(name);
                    // A name defined in two files is a fault. A second definition in the same file
                    // just replaces the first.
                    if (entries.count(key) && entries[key].file != file)
                        Fault(file, name, "also defined in " + entries[key].file);
                    // For a failed group, only the clash check above runs.
                    if (!loaded)
                        continue;
                    Entry& entry = entries[key];
                    entry = Entry{name, file, Narrow(element->name), Narrow(element->GetStringCopy(L"src")), {}};
                    // Points into the map element. std::map keeps its elements in place when
                    // others are inserted, so the pointer stays valid while more entries are read.
                    list = entry.element == "imagelist" ? &entry : nullptr;
                    // Everything nested below a layout is scanned for references and attributed to
                    // the layout's name.
                    if (entry.element == "scenelayout" || entry.element == "layout")
                        layout = name;
                    else if (entry.element == "spritetype")
                        NoteReferences(*element, file, name);
                }
                else if (depth == 3 && list && element->name == L"image")
                    list->childSources.push_back(Narrow(element->GetStringCopy(L"src")));
                else if (depth >= 3 && !layout.empty())
                {
                    NoteReferences(*element, file, layout);
                    // Named as the layout plus the node's nodeName, so the node can be found in
                    // the file.
                    if (element->Has(L"color") && element->Has(L"alpha"))
                        Fault(file, layout + "/" + Narrow(element->GetStringCopy(L"nodeName")),
                              "has both \"color\" and \"alpha\": the alpha is ignored, the colour's own alpha holds");
                }
            }
        }
        catch (const std::exception& error)
        {
            // A parse failure is one fault named after the group. Entries read before the failure
            // are kept.
            Fault(file, group, std::string("cannot be read: ") + error.what());
        }
        fileSystem.Close(stream);
    }

    // The resources a layout node or a sprite type names.
    void NoteReferences(const XMLElement& element, const std::string& file, const std::string& owner)
    {
        // An empty value counts as the attribute being absent. Each value found becomes one
        // reference to check against the entries.
        for (const wchar_t* attribute : {L"src", L"srcList", L"images", L"spriteType", L"font", L"animationList"})
        {
            const std::string value = Narrow(element.GetStringCopy(attribute));
            if (!value.empty())
                references.push_back({file, owner, Narrow(attribute), value});
        }
    }

    void CheckImage(const Entry& entry, const std::string& name, Image* image)
    {
        // Null covers both a resource that is not an Image and an image made without a picture.
        if (!image || image->GetWidth() <= 0 || image->GetHeight() <= 0)
            Fault(entry.file, name, "picture \"" + entry.source + "\" is missing or empty");
    }

    void CheckImageList(const Entry& entry, const std::string& name, ImageList* list)
    {
        if (!list || list->GetCount() == 0)
        {
            Fault(entry.file, name, "image list has no frames");
            return;
        }
        for (int i = 0; i < list->GetCount(); ++i)
            if (list->GetWidth(i) <= 0 || list->GetHeight(i) <= 0)
            {
                // When the list has more frames than <image> children were read, the source is
                // reported as "?".
                const std::string source = i < int(entry.childSources.size()) ? entry.childSources[size_t(i)] : "?";
                Fault(entry.file, name, "frame " + std::to_string(i) + " (\"" + source + "\") is missing or empty");
            }
    }

    void CheckFont(const Entry& entry, const std::string& name, Font* font)
    {
        if (!font)
        {
            Fault(entry.file, name, "is not a font");
            return;
        }
        std::string missing;
        // A code fails if its glyph has no sheet, zero width, or an empty sheet. Failing codes are
        // joined by spaces, so a glyph "A" of width 0 is reported as "codes 65".
        for (int code : DataCheckLists::FontCodes())
        {
            Glyph glyph;
            font->GetGlyph(code, glyph);
            if (!glyph.sheet || glyph.rect.width <= 0 || glyph.sheet->GetWidth() <= 0)
                missing += (missing.empty() ? "" : " ") + std::to_string(code);
        }
        if (!missing.empty())
            Fault(entry.file, name, "font \"" + entry.source + "\" lacks the glyphs of codes " + missing);
    }

    void CheckSound(const Entry& entry, const std::string& name, BASSSound* sound)
    {
        // Null also covers a sound made as another resource type.
        if (!sound || sound->GetFileCount() == 0)
            Fault(entry.file, name, "sound file \"" + entry.source + "\" is missing or unreadable");
    }

    // Declared before fileSystem so the temporary folder exists before partition 2 is added; it
    // outlives the file system on teardown.
    TestSupport::TempFolder user;
    Win32FileSystem fileSystem;
    BASSAudioPlatform* audio = nullptr;
    std::map<std::string, Entry> entries;  // by lower-case name
    // Shared by Require and RequireCodeTexts so that a key is reported missing only once.
    std::set<std::string> missing;  // names reported missing, lower-case
    struct Reference
    {
        std::string file, owner, attribute, name;
    };
    std::vector<Reference> references;  // resources that layouts and sprite types name
    std::vector<std::string> faults;
    // Set on the first RequireCodeTexts call; the destructor deletes it.
    LocalizedTextManager* texts = nullptr;
};

// Loads the data set below root as the game does and returns every fault. With world false,
// the groups of the clothing, figure and level data are not required. A picture of the loading
// screen is written to snapshot when it is not empty.
std::vector<std::string> CheckDataSet(const std::string& root, bool world, const std::string& snapshot = "")
{
    DataCheck check(root);
    // A group is required unless it belongs to the world data and world is off.
    for (const DataCheckLists::Group& group : DataCheckLists::Groups())
        check.LoadGroup(group.name, !group.world || world);
    // The level files, stage by stage, as the game's progress loads them.
    std::vector<std::string> levels;
    // Each levelRef of Stages.xml names a level file, which is loaded as its own group and is
    // always required.
    for (const std::string& level : check.ReadChildNames("Stages", "levelRef", "name"))
    {
        levels.push_back(level);
        check.LoadGroup(level, true);
    }
    if (world && levels.empty())
        check.Fault("Stages.xml", "Stages", "names no levels");
    // The extra levels are loaded only with the world data.
    if (world)
        for (const char* level : DataCheckLists::ExtraLevels())
        {
            levels.push_back(level);
            check.LoadGroup(level, true);
        }
    // Run after every group is loaded, so that references between groups resolve.
    check.CheckEntries();

    // Run before RequireCodeTexts, so the shared missing set suppresses a second report of any
    // text key.
    for (const DataCheckLists::Required& required : DataCheckLists::Names())
        if (!required.world || world)
            check.Require(required.name, required.element, required.reader);
    check.RequireCodeTexts(levels);
    std::vector<DataCheckLists::CheckedLayout> layouts = DataCheckLists::Layouts();
    for (const DataCheckLists::CheckedLayout& layout : DataCheckLists::CodeLayouts())
        layouts.push_back(layout);
    for (const DataCheckLists::CheckedLayout& layout : layouts)
        if (!layout.world || world)
            check.RequireNodes(layout);
    // Building layouts and drawing come last, once all resources exist.
    check.BuildLayouts();
    check.DrawLoadingScreen(snapshot);
    // Returns a copy, taken before check and the resource manager it holds are destroyed.
    return check.Faults();
}

std::string Report(const std::vector<std::string>& faults)
{
    std::ostringstream report;
    // Two faults give "2 data faults:" followed by two indented lines.
    report << faults.size() << " data faults:\n";
    for (const std::string& fault : faults)
        report << "  " << fault << "\n";
    return report.str();
}

void ReplaceInFile(const std::filesystem::path& path, const std::string& from, const std::string& to)
{
    // Read and written as binary so line endings stay as they were.
    std::ifstream in(path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    // Only the first occurrence is replaced.
    const size_t at = text.find(from);
    // A fatal assertion in a helper returns only from the helper; the test goes on with the file
    // unchanged.
    ASSERT_NE(std::string::npos, at) << path << " lacks " << from;
    text.replace(at, from.size(), to);
    // The temporary stream truncates the file and writes the new text.
    std::ofstream(path, std::ios::binary) << text;
}

}

TEST(DataCheck, TheBuiltDataSetLoadsWholeInTheGameOrder)
{
    // The game's data folder is its own folder: everything below it is found.
    // TAVRIN_DATA_CHECK_DIR=folder checks another whole data set (every group required).
    const char* other = std::getenv("TAVRIN_DATA_CHECK_DIR");
    // World data is required when the build includes it or when another data folder is checked.
    const bool world = TAVRIN_DATA_WORLD != 0 || other;
    // TAVRIN_DATA_SNAPSHOT=file.png keeps a picture of the loading screen to look at.
    const char* snapshot = std::getenv("TAVRIN_DATA_SNAPSHOT");
    const std::vector<std::string> faults =
        CheckDataSet(other ? other : TAVRIN_GAME_DIR, world, snapshot ? snapshot : "");
    EXPECT_TRUE(faults.empty()) << Report(faults);
    if (!world)
        std::printf("DataCheck: the clothing, figure and level data are not part of this tree; their groups were not "
                    "required\n");
}

// Every name table in the game's sources is one the data check collects: a table left out of
// the list would go unchecked. Tables are told apart by their readers.
TEST(DataCheck, EveryNameTableOfTheGameIsCollected)
{
    namespace fs = std::filesystem;
    // The game sources folder sits two levels above the test data folder.
    const fs::path game = fs::path(TAVRIN_TEST_DATA_DIR).parent_path().parent_path() / "Game";
    // Captures the first quoted string in each NameTable's initializer, which the data lists use
    // as the table's reader.
    const std::regex table("NameTable Table\\{\\s*\"([^\"]+)\"");
    std::set<std::string> inSources;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(game))
    {
        if (entry.path().extension() != ".h")
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        for (std::sregex_iterator match(text.begin(), text.end(), table); match != std::sregex_iterator(); ++match)
            EXPECT_TRUE(inSources.insert((*match)[1]).second) << "two tables read by " << (*match)[1];
    }
    std::set<std::string> collected;
    for (const NameTable* collectedTable : DataCheckLists::Tables())
        EXPECT_TRUE(collected.insert(collectedTable->reader).second) << "collected twice: " << collectedTable->reader;
    // Guards against an empty scan making the equality pass without checking anything.
    EXPECT_FALSE(inSources.empty()) << game;
    // Set equality fails both for a table that is not collected and for a collected one that no
    // header declares.
    EXPECT_EQ(inSources, collected);
}

// The window icon at every size desktops ask for, among them the one the windows get: square,
// clear in the corners (a rounded tile) and drawn in the middle.
TEST(DataCheck, TheWindowIconIsBuiltAtEverySize)
{
    const std::vector<int> sizes = {16, 32, 48, 64, 128, 256};
    // The size the window itself gets must be one of the sizes built.
    EXPECT_NE(std::find(sizes.begin(), sizes.end(), Host::WindowIconSize), sizes.end());
    for (int size : sizes)
    {
        const std::string path = std::string(TAVRIN_DATA_DIR) + "/Icon/WindowIcon_" + std::to_string(size) + ".png";
        int width = 0, height = 0;
        const std::vector<std::uint32_t> pixels = TestSupport::ReadPng(path, width, height);
        ASSERT_FALSE(pixels.empty()) << path;
        EXPECT_EQ(size, width) << path;
        EXPECT_EQ(size, height) << path;
        // The top byte of each pixel is alpha, and the first pixel is the top-left corner.
        EXPECT_EQ(0u, pixels.front() >> 24) << path << ": the corner is clear";
        // The middle pixel must be fully opaque; for size 16 this is index 8 * 16 + 8 = 136.
        EXPECT_EQ(0xffu, pixels[static_cast<std::size_t>(height / 2 * width + width / 2)] >> 24) << path;
    }
}

// A copy of the loading and audio data with one fault of each kind: every one is reported,
// with its file and name, in the same run.
TEST(DataCheck, EveryFaultIsReportedWithFileAndName)
{
    TestSupport::TempFolder copy;
    namespace fs = std::filesystem;
    const fs::path root = fs::path(copy.Path()) / "Data";
    // All faults are made in a temporary copy, so the built data set is left unchanged.
    fs::copy(TAVRIN_DATA_DIR, root, fs::copy_options::recursive);

    fs::remove(root / "Pictures" / "Splash2.png");
    fs::remove(root / "Pictures" / "LoadingMeterBack.png");
    fs::remove(root / "Sounds" / "SFX_Photo_2.ogg");
    fs::remove(root / "Fonts" / "ButtonFont.txt");
    // The glyph of "A" loses its width.
    {
        std::ifstream in(root / "Fonts" / "SmallFont.txt", std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        in.close();
        std::ofstream(root / "Fonts" / "SmallFont.txt", std::ios::binary)
            << std::regex_replace(text, std::regex("\nA ([0-9]+) [0-9]+ "), "\nA $1 0 ");
    }
    // Renaming the key leaves Tutorial.Suits absent. Require reports it under "(no file)" first,
    // so the text check stays silent about it.
    ReplaceInFile(root / "Groups" / "LocalizedText.xml", "name=\"Tutorial.Suits\"", "name=\"Tutorial.Suit\"");
    // Both nodeName and name are renamed, so neither lookup finds "reflection".
    ReplaceInFile(root / "Groups" / "Loading.xml", "nodeName=\"reflection\"", "nodeName=\"shine\"");
    ReplaceInFile(root / "Groups" / "Loading.xml", "name=\"reflection\"", "name=\"shine\"");
    // Globals.xml now defines a name AudioResources.xml also defines, which gives the "also
    // defined in" fault.
    ReplaceInFile(root / "Groups" / "Globals.xml", "name=\"EnableCheats\"", "name=\"SFX_ItemScore\"");
    // Nodes the screens' name tables hold: a path, and one of a numbered run.
    ReplaceInFile(root / "Groups" / "OptionsPauseQuit.xml", "nodeName=\"QuitConfirmMsg\"", "nodeName=\"QuitMessage\"");
    ReplaceInFile(root / "Groups" / "LevelOutroMode.xml", "nodeName=\"star3\"", "nodeName=\"star_3\"");
    // The <image> element is never closed, so this group fails to load.
    std::ofstream(root / "Groups" / "QuoteCard.xml") << "<resources><image name=\"x\"></resources>";

    const std::vector<std::string> faults = CheckDataSet(root.string(), false);
    const std::string report = Report(faults);
    // Each expected text is a prefix of its fault line, so the wording after it may change.
    for (
        const char* expected : {
            "Loading.xml: \"Splash2\": picture \"Splash2\" is missing",
            "Loading.xml: \"LoadingMeterImages\": frame 1 (\"LoadingMeterBack\") is missing",
            "AudioResources.xml: \"SFX_Photo_2\": sound file \"SFX_Photo_2\" is missing",
            "resources.xml: \"ButtonFont\": <font> made no resource",
            "resources.xml: \"SmallFont\": font \"SmallFont\" lacks the glyphs of codes 65",
            "(no file): \"Tutorial.Suits\": missing",
            "Loading.xml: \"LoadingLayout/reflection\": node missing",
            "Globals.xml: \"SFX_ItemScore\": also defined in AudioResources.xml",
            "OptionsPauseQuit.xml: \"QuitLayout/Quit/QuitConfirmMsg\": node missing; the quit confirmation looks it up",
            "LevelOutroMode.xml: \"levelOutroLayout/levelOutro/highScores/score/star3\": node missing; the level outro",
            "QuoteCard.xml: \"QuoteCard\": does not load: ",
        })
        EXPECT_NE(std::string::npos, report.find(expected)) << "expected: " << expected << "\n" << report;
}

// The same for the clothing, figure and level data: a figure node that code finds by its path,
// a resource a layout names, a level text and a level file.
TEST(DataCheck, WorldFaultsAreReportedWithFileAndName)
{
    // Skipped when the build has no world data, since the faults below live in it.
    if (!TAVRIN_DATA_WORLD)
        GTEST_SKIP() << "the clothing, figure and level data are not part of this tree";
    TestSupport::TempFolder copy;
    namespace fs = std::filesystem;
    const fs::path root = fs::path(copy.Path()) / "Data";
    fs::copy(TAVRIN_DATA_DIR, root, fs::copy_options::recursive);

    ReplaceInFile(root / "Groups" / "model_assets.xml", "nodeName=\"Layer3_pants\"", "nodeName=\"Layer3_trousers\"");
    ReplaceInFile(root / "Groups" / "model_assets.xml", "spriteType=\"ModelSkinToneA_SpriteType\"",
                  "spriteType=\"NoSuchSpriteType\"");
    ReplaceInFile(root / "Groups" / "LocalizedText.xml", "name=\"LevelIntro.LeftBubble.London 2\"",
                  "name=\"LevelIntro.LeftBubble.London2\"");
    // Level files are always required, so removing one is reported as a missing resource file.
    fs::remove(root / "Levels" / "level_sample.xml");

    const std::string report = Report(CheckDataSet(root.string(), true));
    for (const char* expected : {
             "model_assets.xml: \"modelLayout/Body/Layer3_pants\": node missing; the model figure looks it up",
             "model_assets.xml: \"modelLayout\": spriteType \"NoSuchSpriteType\" names no resource",
             "LocalizedText.xml: \"LevelIntro.LeftBubble.London 2\": missing; the level intro reads it",
             "level_sample.xml: \"level_sample\": the resource file is missing",
         })
        EXPECT_NE(std::string::npos, report.find(expected)) << "expected: " << expected << "\n" << report;
}
