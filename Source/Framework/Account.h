#pragma once
#include "Base/AttributeContainer.h"
#include "Platform/FilePath.h"

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Tavrin {

class AccountStream;
class MemoryStream;

// One player's settings: an XML file of "record" elements (name, value) in the user data
// partition. Every read answers from the file as it is on disk: from what the last parse found
// while the file keeps the identity it had then (FileIdentity, a stat), else from a new parse:
// the file changed, was changed too lately for a change to show in its times, or the record or
// key is longer than the parse keeps (see CachedTextLimit). Every write builds the whole new
// file in memory, writes it to "<file>.tmp" beside it (created new, never through what stands
// at that name; a unique name beside it when something else than a leftover of ours holds that
// name, see CreateTemporaryFile) and renames that over the file, so a failed or cut-off write
// leaves the old file intact. Main thread only (the getters keep the parse).
// A setter that would not change the file writes nothing. A write the disk refuses, or whose
// file would be larger than MaxFileSize (reported as EFBIG), keeps its records in memory:
// getters see them, and the next write that succeeds puts them down too, so a new account
// whose folder cannot be written yet gets its whole file (its name included) once it can.
// A missing or empty file is written as a whole account: name, current flag and
// the records. A malformed file makes getters and setters throw xml_error; a missing file
// reads as an account without records. A file larger than MaxFileSize, or that is not a
// regular file, is never read: it reads as unreadable, and is refused at start-up.
class Account
{
public:
    // The game's largest profile is about 2.6 KB (30 level records, a 16-character name all
    // escaped, a dozen settings); the engine's raw-byte records stay quick up to about 10 MB.
    // A file past 16 MB is no profile the game wrote, and reading it whole would stall the start.
    static constexpr unsigned MaxFileSize = 16u << 20;
    // What a parse keeps for the getters, in characters: a record's key and attributes at most
    // each, and all of them together at most CachedTotalLimit; the rest is parsed again when asked.
    static constexpr std::size_t CachedTextLimit = 64u << 10;
    static constexpr std::size_t CachedTotalLimit = 1u << 20;

    // The records every account file holds: the player's name and whether it is current.
    static const std::wstring NameKey;
    static const std::wstring CurrentKey;

    // An existing account: reads its name and current flag from the file.
    // Throws xml_error when the file holds no well-formed document, engine_error when it is
    // larger than MaxFileSize or cannot be opened as a regular file (the file is left as it is).
    explicit Account(const FilePath& path);
    // A new account: writes the name record and IsCurrent "false", in one write.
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

    // Setters return false when the setting is not on disk: the file exists but cannot be read,
    // or the new file could not be written whole or would be too large to read back (the old
    // file then stays as it was, and the setting waits in memory for the next write).
    bool SetString(const std::wstring& key, const std::wstring& text) { return SetValue(key, text); }
    bool SetInt(const std::wstring& key, int value);
    bool SetFloat(const std::wstring& key, float value);
    bool SetDouble(const std::wstring& key, double value);
    bool SetBool(const std::wstring& key, bool value) { return SetValue(key, value ? L"true" : L"false"); }
    bool SetValue(const std::wstring& key, const std::wstring& text);
    bool DeleteValue(const std::wstring& key);
    // Whether records wait in memory: for a write the disk refused, or held by a batch.
    bool HasUnsavedRecords() const { return !unsaved.empty(); }

    // While writes are held (counted), setters only keep their records in memory and return
    // true; the last release writes them all in one rewrite and returns its result.
    void HoldWrites() { ++heldWrites; }
    bool ReleaseWrites();
    // Tries the waiting records once more, in one rewrite; true when none are left waiting.
    bool WriteUnsaved();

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

    using Records = std::vector<std::pair<std::wstring, std::wstring>>;

    // A new account holding the name, IsCurrent "false" and more, written in one go.
    Account(const FilePath& path, const std::wstring& name, const Records& more);

    // What a parse of the file found, for the getters (see Account.cpp).
    struct Parse;
    // A record the caller wants whole out of a parse.
    struct Wanted
    {
        const std::wstring& key;
        AttributeContainer* record;  // the last record of that key; null to know only whether it is there
        bool found = false;
    };

    FileState ReadFile(MemoryStream& content) const;
    // Looks key up in the file; fills record (when not null) with its last record.
    bool FindRecord(const std::wstring& key, AttributeContainer* record) const;
    // Parses the file as it is now, filling wanted, and keeps what it found while the file stays
    // so. A fault is kept in the parse, not thrown.
    std::shared_ptr<const Parse> ParseFile(std::vector<Wanted>& wanted, FileState& state, bool& hasRoot) const;
    // One rewrite setting every record of records (see the class); what names the setting
    // for the log.
    bool WriteRecords(const Records& records, const std::wstring& what);
    bool WriteFile(const MemoryStream& content)
    {
        parsed.reset();
        return WriteFile(path, content);
    }
    // Writes the whole file through a temporary file renamed over it; refuses content larger
    // than MaxFileSize before touching the disk.
    static bool WriteFile(const FilePath& path, const MemoryStream& content);
    void SetNameField(const std::wstring& newName) { name = newName; }
    void SetCurrentField(bool current) { isCurrent = current; }

    FilePath path;
    std::wstring name;
    bool isCurrent = false;
    bool isNew = false;
    Records unsaved;  // set this run, not on disk yet: held, or the disk refused them
    mutable std::shared_ptr<const Parse> parsed;  // the last parse, while its file may still stand
    int heldWrites = 0;
};

// Holds an account's writes for a scope, so that the settings set in it cost one rewrite
// (see Account::HoldWrites). A null account holds nothing. Failures are logged, never thrown.
class AccountWriteBatch
{
public:
    explicit AccountWriteBatch(Account* account) : account(account)
    {
        if (account)
            account->HoldWrites();
    }
    ~AccountWriteBatch();
    AccountWriteBatch(const AccountWriteBatch&) = delete;
    AccountWriteBatch& operator=(const AccountWriteBatch&) = delete;

private:
    Account* account;
};

// Told of every account file write that failed, with the file's name ("<name>.act") and the
// system's error number (0 when none is known). Null for none. Main thread.
using AccountWriteFailureHandler = void (*)(const std::wstring& file, int error);
void SetAccountWriteFailureHandler(AccountWriteFailureHandler handler);

}
