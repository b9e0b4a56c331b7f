#pragma once
// Numbers read from the game's data, checked where they are read. A reader names each
// attribute's range and what a value below or above it does: refuse the file (an exception,
// which the level-file error path or the group's load error reports) or clamp to the range with
// a log line. Text that is not a number, and a float that is not finite, are always refused.
#include "Base/IAttributeContainer.h"

#include <string>

namespace Tavrin {
class Label;
}

enum class OutOfRange
{
    Refuse,
    Clamp
};

template <typename T>
struct DataRange
{
    T min;
    T max;
    OutOfRange below = OutOfRange::Refuse;
    OutOfRange above = OutOfRange::Refuse;
};

// The most points one value of the data may give (a combination bonus, a star threshold, a
// tuning array's entry). Sums of points saturate at the ends of int.
constexpr int MaxDataPoints = 1000000;

// The longest time in seconds the data may name; longer times are clamped. A float clock still
// counts down by a frame's time there, where at a far larger value the subtraction is lost.
constexpr float MaxDataSeconds = 3600.0f;

// Seconds: a negative time refuses the file, a longer one than MaxDataSeconds is clamped.
constexpr DataRange<float> DataSeconds{0.0f, MaxDataSeconds, OutOfRange::Refuse, OutOfRange::Clamp};
constexpr DataRange<int> DataPoints{0, MaxDataPoints};

// Where the numbers come from, for the error and the log line: the file and the element read.
struct DataSource
{
    std::wstring file;
    std::string element;  // for example "level 'Level_1'"
};

DataSource MakeDataSource(const std::wstring& file, const char* kind, const Tavrin::Label& name);

// A whole decimal number (white space around it and a sign allowed), held at +-2^40 past that;
// anything else refuses the file.
long long ParseDataWhole(const std::wstring& text, const char* attribute, const DataSource& source);

// The attribute as a whole number within range; fallback, unchecked, when it is absent.
int ReadDataInt(const Tavrin::IAttributeContainer& element, const wchar_t* attribute, int fallback,
                const DataRange<int>& range, const DataSource& source);
int ParseDataInt(const std::wstring& text, const char* attribute, const DataRange<int>& range,
                 const DataSource& source);

// The attribute as a finite decimal number within range; fallback, unchecked, when it is absent.
float ReadDataFloat(const Tavrin::IAttributeContainer& element, const wchar_t* attribute, float fallback,
                    const DataRange<float>& range, const DataSource& source);
float ParseDataFloat(const std::wstring& text, const char* attribute, const DataRange<float>& range,
                     const DataSource& source);

// Logs a value of the data that the reader changed or dropped, in the form of the errors.
void LogDataValue(const DataSource& source, const char* attribute, const std::wstring& text, const std::string& what);

// a + b, held at the ends of int instead of wrapping.
int AddSaturated(int a, long long b);
