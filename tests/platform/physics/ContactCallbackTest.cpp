#include "PhysicsFixture.h"
#include "platform/core/Layers.h"

#include <algorithm>

using gm::RigidbodyType2D;
using gm::Vec2;
using gm::Vec3;

namespace
{
// Matches whole entries, so the text must suit the list: "CollisionStay Ground" for a list from
// Of, "Box CollisionStay Ground" for the raw log. The result is an int so that it compares with
// signed literals.
int Count(const std::vector<std::string>& entries, const std::string& entry)
{
    return static_cast<int>(std::count(entries.begin(), entries.end(), entry));
}
} // namespace

// A box falls onto the ground, rests, and is lifted off again.
TEST_F(PhysicsTest, CollisionBeginsOnceStaysThenEndsOnBothSides)
{
    gm::GameObject& ground = Make("Ground", {.position = {0, -0.5f}, .size = {10, 1}});
    gm::GameObject& box = Make("Box", {.position = {0, 1.0f}, .body = RigidbodyType2D::Dynamic});
    // Sixty steps of 0.02 s are 1.2 s. The box's lower edge starts at 0.5 and the ground's top is
    // at 0, so it comes to rest with its centre at 0.5.
    Steps(60);
    EXPECT_NEAR(box.GetTransform().Position().y, 0.5f, 0.02f) << "the dynamic body writes its pose back";

    for (const auto& [self, other] : {std::pair{"Box", "Ground"}, std::pair{"Ground", "Box"}})
    {
        const auto entries = Of(self);
        // An assert rather than an expect, because front() below needs a list that is not empty.
        ASSERT_GE(entries.size(), 10u) << self;
        EXPECT_EQ(entries.front(), std::string("CollisionEnter ") + other);
        // One enter with stays for all the rest leaves no room for an exit or a second enter: of
        // 40 entries, 39 must be stays.
        EXPECT_EQ(Count(entries, std::string("CollisionStay ") + other),
                  static_cast<int>(entries.size()) - 1);
    }
    // Normals point from the touched collider toward the receiver.
    const auto& boxContacts = box.GetComponent<ContactLog>()->lastContacts;
    // Enter and stay both overwrite lastContacts, so by now these are the contacts of the latest
    // stay, not of the landing.
    const auto& groundContacts = ground.GetComponent<ContactLog>()->lastContacts;
    ASSERT_FALSE(boxContacts.empty());
    ASSERT_FALSE(groundContacts.empty());
    EXPECT_NEAR(boxContacts[0].Normal.y, 1.0f, 1e-4f);
    EXPECT_NEAR(groundContacts[0].Normal.y, -1.0f, 1e-4f);
    // The ground's centre at -0.5 plus half its height of 1 puts the touching surface at y = 0.
    EXPECT_NEAR(boxContacts[0].Point.y, 0.0f, 0.02f);

    log.clear();
    // At y = 5 the box's lower edge is 4.5 above the ground, far more than it can fall in five
    // steps, so no new enter can follow the exits.
    box.GetTransform().SetPosition(Vec3(0, 5, 0));
    Steps(5);
    EXPECT_EQ(log, (std::vector<std::string>{"Ground CollisionExit Box", "Box CollisionExit Ground"}));
}

// Callbacks of one step go out ordered by the colliders' creation, whatever the names.
TEST_F(PhysicsTest, SimultaneousContactsDispatchInCreationOrder)
{
    Make("Ground", {.position = {0, -0.5f}, .size = {20, 1}});
    // Made in the order C, A, B, so a dispatch sorted by name would fail the comparison below. All
    // start at the same height and therefore land in the same step.
    for (const auto& [name, x] : {std::pair{"C", -4.0f}, std::pair{"A", 0.0f}, std::pair{"B", 4.0f}})
        Make(name, {.position = {x, 1.0f}, .body = RigidbodyType2D::Dynamic});
    // Stops after the first step that logs anything, so the list holds one step's callbacks and no
    // stays. The limit of 60 ends the loop if nothing ever lands.
    for (int i = 0; i < 60 && log.empty(); ++i)
        Steps(1);
    EXPECT_EQ(log, (std::vector<std::string>{"Ground CollisionEnter C", "C CollisionEnter Ground",
                                             "Ground CollisionEnter A", "A CollisionEnter Ground",
                                             "Ground CollisionEnter B", "B CollisionEnter Ground"}));
}

