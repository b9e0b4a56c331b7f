/*
 * Lets the player name a copy of a picture and save it as a PNG file in the documents partition.
 * Enter fills the prompt's texts, fits the documents folder on one line by shortening it a
 * character at a time, and focuses the name field. OK runs Save, which calls WriteImage and then
 * either pops the prompt or replaces the instructions with an error text. WriteImage checks the
 * name and refuses one already present. It writes into a temporary file and gives that file the
 * target name only once the write is complete, deleting it otherwise.
 */
#include "Screens/SaveImagePromptMode.h"

#include "Screens/SaveImagePromptNames.h"

#include "App/LocalizedTextManager.h"
#include "Application/Looper.h"
#include "Base/IStream.h"
#include "Base/ObjectID.h"
#include "Graphics/Image.h"
#include "Graphics/ImageLoader.h"
#include "Platform/FilePath.h"
#include "Platform/IFileSystem.h"
#include "Platform/System/Log.h"
#include "Platform/System/System.h"
#include "Scene/Controls/TextEditNode.h"
#include "Scene/Nodes/StyledTextSpriteNode.h"
#include "Scene/Tree/SceneNode.h"
#include "Scene/Tree/SceneLookup.h"
#include "Screens/ScreenFrame.h"

#include <cerrno>
#include <cstring>
#include <exception>
#include <vector>

using namespace Tavrin;

namespace {

const int DocumentsPartition = 3;

const Label& FieldName()
{
    static const Label name(SaveImagePromptNames::NameField);
    return name;
}

}

const Label& SaveImagePromptMode::OKButton()
{
    static const Label name(SaveImagePromptNames::OKButton);
    return name;
}

const Label& SaveImagePromptMode::CancelButton()
{
    static const Label name(SaveImagePromptNames::CancelButton);
    return name;
}

SaveImagePromptMode::SaveImagePromptMode(const Image& image)
    : FrontEndScreen(Frame{L"", SaveImagePromptNames::Layout.name, "", false, false}),
      picture(image.Clone())
{
}

SaveImagePromptMode::~SaveImagePromptMode() = default;

bool SaveImagePromptMode::IsValidFileName(const std::wstring& name)
{
    // Example: ".hidden" is refused for its leading dot, and a 65-character name for its length.
    if (name.empty() || name.size() > MaxNameLength || name[0] == L'.')
        return false;
    // A name made only of spaces and tabs passes the loop but leaves blank true, so "  " is
    // refused at the end.
    bool blank = true;
    for (wchar_t c : name)
    {
        if (c == L'/' || c == L'\\' || c == L':' || c < 32 || c == 127)
            return false;
        if (c != L' ' && c != L'\t')
            blank = false;
    }
    return !blank;
}

std::wstring SaveImagePromptMode::AddressText(const std::wstring& folder, std::size_t maxLength)
{
    if (folder.size() <= maxLength)
        return folder;
    // Too long for one line: the first folder, an ellipsis, then the whole folders that fit.
    const auto isSeparator = [](wchar_t c) { return c == L'/' || c == L'\\'; };
    // Starting at 1 keeps a leading separator inside the first folder: for "/aa/bbbbbb/cc/dd" the
    // scan stops at index 3 and head becomes "/aa/...".
    std::size_t headEnd = 1;
    while (headEnd < folder.size() && !isSeparator(folder[headEnd]))
        ++headEnd;
    const std::wstring head = folder.substr(0, headEnd + 1) + L"...";
    // When the head alone fills the line, the folder is cut from the front: a maxLength of 3 or
    // less yields only "...".
    if (head.size() >= maxLength)
        return folder.substr(0, maxLength > 3 ? maxLength - 3 : 0) + L"...";
    // The tail window is the last maxLength - head.size() characters, then advanced to the next
    // separator so only whole folders show. With maxLength 12 the window starts at 11, moves to
    // the "/" at 13, and gives "/aa/.../dd".
    std::size_t tailStart = folder.size() - (maxLength - head.size());
    while (tailStart < folder.size() && !isSeparator(folder[tailStart]))
        ++tailStart;
    // With no separator in the window, the cut falls mid-folder at the window's start, giving
    // exactly maxLength characters.
    if (tailStart >= folder.size())
        tailStart = folder.size() - (maxLength - head.size());
    return head + folder.substr(tailStart);
}

void SaveImagePromptMode::ShowText(const char* node, const char* key)
{
    // Looked up from the root node: the Prompt node, then the named text under it.
    const std::vector<ObjectID> path = {ObjectID(SaveImagePromptNames::Prompt), ObjectID(node)};
    SetScreenMarkup(FindNode<StyledTextSpriteNode>(GetRootNode(), path), LocalizedTextManager::Instance().GetText(key));
}

