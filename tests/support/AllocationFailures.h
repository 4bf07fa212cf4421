// Allocation-failure injection for tests: runs an operation once with every
// allocation from the k-th on failing, for k = 0, 1, 2 ... until a run
// meets no failure at all, and checks each outcome with the hook off.
#pragma once

#include "Memory.h"
#include "WinterSysMemory.h"

#include <gtest/gtest.h>

// operation() runs with the failures armed; check(k, reached) runs after
// they are switched off, `reached` telling whether the operation met one.
// With `failing` set to kOnlyTheKth, only the k-th request and its one retry
// fail, so the operation's own clean-up finds memory again.
// Returns the number of runs, the last one being the clean run.
const int32_t kEveryLaterAllocation = 1 << 30;
const int32_t kOnlyTheKth = 2;

template <class Operation, class Check>
int ForEachAllocationFailure(Operation operation, Check check, int32_t failing = kEveryLaterAllocation,
                             int limit = 20000)
{
    const int32_t kAll = failing;
    Boolean box = TeloGetMemErrorBox();
    TeloSetMemErrorBox(0);  // the out-of-memory box is the user's, not the test's
    int k = 0;
    for (; k < limit; k++) {
        WinterSysFailAllocations(k, kAll);
        operation();
        const bool reached = WinterSysPendingAllocationFailures() < kAll;
        WinterSysFailAllocations(0, 0);
        check(k, reached);
        if (!reached || ::testing::Test::HasFatalFailure())
            break;
    }
    TeloSetMemErrorBox(box);
    EXPECT_LT(k, limit) << "the operation never ran clean";
    return k + 1;
}
