/*
 * Checks the named parameters and triggers of an Animator that sits on a fresh game object in each
 * test. Setting a trigger both raises a pending flag and adds to a running count; consuming or
 * resetting lowers the flag but leaves the count alone. Parameters take their type from the first
 * declaration or set, and later access under another type must neither succeed nor disturb the
 * stored value.
 */
#include "platform/animation/Animator.h"

#include "platform/core/GameObject.h"
#include "support/EngineFixture.h"

namespace
{
class AnimatorTest : public EngineTest
{
protected:
    gm::Animator& animator = scene().CreateObject("Timer").AddComponent<gm::Animator>();
};

TEST_F(AnimatorTest, TriggerStaysSetUntilConsumedOrReset)
{
    EXPECT_FALSE(animator.IsTriggerSet("Healed"));
    EXPECT_EQ(animator.TriggerCount("Healed"), 0);

    animator.SetTrigger("Healed");
    animator.SetTrigger("Healed");
    // Passing frames must not clear a trigger that nobody has consumed.
    Frames(3);
    EXPECT_TRUE(animator.IsTriggerSet("Healed"));
    EXPECT_EQ(animator.TriggerCount("Healed"), 2);

    // Two sets leave one pending flag, not a queue, so a single consume empties it and the next
    // returns false.
    EXPECT_TRUE(animator.ConsumeTrigger("Healed"));
    EXPECT_FALSE(animator.IsTriggerSet("Healed"));
    EXPECT_FALSE(animator.ConsumeTrigger("Healed"));

    animator.SetTrigger("Healed");
    animator.ResetTrigger("Healed");
    EXPECT_FALSE(animator.IsTriggerSet("Healed"));
    // Two sets before the consume plus one after it make 3.
    EXPECT_EQ(animator.TriggerCount("Healed"), 3);
    EXPECT_FALSE(animator.IsTriggerSet("Other"));
}

TEST_F(AnimatorTest, ParametersKeepTheirValueAndType)
{
    EXPECT_FALSE(animator.HasParameter("Grounded"));
    animator.AddParameter("Grounded", gm::Animator::ParameterType::Bool);
    EXPECT_TRUE(animator.HasParameter("Grounded"));
    EXPECT_TRUE(animator.HasParameter("Grounded", gm::Animator::ParameterType::Bool));
    EXPECT_FALSE(animator.HasParameter("Grounded", gm::Animator::ParameterType::Float));
    EXPECT_FALSE(animator.GetBool("Grounded"));

    animator.SetBool("Grounded", true);
    animator.SetFloat("VerticalSpeed", -2.5f);
    animator.SetInteger("Tier", 3);
    EXPECT_TRUE(animator.GetBool("Grounded"));
    EXPECT_EQ(animator.GetFloat("VerticalSpeed"), -2.5f);
    EXPECT_EQ(animator.GetInteger("Tier"), 3);
    // Reading a name that was never added gives zero.
    EXPECT_EQ(animator.GetFloat("Missing"), 0.0f);
    EXPECT_EQ(animator.GetInteger("Missing"), 0);

    // Another type under the same name is refused and changes nothing.
    animator.SetFloat("Grounded", 1.0f);
    animator.SetTrigger("Tier");
    EXPECT_TRUE(animator.GetBool("Grounded"));
    EXPECT_EQ(animator.GetFloat("Grounded"), 0.0f);
    EXPECT_EQ(animator.GetInteger("Tier"), 3);
    EXPECT_EQ(animator.TriggerCount("Tier"), 0);
    EXPECT_FALSE(animator.ConsumeTrigger("Tier"));
    EXPECT_EQ(animator.GetInteger("Tier"), 3);
}
} // namespace
