/*
 * Keeps one player's settings as "record" elements inside an "account" element of an XML file, and
 * answers reads from a cached parse or a fresh one. ReadFile pulls the whole file into memory
 * under the size cap. ParseFile walks it, fills the records the caller wants, and caches what fits
 * while the file's identity is settled. FindRecord answers from that cache or parses again. Writes
 * merge waiting and new records, rebuild the file in WriteRecords by copying the old one with
 * those records replaced or appended, and hand it to WriteFile, which writes a temporary file and
 * renames it over the old one.
 */
#include "Framework/Account.h"

#include "Base/Base64.h"
#include "Base/Label.h"
#include "Platform/System/Log.h"
#include "Platform/System/TextFormat.h"
#include "Base/XMLReader.h"
#include "Base/XMLWriter.h"
#include "Framework/AccountStream.h"
#include "Framework/ScopedFileStream.h"
#include "Platform/IFileSystem.h"
#include "Base/MemoryStream.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <cwchar>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Tavrin {

// The names of the two records every account file holds; the constructors read and write them like
// any other key.
const std::wstring Account::NameKey = L"Tavrin::AccountManager::Name";
const std::wstring Account::CurrentKey = L"Tavrin::AccountManager::IsCurrent";

// What a parse of the file found, kept while the file has the identity it had then.
struct Account::Parse
{
    // Taken before the file was read, so a change made between the identity check and the read
    // shows as a mismatch at the next lookup.
    FileIdentity identity;
    // The last record of each key; null when it was too long to keep (parsed again when asked).
    std::unordered_map<std::wstring, std::unique_ptr<AttributeContainer>> records;
    bool allKeys = true;  // false when a key was not kept: one not found is looked for in the file
    std::unique_ptr<xml_error> fault;  // where the file stops parsing, after the records before it
};

namespace {

const std::wstring accountElement = L"account";
const std::wstring recordElement = L"record";

// True only for a start tag named "record" whose name attribute equals key; a record without a
// name attribute never matches.
bool IsRecord(const XMLElement& element, const std::wstring& key)
{
    if (!element.IsStart() || element.name != recordElement)
        return false;
    const wchar_t* name = element.GetString(L"name", nullptr);
    return name && key == name;
}

// Set through SetAccountWriteFailureHandler; while it is null, failures are only logged.
AccountWriteFailureHandler writeFailureHandler = nullptr;

void ReportWriteFailure(const FilePath& path, int error)
{
    const std::wstring file = path.name + path.extension;
    // An error number of 0 is logged as "unknown error", and it still reaches the handler as 0.
    Log("Could not write account file %ls: %s\n", file.c_str(), error ? std::strerror(error) : "unknown error");
    if (writeFailureHandler)
        writeFailureHandler(file, error);
}

void WriteRecord(XMLWriter& writer, const std::wstring& key, const std::wstring& text)
{
    // Leaves the record open: callers either close it with EndElement or, when it replaces a
    // record of the old file, let that record's copied end tag close it.
    writer.StartElement(recordElement);
    writer.Attribute(L"name", key);
    writer.Attribute(L"value", text);
}

using Records = std::vector<std::pair<std::wstring, std::wstring>>;

// The position of key in records, or -1.
int IndexOf(const Records& records, const std::wstring& key)
{
    for (std::size_t i = 0; i < records.size(); ++i)
        if (records[i].first == key)
            return int(i);
    return -1;
}

// Replaces the value of key in place, or adds it at the end.
void SetIn(Records& records, const std::wstring& key, const std::wstring& text)
{
    // Matches the first entry with key, so a list built only through SetIn holds each key once and
    // the last value wins: setting "Volume" to "80" and then to "60" leaves one pair ("Volume",
    // "60").
    const int at = IndexOf(records, key);
    if (at < 0)
        records.emplace_back(key, text);
    else
        records[std::size_t(at)].second = text;
}

// Characters an attribute map holds, with a little for each entry.
std::size_t TextSize(const AttributeContainer& attributes)
{
    std::size_t size = 0;
    // A record name="Volume" value="80" counts 4+6+16 plus 5+2+16, which makes 49 characters.
    for (const auto& attribute : attributes.GetAttributes())
        size += attribute.first.size() + attribute.second.size() + 16;
    return size;
}

// The index in records of the record that element starts, or -1.
int RecordIndex(const Records& records, const XMLElement& element)
{
    if (!element.IsStart() || element.name != recordElement)
        return -1;
    const wchar_t* name = element.GetString(L"name", nullptr);
    // A record without a name attribute is not matched, so the caller copies it as it is.
    return name ? IndexOf(records, name) : -1;
}

}

