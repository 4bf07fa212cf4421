// The event queue: the pool of 20 and its overflow, the posting mask,
// activate ordering, flushing, Unicode keys and click counting, with the
// tick count and the mouse driven by the test.
#include "Events.h"
#include "QuickDraw.h"
#include "WinterSysTimer.h"

#include <gtest/gtest.h>

#include <vector>

namespace events_test {

namespace {

uint64_t gFakeMs;
Point gMouse;

uint64_t FakeClock() { return gFakeMs; }
void FakeMouse(Point *pt) { *pt = gMouse; }

// The first millisecond at which TickCount reads ticks.
void SetTicks(uint32_t ticks)
{
    gFakeMs = (uint64_t)ticks * 1000 / 60;
    while (gFakeMs / 15 - gFakeMs / 150 < ticks)
        gFakeMs++;
}

std::vector<uint64_t> QueuedMessages()
{
    std::vector<uint64_t> out;
    for (EvQEl *p = (EvQEl *)GetEvQHdr()->qHead; p; p = p->qLink)
        out.push_back((uint64_t)p->evt.message);
    return out;
}

class EventQueueTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        WinterSysSetMsClock(FakeClock);
        SetTicks(1000);
        vect_mouse = FakeMouse;
        gMouse = {100, 100};
    }
    void TearDown() override
    {
        WinterSysSetMsClock(nullptr);
        vect_mouse = nullptr;
    }
};

} // namespace

// The 21st post reuses the oldest element: 20 remain, oldest gone, order
// kept, and they come out in that order.
TEST_F(EventQueueTest, FullPoolDropsTheOldestEvent)
{
    for (uint64_t m = 1; m <= 21; m++)
        ASSERT_EQ(PostEvent(keyUp, m), 0);
    std::vector<uint64_t> expected;
    for (uint64_t m = 2; m <= 21; m++)
        expected.push_back(m);
    EXPECT_EQ(QueuedMessages(), expected);
    EventRecord e;
    for (uint64_t m = 2; m <= 21; m++) {
        ASSERT_TRUE(GetNextEvent(everyEvent, &e, 0));
        EXPECT_EQ(e.what, keyUp);
        EXPECT_EQ((uint64_t)e.message, m);
    }
    EXPECT_FALSE(GetNextEvent(everyEvent, &e, 0));
    EXPECT_EQ(e.what, nullEvent);
    EXPECT_EQ(GetEvQHdr()->qHead, nullptr);
    EXPECT_EQ(GetEvQHdr()->qTail, nullptr);
}

// A kind whose bit is clear in the system mask is refused; a pseudo event
// is posted anyway, with the caller's modifiers, time and point.
TEST_F(EventQueueTest, SystemMaskRefusesPostsButNotPseudoEvents)
{
    SetEventMask(everyEvent & ~mDownMask);
    EXPECT_EQ(PostEvent(mouseDown, 0), 1);
    EXPECT_EQ(GetEvQHdr()->qHead, nullptr);
    EXPECT_EQ(PostEvent(mouseUp, 0), 0);
    Point where = {40, 30};
    EXPECT_EQ(TeloPostPseudoEvent(mouseDown, 7, cmdKey, 1234, &where), 0);
    EventRecord e;
    ASSERT_TRUE(GetNextEvent(mDownMask, &e, 0));
    EXPECT_EQ((uint64_t)e.message, 7u);
    EXPECT_EQ(e.modifiers, cmdKey);
    EXPECT_EQ((uint32_t)e.when, 1234u);
    EXPECT_EQ(e.where.h, 30);
    EXPECT_EQ(e.where.v, 40);
    // The mouse-up is still queued; kinds are reduced to 7 bits on posting.
    SetEventMask(everyEvent);
    EXPECT_EQ(PostEvent(0x80 | keyUp, 9), 0);
    ASSERT_TRUE(GetNextEvent(everyEvent, &e, 0));
    EXPECT_EQ(e.what, mouseUp);
    ASSERT_TRUE(GetNextEvent(everyEvent, &e, 0));
    EXPECT_EQ(e.what, keyUp);
}

// Stamping: time, mouse and the active flag; a deactivate queued after an
// activate is handed out first.
TEST_F(EventQueueTest, QueuedDeactivateComesBeforeEarlierActivate)
{
    Point p = {0, 0};
    TeloPostPseudoEvent(keyUp, 1, 0, 5, &p);
    TeloPostPseudoEvent(activateEvt, 0xA, activeFlag, 6, &p);
    TeloPostPseudoEvent(activateEvt, 0xD, 0, 7, &p);
    EventRecord e;
    ASSERT_TRUE(GetNextEvent(everyEvent, &e, 0));
    EXPECT_EQ((uint64_t)e.message, 0xDu);
    EXPECT_FALSE(e.modifiers & activeFlag);
    ASSERT_TRUE(GetNextEvent(everyEvent, &e, 0));
    EXPECT_EQ((uint64_t)e.message, 0xAu);
    ASSERT_TRUE(GetNextEvent(everyEvent, &e, 0));
    EXPECT_EQ(e.what, keyUp);

    PostEvent(keyUp, 2);
    ASSERT_TRUE(EventAvail(everyEvent, &e));
    EXPECT_EQ((uint32_t)e.when, 1000u);
    EXPECT_EQ(e.where.h, 100);
    EXPECT_EQ(e.modifiers & activeFlag, activeFlag);
    // EventAvail leaves the event queued.
    EXPECT_EQ(QueuedMessages(), std::vector<uint64_t>{2});
}

