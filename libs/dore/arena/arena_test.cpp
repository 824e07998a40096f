/*
 * Checks value lifetimes, chunk reuse and guarded handles, then the per-thread element arena and
 * its borrow rule. Tracked values append their id to a shared log when destroyed, so a test reads
 * there which destructors ran and in what order. Misuse that stops the program runs in death
 * tests, which match the text on standard error.
 */
#include "dore/arena/arena.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "dore/arena/arena_clear_needed.h"

namespace dore {
namespace {

// Records its destruction in a shared log.
struct Tracked {
  std::shared_ptr<std::vector<int>> log;
  int id;
  Tracked(std::shared_ptr<std::vector<int>> log, int id) : log(std::move(log)), id(id) {}
  // Taking the log pointer leaves the source's null, so the temporaries a value passes through on
  // its way into the arena record nothing. Otherwise one value would be logged several times.
  Tracked(Tracked&& other) noexcept : log(std::move(other.log)), id(other.id) {}
  ~Tracked() {
    if (log) log->push_back(id);
  }
};

struct Shape {
  virtual ~Shape() = default;
  virtual int sides() const = 0;
};
struct Square : Shape {
  int sides() const override { return 4; }
};

TEST(Arena, DestructorsRunAtClearInAllocationOrderOnce) {
  auto log = std::make_shared<std::vector<int>>();
  Arena arena(4096);
  {
    auto first = arena.alloc(Tracked(log, 1));
    auto second = arena.alloc(Tracked(log, 2));
    arena.alloc(Tracked(log, 3));
    EXPECT_EQ(second->id, 2);
  }
  EXPECT_TRUE(log->empty()) << "dropping a box must not drop its value";
  arena.clear();
  EXPECT_EQ(*log, (std::vector<int>{1, 2, 3}));
  // The first clear emptied the list of recorded destructors, so this one has none to run and the
  // log keeps its three entries.
  arena.clear();
  EXPECT_EQ(log->size(), 3u);
}

TEST(Arena, DroppingTheArenaDropsItsValues) {
  auto log = std::make_shared<std::vector<int>>();
  {
    Arena arena(4096);
    arena.alloc(Tracked(log, 7));
    arena.alloc(std::string(200, 'x'));
  }
  EXPECT_EQ(*log, (std::vector<int>{7}));
}

// Built where it lives: neither copied nor moved on its way in, and dropped at clear like the rest.
TEST(Arena, EmplaceBuildsTheValueInPlace) {
  struct Pinned {
    Tracked tracked;
    Pinned(std::shared_ptr<std::vector<int>> log, int id) : tracked(std::move(log), id) {}
    // Deleting the move constructor rules out copying too, so the test compiles only while emplace
    // constructs Pinned directly at its address.
    Pinned(Pinned&&) = delete;
  };
  auto log = std::make_shared<std::vector<int>>();
  Arena arena(4096);
  auto pinned = arena.emplace<Pinned>(log, 4);
  EXPECT_EQ(pinned->tracked.id, 4);
  arena.clear();
  EXPECT_EQ(*log, (std::vector<int>{4}));
}

TEST(Arena, ValueThatDoesNotFitMovesToTheNextChunkAndStaysThere) {
  Arena arena(1024);
  auto first = arena.alloc(std::array<std::byte, 900>{});
  // Chunk 0 has 1024 - 900 = 124 bytes left, too few for 200, so a second chunk is opened.
  auto big = arena.alloc(std::array<std::byte, 200>{});
  auto small = arena.alloc(std::uint64_t{5});
  EXPECT_EQ(arena.chunk_count(), 2u);
  EXPECT_TRUE(arena.chunk_holds(0, &first.get()));
  EXPECT_TRUE(arena.chunk_holds(1, &big.get()));
  // Would still fit in chunk 0, but allocation only moves forward.
  EXPECT_TRUE(arena.chunk_holds(1, &small.get()));
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(&small.get()) % alignof(std::uint64_t), 0u);
}

TEST(Arena, ChunksAreReusedAfterClear) {
  Arena arena(kElementArenaChunkSize);
  // One and a half MiB of values in a frame adds a second chunk.
  for (int i = 0; i < 1536; ++i) arena.alloc(std::array<std::byte, 1024>{});
  // One chunk of 1048576 bytes holds 1024 of these values; the other 512 go to the second.
  EXPECT_EQ(arena.chunk_count(), 2u);
  arena.clear();
  EXPECT_EQ(arena.current_chunk(), 0u);
  for (int i = 0; i < 1536; ++i) arena.alloc(std::array<std::byte, 1024>{});
  // The second round refills chunk 0 and then moves on to the chunk already there, so the count
  // stays at two.
  EXPECT_EQ(arena.chunk_count(), 2u);
}

TEST(Arena, BoxConvertsToInterfaceAndSharesAsRef) {
  Arena arena(4096);
  // The conversion reaches the value through the Square box, so it must come before any clear. The
  // arena still destroys the value as a Square, since the destructor was recorded at allocation.
  ArenaBox<Shape> shape = arena.alloc(Square{});
  EXPECT_EQ(shape->sides(), 4);
  ArenaRef<Shape> shared = shape.share();
  ArenaRef<Shape> copy = shared;
  EXPECT_EQ(copy->sides(), 4);
  arena.clear();
  // The box, the reference and its copy count on one flag cell, so a single invalidation reaches
  // them all. Asking is_valid only reports; it does not stop the program.
  EXPECT_FALSE(shape.is_valid());
  EXPECT_FALSE(copy.is_valid());
  // A new generation is valid again.
  auto fresh = arena.alloc(1);
  EXPECT_TRUE(fresh.is_valid());
}

TEST(ArenaDeathTest, AccessAfterClearIsFatal) {
  EXPECT_DEATH(
      {
        Arena arena(4096);
        auto value = arena.alloc(std::string("frame"));
        arena.clear();
        (void)value->size();
      },
      "attempted to dereference an ArenaRef after its Arena was cleared");
  // The box is a temporary that is gone after this statement, but the reference holds its own
  // count on the flag and can still detect the clear.
  EXPECT_DEATH(
      {
        Arena arena(4096);
        ArenaRef<int> ref = arena.alloc(3).share();
        arena.clear();
        ref.check_valid();
      },
      "attempted to dereference an ArenaRef after its Arena was cleared");
}

// The trace goes to standard error, ahead of the fatal message.
TEST(ArenaDeathTest, StaleAccessPrintsTheStackTraceToStandardError) {
  // The expected text is a regular expression, hence the escaped full stop.
  EXPECT_DEATH(
      {
        Arena arena(4096);
        auto value = arena.alloc(7);
        arena.clear();
        (void)*value;
      },
      "Invalid access detected\\. Stacktrace:\n");
}

TEST(ArenaDeathTest, ValueLargerThanAChunkIsFatal) {
  using Huge = std::array<std::byte, kElementArenaChunkSize + 8>;
  // The value is 1048576 + 8 = 1048584 bytes. It misses in chunk 0 and again in the chunk added
  // for it, and that second miss is fatal.
  EXPECT_DEATH(
      {
        auto arena = std::make_unique<Arena>(kElementArenaChunkSize);
        auto huge = std::make_unique<Huge>();
        arena->alloc(*huge);
      },
      "Arena chunk_size of 1048576 is too small to allocate 1048584 bytes");
}

TEST(ElementArena, ClearTokenClearsTheThreadsArena) {
  auto log = std::make_shared<std::vector<int>>();
  // The borrow is a temporary that ends with this statement, which lets the token below borrow the
  // same arena. No cell is installed here, so both use the thread's fallback.
  ArenaBox<Tracked> kept = element_arena_thread_local()->alloc(Tracked(log, 9));
  EXPECT_EQ(kept->id, 9);
  ArenaClearNeeded{}.clear();
  EXPECT_EQ(*log, (std::vector<int>{9}));
  EXPECT_FALSE(kept.is_valid());
}

TEST(ElementArena, ThreadExitDropsTheThreadsValues) {
  auto log = std::make_shared<std::vector<int>>();
  std::thread worker([log] { element_arena_thread_local()->alloc(Tracked(log, 4)); });
  // The worker's thread-local arena is destroyed before join returns, so the log can be read
  // without a lock.
  worker.join();
  EXPECT_EQ(*log, (std::vector<int>{4}));
}

// A value whose destructor allocates in the element arena, as an element dropped by the clear.
struct AllocatesOnDrop {
  // Set only once the value is in place: the temporaries that carry it there die while the arena
  // is still borrowed, and an armed one would stop the program too soon.
  bool armed = false;
  ~AllocatesOnDrop() {
    if (armed) element_arena_thread_local()->alloc(1);
  }
};

TEST(ElementArenaDeathTest, SecondBorrowIsFatal) {
  EXPECT_DEATH(
      {
        auto borrow = element_arena_thread_local();
        auto again = element_arena_thread_local();
      },
      "element arena is already borrowed");
  // Here the clear itself holds the first borrow while it runs destructors, and the armed value's
  // request for the same arena is the second.
  EXPECT_DEATH(
      {
        ArenaBox<AllocatesOnDrop> value = element_arena_thread_local()->alloc(AllocatesOnDrop{});
        value->armed = true;
        ArenaClearNeeded{}.clear();
      },
      "element arena is already borrowed");
}

}  // namespace
}  // namespace dore