Account::Account(const FilePath& path) : path(path)
{
    // Walk the whole document once, so that a file that does not parse (or holds nothing)
    // is refused here rather than by a later getter.
    AttributeContainer nameRecord;
    AttributeContainer currentRecord;
    std::vector<Wanted> wanted = {{NameKey, &nameRecord}, {CurrentKey, &currentRecord}};
    FileState state = FileState::Missing;
    bool hasRoot = false;
    // A missing file leaves the content empty and no start tag is found, so hasRoot stays false
    // and the no-element error below refuses it too.
    const std::shared_ptr<const Parse> parse = ParseFile(wanted, state, hasRoot);
    // State is checked before the fault: a refused file parses as empty, which would otherwise
    // show up as the no-element error.
    if (state == FileState::TooLarge)
        throw engine_error("Source\\Framework\\Account", __LINE__,
                           ToNarrow(path.name + path.extension) + " is larger than " +
                               std::to_string(MaxFileSize >> 20) + " MB, far larger than a profile; left as it is");
    if (state == FileState::Unreadable)
        throw engine_error("Source\\Framework\\Account", __LINE__,
                           ToNarrow(path.name + path.extension) +
                               " cannot be read as a file (not a regular file, or not readable); left as it is");
    if (parse->fault)
        throw xml_error(*parse->fault);
    if (!hasRoot)
        throw xml_error("Source\\Framework\\Account", __LINE__, ToNarrow(path.name) + "(1): no element found");
    // Both values come from the last record of their key in the file; a file without a current
    // record gives false.
    name = nameRecord.GetStringCopy(L"value");
    isCurrent = currentRecord.GetBool(L"value", false);
}

Account::Account(const FilePath& path, const std::wstring& name) : Account(path, name, Records())
{
}

Account::Account(const FilePath& path, const std::wstring& name, const Records& more)
    : path(path),
      name(name),
      isNew(true)
{
    // Name and current flag come first; a key in more that repeats one of them replaces its value
    // in place rather than adding a second record.
    Records records = {{NameKey, name}, {CurrentKey, L"false"}};
    for (const auto& record : more)
        SetIn(records, record.first, record.second);
    // The result is not checked: when the disk write fails, WriteRecords keeps these records in
    // unsaved, and the next write that succeeds puts them down with the name.
    WriteRecords(records, NameKey);
}

Account::FileState Account::ReadFile(MemoryStream& content) const
{
    // Without a file system every account reads as missing, with no records.
    if (!HasFileSystem())
        return FileState::Missing;
    IFileSystem& fileSystem = GetFileSystem();
    ScopedFileStream file(&fileSystem, path, FileAccessRead, FileOpenExisting);
    if (!file.Get())
    {
        FilePath found(path);
        // A name that exists but cannot be opened is kept apart from one that is absent; only the
        // first is refused at start-up.
        return fileSystem.Exists(found) ? FileState::Unreadable : FileState::Missing;
    }
    // Read in blocks, never past the limit: the size a stream reports wraps past 4 GB. A file
    // too large leaves the content empty.
    IStream& stream = *file.Get();
    if (stream.GetSize() > MaxFileSize)
        return FileState::TooLarge;
    // Starts at the reported size and grows in 64 KiB steps whenever less than that is free, so a
    // file larger than reported is still read to its end; a 100-byte file gets 65536 bytes of room
    // before its single read of 100.
    std::vector<unsigned char> bytes(stream.GetSize());
    std::size_t used = 0;
    while (!stream.AtEnd())
    {
        if (bytes.size() - used < (1u << 16))
            bytes.resize(used + (1u << 16));
        const unsigned count = stream.Read(bytes.data() + used, unsigned(bytes.size() - used));
        // A read that yields nothing before the end would loop forever, so the file counts as
        // unreadable.
        if (count == 0)
            return FileState::Unreadable;
        used += count;
        // The check above trusts the reported size; this one counts the bytes actually read.
        if (used > MaxFileSize)
            return FileState::TooLarge;
    }
    // Content is written only after the whole read succeeded, so every other state leaves it
    // empty.
    if (used > 0)
        content.Write(bytes.data(), unsigned(used));
    // Rewound past the bytes just written, so the reader starts at the first byte.
    content.Seek(SeekBegin, 0);
    return FileState::Read;
}

