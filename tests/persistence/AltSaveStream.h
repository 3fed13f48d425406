#pragma once

#include "persistence/SaveData.h"

#include <cstdint>
#include <vector>

namespace gm::test
{
// Ways a BinaryFormatter-compatible writer may legally lay out the same record, other than the
// one our writer and Mono's use.
struct AltLayout
{
    bool untyped = false;           // class records without member types; primitives as typed records
    bool objectsBeforeRoot = false; // every other object written before the root: references go back
    bool inlineObjects = false;     // tables and their entry arrays written where they are referenced
    bool stringsUpFront = false;    // each string a top-level record, used only by reference
    bool pairsByReference = false;  // entries written as top-level objects, the arrays referring to them
    bool nullRuns = false;          // consecutive null members as null-multiple records
    bool wideNullRuns = false;      // ... the 32-bit-count kind instead of the 8-bit one
    bool shapesById = true;         // repeated shapes as class-with-id records
};

std::vector<uint8_t> EncodeAlt(const SaveData& data, const AltLayout& layout);
} // namespace gm::test
