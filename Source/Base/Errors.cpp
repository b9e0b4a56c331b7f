/*
 * Builds the messages of the engine's exceptions and describes Windows error codes and HRESULTs
 * from two fixed tables. The win32_error and com_error constructors join the caller's text, the
 * formatted code and a description. DescribeWin32Error or DescribeResult looks up that
 * description, and any code found in neither table is described as "Unknown error".
 */
#include "Base/Errors.h"
#include <cstddef>
#include <cstdio>

namespace Tavrin {

namespace {

struct KnownCode
{
    std::uint32_t code;
    const char* text;
};

// The Windows error codes the engine meets (and those inside the HRESULTs below), with the
// system's texts for them.
const KnownCode win32Codes[] = {
    {0, "The operation completed successfully."},
    {5, "Access is denied."},
    {6, "The handle is invalid."},
    {14, "Not enough storage is available to complete this operation."},
    {50, "The request is not supported."},
    {87, "The parameter is incorrect."},
    {183, "Cannot create a file when that file already exists."},
    {1400, "Invalid window handle."},
    {1407, "Cannot find window class."},
    {1410, "Class already exists."},
};

// The COM codes of their own; HRESULTs wrapping a Windows code (0x8007xxxx) use the table above.
const KnownCode comCodes[] = {
    {0x00000000u, "The operation completed successfully."},
    {0x80004001u, "Not implemented."},
    {0x80004002u, "No such interface supported."},
    {0x80004003u, "Invalid pointer."},
    {0x80004004u, "Operation aborted."},
    {0x80004005u, "Unspecified error."},
    {0x8000FFFFu, "Catastrophic failure."},
};

const char* const unknownText = "Unknown error";

// A linear search through a fixed table. It returns null when the code is absent, so callers can
// fall back.
template <std::size_t N>
const char* Find(const KnownCode (&table)[N], std::uint32_t code)
{
    for (const KnownCode& entry : table)
        if (entry.code == code)
            return entry.text;
    return nullptr;
}

std::string Win32Message(unsigned long code, const char* text)
{
    // A null text gives an empty prefix. Example: code 5 with text "Open" gives "Open (Win32 Error
    // 5)", a line end, then "Access is denied.".
    std::string message = text ? text : "";
    message += " (Win32 Error " + std::to_string(code) + ")";
    message += "\n";
    message += DescribeWin32Error(code);
    return message;
}

std::string ComMessage(long hresult, const char* text)
{
    char code[16];
    // The code is printed as lower-case hex without leading zeros, through an unsigned 32-bit
    // cast. A negative HRESULT therefore shows its bit pattern, 80004005, rather than a minus
    // sign.
    std::snprintf(code, sizeof code, "%x", static_cast<unsigned>(static_cast<std::uint32_t>(hresult)));
    std::string message = text ? text : "";
    message += std::string(" (HRESULT 0x") + code + ")\n" + DescribeResult(hresult);
    return message;
}

}

// A null file becomes an empty string, so GetFile always has a string to return.
engine_error::engine_error(const char* file, int line, const std::string& message)
    : std::runtime_error(message),
      file(file ? file : ""),
      line(line)
{
}

win32_error::win32_error(const char* file, int line, unsigned long errorCode, const char* text)
    : engine_error(file, line, Win32Message(errorCode, text)),
      errorCode(errorCode)
{
}

// Keeps the HRESULT reduced to its 32-bit pattern, so GetResult matches the hex in the message
// even where long is wider.
com_error::com_error(const char* file, int line, long hresult, const char* text)
    : engine_error(file, line, ComMessage(hresult, text)),
      result(static_cast<std::int32_t>(static_cast<std::uint32_t>(hresult)))
{
}

std::string DescribeWin32Error(unsigned long code)
{
    // Where unsigned long is wider than 32 bits, larger codes cannot be in the table and count as
    // unknown.
    const char* text = code <= 0xFFFFFFFFul ? Find(win32Codes, static_cast<std::uint32_t>(code)) : nullptr;
    return text ? text : unknownText;
}

std::string DescribeResult(long hresult)
{
    const std::uint32_t code = static_cast<std::uint32_t>(hresult);
    if (const char* text = Find(comCodes, code))
        return text;
    // An HRESULT that wraps a Windows code has 0x8007 in its high half, and its low 16 bits are
    // looked up in the Windows table. Example: 0x80070005 gives "Access is denied.". COM matches
    // are tried first.
    if ((code & 0xFFFF0000u) == 0x80070000u)
        if (const char* text = Find(win32Codes, code & 0xFFFFu))
            return text;
    return unknownText;
}

}
