/*
 * Holds one account record as an in-memory byte stream. The constructor decodes the stored Base64
 * value into the buffer and rewinds it, and Write marks the stream changed. The destructor
 * re-encodes the whole buffer and stores it only when something was written.
 */
#include "Framework/AccountStream.h"

#include "Base/Base64.h"
#include "Framework/Account.h"

namespace Tavrin {

AccountStream::AccountStream(Account& account, const std::wstring& key)
    : MemoryStream(L"Account Value " + key),
      account(account),
      key(key)
{
    Base64Decode(account.GetString(key), *this);
    Seek(SeekBegin, 0);
    // Decoding fills the buffer through this stream, so the flag is cleared afterwards; an
    // untouched record is then never written back.
    modified = false;
}

AccountStream::~AccountStream()
{
    if (!modified)
        return;
    Seek(SeekBegin, 0);
    try
    {
        account.SetString(key, Base64Encode(*this));
    }
    catch (...)
    {
        // A destructor must not throw; the account file stays as it was.
    }
}

unsigned AccountStream::Write(const void* buffer, unsigned count)
{
    if (count > 0)
        modified = true;
    return MemoryStream::Write(buffer, count);
}

}
