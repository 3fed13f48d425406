// "Reduce flashes" dims every hit flash ("_FillPhase"), wherever it is set.
#include "platform/files/PlayerSettings.h"
#include "platform/render/MaterialPropertyBlock.h"

#include <gtest/gtest.h>

using namespace gm;

TEST(ReducedFlashes, HitFlashesAreDimmedButStillShow)
{
    MaterialPropertyBlock block;
    block.SetFloat("_FillPhase", 0.8f);
    EXPECT_FLOAT_EQ(block.Effects(Color::White()).fillPhase, 0.8f);
    PlayerSettings::Current().reduceFlashes = true;
    const float dimmed = block.Effects(Color::White()).fillPhase;
    // The settings object outlives this test, so the switch goes back off before the checks.
    PlayerSettings::Current().reduceFlashes = false;
    EXPECT_GT(dimmed, 0.0f);
    // At most a quarter of the 0.8 may remain, 0.2, plus a little room for float rounding.
    EXPECT_LE(dimmed, 0.8f * 0.25f + 1e-6f);
}