// Kinds 16 and up never stop the flush and are never removed; the first
// key-down stops it and stays with everything behind it.
TEST_F(EventQueueTest, FlushStopsAtTheFirstStopKind)
{
    PostEvent(mouseDown, 1);
    PostEvent(kHighLevelEvent, 2);
    PostEvent(keyUp, 3);
    PostEvent(keyDown, 4);
    PostEvent(mouseUp, 5);
    PostEvent(keyDown, 6);
    FlushEvents(everyEvent, keyDownMask);
    EXPECT_EQ(QueuedMessages(), (std::vector<uint64_t>{2, 4, 5, 6}));
    FlushEvents(mUpMask, 0);
    EXPECT_EQ(QueuedMessages(), (std::vector<uint64_t>{2, 4, 6}));
    // The tail follows removals: a new post lands at the end.
    FlushEvents(keyDownMask, 0);
    PostEvent(keyUp, 7);
    EXPECT_EQ(QueuedMessages(), (std::vector<uint64_t>{2, 7}));
}

// A key-down carries its Unicode character in bits 16-31 only while
// queued; a key-up keeps its whole message.
TEST_F(EventQueueTest, KeyDownHandsItsUnicodeCharacterOver)
{
    PostEvent(keyDown, 0x20AC0000u | 0x0E00u | 0xDBu);
    PostEvent(keyUp, 0x20AC0E00u | 0xDBu);
    EventRecord e;
    ASSERT_TRUE(GetNextEvent(everyEvent, &e, 0));
    EXPECT_EQ((uint64_t)e.message, 0x0EDBu);
    EXPECT_EQ(TeloGetLastUnicodeKey(), 0x20AC);
    ASSERT_TRUE(GetNextEvent(everyEvent, &e, 0));
    EXPECT_EQ((uint64_t)e.message, 0x20AC0EDBu);
}

// Two mouse-downs count as a double click only when close in time (the
// double-click time is 15 ticks) and within 4 pixels.
TEST_F(EventQueueTest, ClickCountsFollowTimeAndDistance)
{
    struct {
        uint32_t ticksApart;
        int16_t pixelsApart;
        uint16_t second;
    } cases[] = {{10, 3, 2}, {10, 4, 2}, {10, 5, 1}, {15, 0, 2}, {16, 0, 1}};
    uint32_t t = 1000;
    for (auto c : cases) {
        t += 100; // a fresh sequence
        SetTicks(t);
        gMouse = {100, 100};
        PostEvent(mouseDown, 0);
        PostEvent(mouseUp, 0);
        SetTicks(t + c.ticksApart);
        gMouse = {100, (int16_t)(100 + c.pixelsApart)};
        PostEvent(mouseDown, 0);
        EventRecord e;
        std::vector<uint16_t> counts;
        while (GetNextEvent(mDownMask, &e, 0))
            counts.push_back((uint16_t)e.clickCount);
        FlushEvents(everyEvent, 0);
        EXPECT_EQ(counts, (std::vector<uint16_t>{1, c.second})) << c.ticksApart << " ticks, " << c.pixelsApart << " px";
        EXPECT_EQ(TeloGetClickCount(), c.second);
    }
}

// A third close click counts 3; the mouse-up in between carries the count
// of its sequence and the released state.
TEST_F(EventQueueTest, TripleClickAndClickState)
{
    std::vector<EventRecord> got;
    for (int i = 0; i < 3; i++) {
        SetTicks(2000 + 5 * i);
        PostEvent(mouseDown, 0);
        PostEvent(mouseUp, 0);
    }
    EventRecord e;
    while (GetNextEvent(everyEvent, &e, 0))
        got.push_back(e);
    ASSERT_EQ(got.size(), 6u);
    EXPECT_EQ(+got[0].clickCount, 1);
    EXPECT_EQ(+got[0].clickState, -1);
    EXPECT_EQ(+got[1].clickCount, 1);
    EXPECT_EQ(+got[1].clickState, -1); // stamped before the button state changed
    EXPECT_EQ(+got[4].clickCount, 3);
    Point last;
    TeloGetLastClickPoint(&last);
    EXPECT_EQ(last.h, 100);
    // The last two presses were 5 ticks apart; the test holds while the
    // last one is under 15 ticks old.
    EXPECT_TRUE(TeloIsDoubleClick());
    SetTicks(2025);
    EXPECT_FALSE(TeloIsDoubleClick());
    // Past the double-click time a still-pending press becomes held.
    PostEvent(mouseDown, 0);
    SetTicks(3000);
    EXPECT_TRUE(TeloWaitClickHeld());
}

}  // namespace events_test
