// Typed event handlers: queued only when the target has a handler, run
// once in order with their own copy of the parameters, purged unrun with
// their window or menu; parameters found only under their name and type.
#include "EventTargets.h"
#include "Menus.h"
#include "PixelTestSupport.h"
#include "Windows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace event_targets_test {

namespace {

const uint32_t kMouse = TELO_FOURCC('m', 'o', 'u', 's');
const uint32_t kWheel = 10;
const uint32_t kDelta = TELO_FOURCC('m', 'w', 'd', 'l');
const uint32_t kLong = TELO_FOURCC('l', 'o', 'n', 'g');

// One string per handler run, in the order the handlers ran, so comparing the whole vector checks
// order, count and contents at once. SetUp empties it.
std::vector<std::string> sCalls;

// Logs tag, kind and delta: tag "second", kind 10 and delta 3 give "second 10 3". userData must be
// a C string because it is turned into a std::string. A delta that is not found is logged as 0.
OSStatus Record(EventRef event, Collection params, void *userData)
{
    int32_t delta = 0;
    uint32_t size = 0;
    GetEventParameter(params, kDelta, kLong, nullptr, sizeof delta, &size, &delta);
    sCalls.push_back(std::string((const char *)userData) + " " + std::to_string(event->eventKind) + " " +
                     std::to_string(delta));
    return 0;
}

// Queues another event from inside a handler: it runs in the same pass.
OSStatus Requeue(EventRef event, Collection params, void *)
{
    sCalls.push_back("requeue");
    static const EventTypeSpec later[] = {{kMouse, 11}};
    // Installed before the enqueue below, which refuses a kind the target has no handler for.
    InstallEventHandler(event->target, Record, 1, later, (void *)"late", nullptr);
    // The copy keeps the object, target and class, and only the kind changes. With the handler's
    // own params passed on, a wheel event sent with delta 5 ends up logged as "late 11 5".
    TeloEventRec next = *event;
    next.eventKind = 11;
    TeloEnqueueEventHandled(&next, params);
    return 0;
}

struct EventTargets : ::testing::Test {
    void SetUp() override
    {
        StartPixelTests();
        InitWindows();
        sCalls.clear();
        Rect r = {40, 40, 140, 240};
        window = NewCWindow(nullptr, &r, "w", true, 0, (WindowPtr)-1, true, 0);
        ASSERT_NE(window, nullptr);
        params = NewCollection();
    }
    void TearDown() override
    {
        // A test may have closed the window itself, so it is disposed only if it still exists.
        if (window && telo_existe_fen(window))
            DisposeWindow(window);
        DisposeCollection(params);
        // Drained after the window is gone, so events a test left queued for it are freed rather
        // than run, and nothing is carried into the next test.
        TeloProcessEventHandledQueue();
    }
    // Overwrites the delta in the shared params and queues one mouse event. The result is that of
    // the enqueue: 0, or eventNotHandledErr when nothing was queued.
    OSStatus Send(void *object, Collection target, uint32_t kind, int32_t delta)
    {
        SetEventParameter(params, kDelta, kLong, sizeof delta, &delta);
        TeloEventRec e = {object, target, kMouse, kind};
        return TeloEnqueueEventHandled(&e, params);
    }
    WindowPtr window = nullptr;
    Collection params = nullptr;
};

} // namespace

TEST_F(EventTargets, WithoutAHandlerNothingIsQueued)
{
    EXPECT_EQ(Send(window, GetWindowEventTarget(window), kWheel, 1), eventNotHandledErr);
    EXPECT_EQ(TeloEnqueueEventHandled(nullptr, params), eventNotHandledErr);
    TeloProcessEventHandledQueue();
    EXPECT_TRUE(sCalls.empty());
}

// Each event carries the parameters it was sent with, though the sender
// changed its collection since; events run oldest first, once.
TEST_F(EventTargets, HandlersRunLaterInOrderWithTheirParameters)
{
    const EventTypeSpec wheel[] = {{kMouse, kWheel}};
    EventHandlerRef ref = nullptr;
    ASSERT_EQ(InstallEventHandler(GetWindowEventTarget(window), Record, 1, wheel, (void *)"first", &ref), 0);
    // Same target, class and kind as the line above: this handler replaces the first, so "first"
    // never shows up in the log.
    ASSERT_EQ(InstallEventHandler(GetWindowEventTarget(window), Record, 1, wheel, (void *)"second", &ref), 0);
    // The reference handed back is the target itself, which is why Send can take it as a target
    // below.
    EXPECT_EQ(ref, GetWindowEventTarget(window));
    EXPECT_EQ(Send(window, ref, kWheel, 3), 0);
    // Writes -2 over the 3 in the same collection while the first event is still queued; the log
    // must still show 3 for that one.
    EXPECT_EQ(Send(window, ref, kWheel, -2), 0);
    EXPECT_TRUE(sCalls.empty()) << "nothing runs before the queue is processed";
    TeloProcessEventHandledQueue();
    // A second pass finds an empty queue; an event that stayed queued would be logged again.
    TeloProcessEventHandledQueue();
    EXPECT_EQ(sCalls, (std::vector<std::string>{"second 10 3", "second 10 -2"}));
    // A null target fails, and ref, which held a valid target until now, must be cleared.
    EXPECT_EQ(InstallEventHandler(nullptr, Record, 1, wheel, nullptr, &ref), -50);
    EXPECT_EQ(ref, nullptr);
}