// A trigger on either side lets the solid pass and reports only trigger callbacks.
TEST_F(PhysicsTest, TriggersAgainstSolidCollidersReportOverlapsOnly)
{
    for (const bool triggerOnMover : {true, false})
    {
        SCOPED_TRACE(triggerOnMover ? "trigger falls" : "trigger is the ground");
        log.clear();
        gm::GameObject& ground =
            Make("Ground", {.position = {0, -0.5f}, .size = {10, 1}, .trigger = !triggerOnMover});
        gm::GameObject& box =
            Make("Box", {.position = {0, 1.0f}, .body = RigidbodyType2D::Dynamic, .trigger = triggerOnMover});
        Steps(60);
        // A box held up by the ground would rest at 0.5. At -2 its top is at -1.5, below the
        // ground's underside at -1, so the overlap is over and the last entry has to be an exit.
        EXPECT_LT(box.GetTransform().Position().y, -2.0f) << "nothing stopped the fall";
        for (const auto& [self, other] : {std::pair{"Box", "Ground"}, std::pair{"Ground", "Box"}})
        {
            const auto entries = Of(self);
            // Three is the least that makes a full history: an enter, a stay and an exit.
            ASSERT_GE(entries.size(), 3u);
            EXPECT_EQ(entries.front(), std::string("TriggerEnter ") + other);
            EXPECT_EQ(entries.back(), std::string("TriggerExit ") + other);
            // Everything between the first and last entry must be a stay: 18 of 20, for example.
            EXPECT_EQ(Count(entries, std::string("TriggerStay ") + other),
                      static_cast<int>(entries.size()) - 2);
        }
        scene().Destroy(ground);
        scene().Destroy(box);
        Steps(1);
    }
}

// Crosses both ways of ignoring with solid and trigger colliders. In each case the log has to stay
// empty and the box has to fall through.
TEST_F(PhysicsTest, IgnoredLayersAndPairsNeverCallBack)
{
    struct Case
    {
        const char* name;
        // True ignores the two layers as a whole, false only this one pair of colliders.
        bool byLayer;
        bool trigger;
    };
    for (const Case& c : {Case{"layer matrix", true, false}, Case{"layer matrix, trigger", true, true},
                          Case{"ignored pair", false, false}, Case{"ignored pair, trigger", false, true}})
    {
        SCOPED_TRACE(c.name);
        log.clear();
        gm::GameObject& ground =
            Make("Ground", {.position = {0, -0.5f}, .size = {10, 1}, .layer = gm::Layers::kGround});
        gm::GameObject& box = Make("Box", {.position = {0, 1.0f},
                                           .body = RigidbodyType2D::Dynamic,
                                           .trigger = c.trigger,
                                           .layer = gm::Layers::kBullets});
        // Set before the first step, so the pair never gets to touch; ending a contact that
        // already exists is the next test's subject.
        if (c.byLayer)
            World().IgnoreLayerCollision(gm::Layers::kGround, gm::Layers::kBullets);
        else
            World().IgnoreCollision(*box.GetComponent<gm::Collider2D>(),
                                    *ground.GetComponent<gm::Collider2D>());
        Steps(60);
        // The message is evaluated only when the check fails, so front() is not called on an empty
        // log.
        EXPECT_TRUE(log.empty()) << log.front();
        EXPECT_LT(box.GetTransform().Position().y, -2.0f);
        // The layer rule belongs to the world and outlasts the round's objects. Left on, it would
        // let the ignored pair cases pass even if IgnoreCollision did nothing.
        World().IgnoreLayerCollision(gm::Layers::kGround, gm::Layers::kBullets, false);
        scene().Destroy(ground);
        scene().Destroy(box);
        Steps(1);
    }
}

