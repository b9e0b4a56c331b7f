/*
 * Splits a wide format string once into runs of literal text and placeholders, then renders the
 * runs again on each str call, putting the bound argument in place of each placeholder whose
 * position it holds. Parse records each run's text span, its 1-based argument position or name
 * span, and its conversion flags, width and precision. operator% and Bind append to one shared
 * argument list, and Bind also points named runs at the new position. str walks the runs in order
 * and hands each bound one to AppendArgument, which chooses integer, real, text or date-time
 * output by the variant's alternative.
 */
#include "Platform/System/TextFormat.h"
#include <climits>
#include <cwchar>

namespace Tavrin {

namespace {

bool IsDigit(wchar_t c)
{
    return c >= L'0' && c <= L'9';
}

// Adds a digit, saturating instead of overflowing.
int AddDigit(int value, wchar_t digit)
{
    if (value < 0)
        value = 0;
    if (value > (INT_MAX - 9) / 10)
        return INT_MAX;
    return value * 10 + (digit - L'0');
}

// Writes the magnitude right to left, then the sign. Only the first base flag in the order binary,
// octal, decimal, hex, upper hex counts. With none of them (no conversion, or :t) the value is
// decimal with a comma every three digits, so 1234567 gives "1,234,567" while :d gives "1234567".
// 96 characters hold the longest output, 64 binary digits plus a sign.
void AppendUnsigned(std::wstring& out, unsigned long long value, bool negative, int flags)
{
    unsigned base = 10;
    const wchar_t* digits = L"0123456789abcdef";
    bool grouped = false;
    if (flags & TextFormat::FlagBinary)
        base = 2;
    else if (flags & TextFormat::FlagOctal)
        base = 8;
    else if (flags & TextFormat::FlagDecimal)
        base = 10;
    else if (flags & TextFormat::FlagHex)
        base = 16;
    else if (flags & TextFormat::FlagHexUpper)
    {
        base = 16;
        digits = L"0123456789ABCDEF";
    }
    else
        grouped = true;

    wchar_t buffer[96];
    int position = 96;
    int count = 0;
    do
    {
        if (grouped && count > 0 && count % 3 == 0)
            buffer[--position] = L',';
        buffer[--position] = digits[value % base];
        value /= base;
        ++count;
    } while (value != 0);
    if (negative)
        buffer[--position] = L'-';
    out.append(buffer + position, buffer + 96);
}

// 0ull minus the value taken as unsigned gives the magnitude by modular arithmetic, so even the
// most negative long long, whose negation does not fit, prints as -9223372036854775808.
template <typename T>
void AppendInteger(std::wstring& out, T value, int flags)
{
    if (value < 0)
        AppendUnsigned(out, 0ull - static_cast<unsigned long long>(value), true, flags);
    else
        AppendUnsigned(out, static_cast<unsigned long long>(value), false, flags);
}

// Prints in fixed point with the run's width and precision and ignores flags. A -1 left by Parse
// acts as a left-justified width of 1 and as the default precision of 6. A failed print appends
// nothing.
void AppendReal(std::wstring& out, double value, int width, int precision)
{
    // Widths and precisions come from text data: bounded so that one placeholder cannot ask
    // for an unbounded amount of memory.
    const int limit = 512;
    if (width > limit)
        width = limit;
    if (precision > limit)
        precision = limit;
    wchar_t buffer[2048];
    int length = std::swprintf(buffer, sizeof buffer / sizeof buffer[0], L"%*.*f", width, precision, value);
    if (length > 0)
        out.append(buffer, static_cast<std::size_t>(length));
}

}

TextFormat::TextFormat(const std::wstring& format) : format(format)
{
    Parse();
}

// Each '%' after the current start closes a run: a literal run ends just before it, and an open
// placeholder ends at it. On "Level %1% of %2%" this gives literal [0,6), placeholder [6,9) at
// position 1, literal [9,13) and placeholder [13,16) at position 2. All-digit text before ':' is a
// position and any other text is a name. Empty text leaves position 0, so "%:x%" stays literal.
void TextFormat::Parse()
{
    const int length = static_cast<int>(format.size());
    if (length == 0)
        return;
    int start = 0;
    for (int i = 1; i < length; ++i)
    {
        // i == start skips the '%' that opens a placeholder, which the previous run left at start.
        if (format[i] != L'%' || i == start)
            continue;
        if (format[start] != L'%')
        {
            runs.push_back(Run{0, start, i, 0, 0, 0, -1, -1});
            start = i;
            continue;
        }
        if (i == start + 1)
        {
            // "%%": one literal '%'.
            runs.push_back(Run{0, start, start + 1, 0, 0, 0, -1, -1});
            start = i + 1;
            continue;
        }
        Run run{0, start, i + 1, 0, 0, 0, -1, -1};
        int j = start + 1;
        bool numeric = true;
        int number = 0;
        while (j < i && format[j] != L':')
        {
            if (IsDigit(format[j]))
                number = AddDigit(number, format[j]);
            else
                numeric = false;
            ++j;
        }
        if (numeric)
            run.argumentPosition = number;
        else
        {
            run.beginName = start + 1;
            run.endName = j;
        }
        if (j < i && format[j] == L':')
        {
            int k = j + 1;
            // One letter after ':' picks the flag. Digits up to '.' give the width and digits
            // after it the precision, and other characters are skipped: "%1:x6.2%" gives hex,
            // width 6 and precision 2.
            switch (k < i ? format[k] : 0)
            {
            case L'b':
                run.flags = FlagBinary;
                ++k;
                break;
            case L'o':
                run.flags = FlagOctal;
                ++k;
                break;
            case L'd':
                run.flags = FlagDecimal;
                ++k;
                break;
            case L'x':
                run.flags = FlagHex;
                ++k;
                break;
            case L'X':
                run.flags = FlagHexUpper;
                ++k;
                break;
            case L't':
                run.flags = FlagTime;
                ++k;
                break;
            default: break;
            }
            for (; k < i && format[k] != L'.'; ++k)
                if (IsDigit(format[k]))
                    run.width = AddDigit(run.width, format[k]);
            if (k < i && format[k] == L'.')
                for (++k; k < i; ++k)
                    if (IsDigit(format[k]))
                        run.precision = AddDigit(run.precision, format[k]);
        }
        runs.push_back(run);
        start = i + 1;
    }
    // A '%' that is never closed falls into this trailing literal run and is output as written.
    if (start < length)
        runs.push_back(Run{0, start, length, 0, 0, 0, -1, -1});
}

TextFormat& TextFormat::operator%(const FormatArgument& argument)
{
    arguments.push_back(argument);
    return *this;
}

// The argument takes the next numbered position, so after % a, Bind(L"x", b) makes b position 2,
// reached by both "%x%" and "%2%". Binding a name again points its runs at the newer argument. A
// null name has length 0, and literal and numbered runs have an empty name span, so it matches
// nothing.
TextFormat& TextFormat::Bind(const wchar_t* name, const FormatArgument& argument)
{
    arguments.push_back(argument);
    const int position = static_cast<int>(arguments.size());
    const std::size_t nameLength = name ? std::wcslen(name) : 0;
    for (Run& run : runs)
    {
        if (run.endName <= run.beginName)
            continue;
        if (static_cast<std::size_t>(run.endName - run.beginName) == nameLength &&
            format.compare(static_cast<std::size_t>(run.beginName), nameLength, name, nameLength) == 0)
            run.argumentPosition = position;
    }
    return *this;
}

// A run at position 0, or past the arguments bound so far, copies its own text, so an unbound
// placeholder shows as written. The returned reference is to a member that the next call rebuilds.
const std::wstring& TextFormat::str()
{
    result.clear();
    for (const Run& run : runs)
    {
        if (run.argumentPosition > 0 && run.argumentPosition <= static_cast<int>(arguments.size()))
            AppendArgument(run, arguments[static_cast<std::size_t>(run.argumentPosition - 1)]);
        else
            result.append(format, static_cast<std::size_t>(run.begin), static_cast<std::size_t>(run.end - run.begin));
    }
    return result;
}

// Cases follow the variant's alternative order: 0 and 11 are text, 1 to 8 are integers under the
// flags, and 9 and 10 are reals under width and precision. A date-time shows the date with :d, the
// time with :t, and both otherwise.
void TextFormat::AppendArgument(const Run& run, const FormatArgument& argument)
{
    switch (argument.index())
    {
    case 0: result += std::get<0>(argument); break;
    case 1: AppendInteger(result, std::get<1>(argument), run.flags); break;
    case 2: AppendInteger(result, std::get<2>(argument), run.flags); break;
    case 3: AppendInteger(result, std::get<3>(argument), run.flags); break;
    case 4: AppendInteger(result, std::get<4>(argument), run.flags); break;
    case 5: AppendInteger(result, std::get<5>(argument), run.flags); break;
    case 6: AppendInteger(result, std::get<6>(argument), run.flags); break;
    case 7: AppendInteger(result, std::get<7>(argument), run.flags); break;
    case 8: AppendInteger(result, std::get<8>(argument), run.flags); break;
    case 9: AppendReal(result, std::get<9>(argument), run.width, run.precision); break;
    case 10: AppendReal(result, std::get<10>(argument), run.width, run.precision); break;
    case 11: result += std::get<11>(argument); break;
    case 12: {
        const DateTime& value = std::get<12>(argument);
        if (run.flags & FlagDecimal)
            result += FormatDate(value);
        else if (run.flags & FlagTime)
            result += FormatTime(value);
        else
            result += FormatDateTime(value);
        break;
    }
    default: break;
    }
}

}
