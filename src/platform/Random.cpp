/*
 * Expands a 64-bit seed into 128 bits of state and draws floats, points and integers from it. The
 * draws all go through NextU32, which advances the shared _s, so the number and order of calls
 * decide what comes later.
 */
#include "platform/Random.h"

#include <algorithm>
#include <cmath>

namespace gm
{
namespace
{
uint64_t SplitMix(uint64_t& x)
{
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
uint32_t Rotl(uint32_t x, int k)
{
    return (x << k) | (x >> (32 - k));
}
} // namespace

Random::Random(uint64_t seed)
{
    Seed(seed);
}

void Random::Seed(uint64_t seed)
{
    uint64_t x = seed;
    // Each call moves x on and the mixing is one-to-one, so a and b cannot both be zero, a state
    // the generator would never leave.
    uint64_t a = SplitMix(x), b = SplitMix(x);
    _s[0] = static_cast<uint32_t>(a);
    _s[1] = static_cast<uint32_t>(a >> 32);
    _s[2] = static_cast<uint32_t>(b);
    _s[3] = static_cast<uint32_t>(b >> 32);
}

uint32_t Random::NextU32()
{
    const uint32_t result = Rotl(_s[1] * 5, 7) * 9;
    const uint32_t t = _s[1] << 9;
    _s[2] ^= _s[0];
    _s[3] ^= _s[1];
    _s[1] ^= _s[2];
    _s[0] ^= _s[3];
    _s[2] ^= t;
    _s[3] = Rotl(_s[3], 11);
    return result;
}

float Random::Value()
{
    // 24 random bits over 2^24 - 1 so that both 0 and 1 can come out.
    return static_cast<float>(NextU32() >> 8) / static_cast<float>((1u << 24) - 1);
}

float Random::NextFloat()
{
    // A float holds 24 bits exactly; keeping more could round the top value up to 1.
    return static_cast<float>(NextU32() >> 8) * (1.0f / static_cast<float>(1u << 24));
}

Vec2 Random::InsideUnitCircle()
{
    // The square root of the radius spreads points evenly over the area.
    const float angle = 2.0f * glm::pi<float>() * NextFloat();
    const float radius = std::sqrt(Value());
    return {radius * std::cos(angle), radius * std::sin(angle)};
}

Vec3 Random::InsideUnitSphere()
{
    const float z = 2.0f * Value() - 1.0f;
    const float angle = 2.0f * glm::pi<float>() * NextFloat();
    const float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
    // Volume grows with the cube of the radius, so the cube root keeps points from crowding the
    // centre.
    const float radius = std::cbrt(Value());
    return radius * Vec3(ring * std::cos(angle), ring * std::sin(angle), z);
}

float Random::Range(float min, float max)
{
    return min + (max - min) * Value();
}

int Random::Range(int min, int maxExclusive)
{
    if (maxExclusive <= min)
        return min;
    // Widened before subtracting, because the distance between two ints can overflow int.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
    // For min 2, maxExclusive 5 and a draw of 2^31, (2^31 * 3) >> 32 is 1, giving 3.
    return static_cast<int>(min + static_cast<int64_t>((static_cast<uint64_t>(NextU32()) * span) >> 32));
}
} // namespace gm
