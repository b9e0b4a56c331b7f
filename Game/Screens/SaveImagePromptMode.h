#pragma once
#include "Screens/FrontEndScreen.h"

#include <memory>
#include <string>

namespace Tavrin {
class Image;
}

// The overlay in which the player names the dress-up photo and saves it as a PNG file in the
// documents folder. The layout "SaveFileLayout" must be loaded already (the dress-up group
// holds it). OK saves and closes; a name that is refused shows the name's error text, a name
// already taken its own, a write that fails the disk's, and the prompt stays open; Cancel closes
// without writing.
class SaveImagePromptMode : public FrontEndScreen
{
public:
    // Takes its own copy of the picture; the caller keeps its image.
    explicit SaveImagePromptMode(const Tavrin::Image& picture);
    ~SaveImagePromptMode() override;

    void Enter() override;
    void Leave() override {}
    bool IsOpaque() override { return false; }

    // Reads the typed name and writes the picture; closes the prompt when the file is whole on
    // disk, shows the error text otherwise.
    virtual void Save();
    enum class SaveOutcome
    {
        Saved,
        NameRefused,  // not a valid name
        NameTaken,  // something holds the name (a file, a folder, a link...)
        WriteFailed  // the disk refused the file (full, or the folder cannot be written)
    };
    // Writes the picture as name + ".png" into the documents partition, never over an existing
    // file. The pixels go to "<name>.png.tmp", created new (the game's own name: a leftover of a
    // cut-off save there is removed first; anything else standing there, a link or a folder, is
    // left as it is and a unique name beside it is used, see CreateTemporaryFile), renamed
    // to the name once complete with RenameToNew, which never replaces what holds it; nothing
    // holds the name before, so a save that fails or is cut off at any point leaves the name free
    // and no partial file.
    SaveOutcome WriteImage(const std::wstring& name);

    // A name that stays inside the documents folder: not empty or blank, at most
    // MaxNameLength characters, no "/", "\", ":" or control character, no leading ".".
    static bool IsValidFileName(const std::wstring& name);
    static constexpr std::size_t MaxNameLength = 64;
    // The folder as shown on its one line: as it is, or shortened in the middle when longer
    // than maxLength characters. Enter shortens it further while the line does not fit.
    static std::wstring AddressText(const std::wstring& folder, std::size_t maxLength = MaxAddressLength);
    static constexpr std::size_t MaxAddressLength = 50;
    static constexpr std::size_t MinAddressLength = 12;

    const Tavrin::Image& GetPicture() const { return *picture; }

    static const Tavrin::Label& OKButton();
    static const Tavrin::Label& CancelButton();

protected:
    void OnNodeEvent(const Tavrin::Label& event, const Tavrin::Label& subject) override;

private:
    void ShowText(const char* node, const char* key);

    std::unique_ptr<Tavrin::Image> picture;
};
