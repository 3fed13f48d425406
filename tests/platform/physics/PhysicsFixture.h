/*
 * Gives physics tests a scene they can fill with simple boxes, step forward and then question
 * about contacts. Make builds one object with a box collider, an optional body and a ContactLog
 * that points at the fixture's own log. Steps then drives frames, during which the contact
 * callbacks append their lines to that log, and Of picks out the lines of one receiver. Because
 * objects made this way share the one log, it also keeps the order of callbacks between them.
 */
#pragma once

#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CapsuleCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "support/EngineFixture.h"

#include <optional>
#include <string>
#include <vector>

// Writes every contact callback its object receives into a shared log, as
// "<receiver> <callback> <other>", and keeps the last collision's contacts.
class ContactLog : public gm::Component
{
public:
    std::vector<std::string>* log = nullptr;
    // Filled by collision enter and stay only; an exit or a trigger callback leaves the points of
    // the last touch in place.
    std::vector<gm::ContactPoint2D> lastContacts;
    // Run inside the enter callback (to switch things off from there).
    std::function<void()> onEnter;

    void OnCollisionEnter2D(const gm::Collision2D& c) override
    {
        // The entry and the contacts are stored before onEnter runs, so the hook already finds
        // this collision in both places.
        Add("CollisionEnter", c.GetGameObject());
        lastContacts.assign(c.Contacts.begin(), c.Contacts.end());
        if (onEnter)
            onEnter();
    }
    void OnCollisionStay2D(const gm::Collision2D& c) override
    {
        Add("CollisionStay", c.GetGameObject());
        lastContacts.assign(c.Contacts.begin(), c.Contacts.end());
    }
    void OnCollisionExit2D(const gm::Collision2D& c) override { Add("CollisionExit", c.GetGameObject()); }
    void OnTriggerEnter2D(gm::Collider2D& other) override
    {
        Add("TriggerEnter", other.GetGameObject());
        if (onEnter)
            onEnter();
    }
    void OnTriggerStay2D(gm::Collider2D& other) override { Add("TriggerStay", other.GetGameObject()); }
    void OnTriggerExit2D(gm::Collider2D& other) override { Add("TriggerExit", other.GetGameObject()); }

private:
    void Add(const char* what, const gm::GameObject& other)
    {
        // Without a log the entry is dropped, while lastContacts and onEnter still work.
        if (log)
            log->push_back(GetGameObject().Name() + " " + what + " " + other.Name());
    }
};

// A scene stepped one physics step (0.02 s) per frame, with helpers that make bodies.
class PhysicsTest : public EngineTest
{
protected:
    struct BodyDef
    {
        gm::Vec2 position{0.0f};
        gm::Vec2 size{1.0f, 1.0f};
        // No value: a collider without a body (static, follows its transform).
        std::optional<gm::RigidbodyType2D> body = std::nullopt;
        bool trigger = false;
        int layer = 0;
        // Matters only when body holds a value, since Make applies it to the Rigidbody2D.
        float gravityScale = 1.0f;
    };

    gm::GameObject& Make(const std::string& name, const BodyDef& def)
    {
        gm::GameObject& o = scene().CreateObject(name);
        o.SetLayer(def.layer);
        o.GetTransform().SetPosition(gm::Vec3(def.position, 0.0f));
        if (def.body)
            o.AddConfigured<gm::Rigidbody2D>(
                [&](gm::Rigidbody2D& rb)
                {
                    rb.SetBodyType(*def.body);
                    rb.SetGravityScale(def.gravityScale);
                });
        o.AddConfigured<gm::BoxCollider2D>(
            [&](gm::BoxCollider2D& box)
            {
                box.SetSize(def.size);
                box.SetIsTrigger(def.trigger);
            });
        o.AddConfigured<ContactLog>([&](ContactLog& l) { l.log = &log; });
        return o;
    }

    void Steps(int n) { Frames(n, gm::Time::kFixedDeltaTime); }
    gm::PhysicsWorld& World() { return gm::PhysicsWorld::Of(scene()); }

    // The log entries of one receiver.
    std::vector<std::string> Of(const std::string& receiver) const
    {
        std::vector<std::string> out;
        // The match must begin at position 0 and include the space, so "Post" does not pick up
        // "Post3 TriggerEnter Post6", while "Post3" yields "TriggerEnter Post6".
        for (const auto& e : log)
            if (e.rfind(receiver + " ", 0) == 0)
                out.push_back(e.substr(receiver.size() + 1));
        return out;
    }

    std::vector<std::string> log;
};
