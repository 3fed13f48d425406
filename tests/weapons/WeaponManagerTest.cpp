/*
 * Checks how a weapon manager flattens its categories into one ordered catalogue and answers
 * lookups from it. Each test builds a manager through Make, which fills in the categories and the
 * default inside the configuration callback, then compares what the lookups return with the
 * catalogue order. The cases cover exact hits, fallbacks, repeated keys and a catalogue with no
 * weapons.
 */
#include "weapons/WeaponManager.h"

#include "platform/core/GameObject.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"

namespace
{
gm::Weapon Entry(const char* name, int tier, float damage = 1.0f)
{
    gm::Weapon w;
    w.WeaponName = name;
    w.WeaponTier = tier;
    w.Settings.BulletDamage = damage;
    return w;
}

class WeaponManagerTest : public EngineTest
{
protected:
    gm::WeaponManager& Make(std::vector<gm::WeaponCategory> categories, std::string defaultName = "Pistol",
                            int defaultTier = 1)
    {
        return scene()
            .CreateObject("WeaponManager")
            .AddConfigured<gm::WeaponManager>(
                [&](gm::WeaponManager& m)
                {
                    m.DefaultWeaponName = std::move(defaultName);
                    m.DefaultWeaponTier = defaultTier;
                    m.Weapons = std::move(categories);
                });
    }
};

TEST_F(WeaponManagerTest, LookupsByNameTierAndIndex)
{
    // Categories are laid end to end: Pistol tiers 1 to 3 take indexes 0 to 2, SCG tiers 1 and 2
    // take 3 and 4. The expected columns below refer to these positions.
    gm::WeaponManager& m = Make({{"Guns", {Entry("Pistol", 1), Entry("Pistol", 2), Entry("Pistol", 3)}},
                                 {"Coin", {Entry("SCG", 1), Entry("SCG", 2)}}},
                                "Pistol", 2);
    ASSERT_EQ(m.WeaponCount(), 5);
    const std::vector<gm::Weapon*>& all = m.GetAllWeapons();
    EXPECT_EQ(gm::WeaponManager::Key("SCG", 1), "SCG_T1");

    const struct
    {
        const char* name;
        int tier;
        int expected; // index into the catalogue order
    } byName[] = {
        {"SCG", 1, 3},    {"SCG", 2, 4}, {"Pistol", 3, 2}, {"SCG", 4, 0}, // no such tier: the first entry
        {"Rocket", 1, 0},                                                 // no such weapon
        {"scg", 1, 0},                                                    // names are exact
    };
    // Pointers are compared, so a fallback has to return the catalogue's own first entry, not an
    // equal copy.
    for (const auto& c : byName)
        EXPECT_EQ(m.GetWeaponByNameAndTier(c.name, c.tier), all[static_cast<std::size_t>(c.expected)])
            << c.name << " " << c.tier;

    const struct
    {
        int index;
        int expected;
    } byIndex[] = {{-5, 0}, {0, 0}, {2, 2}, {4, 4}, {5, 4}, {99, 4}};
    // Indexes are clamped to the ends: -5 gives entry 0, while 5 and 99 give entry 4.
    for (const auto& c : byIndex)
        EXPECT_EQ(m.GetWeaponByIndex(c.index), all[static_cast<std::size_t>(c.expected)]) << c.index;

    ASSERT_NE(m.DefaultWeapon(), nullptr);
    EXPECT_EQ(m.DefaultWeapon()->WeaponName, "Pistol");
    EXPECT_EQ(m.DefaultWeapon()->WeaponTier, 2);
}

TEST_F(WeaponManagerTest, ALaterEntryWithTheSameKeyWinsTheLookupButBothAreListed)
{
    // Damage is the only difference between the two entries, so it tells which one a lookup
    // returned: 5 from B by name, 1 from A by index.
    gm::WeaponManager& m = Make({{"A", {Entry("Pistol", 1, 1.0f)}}, {"B", {Entry("Pistol", 1, 5.0f)}}});
    EXPECT_EQ(m.WeaponCount(), 2);
    EXPECT_FLOAT_EQ(m.GetWeaponByNameAndTier("Pistol", 1)->Settings.BulletDamage, 5.0f);
    EXPECT_FLOAT_EQ(m.GetWeaponByIndex(0)->Settings.BulletDamage, 1.0f);
}

TEST_F(WeaponManagerTest, AnEmptyCatalogueFailsEveryLookupAndSaysSo)
{
    // The capture must exist before Make, because the one error is expected by the time the
    // manager has been built.
    gm::test::LogCapture log;
    gm::WeaponManager& m = Make({{"Empty", {}}});
    EXPECT_EQ(log.Lines("error").size(), 1u);
    EXPECT_EQ(m.WeaponCount(), 0);
    // With no first entry to fall back on, lookups give null, so callers have to check.
    EXPECT_EQ(m.GetWeaponByNameAndTier("Pistol", 1), nullptr);
    EXPECT_EQ(m.GetWeaponByIndex(0), nullptr);
    EXPECT_EQ(m.DefaultWeapon(), nullptr);
}
} // namespace
