#pragma once
#include "Base/MemoryStream.h"

namespace Tavrin {

class Account;

// The bytes of one raw-byte account record, decoded from its Base64 value and positioned
// at 0. When it has been written to, its destructor stores the whole content back as Base64.
class AccountStream : public MemoryStream
{
public:
    AccountStream(Account& account, const std::wstring& key);
    ~AccountStream() override;

    unsigned Write(const void* buffer, unsigned count) override;

private:
    Account& account;
    std::wstring key;
    bool modified = false;
};

}