void SaveImagePromptMode::Enter()
{
    if (!EnterFrame())
        return;
    ShowText(SaveImagePromptNames::Title, SaveImagePromptNames::TitleText);
    ShowText(SaveImagePromptNames::Instructions, SaveImagePromptNames::InstructionsText);
    ShowText(SaveImagePromptNames::FileLocation, SaveImagePromptNames::PathText);
    const std::vector<ObjectID> address = {ObjectID(SaveImagePromptNames::Prompt),
                                           ObjectID(SaveImagePromptNames::Address)};
    // Characters differ in width: a folder of wide letters is shortened until it fits its line.
    const std::wstring folder = GetDocumentsFolder();
    auto* addressNode = FindNode<StyledTextSpriteNode>(GetRootNode(), address);
    // Starts at MaxAddressLength (50) and drops one character while the laid-out text takes more
    // than one line. It stops at MinAddressLength (12) even if still wrapped, and after one try
    // when the node is missing.
    for (std::size_t length = MaxAddressLength;; --length)
    {
        SetScreenPlainText(addressNode, AddressText(folder, length));
        if (!addressNode || addressNode->GetLayout().lines.size() <= 1 || length <= MinAddressLength)
            break;
    }
    if (auto* field = dynamic_cast<TextEditNode*>(FindByName(FieldName())))
        field->SetFocus();
}

void SaveImagePromptMode::OnNodeEvent(const Label& event, const Label& subject)
{
    if (event != ButtonClickEvent())
        return;
    if (subject == OKButton())
        Save();
    else if (subject == CancelButton())
        PopMode();
}

void SaveImagePromptMode::Save()
{
    auto* field = dynamic_cast<TextEditNode*>(FindByName(FieldName()));
    // A missing field counts as a refused name, so the general error text is shown.
    const SaveOutcome outcome = field ? WriteImage(field->GetText()) : SaveOutcome::NameRefused;
    if (outcome == SaveOutcome::Saved)
    {
        PopMode();
        return;
    }
    // The general error text covers NameRefused.
    const char* text = SaveImagePromptNames::ErrorText;
    if (outcome == SaveOutcome::NameTaken)
        text = SaveImagePromptNames::NameTakenText;
    else if (outcome == SaveOutcome::WriteFailed)
        text = SaveImagePromptNames::DiskErrorText;
    ShowText(SaveImagePromptNames::Instructions, text);
}

SaveImagePromptMode::SaveOutcome SaveImagePromptMode::WriteImage(const std::wstring& name)
{
    // Without a file system the outcome is NameRefused, so the player sees the name error text.
    if (!IsValidFileName(name) || !HasFileSystem())
        return SaveOutcome::NameRefused;
    IFileSystem& files = GetFileSystem();
    const FilePath target(DocumentsPartition, L".", name, L".png");
    FilePath existing = target;
    // An existing name gets NameTaken before anything is written; the rename below catches a name
    // taken later.
    if (files.Exists(existing))
    {
        Log("The picture %ls exists already\n", target.GetFileName().c_str());
        return SaveOutcome::NameTaken;
    }

    FilePath temporary = target;
    // The temporary file's extension becomes ".png.tmp".
    temporary.extension += L".tmp";
    IStream* stream = CreateTemporaryFile(files, temporary);
    if (!stream)
    {
        Log("Could not create the picture %ls: %s\n", temporary.GetFileName().c_str(), std::strerror(errno));
        return SaveOutcome::WriteFailed;
    }
    // Only an exception from SavePNG clears this; the stream is closed on both paths before any
    // rename or delete.
    bool written = true;
    try
    {
        SavePNG(*stream, *picture);
    }
    catch (const std::exception& error)
    {
        Log("Could not write the picture %ls: %s\n", target.GetFileName().c_str(), error.what());
        written = false;
    }
    files.Close(stream);
    if (written)
    {
        // Whatever holds the name by now (a file another program made meanwhile, or a folder,
        // which Exists does not count) is kept, and the name is taken.
        errno = 0;
        // errno was cleared just before, so a failure read below comes from this rename.
        if (files.RenameToNew(temporary, target))
            return SaveOutcome::Saved;
        // Copied before Delete, which could change errno.
        const int error = errno;
        files.Delete(temporary);
        if (error == EEXIST)
        {
            Log("The picture %ls exists already\n", target.GetFileName().c_str());
            return SaveOutcome::NameTaken;
        }
        Log("Could not name the picture %ls: %s\n", target.GetFileName().c_str(), std::strerror(error));
        return SaveOutcome::WriteFailed;
    }
    // The PNG write threw: the temporary file is removed and the name stays free.
    files.Delete(temporary);
    return SaveOutcome::WriteFailed;
}
