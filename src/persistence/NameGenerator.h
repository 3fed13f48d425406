#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace gm
{
class Random;

// Designations for the robots dispatched on each run, e.g. "SecRob-12": three consecutive letters
// of "security" and three of "robot", each group capitalised, a hyphen and the attempt number
// with at least two digits.
class NameGenerator
{
public:
    static std::string GenerateName(int32_t currentAttempt, Random& random);
    // `count` consecutive letters of the pool from a uniformly drawn start (the last start only
    // when the draw is exactly 1); the whole pool when it is shorter than `count`.
    static std::string TakeConsecutiveLetters(std::string_view letterPool, int count,
                                              bool capitaliseFirstLetter, Random& random);
};
} // namespace gm