TEST_F(EventTargets, EventsQueuedByAHandlerRunInTheSamePass)
{
    const EventTypeSpec wheel[] = {{kMouse, kWheel}};
    InstallEventHandler(GetWindowEventTarget(window), Requeue, 1, wheel, nullptr, nullptr);
    Send(window, GetWindowEventTarget(window), kWheel, 5);
    TeloProcessEventHandledQueue();
    EXPECT_EQ(sCalls, (std::vector<std::string>{"requeue", "late 11 5"}));
}

// Closing a window or disposing a menu frees its queued events unrun;
// other objects' events stay.
TEST_F(EventTargets, ClosingFreesQueuedEventsUnrun)
{
    const EventTypeSpec wheel[] = {{kMouse, kWheel}};
    MenuHandle menu = NewMenu(1, "M");
    InstallEventHandler(GetWindowEventTarget(window), Record, 1, wheel, (void *)"window", nullptr);
    InstallEventHandler(GetMenuEventTarget(menu), Record, 1, wheel, (void *)"menu", nullptr);
    Rect r = {200, 40, 300, 240};
    WindowPtr other = NewCWindow(nullptr, &r, "o", true, 0, (WindowPtr)-1, true, 0);
    InstallEventHandler(GetWindowEventTarget(other), Record, 1, wheel, (void *)"other", nullptr);
    Send(window, GetWindowEventTarget(window), kWheel, 1);
    Send(menu, GetMenuEventTarget(menu), kWheel, 2);
    Send(other, GetWindowEventTarget(other), kWheel, 3);
    DisposeWindow(window);
    // Keeps TearDown from looking at the closed window.
    window = nullptr;
    DisposeMenu(menu);
    TeloProcessEventHandledQueue();
    EXPECT_EQ(sCalls, (std::vector<std::string>{"other 10 3"}));
    DisposeWindow(other);
}

// RemoveEventHandler empties the whole target; removing types takes only
// those.
TEST_F(EventTargets, RemovingHandlers)
{
    Collection target = GetWindowEventTarget(window);
    const EventTypeSpec both[] = {{kMouse, kWheel}, {kMouse, 11}};
    EventHandlerRef ref = nullptr;
    InstallEventHandler(target, Record, 2, both, (void *)"h", &ref);
    // A count of 1 takes only the first entry of both, kind 10, so kind 11 is still accepted.
    RemoveEventTypesFromHandler(ref, 1, both);
    EXPECT_EQ(Send(window, target, kWheel, 0), eventNotHandledErr);
    EXPECT_EQ(Send(window, target, 11, 0), 0);
    // Puts kind 10 back so that the target has both kinds when RemoveEventHandler empties it.
    InstallEventHandler(target, Record, 1, both, (void *)"h", nullptr);
    RemoveEventHandler(ref);
    EXPECT_EQ(Send(window, target, kWheel, 0), eventNotHandledErr);
    EXPECT_EQ(Send(window, target, 11, 0), eventNotHandledErr);
}

TEST_F(EventTargets, ParametersAreFoundByNameAndType)
{
    // Four different bytes, so the value of a partial copy shows which ones were taken.
    int32_t value = 0x01020304;
    ASSERT_EQ(SetEventParameter(params, kDelta, kLong, sizeof value, &value), 0);
    // size starts at 99 to prove that a failed lookup writes 0 into it.
    uint32_t actual = 0, size = 99;
    int16_t small = 0;
    EXPECT_EQ(GetEventParameter(params, kDelta, TELO_FOURCC('s', 'h', 'r', 't'), &actual, 0, &size, nullptr),
              collectionItemNotFoundErr);
    EXPECT_EQ(size, 0u);
    // A buffer of 2 bytes for a parameter of 4 still succeeds, and size reports the full 4 rather
    // than the bytes copied.
    EXPECT_EQ(GetEventParameter(params, kDelta, kLong, &actual, sizeof small, &size, &small), 0);
    EXPECT_EQ(actual, kLong);
    EXPECT_EQ(size, 4u);
    int16_t low;
    // Takes the first two bytes in memory, so the expected value holds in either byte order.
    memcpy(&low, &value, sizeof low);
    EXPECT_EQ(small, low) << "only bufferSize bytes are copied";
}

}  // namespace event_targets_test
