#include "Base/Errors.h"
#include <cstdio>
#include <cstring>

namespace Tavrin {

namespace {

// The C library's text for an error number, or empty when it has none.
std::string SystemErrorText(unsigned long code)
{
    if (code == 0 || code > 4095)
        return std::string();
    char buffer[256];
    buffer[0] = 0;
    // GNU strerror_r returns the text (possibly not in buffer).
    const char* text = strerror_r(static_cast<int>(code), buffer, sizeof buffer);
    if (!text || !*text || std::strncmp(text, "Unknown error", 13) == 0)
        return std::string();
    return text;
}

std::string Win32Message(unsigned long code, const char* text)
{
    std::string message = text ? text : "";
    message += " (Win32 Error " + std::to_string(code) + ")";
    std::string description = SystemErrorText(code);
    if (!description.empty())
        message += "\n" + description;
    return message;
}

std::string ComMessage(long hresult, const char* text)
{
    char code[16];
    std::snprintf(code, sizeof code, "%x", static_cast<unsigned>(static_cast<std::uint32_t>(hresult)));
    std::string message = text ? text : "";
    message += std::string(" (HRESULT 0x") + code + ")\n" + DescribeResult(hresult);
    return message;
}

}

engine_error::engine_error(const char* file, int line, const std::string& message)
    : std::runtime_error(message), file(file ? file : ""), line(line)
{
}

win32_error::win32_error(const char* file, int line, unsigned long errorCode, const char* text)
    : engine_error(file, line, Win32Message(errorCode, text)), errorCode(errorCode)
{
}

com_error::com_error(const char* file, int line, long hresult, const char* text)
    : engine_error(file, line, ComMessage(hresult, text)),
      result(static_cast<std::int32_t>(static_cast<std::uint32_t>(hresult)))
{
}

std::string DescribeResult(long hresult)
{
    struct Known
    {
        std::uint32_t code;
        const char* text;
    };
    static const Known known[] = {
        {0x00000000u, "The operation completed successfully."},
        {0x80004001u, "Not implemented."},
        {0x80004002u, "No such interface supported."},
        {0x80004003u, "Invalid pointer."},
        {0x80004004u, "Operation aborted."},
        {0x80004005u, "Unspecified error."},
        {0x8000FFFFu, "Catastrophic failure."},
        {0x80070005u, "Access is denied."},
        {0x80070006u, "The handle is invalid."},
        {0x8007000Eu, "Not enough storage is available to complete this operation."},
        {0x80070057u, "The parameter is incorrect."},
    };
    std::uint32_t code = static_cast<std::uint32_t>(hresult);
    for (const Known& entry : known)
        if (entry.code == code)
            return entry.text;
    return "Unknown error";
}

}