bool Account::WriteFile(const FilePath& path, const MemoryStream& content)
{
    if (!HasFileSystem())
        return false;
    // A file the next read would refuse loses the profile at the next start: refused as a full
    // disk is, the old file kept.
    if (content.GetBuffer().size() > MaxFileSize)
    {
        ReportWriteFailure(path, EFBIG);
        return false;
    }
    IFileSystem& fileSystem = GetFileSystem();
    // The temporary lies in the file's own directory as "<name><extension>.tmp", so the rename
    // stays within one directory.
    FilePath temporary(path.partition, path.GetDirectory(), path.name + path.extension, L".tmp");
    IStream* file = CreateTemporaryFile(fileSystem, temporary);
    if (!file)
    {
        ReportWriteFailure(path, errno);
        return false;
    }
    const std::vector<unsigned char>& bytes = content.GetBuffer();
    unsigned size = unsigned(bytes.size());
    // Cleared so that an errno left by an earlier call is not taken as the reason this write fell
    // short.
    errno = 0;
    bool written = size == 0 || file->Write(bytes.data(), size) == size;
    // A short write without a reason is a full disk: the stream wrote what fitted.
    int error = written ? 0 : (errno ? errno : ENOSPC);
    fileSystem.Close(file);
    if (written)
    {
        errno = 0;
        // The old file is replaced only after all of the content is in the temporary; until then
        // it stays as it was.
        if (!fileSystem.Rename(temporary, path))
        {
            error = errno;
            written = false;
        }
    }
    if (!written)
    {
        // Only the temporary is removed; the file itself was never touched.
        fileSystem.Delete(temporary);
        ReportWriteFailure(path, error);
        return false;
    }
    return true;
}

std::shared_ptr<const Account::Parse> Account::ParseFile(std::vector<Wanted>& wanted, FileState& state,
                                                         bool& hasRoot) const
{
    // The identity before the read: a change after it shows in the next one (when settled).
    FileIdentity identity;
    // Without an identity the parse serves this one call and is never cached.
    const bool identified = HasFileSystem() && GetFileSystem().GetIdentity(path, identity);
    // The stream is named after the file, so xml_error messages read "<name>(<line>): ...".
    MemoryStream content(path.name);
    state = ReadFile(content);
    auto parse = std::make_shared<Parse>();
    parse->identity = identity;
    hasRoot = false;
    std::size_t kept = 0;
    XMLReader reader(content);
    try
    {
        while (!reader.AtEnd())
        {
            XMLElement* element = reader.Next();
            if (!element->IsStart())
                continue;
            // Any start tag counts here: the first one seen is the root.
            hasRoot = true;
            if (element->name != recordElement)
                continue;
            const wchar_t* name = element->GetString(L"name", nullptr);
            if (!name)
                continue;
            const std::size_t size = TextSize(*element);
            const std::size_t keySize = std::wcslen(name) + 16;
            // A key too long to keep, or a new key once the budget is spent, is not stored and
            // clears allKeys, so a cache miss no longer proves the key absent; a key already in
            // the map stays, its cost already paid.
            if (keySize > CachedTextLimit || (kept + keySize > CachedTotalLimit && !parse->records.count(name)))
            {
                parse->allKeys = false;
            }
            else
            {
                // A key's own cost is counted once however many records it has; each later record
                // of it replaces the earlier one, so the map holds the last record of every key.
                auto inserted = parse->records.emplace(name, nullptr);
                if (inserted.second)
                    kept += keySize;
                std::unique_ptr<AttributeContainer>& record = inserted.first->second;
                record.reset();
                // A record over either limit keeps a null entry, so its key is known to be there
                // but its attributes must be parsed again; a 70000-character value passes
                // CachedTextLimit (65536) and stays null even with budget left.
                if (size <= CachedTextLimit && kept + size <= CachedTotalLimit)
                {
                    record = std::make_unique<AttributeContainer>(element->GetAttributes());
                    kept += size;
                }
            }
            for (Wanted& want : wanted)
            {
                if (want.key != name)
                    continue;
                want.found = true;
                // Taken, not copied, when long: a value can be megabytes long, and the reader
                // is done with it (name goes with it).
                if (want.record && size > CachedTextLimit)
                {
                    *want.record = std::move(*element);
                    // The loop stops here, so a later wanted entry with the same key is not filled
                    // from this record.
                    break;
                }
                // A later record of the same key overwrites this one, so each wanted record ends
                // up as the last one in the file.
                if (want.record)
                    *want.record = AttributeContainer(element->GetAttributes());
            }
        }
    }
    catch (const xml_error& error)
    {
        // Records found before the fault stay in the parse; each caller decides whether the fault
        // bears on its answer.
        parse->fault = std::make_unique<xml_error>(error);
    }
    // Kept only when no change can hide from the identity: one made after a change in the
    // same clock tick keeps the times.
    parsed.reset();
    // Missing or unreadable files are never cached, so each lookup on them reads the file again.
    if (state == FileState::Read && identified && identity.settled)
        parsed = parse;
    return parse;
}

