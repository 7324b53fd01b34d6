// What objects keep in their compact storage: tags, the component list, message
// handlers and life tokens, across destroying, freeing and reusing memory.

#include <string>
#include <thread>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Tag.h"
#include "engine/core/Transform.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::Object;

class ObjectStorageTest : public enginetest::EngineTest {};

TEST(TagTest, ComparesByTextWhateverItIsGivenAs) {
    const engine::Tag player("Player");
    const std::string text = "Player";
    struct Case {
        bool got;
        bool want;
    };
    // Each comparison is evaluated while the array is built, and the loop only reports it. Case 5
    // shows that letter case matters, and case 0 that a default tag reads as "Untagged" rather
    // than as empty text.
    const Case cases[] = {
        {engine::Tag() == "Untagged", true},
        {player == "Player", true},
        {player == std::string_view("Player"), true},
        {player == text, true},
        {player == engine::Tag(text), true},
        {player == "player", false},
        {player == engine::Tag(), false},
        {player.str() + "s" == "Players", true},
        {engine::Tag("").empty(), true},
    };
    for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(cases[i].got, cases[i].want) << "case " << i;
}

TEST_F(ObjectStorageTest, TagsSetFromAnyTextAreFoundAndCompared) {
    auto* a = Object::Create("A");
    auto* b = Object::Create("B");
    std::string enemy = "Enemy";
    a->tag = enemy;
    b->tag = "Enemy";
    enemy = "changed";  // the tag keeps its own text
    EXPECT_TRUE(a->CompareTag("Enemy"));
    EXPECT_EQ(a->tag, b->tag);
    // Results are expected in creation order, a before b.
    EXPECT_EQ(Object::FindAllWithTag("Enemy"), (std::vector<Object*>{a, b}));
    // Both objects were retagged, so none still has the default tag and the search gives null.
    EXPECT_EQ(Object::FindWithTag("Untagged"), nullptr);
}

class Plain : public engine::Component {};

TEST_F(ObjectStorageTest, AFreedComponentsMessageHandlersDoNotPassToTheNextAtItsPlace) {
    auto* host = Object::Create("Host");
    auto* first = host->AddComponent<Plain>();
    int pings = 0;
    first->RegisterMessage("Ping", [&](const std::any&) { ++pings; });
    host->SendMessage("Ping");
    // Proves the handler was live before the destroy; otherwise the unchanged count at the end
    // would mean nothing.
    ASSERT_EQ(pings, 1);
    Object::Destroy(first);
    Frames(1);  // frees it; pooled memory hands its place to the next component of its size
    auto* second = host->AddComponent<Plain>();
    second->RegisterMessage("Pong", [](const std::any&) {});
    EXPECT_FALSE(second->HandlesMessage("Ping"));
    host->SendMessage("Ping");
    EXPECT_EQ(pings, 1);
}

TEST_F(ObjectStorageTest, ComponentsLeftAfterFreeingKeepTheirOrder) {
    auto* host = Object::Create("Host");
    std::vector<Plain*> made;
    for (int i = 0; i < 6; ++i) made.push_back(host->AddComponent<Plain>());
    Object::Destroy(made[0]);
    Object::Destroy(made[3]);
    Object::Destroy(made[5]);
    Frames(1);
    // The first, fourth and last of six were destroyed, so a removal that swapped the last element
    // into the gap would show up as a wrong order.
    EXPECT_EQ(host->GetComponents<Plain>(), (std::vector<Plain*>{made[1], made[2], made[4]}));
    // The transform counts as a component too and stays in front: 1 + 3 remaining = 4.
    ASSERT_EQ(host->Components().size(), 4u);
    EXPECT_EQ(host->Components()[0].get(), &host->transform());
    host->AddComponent<Plain>();
    // Also 4, but counted differently: three survivors plus the new one, without the transform.
    EXPECT_EQ(host->GetComponents<Plain>().size(), 4u);
}

TEST_F(ObjectStorageTest, ChildListsAppearWithTheFirstChildAndFollowEveryMove) {
    auto* root = Object::Create("Root");
    auto* other = Object::Create("Other");
    EXPECT_TRUE(root->transform().Children().empty());
    auto* a = Object::Create("A", &root->transform());
    auto* b = Object::Create("B", &root->transform());
    // The list was a, b in creation order; moving b to index 0 makes it b, a.
    b->transform().SetSiblingIndex(0);
    EXPECT_EQ(root->transform().Children(), (std::vector<engine::Transform*>{&b->transform(), &a->transform()}));
    b->transform().SetParent(&other->transform());
    EXPECT_EQ(root->transform().childCount(), 1);
    EXPECT_EQ(other->transform().Find("B"), &b->transform());
    // No frame runs after this call, so the child must leave its parent's list at once, while a
    // itself can still be read on the next lines.
    Object::Destroy(a);
    EXPECT_EQ(root->transform().childCount(), 0);
    EXPECT_EQ(a->transform().GetSiblingIndex(), 0);
}

TEST_F(ObjectStorageTest, LifeTokensOutliveTheirObjectForAsLongAsAHandleHoldsThem) {
    auto* o = Object::Create("Target");
    engine::Handle<Object> first(o);
    std::vector<engine::Handle<Object>> copies;
    // Copies made and dropped on other threads too (work posted from an outside service).
    std::thread worker([&] {
        // Each pass copies and drops a handle while the main thread copies the same one, so the
        // token's bookkeeping is changed from two threads at once.
        for (int i = 0; i < 1000; ++i) engine::Handle<Object> passing(first);
    });
    for (int i = 0; i < 3; ++i) copies.push_back(first);
    // The worker must finish before the destroy, as it reads first and its copies are meant to be
    // made while the object lives.
    worker.join();
    EXPECT_TRUE(first == o);
    EXPECT_FALSE(engine::Handle<Object>() == o);
    Object::Destroy(o);
    Frames(1);  // freed
    // From here o dangles and must not be dereferenced; the handles can still answer because they
    // hold the token, not the object's memory.
    for (auto& h : copies) EXPECT_TRUE(h.IsMissing());
    // Leaves first as the last holder, which must still find the token intact.
    copies.clear();
    EXPECT_TRUE(first.IsMissing());
}

}  // namespace
