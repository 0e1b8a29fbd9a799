/*
 * Exercises the job system and the arena that hands out scratch arrays. Most job tests run twice,
 * with all cores and with one thread, and check ordering through dependencies, full coverage of an
 * index range, the passing on of exceptions and the reuse of finished jobs. Jobs write to the
 * tests' local variables by reference, so each test completes its jobs before those variables go
 * out of scope. The arena tests check that arrays are zeroed, aligned and separate, and that
 * repeated passes settle on a fixed amount of memory.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/jobs/Jobs.h"

namespace ef {
namespace {

// Each thread count the game uses: all cores, and one (everything on the waiting thread).
class JobSystemTest : public ::testing::TestWithParam<int> {
protected:
    // 0 asks for all cores and 1 for a single thread; the parameter comes from the suite's
    // instantiation below.
    JobSystem jobs{JobSystemSettings{GetParam()}};
};

TEST_P(JobSystemTest, DependentJobSeesWhatItsDependencyWrote) {
    // A chain like the vision cones' (prepare → cast → build), repeated so that a
    // missing ordering shows up as a wrong value rather than by luck.
    for (int round = 0; round < 50; ++round) {
        std::vector<int> data(1000, 0);
        // Starts at -1, so an entry read before the second job wrote it distorts the sum.
        std::vector<int> doubled(1000, -1);
        long sum = -1;
        JobHandle fill = jobs.ScheduleParallelFor(1000, 16, [&](int i) { data[i] = i + round; });
        // This form of the body gets a half-open range from b up to but not including e, where the
        // one above gets a single index.
        JobHandle twice = jobs.ScheduleParallelFor(1000, 0, [&](int b, int e) {
            for (int i = b; i < e; ++i) doubled[i] = data[i] * 2;
        }, fill);
        JobHandle total = jobs.Schedule([&] {
            long s = 0;
            for (int v : doubled) s += v;
            sum = s;
        }, twice);
        // Waiting for the last job covers the whole chain. It must happen within the round, as the
        // jobs refer to the vectors above.
        total.Complete();
        // Twice the sum of 0 to 999 plus 1000 times the round: 999000 in round 0 and 1001000 in
        // round 1.
        EXPECT_EQ(sum, 2L * (999L * 1000L / 2 + 1000L * round)) << "round " << round;
    }
}

TEST_P(JobSystemTest, JobWaitsForAllOfSeveralDependencies) {
    std::atomic<int> finished{0};
    std::vector<JobHandle> first;
    for (int k = 0; k < 8; ++k) {
        first.push_back(jobs.Schedule([&] {
            // Makes it likely that some of the eight are still unfinished when the dependent job
            // is scheduled, so that it really has to wait.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            finished.fetch_add(1);
        }));
    }
    // A plain int is enough: one job writes it, and it is read after Complete has returned.
    int seen = -1;
    JobHandle last = jobs.Schedule([&] { seen = finished.load(); }, first);
    last.Complete();
    EXPECT_EQ(seen, 8);
    for (const JobHandle& h : first) EXPECT_TRUE(h.IsCompleted());
    // A combined handle completes with all of them.
    EXPECT_TRUE(jobs.CombineDependencies(first).IsValid());
}

TEST_P(JobSystemTest, DependencyOnAFinishedJobStillOrders) {
    int value = 0;
    JobHandle a = jobs.Schedule([&] { value = 7; });
    a.Complete();
    int seen = 0;
    jobs.Schedule([&] { seen = value; }, a).Complete();
    EXPECT_EQ(seen, 7);
    // An empty handle counts as complete.
    JobHandle none;
    EXPECT_TRUE(none.IsCompleted());
    jobs.Schedule([&] { seen = 8; }, none).Complete();
    EXPECT_EQ(seen, 8);
}

TEST_P(JobSystemTest, ParallelForVisitsEveryIndexOnce) {
    struct Case {
        int count, batch;
    };
    // Covers an empty range, a batch of 0, batches that do not divide the count, and a batch
    // larger than the whole range.
    for (Case c : {Case{0, 4}, Case{1, 0}, Case{7, 3}, Case{1000, 0}, Case{1000, 1}, Case{1001, 64}, Case{50, 500}}) {
        // Created at full size, since atomics can be neither copied nor moved and the vector could
        // not grow.
        std::vector<std::atomic<int>> visits(static_cast<size_t>(c.count));
        std::atomic<int> maxSlice{0};
        jobs.ParallelFor(c.count, c.batch, [&](int b, int e) {
            int len = e - b, prev = maxSlice.load();
            // Keeps the largest slice without a lock. A failed exchange loads the current value
            // into prev, so the loop ends once this length is stored or another thread has stored
            // one at least as large.
            while (len > prev && !maxSlice.compare_exchange_weak(prev, len)) {
            }
            for (int i = b; i < e; ++i) visits[i].fetch_add(1);
        });
        for (int i = 0; i < c.count; ++i) {
            ASSERT_EQ(visits[i].load(), 1) << "count " << c.count << " index " << i;
        }
        // A batch of 0 leaves the slice size to the system, so there is no limit to check.
        if (c.batch > 0) {
            EXPECT_LE(maxSlice.load(), c.batch) << "slices never exceed the batch size";
        }
    }
}

// Complete rethrows the job's exception with its type and text. A job that depends on the failed
// one is not run, but its own handle throws the same error, even after the first handle has
// already reported it.
TEST_P(JobSystemTest, FailureReachesCompleteAndSkipsDependants) {
    bool dependantRan = false;
    JobHandle bad = jobs.Schedule([] { throw std::runtime_error("broken level data"); });
    JobHandle after = jobs.Schedule([&] { dependantRan = true; }, bad);
    EXPECT_THROW(bad.Complete(), std::runtime_error);
    try {
        after.Complete();
        FAIL() << "the dependant should carry the failure";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "broken level data");
    }
    EXPECT_FALSE(dependantRan);
    // One failing index out of 100 is enough for the caller to get the exception.
    EXPECT_THROW(jobs.ParallelFor(100, 1, [](int i) {
        if (i == 42) throw std::logic_error("index 42");
    }), std::logic_error);
}

TEST_P(JobSystemTest, DroppedHandleStillRunsBeforeCompleteAll) {
    std::atomic<int> ran{0};
    for (int k = 0; k < 200; ++k) {  // more than the system keeps before pruning
        JobHandle first = jobs.Schedule([&] { ran.fetch_add(1); });
        jobs.Schedule([&] { ran.fetch_add(1); }, first);
    }
    // No handle is left to wait on, so this call alone ensures that all 2 * 200 jobs have run
    // before the counter is read and destroyed.
    jobs.CompleteAll();
    EXPECT_EQ(ran.load(), 400);
}

// Finished jobs' states are reused for new jobs: one whose handle is still held must keep
// telling its own outcome however many jobs come after it.
TEST_P(JobSystemTest, HeldHandleKeepsItsOutcomeWhileStatesAreReused) {
    JobHandle failed = jobs.Schedule([] { throw std::runtime_error("first job"); });
    EXPECT_THROW(failed.Complete(), std::runtime_error);
    std::atomic<int> ran{0};
    for (int frame = 0; frame < 50; ++frame) {  // many prunes and reuses, a frame's three jobs each
        JobHandle a = jobs.ScheduleParallelFor(8, 1, [&](int) { ran.fetch_add(1); });
        JobHandle b = jobs.Schedule([&] { ran.fetch_add(1); }, a);
        // Waiting on the third job completes the two it builds on as well. A frame adds 8 + 1 + 4
        // = 13 to the counter.
        jobs.ScheduleParallelFor(4, 0, [&](int) { ran.fetch_add(1); }, b).Complete();
    }
    EXPECT_EQ(ran.load(), 50 * 13);
    EXPECT_TRUE(failed.IsCompleted());
    try {
        // The second Complete on this handle: the outcome is kept after being reported once, and
        // must not be replaced by that of a later job.
        failed.Complete();
        FAIL() << "the held handle lost its failure";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "first job");
    }
}

INSTANTIATE_TEST_SUITE_P(Threads, JobSystemTest, ::testing::Values(0, 1),
                         [](const auto& info) { return info.param == 1 ? std::string("OneThread") : std::string("AllCores"); });

TEST(JobSystem, OneThreadRunsEverythingOnTheWaitingThread) {
    JobSystem jobs(JobSystemSettings{1});
    EXPECT_EQ(jobs.ThreadCount(), 1);
    std::mutex m;
    std::set<std::thread::id> threads;
    auto note = [&] {
        std::lock_guard lock(m);
        threads.insert(std::this_thread::get_id());
    };
    // The jobs are scheduled here but have to run on the thread that waits in Complete. Any worker
    // thread would add a second id to the set.
    JobHandle a = jobs.ScheduleParallelFor(500, 1, [&](int) { note(); });
    JobHandle b = jobs.Schedule(note, a);
    b.Complete();
    jobs.ParallelFor(500, 1, [&](int) { note(); });
    // An assertion that ends the test, because the next line dereferences the first element.
    ASSERT_EQ(threads.size(), 1u);
    EXPECT_EQ(*threads.begin(), std::this_thread::get_id());
}

TEST(JobSystem, AllCoresUsesMoreThanOneThread) {
    JobSystem jobs;
    if (jobs.ThreadCount() < 2) GTEST_SKIP() << "one core";
    std::mutex m;
    std::set<std::thread::id> threads;
    // Four indices per thread, each sleeping 2 ms, leave the other threads time to take a share
    // before the caller could work through them all.
    jobs.ParallelFor(jobs.ThreadCount() * 4, 1, [&](int) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        std::lock_guard lock(m);
        threads.insert(std::this_thread::get_id());
    });
    EXPECT_GT(threads.size(), 1u);
}

TEST(PassArena, ArraysAreZeroedAlignedAndApart) {
    // Deliberately small: the larger arrays do not fit into 256 bytes, so the arena must grow
    // while the earlier arrays stay in use.
    PassArena arena(256);
    std::vector<std::span<int>> arrays;
    for (size_t n : {1u, 13u, 100u, 1000u, 3u}) {
        std::span<int> a = arena.Allocate<int>(n);
        ASSERT_EQ(a.size(), n);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(a.data()) % PassArena::Alignment, 0u);
        for (int v : a) ASSERT_EQ(v, 0);
        for (int& v : a) v = static_cast<int>(n);  // scribble: later arrays must not see it
        arrays.push_back(a);
    }
    // Each array was filled with its own length, and the lengths differ, so a write into a
    // neighbour shows up as a wrong value.
    for (const auto& a : arrays)
        for (int v : a) ASSERT_EQ(v, static_cast<int>(a.size())) << "arrays overlap";
    EXPECT_TRUE(arena.Allocate<float>(0).empty());
}

TEST(PassArena, SteadyPassesReuseOneBlock) {
    PassArena arena(1024);
    auto pass = [&] {
        // A pass takes 5 * 5000 doubles, about 200 kB against a first block of 1 kB. Writing the
        // last element leaves a value behind for the zeroing check.
        for (int k = 0; k < 5; ++k) arena.Allocate<double>(5000)[4999] = 1.0;
    };
    pass();  // outgrows the first block
    arena.Reset();
    // Measured after Reset, when the arena has seen the size of a whole pass. From here on the
    // passes must fit without reserving more.
    const size_t reserved = arena.BytesReserved();
    EXPECT_EQ(arena.BytesInUse(), 0u);
    for (int frame = 0; frame < 10; ++frame) {
        pass();
        // A fresh pass sees zeroes again, where the last pass wrote.
        EXPECT_EQ(arena.Allocate<double>(1)[0], 0.0);
        arena.Reset();
        EXPECT_EQ(arena.BytesReserved(), reserved) << "frame " << frame;
    }
}

}  // namespace
}  // namespace ef