bool Account::FindRecord(const std::wstring& key, AttributeContainer* record) const
{
    FileIdentity identity;
    // Keys longer than CachedTextLimit were never kept, so they always take the parse path; so
    // does a file whose identity moved since the cached parse.
    if (parsed && key.size() <= CachedTextLimit && HasFileSystem() && GetFileSystem().GetIdentity(path, identity) &&
        identity == parsed->identity)
    {
        const auto found = parsed->records.find(key);
        // Presence alone is answered before the fault check, because the key's record was seen
        // ahead of the fault.
        if (found != parsed->records.end() && !record)
            return true;
        // A record is asked for, and the last one of its key may lie past the fault, so the fault
        // is thrown.
        if (parsed->fault)
            throw xml_error(*parsed->fault);
        if (found != parsed->records.end() && found->second)
        {
            *record = *found->second;
            return true;
        }
        // A null entry (a record too long to keep) or a miss after some keys were dropped decides
        // nothing; both fall through to a fresh parse.
        if (found == parsed->records.end() && parsed->allKeys)
            return false;
    }
    std::vector<Wanted> wanted = {{key, record}};
    FileState state = FileState::Missing;
    bool hasRoot = false;
    const std::shared_ptr<const Parse> parse = ParseFile(wanted, state, hasRoot);
    // Whether the key is there is known once its record was seen; its record, at the end.
    if (parse->fault && !(wanted.front().found && !record))
        throw xml_error(*parse->fault);
    return wanted.front().found;
}

bool Account::HasValue(const std::wstring& key) const
{
    // Waiting records are checked first, so a setting that has not reached disk still reads as
    // present.
    return IndexOf(unsaved, key) >= 0 || FindRecord(key, nullptr);
}

AttributeContainer Account::ReadRecord(const std::wstring& key) const
{
    AttributeContainer record;
    const int waiting = IndexOf(unsaved, key);
    // A waiting record shadows the file and gets the same two attributes that a file record has.
    if (waiting >= 0)
    {
        record.SetAttribute(L"name", key);
        record.SetAttribute(L"value", unsaved[std::size_t(waiting)].second);
        return record;
    }
    // The result is ignored: a missing key leaves record empty, which the getters turn into their
    // defaults.
    FindRecord(key, &record);
    return record;
}

void SetAccountWriteFailureHandler(AccountWriteFailureHandler handler)
{
    writeFailureHandler = handler;
}

std::wstring Account::GetString(const std::wstring& key) const
{
    return ReadRecord(key).GetStringCopy(L"value");
}

std::wstring Account::GetString(const std::wstring& key, const std::wstring& defaultValue) const
{
    AttributeContainer record = ReadRecord(key);
    // Has separates an absent value from an empty one, so only a missing record or attribute
    // yields the default.
    return record.Has(L"value") ? record.GetStringCopy(L"value") : defaultValue;
}

