#pragma once

#include <string_view>

// The platform type names a BinaryFormatter puts in a save stream for the tables, their comparer
// and their entries. The reader does not rely on them; the writer emits them so that .NET and Mono
// can read our files.
namespace gm::nrbf::names
{
inline constexpr std::string_view kRootClass = "SaveData";

#define GM_CORLIB "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089"
#define GM_STRING_ARG "[System.String, " GM_CORLIB "]"
#define GM_INT_ARG "[System.Int32, " GM_CORLIB "]"
#define GM_SINGLE_ARG "[System.Single, " GM_CORLIB "]"

inline constexpr std::string_view kIntTable =
    "System.Collections.Generic.Dictionary`2[" GM_STRING_ARG "," GM_INT_ARG "]";
inline constexpr std::string_view kFloatTable =
    "System.Collections.Generic.Dictionary`2[" GM_STRING_ARG "," GM_SINGLE_ARG "]";
inline constexpr std::string_view kComparer =
    "System.Collections.Generic.GenericEqualityComparer`1[" GM_STRING_ARG "]";
inline constexpr std::string_view kIntPair =
    "System.Collections.Generic.KeyValuePair`2[" GM_STRING_ARG "," GM_INT_ARG "]";
inline constexpr std::string_view kFloatPair =
    "System.Collections.Generic.KeyValuePair`2[" GM_STRING_ARG "," GM_SINGLE_ARG "]";
inline constexpr std::string_view kIntPairArray =
    "System.Collections.Generic.KeyValuePair`2[" GM_STRING_ARG "," GM_INT_ARG "][]";
inline constexpr std::string_view kFloatPairArray =
    "System.Collections.Generic.KeyValuePair`2[" GM_STRING_ARG "," GM_SINGLE_ARG "][]";

#undef GM_CORLIB
#undef GM_STRING_ARG
#undef GM_INT_ARG
#undef GM_SINGLE_ARG

// Member names of a serialised table and of one of its entries.
inline constexpr std::string_view kVersion = "Version";
inline constexpr std::string_view kComparerMember = "Comparer";
inline constexpr std::string_view kHashSize = "HashSize";
inline constexpr std::string_view kKeyValuePairs = "KeyValuePairs";
inline constexpr std::string_view kKey = "key";
inline constexpr std::string_view kValue = "value";
} // namespace gm::nrbf::names
