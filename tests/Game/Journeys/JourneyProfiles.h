#pragma once
// Profile files read from the disk as the game's next start would find them: whether each is a
// whole document, its records, and the level records in them. Nothing here needs the game's
// file system, so the files can be read after the game has shut down.
#include "App/LevelSaveRecord.h"
#include "Base/Base64.h"
#include "Base/MemoryStream.h"
#include "Base/XMLReader.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace JourneyProfiles {

struct Profile
{
    std::string path;
    bool whole = false;
    std::string problem;  // why it is not whole
    std::map<std::wstring, std::wstring> records;  // name to value; the last of a name wins

    std::wstring Name() const { return Value(L"Tavrin::AccountManager::Name"); }
    bool IsCurrent() const { return Value(L"Tavrin::AccountManager::IsCurrent") == L"true"; }
    bool Has(const std::wstring& key) const { return records.count(key) != 0; }
    std::wstring Value(const std::wstring& key) const
    {
        auto found = records.find(key);
        return found == records.end() ? std::wstring() : found->second;
    }
};

inline std::wstring Wide(const std::string& text)
{
    return std::wstring(text.begin(), text.end());
}

inline std::string Bytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// One ".act" file: one "account" element holding "record" elements, parsed to its end.
inline Profile ReadProfile(const std::string& path)
{
    Profile profile;
    profile.path = path;
    const std::string bytes = Bytes(path);
    try
    {
        Tavrin::ReadOnlyMemoryStream stream(Wide(path), bytes.data(), unsigned(bytes.size()));
        Tavrin::XMLReader reader(stream);
        int depth = 0;
        int roots = 0;
        while (!reader.AtEnd())
        {
            const Tavrin::XMLElement* element = reader.Next();
            if (element->IsStart())
            {
                if (depth == 0)
                    ++roots;
                if (depth == 0 && element->name != L"account")
                    profile.problem = "the root is not \"account\"";
                if (depth == 1 && element->name == L"record")
                {
                    const wchar_t* name = element->GetString(L"name", nullptr);
                    const wchar_t* value = element->GetString(L"value", nullptr);
                    if (name)
                        profile.records[name] = value ? value : L"";
                }
                ++depth;
            }
            else if (element->IsEnd())
                --depth;
        }
        if (roots != 1 || depth != 0)
            profile.problem = "not one whole \"account\" element";
    }
    catch (const Tavrin::xml_error& error)
    {
        profile.problem = error.what();
    }
    profile.whole = profile.problem.empty();
    return profile;
}

// Every file of the folder with the extension, sorted.
inline std::vector<std::string> FilesIn(const std::string& folder, const std::string& extension)
{
    std::vector<std::string> files;
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        if (it->path().extension() == extension)
            files.push_back(it->path().string());
    std::sort(files.begin(), files.end());
    return files;
}

inline std::vector<Profile> ReadProfiles(const std::string& folder)
{
    std::vector<Profile> profiles;
    for (const std::string& file : FilesIn(folder, ".act"))
        profiles.push_back(ReadProfile(file));
    return profiles;
}

// Null when no profile has the name.
inline const Profile* Named(const std::vector<Profile>& profiles, const std::wstring& name)
{
    for (const Profile& profile : profiles)
        if (profile.whole && profile.Name() == name)
            return &profile;
    return nullptr;
}

// False when the profile holds no whole record for the level.
inline bool LevelRecord(const Profile& profile, const std::string& level, LevelSaveRecord& record)
{
    if (!profile.Has(Wide(level)))
        return false;
    Tavrin::MemoryStream bytes(L"record");
    Tavrin::Base64Decode(profile.Value(Wide(level)), bytes);
    if (bytes.GetSize() != unsigned(LevelSaveRecord::Size))
        return false;
    LevelSaveRecord::Bytes raw = {};
    std::copy(bytes.GetBuffer().begin(), bytes.GetBuffer().end(), raw.begin());
    record = LevelSaveRecord::FromBytes(raw);
    return true;
}

// The record as the profile would hold it, Base64 like the game writes it.
inline std::wstring EncodeRecord(const LevelSaveRecord& record)
{
    const LevelSaveRecord::Bytes raw = record.ToBytes();
    Tavrin::MemoryStream bytes(L"record");
    bytes.Write(raw.data(), unsigned(raw.size()));
    bytes.Seek(Tavrin::SeekBegin, 0);
    return Tavrin::Base64Encode(bytes);
}

}