// Ignoring a pair, or a pair of layers, that already touches ends it, and it stays apart.
TEST_F(PhysicsTest, IgnoringATouchingPairEndsIt)
{
    for (const bool byLayer : {false, true})
    {
        SCOPED_TRACE(byLayer ? "layer matrix" : "ignored pair");
        log.clear();
        gm::GameObject& ground =
            Make("Ground", {.position = {0, -0.5f}, .size = {10, 1}, .layer = gm::Layers::kGround});
        // Placed at resting height, so it touches from the start. No layer is given, which means
        // layer 0, and the layer round below relies on kDefault being that layer.
        gm::GameObject& box = Make("Box", {.position = {0, 0.5f}, .body = RigidbodyType2D::Dynamic});
        Steps(3);
        ASSERT_EQ(Of("Box").front(), "CollisionEnter Ground");
        log.clear();
        if (byLayer)
            World().IgnoreLayerCollision(gm::Layers::kGround, gm::Layers::kDefault);
        else
            World().IgnoreCollision(*box.GetComponent<gm::Collider2D>(),
                                    *ground.GetComponent<gm::Collider2D>());
        Steps(40);
        // During these 40 steps the box sinks through the ground's own shape, yet the two exits
        // remain the only entries: the ignored pair is not picked up again.
        EXPECT_EQ(log, (std::vector<std::string>{"Ground CollisionExit Box", "Box CollisionExit Ground"}));
        EXPECT_LT(box.GetTransform().Position().y, -1.0f);
        World().IgnoreLayerCollision(gm::Layers::kGround, gm::Layers::kDefault, false);
        scene().Destroy(ground);
        scene().Destroy(box);
        Steps(1);
    }
}

// An object moved onto a layer that must not touch the other side: the world notices at the
// next step, whichever collider moved (the ground's, the resting body's own, or one on a
// child of that body), and the pair ends there; moved back, it touches again.
TEST_F(PhysicsTest, ALayerChangeTakesEffectAtTheNextStep)
{
    for (const char* mover : {"Ground", "Box", "Box/Part"})
    {
        SCOPED_TRACE(mover);
        log.clear();
        // The ground is on Ground, the box on Default: Bullets touches neither.
        World().IgnoreLayerCollision(gm::Layers::kBullets, gm::Layers::kGround);
        World().IgnoreLayerCollision(gm::Layers::kBullets, gm::Layers::kDefault);
        gm::GameObject& ground =
            Make("Ground", {.position = {0, -0.5f}, .size = {10, 1}, .layer = gm::Layers::kGround});
        gm::GameObject& box = scene().CreateObject("Box");
        box.GetTransform().SetPosition(Vec3(0, 0.5f, 0));
        box.AddComponent<gm::Rigidbody2D>().SetGravityScale(0.0f);
        box.AddConfigured<ContactLog>([&](ContactLog& l) { l.log = &log; });
        gm::GameObject* moving = &ground;
        if (std::string(mover) == "Box")
        {
            box.AddComponent<gm::BoxCollider2D>();
            moving = &box;
        }
        else
        {
            gm::GameObject& part = scene().CreateObject("Part");
            part.GetTransform().SetParent(&box.GetTransform(), false);
            part.AddComponent<gm::BoxCollider2D>();
            if (std::string(mover) == "Box/Part")
                moving = &part;
        }
        Steps(3);
        ASSERT_FALSE(Of("Ground").empty());
        ASSERT_EQ(Of("Ground").front(), "CollisionEnter Box");

        log.clear();
        const int layer = moving->Layer();
        moving->SetLayer(gm::Layers::kBullets);
        Steps(1);
        EXPECT_EQ(Of("Ground"), (std::vector<std::string>{"CollisionExit Box"}));
        log.clear();
        Steps(3);
        EXPECT_TRUE(Of("Ground").empty()) << Of("Ground").front();

        // Box2D pairs the touched shapes up at the end of that step and finds them touching
        // at the next.
        moving->SetLayer(layer);
        Steps(2);
        EXPECT_EQ(Of("Ground"), (std::vector<std::string>{"CollisionEnter Box"}));
        World().IgnoreLayerCollision(gm::Layers::kBullets, gm::Layers::kGround, false);
        World().IgnoreLayerCollision(gm::Layers::kBullets, gm::Layers::kDefault, false);
        scene().Destroy(ground);
        scene().Destroy(box);
        Steps(1);
    }
}

// A body whose colliders all sat on its own object, stepped long enough for the world to rely
// on that, then joined by a collider on a child: a later layer change of the child alone must
// still end its pair with the ground.
TEST_F(PhysicsTest, ALayerChangeOfAColliderThatJoinedTheBodyLaterIsSeen)
{
    World().IgnoreLayerCollision(gm::Layers::kBullets, gm::Layers::kGround);
    Make("Ground", {.position = {0, -0.5f}, .size = {10, 1}, .layer = gm::Layers::kGround});
    // The box's own collider is on Bullets and never touches the ground.
    gm::GameObject& box = Make("Box", {.position = {0, 0.5f},
                                       .body = gm::RigidbodyType2D::Dynamic,
                                       .layer = gm::Layers::kBullets,
                                       .gravityScale = 0.0f});
    Steps(3);
    ASSERT_TRUE(Of("Ground").empty()) << Of("Ground").front();

    gm::GameObject& part = scene().CreateObject("Part");
    part.GetTransform().SetParent(&box.GetTransform(), false);
    part.AddComponent<gm::BoxCollider2D>();
    Steps(3);
    ASSERT_FALSE(Of("Ground").empty());
    ASSERT_EQ(Of("Ground").front(), "CollisionEnter Box");

    log.clear();
    part.SetLayer(gm::Layers::kBullets);
    Steps(1);
    EXPECT_EQ(Of("Ground"), (std::vector<std::string>{"CollisionExit Box"}));
    World().IgnoreLayerCollision(gm::Layers::kBullets, gm::Layers::kGround, false);
}

