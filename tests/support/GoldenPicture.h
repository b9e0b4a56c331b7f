#pragma once
// PNG pictures kept under tests/data for exact drawing comparisons. Pixels are 0xAARRGGBB words.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace TestSupport {

bool WritePng(const std::string& path, const std::uint32_t* pixels, int width, int height);

// Empty when the file is missing or broken.
std::vector<std::uint32_t> ReadPng(const std::string& path, int& width, int& height);

// True when TAVRIN_WRITE_GOLDEN is set: the tests then rewrite their pictures.
bool WritingGoldenPictures();

// Compares the pixels with the picture tests/data/<relative> exactly; with TAVRIN_WRITE_GOLDEN set
// writes them there first. A failure names the size mismatch or the first differing pixels.
::testing::AssertionResult MatchesGoldenPicture(const std::uint32_t* pixels, int width, int height,
                                                const std::string& relative);

}  // namespace TestSupport
