/*
 * Drives the UI through the engine's real input path and records which objects the pointer events
 * reach. A test places rectangles with Box, attaches a recorder with Record, then feeds touches or
 * mouse changes through Step, which hands one change to the input backend and runs one frame. The
 * recorders of a test write into one log owned by the fixture, so the order of events across
 * objects can be compared directly. SetUp must have run first, since Box falls back to the canvas
 * made there.
 */
#pragma once

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"
#include "support/EngineFixture.h"

#include <functional>
#include <string>
#include <vector>

// Writes what it is told into a shared log, as "<name> down" and so on.
class PointerRecorder : public gm::Component,
                        public gm::ui::IPointerDownHandler,
                        public gm::ui::IPointerUpHandler,
                        public gm::ui::IPointerClickHandler
{
public:
    std::vector<std::string>* log = nullptr;
    std::string name;
    int lastPointer = 0;

    void OnPointerDown(const gm::ui::PointerEventData& d) override { Note("down", d); }
    void OnPointerUp(const gm::ui::PointerEventData& d) override { Note("up", d); }
    void OnPointerClick(const gm::ui::PointerEventData& d) override { Note("click", d); }

private:
    void Note(const char* what, const gm::ui::PointerEventData& d)
    {
        // Record must have set the log pointer before the first event, as it is used here without
        // a check.
        lastPointer = d.pointerId;
        log->push_back(name + " " + what);
    }
};

// A screen of 1920 × 1080 pixels (canvas units are pixels), one canvas, and input fed
// one frame at a time.
class UiTest : public EngineTest
{
protected:
    struct Feed final : gm::IInputBackend
    {
        std::function<void(gm::Input&)> next;
        void Poll(gm::Input& input, uint64_t) override
        {
            if (next)
                next(input);
            // Dropped after one poll, so a change is applied in a single frame and later frames
            // run with no new input.
            next = nullptr;
        }
    };

    void SetUp() override
    {
        engine.GetInput().SetBackend(&feed);
        engine.GetInput().SetScreenSize(1920, 1080);
        canvasObject = &scene().CreateObject("Canvas");
        canvas = &canvasObject->AddComponent<gm::ui::Canvas>();
    }
    void TearDown() override
    {
        // The feed is a member of this derived fixture and is destroyed before the base's members,
        // so the input must let go of it here.
        engine.GetInput().SetBackend(nullptr);
        EngineTest::TearDown();
    }

    // A rectangle of the canvas, lower-left corner and size in pixels.
    gm::GameObject& Box(const char* name, gm::Rect r, gm::GameObject* parent = nullptr)
    {
        gm::GameObject& o = scene().CreateObject(name, parent ? parent : canvasObject);
        auto& rt = o.AddComponent<gm::ui::RectTransform>();
        rt.AnchorMin = rt.AnchorMax = {0.0f, 0.0f};
        rt.Pivot = {0.0f, 0.0f};
        // Callers give canvas coordinates even for nested boxes, while the anchored position
        // counts from the parent's corner. A box at x 100 inside a parent at x 100 therefore gets
        // position 0. A parent without a RectTransform, such as a second canvas, needs no shift.
        if (parent && parent->GetComponent<gm::ui::RectTransform>())
        {
            const gm::Rect p = parent->GetComponent<gm::ui::RectTransform>()->CanvasRect();
            r.x -= p.x;
            r.y -= p.y;
        }
        rt.AnchoredPosition = {r.x, r.y};
        rt.SizeDelta = {r.width, r.height};
        return o;
    }
    PointerRecorder& Record(gm::GameObject& o)
    {
        auto& rec = o.AddComponent<PointerRecorder>();
        rec.log = &log;
        rec.name = o.Name();
        return rec;
    }

    void Step(std::function<void(gm::Input&)> change = {})
    {
        feed.next = std::move(change);
        Frames(1);
    }
    void FingerDown(int id, gm::Vec2 p)
    {
        Step([=](gm::Input& in) { in.MutableTouches().push_back({id, p, {0, 0}, gm::TouchPhase::Began}); });
    }
    void FingerMove(int id, gm::Vec2 p)
    {
        Step(
            [=](gm::Input& in)
            {
                for (auto& t : in.MutableTouches())
                    if (t.fingerId == id)
                    {
                        // Taken before the position is overwritten, or the delta would be zero.
                        // From (100, 100) to (700, 100) it is (600, 0).
                        t.deltaPosition = p - t.position;
                        t.position = p;
                        t.phase = gm::TouchPhase::Moved;
                    }
            });
    }
    void FingerUp(int id)
    {
        Step(
            [=](gm::Input& in)
            {
                for (auto& t : in.MutableTouches())
                    if (t.fingerId == id)
                        t.phase = gm::TouchPhase::Ended;
            });
    }
    void Tap(gm::Vec2 p)
    {
        // Press and release fall in separate frames, two in all. Finger 9 stays clear of the low
        // ids that tests use for fingers of their own.
        FingerDown(9, p);
        FingerUp(9);
    }

    Feed feed;
    gm::GameObject* canvasObject = nullptr;
    gm::ui::Canvas* canvas = nullptr;
    std::vector<std::string> log;
};