int Account::GetInt(const std::wstring& key, int defaultValue) const
{
    return ReadRecord(key).GetInt(L"value", defaultValue);
}

float Account::GetFloat(const std::wstring& key, float defaultValue) const
{
    return ReadRecord(key).GetFloat(L"value", defaultValue);
}

bool Account::GetBool(const std::wstring& key, bool defaultValue) const
{
    return ReadRecord(key).GetBool(L"value", defaultValue);
}

bool Account::SetInt(const std::wstring& key, int value)
{
    return SetValue(key, (TextFormat(L"%1:d%") % value).str());
}

bool Account::SetFloat(const std::wstring& key, float value)
{
    return SetValue(key, (TextFormat(L"%1%") % value).str());
}

bool Account::SetDouble(const std::wstring& key, double value)
{
    return SetValue(key, (TextFormat(L"%1%") % value).str());
}

bool Account::SetValue(const std::wstring& key, const std::wstring& text)
{
    if (heldWrites > 0)
    {
        // While held, the record is only kept in memory; the file is rewritten once, at the last
        // release.
        SetIn(unsaved, key, text);
        return true;
    }
    // Waiting records go along with the new one, so a write that succeeds also puts down what
    // earlier writes could not.
    Records records = unsaved;
    SetIn(records, key, text);
    return WriteRecords(records, key);
}

bool Account::ReleaseWrites()
{
    // With two holds, the first release takes the count from 2 to 1 and returns true, and the
    // second takes it to 0 and writes; a release without any hold writes too.
    if (heldWrites > 0 && --heldWrites > 0)
        return true;
    return WriteUnsaved();
}

bool Account::WriteUnsaved()
{
    // Nothing waiting gives true; while writes are held this gives false, since records still
    // wait.
    if (unsaved.empty() || heldWrites > 0)
        return unsaved.empty();
    const Records records = unsaved;
    // The first waiting key names the setting in the log.
    return WriteRecords(records, records.front().first);
}

AccountWriteBatch::~AccountWriteBatch()
{
    if (!account)
        return;
    // A destructor must not throw: a malformed file makes WriteRecords throw xml_error, an
    // engine_error, which is logged here instead.
    try
    {
        account->ReleaseWrites();
    }
    catch (const engine_error& error)
    {
        Log("The held settings could not be saved into the profile: %s\n", error.what());
    }
}

