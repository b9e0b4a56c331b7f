#pragma once
#include "Base/AttributeContainer.h"
#include "Platform/FilePath.h"

#include <string>

namespace Tavrin {

class AccountStream;
class MemoryStream;

// One player's settings: an XML file of "record" elements (name, value) in the user data
// partition. Every read parses the file; every write builds the whole new file in memory,
// writes it to "<file>.tmp" beside it and renames that over the file, so a failed or cut-off
// write leaves the old file intact. A malformed file makes getters and setters throw
// xml_error; a missing file reads as an account without records. A file larger than
// MaxFileSize is never read: it reads as unreadable, and is refused at start-up.
class Account
{
public:
    // The game's largest profile is about 2.6 KB (30 level records, a 16-character name all
    // escaped, a dozen settings); the engine's raw-byte records stay quick up to about 10 MB.
    // A file past 16 MB is no profile the game wrote, and reading it whole would stall the start.
    static constexpr unsigned MaxFileSize = 16u << 20;

    // The records every account file holds: the player's name and whether it is current.
    static const std::wstring NameKey;
    static const std::wstring CurrentKey;

    // An existing account: reads its name and current flag from the file.
    // Throws xml_error when the file holds no well-formed document, engine_error when it is
    // larger than MaxFileSize (the file is left as it is).
    explicit Account(const FilePath& path);
    // A new account: writes the name record and IsCurrent "false".
    Account(const FilePath& path, const std::wstring& name);

    const std::wstring& GetName() const { return name; }
    bool IsCurrent() const { return isCurrent; }
    bool IsNew() const { return isNew; }
    const FilePath& GetPath() const { return path; }

    bool HasValue(const std::wstring& key) const;
    // Attributes of the last record named key; empty when none.
    AttributeContainer ReadRecord(const std::wstring& key) const;
    std::wstring GetString(const std::wstring& key) const;
    std::wstring GetString(const std::wstring& key, const std::wstring& defaultValue) const;
    int GetInt(const std::wstring& key, int defaultValue) const;
    float GetFloat(const std::wstring& key, float defaultValue) const;
    bool GetBool(const std::wstring& key, bool defaultValue) const;

    // Setters return false when nothing was written: the file exists but cannot be read, or
    // the new file could not be written whole (the old file then stays as it was).
    bool SetString(const std::wstring& key, const std::wstring& text) { return SetValue(key, text); }
    bool SetInt(const std::wstring& key, int value);
    bool SetFloat(const std::wstring& key, float value);
    bool SetDouble(const std::wstring& key, double value);
    bool SetBool(const std::wstring& key, bool value) { return SetValue(key, value ? L"true" : L"false"); }
    bool SetValue(const std::wstring& key, const std::wstring& text);
    bool DeleteValue(const std::wstring& key);

    // A stream over the record's bytes (Base64 in the file), owned by the caller. Deleting it
    // stores its content only when it was written to.
    AccountStream* OpenValueStream(const std::wstring& key);
    // Reads up to size bytes of a raw-byte record; writes nothing. Returns the bytes read.
    int ReadData(const std::wstring& key, void* buffer, int size) const;
    // Stores size bytes as the record's value in one rewrite. Returns size, or 0 on failure.
    int WriteData(const std::wstring& key, const void* data, int size);

private:
    friend class AccountManager;

    enum class FileState
    {
        Missing,
        Unreadable,
        TooLarge,
        Read
    };

    FileState ReadFile(MemoryStream& content) const;
    bool WriteFile(const MemoryStream& content) { return WriteFile(path, content); }
    // Writes the whole file through a temporary file renamed over it.
    static bool WriteFile(const FilePath& path, const MemoryStream& content);
    void SetNameField(const std::wstring& newName) { name = newName; }
    void SetCurrentField(bool current) { isCurrent = current; }

    FilePath path;
    std::wstring name;
    bool isCurrent = false;
    bool isNew = false;
};

// Told of every account file write that failed, with the file's name ("<name>.act") and the
// system's error number (0 when none is known). Null for none. Main thread.
using AccountWriteFailureHandler = void (*)(const std::wstring& file, int error);
void SetAccountWriteFailureHandler(AccountWriteFailureHandler handler);

}
