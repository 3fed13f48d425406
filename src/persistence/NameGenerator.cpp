/*
 * Builds a name from two random letter runs and a signed number. Each run takes one draw,
 * "security" first, so the call order decides the name a given random sequence yields.
 */
#include "persistence/NameGenerator.h"

#include "platform/Random.h"

#include <cmath>
#include <cstdlib>

namespace gm
{
std::string NameGenerator::GenerateName(int32_t currentAttempt, Random& random)
{
    std::string name = TakeConsecutiveLetters("security", 3, true, random);
    name += TakeConsecutiveLetters("robot", 3, true, random);
    name += '-';
    // At least two digits, the sign in front of them: 7 gives 07, -7 gives -07.
    const int64_t attempt = currentAttempt;
    if (attempt < 0)
        name += '-';
    // The 64-bit value lets llabs handle the lowest int32_t, whose magnitude does not fit 32 bits.
    const std::string digits = std::to_string(std::llabs(attempt));
    if (digits.size() < 2)
        name += '0';
    return name + digits;
}

std::string NameGenerator::TakeConsecutiveLetters(std::string_view letterPool, int count,
                                                  bool capitaliseFirstLetter, Random& random)
{
    const int length = static_cast<int>(letterPool.size());
    if (count <= 0)
        return {};
    const float r = random.Value();
    int start = 0;
    // For "security" and count 3, a draw of 0.5 gives floor(0.5 * 5) = 2, hence "cur".
    if (count < length)
        start = static_cast<int>(std::floor(r * static_cast<float>(length - count)));
    std::string letters(letterPool.substr(static_cast<size_t>(start), static_cast<size_t>(count)));
    if (capitaliseFirstLetter && !letters.empty() && letters[0] >= 'a' && letters[0] <= 'z')
        letters[0] = static_cast<char>(letters[0] - 'a' + 'A');
    return letters;
}
} // namespace gm