// The bullet's case: the first side's callback switches an object off; the other side is
// still told unless it is the one switched off.
TEST_F(PhysicsTest, SwitchingAnObjectOffInsideACallback)
{
    for (const bool offIsSelf : {true, false})
    {
        SCOPED_TRACE(offIsSelf ? "first switches itself off" : "first switches the other off");
        log.clear();
        // Created before the enemy, so the bullet's callback goes out first and can affect whether
        // the enemy's does.
        gm::GameObject& bullet = Make("Bullet", {.position = {0, 1.0f}, .body = RigidbodyType2D::Dynamic});
        gm::GameObject& enemy = Make("Enemy", {.position = {0, -0.5f}, .size = {4, 1}});
        // ContactLog runs this after writing its entry, so the enter is logged even when the
        // receiver switches itself off. The lambda holds this round's locals by reference and must
        // not be called after the round.
        bullet.GetComponent<ContactLog>()->onEnter = [&] { (offIsSelf ? bullet : enemy).SetActive(false); };
        Steps(40);
        // The side switched off hears nothing more, and the other side is told of the end. A
        // bullet that switches itself off leaves the enemy an enter and an exit; an enemy switched
        // off gets neither, and the bullet gets its own exit.
        if (offIsSelf)
            EXPECT_EQ(log,
                      (std::vector<std::string>{"Bullet CollisionEnter Enemy", "Enemy CollisionEnter Bullet",
                                                "Enemy CollisionExit Bullet"}));
        else
            EXPECT_EQ(
                log, (std::vector<std::string>{"Bullet CollisionEnter Enemy", "Bullet CollisionExit Enemy"}));
        scene().Destroy(bullet);
        scene().Destroy(enemy);
        Steps(1);
    }
}

