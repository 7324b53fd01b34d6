// Handles: they read missing once their object is destroyed, and name one object for good.

#include <cstddef>
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::Object;

class Named : public engine::Component {
public:
    explicit Named(std::string n) : id(std::move(n)) {}
    std::string id;
};

class HandleTest : public enginetest::EngineTest {};

TEST_F(HandleTest, HandlesGoMissingOnDestroyAndDereferencingOneFailsCleanly) {
    auto* o = Object::Create("Target");
    auto* child = Object::Create("Child", &o->transform());
    engine::Handle<Object> h(o);
    engine::Handle<Named> ch(child->AddComponent<Named>("child"));
    engine::Handle<Named> never;
    EXPECT_TRUE(h && ch);
    Object::Destroy(o);
    EXPECT_FALSE(h);
    EXPECT_FALSE(ch);  // children go with their parent, at once
    EXPECT_TRUE(never.IsMissing());
    EXPECT_THROW((void)ch->id, engine::MissingReference);
    Frames(1);  // memory freed at the end of the frame; the handle still reads missing
    EXPECT_EQ(h.get(), nullptr);
}

// A handle names one object for good: a new object at a freed one's address is another.
class Reused : public engine::Component {
public:
    static void* operator new(size_t size) {
        EXPECT_LE(size, sizeof(slot));
        return slot;
    }
    static void operator delete(void*) {}
    alignas(std::max_align_t) static inline unsigned char slot[512];
};

TEST_F(HandleTest, AStaleHandleDiffersFromANewObjectAtTheSameAddress) {
    auto* first = Object::Create("First")->AddComponent<Reused>();
    engine::Handle<Reused> stale(first);
    engine::Handle<engine::Component> staleBase(first);
    Object::Destroy(&first->object());
    Frames(1);
    auto* second = Object::Create("Second")->AddComponent<Reused>();
    ASSERT_EQ(static_cast<void*>(second), static_cast<void*>(first));
    engine::Handle<Reused> fresh(second);
    EXPECT_FALSE(stale == fresh);
    EXPECT_FALSE(stale == second);
    EXPECT_FALSE(staleBase == engine::Handle<engine::Component>(fresh));
    EXPECT_TRUE(fresh == second);
    EXPECT_TRUE(stale == stale);
    EXPECT_TRUE(stale.IsMissing());
    EXPECT_FALSE(stale == engine::Handle<Reused>());  // missing, yet not the empty handle
}

// Comparing with nullptr could mean either of the two above; it does not compile.
template <class H>
concept NullComparable = requires(const H& h) { h == nullptr; };
static_assert(!NullComparable<engine::Handle<Reused>>);
static_assert(!NullComparable<engine::Handle<Object>>);

}  // namespace