bool Account::WriteRecords(const Records& records, const std::wstring& what)
{
    MemoryStream old(path.name);
    FileState state = ReadFile(old);
    // Nothing is written over a file that could not be read, and unsaved stays as it was; a
    // missing file passes with empty content and gets a whole account below.
    if (state == FileState::Unreadable || state == FileState::TooLarge)
    {
        Log("Could not read account file %ls%ls; the setting \"%ls\" was not saved\n", path.name.c_str(),
            path.extension.c_str(), what.c_str());
        return false;
    }

    MemoryStream output(L"Temporary");
    bool hasRoot = false;
    bool closed = false;
    // placed[i] marks records[i] as written, whether it replaced a record or was appended.
    std::vector<bool> placed(records.size(), false);
    {
        // The writer and reader live in this block, so the writer's destructor ends any open
        // element before output is compared or written; a malformed old file throws xml_error from
        // here with nothing written.
        XMLWriter writer(output);
        XMLReader reader(old);
        while (!reader.AtEnd())
        {
            const XMLElement* element = reader.Next();
            // Text, white space included, is dropped; the writer lays out its own lines.
            if (element->IsText())
                continue;
            if (element->IsStart())
                hasRoot = true;
            // Every old record whose key is in records is replaced, so duplicates all get the new
            // value; the old record's end tag, copied later, closes the replacement.
            const int index = RecordIndex(records, *element);
            if (index >= 0)
            {
                WriteRecord(writer, records[std::size_t(index)].first, records[std::size_t(index)].second);
                placed[std::size_t(index)] = true;
                continue;
            }
            // Records not found in the old file are appended just before the first "account" end
            // tag, each closed at once; closed keeps any later such end tag from adding them
            // again.
            if (!closed && element->IsEnd() && element->name == accountElement)
            {
                for (std::size_t i = 0; i < records.size(); ++i)
                {
                    if (placed[i])
                        continue;
                    WriteRecord(writer, records[i].first, records[i].second);
                    writer.EndElement();
                    placed[i] = true;
                }
                closed = true;
            }
            writer.CopyElement(*element);
        }
    }
    // A document with a root but no "account" end tag, such as one whose root is named "profile",
    // has no place for new records.
    if (hasRoot && std::find(placed.begin(), placed.end(), false) != placed.end())
    {
        Log("Account file %ls%ls has no \"account\" element; the setting \"%ls\" was not saved\n", path.name.c_str(),
            path.extension.c_str(), what.c_str());
        return false;
    }

    bool written;
    if (hasRoot)
    {
        // The file holds these values already: nothing to write.
        if (state == FileState::Read && output.GetBuffer() == old.GetBuffer())
        {
            // Every waiting record is already in the file as it stands.
            unsaved.clear();
            return true;
        }
        // The member WriteFile also drops the cached parse, since the file is about to change.
        written = WriteFile(output);
    }
    else
    {
        // Missing or empty file: a whole account, its name and current flag first, so that no
        // file of an account is ever without them.
        Records whole = {{NameKey, name}, {CurrentKey, isCurrent ? L"true" : L"false"}};
        // The given records go over the name and flag, so a NameKey record in records replaces the
        // field's value.
        for (const auto& record : records)
            SetIn(whole, record.first, record.second);
        MemoryStream fresh(L"Temporary");
        {
            // The writer's destructor closes the account element at the end of this block, before
            // fresh is written.
            XMLWriter writer(fresh);
            writer.StartElement(accountElement);
            for (const auto& record : whole)
            {
                WriteRecord(writer, record.first, record.second);
                writer.EndElement();
            }
        }
        written = WriteFile(fresh);
    }
    // On failure the whole set waits for the next write, the new record included.
    if (written)
        unsaved.clear();
    else
        unsaved = records;
    return written;
}

bool Account::DeleteValue(const std::wstring& key)
{
    // A waiting record is dropped too, so the key does not come back with the next write.
    const int waiting = IndexOf(unsaved, key);
    if (waiting >= 0)
        unsaved.erase(unsaved.begin() + waiting);
    MemoryStream old(path.name);
    // Only a file that was read is rewritten; a missing file returns false even when a waiting
    // record was dropped above.
    if (ReadFile(old) != FileState::Read)
        return false;

    MemoryStream output(L"Temporary");
    bool hasRoot = false;
    {
        XMLWriter writer(output);
        XMLReader reader(old);
        // Skipping covers a matching record from its start tag through its end tag and any text
        // before the next start tag, which decides afresh.
        bool skipping = false;
        while (!reader.AtEnd())
        {
            const XMLElement* element = reader.Next();
            if (element->IsStart())
            {
                hasRoot = true;
                skipping = IsRecord(*element, key);
            }
            else if (element->IsEnd() && element->name == accountElement)
            {
                // The account end tag always stops skipping, so the copied document stays closed.
                skipping = false;
            }
            if (!skipping)
                writer.CopyElement(*element);
        }
    }
    if (!hasRoot)
        return false;
    // Rewritten even when no record matched key.
    return WriteFile(output);
}

AccountStream* Account::OpenValueStream(const std::wstring& key)
{
    // The caller owns the stream and deletes it.
    return new AccountStream(*this, key);
}

int Account::ReadData(const std::wstring& key, void* buffer, int size) const
{
    if (size <= 0)
        return 0;
    MemoryStream bytes(L"Account Value " + key);
    // The value is decoded from Base64 into memory, and the read copies at most size bytes of it.
    Base64Decode(GetString(key), bytes);
    bytes.Seek(SeekBegin, 0);
    return int(bytes.Read(buffer, unsigned(size)));
}

int Account::WriteData(const std::wstring& key, const void* data, int size)
{
    MemoryStream bytes(L"Account Value " + key);
    if (size > 0)
        bytes.Write(data, unsigned(size));
    bytes.Seek(SeekBegin, 0);
    // A size of 0 or less stores an empty encoding and returns 0, as a failed write does.
    return SetString(key, Base64Encode(bytes)) ? (size > 0 ? size : 0) : 0;
}

}