TEST_F(PhysicsTest, ContactsEndWithTheColliderAndBeginWhenItReturns)
{
    struct Case
    {
        const char* name;
        std::function<void(gm::GameObject& box, bool on)> toggle;
        // The entries expected on switching off. With only the collider disabled, both objects are
        // still active and both hear the exit; an inactive box hears nothing, so only the ground
        // does.
        std::vector<std::string> off;
    };
    const Case cases[] = {
        {"collider component",
         [](gm::GameObject& box, bool on) { box.GetComponent<gm::Collider2D>()->SetEnabled(on); },
         {"Ground CollisionExit Box", "Box CollisionExit Ground"}},
        {"object", [](gm::GameObject& box, bool on) { box.SetActive(on); }, {"Ground CollisionExit Box"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        log.clear();
        gm::GameObject& ground = Make("Ground", {.position = {0, -0.5f}, .size = {10, 1}});
        gm::GameObject& box = Make("Box", {.position = {0, 0.5f}, .body = RigidbodyType2D::Dynamic});
        Steps(3);
        log.clear();
        c.toggle(box, false);
        Steps(3);
        EXPECT_EQ(log, c.off);
        log.clear();
        // With just its collider off, the box still has a working body and falls during the three
        // steps. It goes back to the touching height before the collider returns.
        box.GetTransform().SetPosition(Vec3(0, 0.5f, 0));
        c.toggle(box, true);
        // A single step, so that the enters are not yet followed by stays.
        Steps(1);
        EXPECT_EQ(log, (std::vector<std::string>{"Ground CollisionEnter Box", "Box CollisionEnter Ground"}));
        scene().Destroy(ground);
        scene().Destroy(box);
        Steps(1);
    }
}

// Turning a touching collider into a trigger ends the collision and begins an overlap: for
// one dispatch the exit of the old kind goes out before the enter of the new one.
TEST_F(PhysicsTest, TriggerChangeAtRunTimeSwitchesTheKindOfContact)
{
    gm::GameObject& ground = Make("Ground", {.position = {0, -0.5f}, .size = {10, 1}});
    gm::GameObject& box = Make("Box", {.position = {0, 0.5f}, .body = RigidbodyType2D::Dynamic});
    Steps(3);
    log.clear();
    ground.GetComponent<gm::Collider2D>()->SetIsTrigger(true);
    // One step gives one dispatch, so all four entries come from the same one.
    Steps(1);
    EXPECT_EQ(log, (std::vector<std::string>{"Ground CollisionExit Box", "Box CollisionExit Ground",
                                             "Ground TriggerEnter Box", "Box TriggerEnter Ground"}));
    Steps(60);
    EXPECT_LT(box.GetTransform().Position().y, -2.0f);
    EXPECT_EQ(Of("Box").back(), "TriggerExit Ground");
}

// Rebuilding a touching collider's shapes (a new size, a new scale) is not a new contact.
TEST_F(PhysicsTest, ReshapingATouchingColliderKeepsItsContact)
{
    Make("Ground", {.position = {0, -0.5f}, .size = {10, 1}});
    gm::GameObject& box = Make("Box", {.position = {0, 0.5f}, .body = RigidbodyType2D::Dynamic});
    Steps(3);
    // The changes add up: the width becomes 1.5, then 1.5 * 0.8 = 1.2. The height stays 1
    // throughout, so the box keeps resting at 0.5 and nothing but the rebuild could break the
    // contact.
    for (const auto& change :
         std::vector<std::function<void()>>{
             [&] { box.GetComponent<gm::BoxCollider2D>()->SetSize(Vec2(1.5f, 1.0f)); },
             [&] { box.GetTransform().SetLocalScale(Vec3(0.8f, 1.0f, 1.0f)); },
         })
    {
        log.clear();
        change();
        Steps(3);
        // Three steps give three stays for each side. With a total of six entries, there can be no
        // exit or enter among them.
        EXPECT_EQ(Count(log, "Box CollisionStay Ground"), 3);
        EXPECT_EQ(Count(log, "Ground CollisionStay Box"), 3);
        EXPECT_EQ(log.size(), 6u) << log.front();
    }
}

// A contact that begins in a step and ends before the callbacks go out still reports both.
TEST_F(PhysicsTest, AContactThatBeginsAndEndsBetweenDispatchesReportsBoth)
{
    Make("Zone", {.size = {4, 4}, .trigger = true});
    gm::GameObject& box = Make("Box", {.body = RigidbodyType2D::Dynamic, .gravityScale = 0});
    // Stepping and dispatching are called separately here, because Steps would run whole frames
    // and leave no gap in which to switch the collider off.
    World().Step(gm::Time::kFixedDeltaTime);
    box.GetComponent<gm::Collider2D>()->SetEnabled(false);
    World().DispatchContacts();
    EXPECT_EQ(log, (std::vector<std::string>{"Zone TriggerEnter Box", "Box TriggerEnter Zone",
                                             "Zone TriggerExit Box", "Box TriggerExit Zone"}));
    log.clear();
    // Neither the finished contact nor the disabled collider may produce anything later.
    Steps(2);
    EXPECT_TRUE(log.empty());
}

// A kinematic shot sweeping through a resting dynamic body: on layers that push, it carries
// the body along; on layers that only touch, both are told and the body stays where it was.
TEST_F(PhysicsTest, LayersThatDoNotPushStillReportTheirContacts)
{
    for (const bool push : {true, false})
    {
        SCOPED_TRACE(push ? "pushing layers" : "touching layers");
        log.clear();
        gm::GameObject& hero = Make("Hero", {.position = {0, 0},
                                             .body = RigidbodyType2D::Dynamic,
                                             .layer = gm::Layers::kPlayer,
                                             .gravityScale = 0.0f});
        gm::GameObject& shot = Make("Shot", {.position = {3, 0},
                                             .size = {0.3f, 0.3f},
                                             .body = RigidbodyType2D::Kinematic,
                                             .layer = gm::Layers::kBullets});
        World().SetLayersPush(gm::Layers::kBullets, gm::Layers::kPlayer, push);
        // At 20 units a second the shot covers 0.4 a step. The gap between the facing edges is 3 -
        // 0.15 - 0.5 = 2.35, so it arrives in about the sixth step and has swept well past the
        // hero after 30.
        shot.GetComponent<gm::Rigidbody2D>()->SetVelocity(Vec2(-20.0f, 0.0f));
        Steps(30);
        EXPECT_EQ(Count(Of("Hero"), "CollisionEnter Shot"), 1);
        EXPECT_EQ(Count(Of("Shot"), "CollisionEnter Hero"), 1);
        // The hero has no gravity, so only a push can move it.
        if (push)
            EXPECT_LT(hero.GetTransform().Position().x, -1.0f);
        else
            EXPECT_NEAR(hero.GetTransform().Position().x, 0.0f, 1e-4f);
        // The push rule is held by the world, not by the destroyed objects, so it has to be put
        // back by hand.
        World().SetLayersPush(gm::Layers::kBullets, gm::Layers::kPlayer, true);
        scene().Destroy(hero);
        scene().Destroy(shot);
        Steps(1);
    }
}

namespace
{
// Takes one contact hook and counts its calls; its other hooks are Component's empty ones,
// which the tracker stops calling on this component once they have run.
class OneHook : public gm::Component
{
public:
    int calls = 0;

protected:
    void Saw(const gm::GameObject& other)
    {
        EXPECT_EQ(other.Name(), "Ground");
        ++calls;
    }
};
struct Blank : gm::Component
{
};
struct CollisionEnterOnly : OneHook
{
    void OnCollisionEnter2D(const gm::Collision2D& c) override { Saw(c.GetGameObject()); }
};
struct CollisionStayOnly : OneHook
{
    void OnCollisionStay2D(const gm::Collision2D& c) override { Saw(c.GetGameObject()); }
};
struct CollisionExitOnly : OneHook
{
    void OnCollisionExit2D(const gm::Collision2D& c) override { Saw(c.GetGameObject()); }
};
struct TriggerEnterOnly : OneHook
{
    void OnTriggerEnter2D(gm::Collider2D& other) override { Saw(other.GetGameObject()); }
};
struct TriggerStayOnly : OneHook
{
    void OnTriggerStay2D(gm::Collider2D& other) override { Saw(other.GetGameObject()); }
};
struct TriggerExitOnly : OneHook
{
    void OnTriggerExit2D(gm::Collider2D& other) override { Saw(other.GetGameObject()); }
};
} // namespace

// Components that take only some contact hooks get every call of those, contact after
// contact, though the empty hooks beside them (on the same component and on its
// neighbours) have run and are no longer called.
TEST_F(PhysicsTest, AComponentGetsTheContactHooksItTakesAndNoOthers)
{
    for (const bool trigger : {false, true})
    {
        SCOPED_TRACE(trigger ? "trigger" : "collision");
        log.clear();
        gm::GameObject& ground =
            Make("Ground", {.position = {0, -0.5f}, .size = {10, 1}, .trigger = trigger});
        gm::GameObject& box = Make("Box", {.position = {0, 1.0f}, .body = RigidbodyType2D::Dynamic});
        // Each between components that take no contact hook, so skipped calls and made
        // ones alternate on the object.
        struct Case
        {
            OneHook* hook;
            const char* entry;
            bool triggerHook;
        };
        box.AddComponent<Blank>();
        std::vector<Case> cases;
        const auto add = [&](OneHook& hook, const char* entry, bool triggerHook)
        {
            cases.push_back({&hook, entry, triggerHook});
            box.AddComponent<Blank>();
        };
        add(box.AddComponent<CollisionEnterOnly>(), "CollisionEnter Ground", false);
        add(box.AddComponent<CollisionStayOnly>(), "CollisionStay Ground", false);
        add(box.AddComponent<CollisionExitOnly>(), "CollisionExit Ground", false);
        add(box.AddComponent<TriggerEnterOnly>(), "TriggerEnter Ground", true);
        add(box.AddComponent<TriggerStayOnly>(), "TriggerStay Ground", true);
        add(box.AddComponent<TriggerExitOnly>(), "TriggerExit Ground", true);

        // The box lands and rests (or falls through the trigger), then is lifted off.
        Steps(60);
        box.GetTransform().SetPosition(Vec3(0, 5, 0));
        Steps(5);
        const auto entries = Of("Box");
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.entry);
            // The log component beside them takes every hook: it was told of each call.
            EXPECT_EQ(c.hook->calls, Count(entries, c.entry));
            if (c.triggerHook == trigger)
                EXPECT_GT(c.hook->calls, 0);
            else
                EXPECT_EQ(c.hook->calls, 0);
        }
        scene().Destroy(ground);
        scene().Destroy(box);
        Steps(1);
    }
}
