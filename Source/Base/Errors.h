#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>

namespace Tavrin {

// The engine's exception: what() is the narrow message; the source file and line are those
// of the throw site. The wide message is empty unless a subclass sets it; handlers print it
// instead of what() when it is not empty.
class engine_error : public std::runtime_error
{
public:
    engine_error(const char* file, int line, const std::string& message);

    const std::wstring& GetWideMessage() const { return wideMessage; }
    const std::string& GetFile() const { return file; }
    int GetLine() const { return line; }

protected:
    void SetWideMessage(const std::wstring& message) { wideMessage = message; }

private:
    std::wstring wideMessage;
    std::string file;
    int line;
};

// Message: text, " (Win32 Error <code>)", a line end and the description of the code.
class win32_error : public engine_error
{
public:
    win32_error(const char* file, int line, unsigned long errorCode, const char* text);
    unsigned long GetErrorCode() const { return errorCode; }

private:
    unsigned long errorCode;
};

// Message: text, " (HRESULT 0x<hex>)", a line end and the description of the code.
class com_error : public engine_error
{
public:
    com_error(const char* file, int line, long hresult, const char* text);
    std::int32_t GetResult() const { return result; }

private:
    std::int32_t result;
};

// Description of a Windows error code: Windows' own text for the codes the engine meets,
// "Unknown error" for any other.
std::string DescribeWin32Error(unsigned long code);

// Description of an HRESULT: the common COM codes and the Windows codes above wrapped as
// HRESULTs (0x8007xxxx); "Unknown error" for any other.
std::string DescribeResult(long hresult);

}

// throw TAVRIN_ERROR("text");
#define TAVRIN_ERROR(message) ::Tavrin::engine_error(__FILE__, __LINE__, (message))
