// Trigger contacts at the fixed steps: enter, stay, exit, and the rules for
// colliders that are enabled, disabled, deactivated or destroyed meanwhile.

#include <algorithm>
#include <functional>
#include <set>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::Collider;
using engine::Collider2D;
using engine::Object;
using engine::Vector3;

std::vector<std::string>* gLog = nullptr;

// Writes "Receiver:phase:Other" for every contact that reaches its object.
class ContactLog : public engine::Component {
public:
    std::function<void(const std::string& phase, Object& other)> react;
    void OnTriggerEnter(Collider& c) override { Note("enter", c.object()); }
    void OnTriggerStay(Collider& c) override { Note("stay", c.object()); }
    void OnTriggerExit(Collider& c) override { Note("exit", c.object()); }
    void OnTriggerEnter2D(Collider2D& c) override { Note("enter2D", c.object()); }
    void OnTriggerStay2D(Collider2D& c) override { Note("stay2D", c.object()); }
    void OnTriggerExit2D(Collider2D& c) override { Note("exit2D", c.object()); }

private:
    void Note(const std::string& phase, Object& other) {
        if (gLog) gLog->push_back(object().name + ":" + phase + ":" + other.name);
        if (react) react(phase, other);
    }
};

class TriggerContactTest : public enginetest::EngineTest {
protected:
    std::vector<std::string> seen;
    std::map<std::string, Object*> objects;

    void SetUp() override {
        EngineTest::SetUp();
        gLog = &seen;
    }
    void TearDown() override {
        gLog = nullptr;
        EngineTest::TearDown();
    }

    Object* Sphere(const std::string& name, Vector3 at, bool trigger, float radius = 0.5f) {
        Object* o = Object::Create(name);
        o->transform().SetPosition(at);
        auto* c = o->AddComponent<engine::SphereCollider>();
        c->isTrigger = trigger;
        c->radius = radius;
        o->AddComponent<ContactLog>();
        objects[name] = o;
        return o;
    }
    static void FixedStep() { engine::Runtime::Step(0.02f); }  // exactly one fixed step
    std::string Seen() const {
        std::string out;
        for (auto& s : seen) out += (out.empty() ? "" : " ") + s;
        return out;
    }
};

// One script per rule: "step" runs one fixed step; the other words change B.
struct TriggerCase {
    const char* name;
    bool bIsTrigger;
    std::vector<std::string> script;
    const char* expected;
};

class TriggerRules : public TriggerContactTest, public ::testing::WithParamInterface<TriggerCase> {};

TEST_P(TriggerRules, FollowTheContactRules) {
    const TriggerCase& tc = GetParam();
    Sphere("A", {0, 0, 0}, true);
    Object* b = Sphere("B", {0.6f, 0, 0}, tc.bIsTrigger);
    for (const std::string& word : tc.script) {
        // b is read only while it exists: a destroyed object is freed at the end of the frame.
        auto col = [b] { return b->GetComponent<engine::SphereCollider>(); };
        if (word == "step") FixedStep();
        else if (word == "away") b->transform().SetPosition({5, 0, 0});
        else if (word == "back") b->transform().SetPosition({0.6f, 0, 0});
        else if (word == "disable") col()->SetEnabled(false);
        else if (word == "enable") col()->SetEnabled(true);
        else if (word == "deactivate") b->SetActive(false);
        else if (word == "activate") b->SetActive(true);
        else if (word == "destroy") Object::Destroy(b);
        else if (word == "mark") seen.push_back("|");
        else FAIL() << "unknown word " << word;
    }
    EXPECT_EQ(Seen(), tc.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, TriggerRules,
    ::testing::Values(
        TriggerCase{"EnterThenStayThenExit", false, {"step", "step", "away", "step", "step"},
                    "A:enter:B B:enter:A A:stay:B B:stay:A A:exit:B B:exit:A"},
        TriggerCase{"TwoTriggersTouchToo", true, {"step"}, "A:enter:B B:enter:A"},
        TriggerCase{"ApartNothingHappens", false, {"away", "step", "step"}, ""},
        TriggerCase{"DisabledIsDroppedWithoutExit", false, {"step", "mark", "disable", "step", "step"},
                    "A:enter:B B:enter:A |"},
        TriggerCase{"ReEnabledWhileOverlappingBeginsAtTheNextStep", false,
                    {"step", "disable", "step", "enable", "mark", "step"}, "A:enter:B B:enter:A | A:enter:B B:enter:A"},
        TriggerCase{"DisabledAndEnabledBetweenStepsBeginsAnew", false, {"step", "disable", "enable", "step"},
                    "A:enter:B B:enter:A A:enter:B B:enter:A"},
        TriggerCase{"DeactivatedIsDroppedWithoutExit", false, {"step", "mark", "deactivate", "step", "away", "step"},
                    "A:enter:B B:enter:A |"},
        TriggerCase{"ReactivatedBeginsAnew", false, {"step", "deactivate", "step", "activate", "step"},
                    "A:enter:B B:enter:A A:enter:B B:enter:A"},
        TriggerCase{"DestroyedIsDroppedWithoutExit", false, {"step", "mark", "destroy", "step", "step"},
                    "A:enter:B B:enter:A |"},
        TriggerCase{"MovedApartAndBackBetweenStepsStays", false, {"step", "away", "back", "step"},
                    "A:enter:B B:enter:A A:stay:B B:stay:A"},
        TriggerCase{"ExitThenEnterAgain", false, {"step", "away", "step", "back", "step"},
                    "A:enter:B B:enter:A A:exit:B B:exit:A A:enter:B B:enter:A"},
        TriggerCase{"EnabledOutsideAStepWaitsForIt", false, {"disable", "step", "enable", "mark", "step"},
                    "| A:enter:B B:enter:A"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TriggerContactTest, TwoSolidCollidersNeverMakeAContact) {
    Sphere("A", {0, 0, 0}, false);
    Sphere("B", {0.5f, 0, 0}, false);
    FixedStep();
    EXPECT_EQ(Seen(), "");
}

TEST_F(TriggerContactTest, ContactsRunAtFixedStepsOnlyAndNotAtTimeScaleZero) {
    Sphere("A", {0, 0, 0}, true);
    Sphere("B", {0.6f, 0, 0}, false);
    engine::Runtime::Step(0.01f);  // half a fixed step: none runs yet
    EXPECT_EQ(Seen(), "");
    engine::Time::SetTimeScale(0);
    Frames(10);
    EXPECT_EQ(Seen(), "");
    engine::Time::SetTimeScale(1);
    engine::Runtime::Step(0.01f);
    EXPECT_EQ(Seen(), "A:enter:B B:enter:A");
}

TEST_F(TriggerContactTest, NoContactReachesAnObjectDeactivatedEarlierInTheSameDispatch) {
    Object* t = Sphere("T", {0, 0, 0}, true, 1.0f);
    Object* x = Sphere("X", {0.5f, 0, 0}, false);
    Object* y = Sphere("Y", {-0.5f, 0, 0}, false);
    x->GetComponent<ContactLog>()->react = [y](const std::string& phase, Object&) {
        if (phase == "enter") y->SetActive(false);
    };
    FixedStep();
    EXPECT_EQ(Seen(), "T:enter:X X:enter:T");
    // Y comes back: its contact begins anew, while T and X carry on.
    y->SetActive(true);
    seen.clear();
    FixedStep();
    EXPECT_EQ(Seen(), "T:enter:Y Y:enter:T T:stay:X X:stay:T");
    (void)t;
}

TEST_F(TriggerContactTest, AColliderSwitchedOffByADeliveryStillReachesTheRestOfThatStep) {
    // A reward pickup switches its collider off when the player touches it;
    // the player still hears of the touch, and nothing follows at the next steps.
    Object* pickup = Sphere("Pickup", {0, 0, 0}, true);
    Sphere("Player", {0.6f, 0, 0}, false);
    pickup->GetComponent<ContactLog>()->react = [pickup](const std::string&, Object&) {
        pickup->GetComponent<engine::SphereCollider>()->SetEnabled(false);
    };
    FixedStep();
    FixedStep();
    EXPECT_EQ(Seen(), "Pickup:enter:Player Player:enter:Pickup");
}

TEST_F(TriggerContactTest, AnObjectDeactivatedByItsOwnHandlerHearsNoMoreOfTheStep) {
    Object* projectile = Sphere("Projectile", {0, 0, 0}, true);
    Sphere("Enemy1", {0.6f, 0, 0}, false);
    Sphere("Enemy2", {-0.6f, 0, 0}, false);
    auto* second = projectile->AddComponent<ContactLog>();  // a second behaviour on the same object
    (void)second;
    projectile->GetComponent<ContactLog>()->react = [projectile](const std::string&, Object&) {
        projectile->SetActive(false);  // back to its pool at the first contact
    };
    FixedStep();
    EXPECT_EQ(Seen(), "Projectile:enter:Enemy1");  // nor is anyone told of it
}

TEST_F(TriggerContactTest, ExitsComeBeforeEntersAndEachGroupInCreationOrder) {
    Sphere("Near", {0, 0, 0}, true);
    Sphere("Far", {10, 0, 0}, true);
    Object* walker = Sphere("Walker", {0.6f, 0, 0}, false);
    Sphere("Other", {-0.6f, 0, 0}, false);
    FixedStep();
    EXPECT_EQ(Seen(), "Near:enter:Walker Walker:enter:Near Near:enter:Other Other:enter:Near");
    seen.clear();
    walker->transform().SetPosition({10.6f, 0, 0});
    FixedStep();
    EXPECT_EQ(Seen(),
              "Near:exit:Walker Walker:exit:Near Far:enter:Walker Walker:enter:Far Near:stay:Other Other:stay:Near");
}

TEST_F(TriggerContactTest, DisabledBehavioursHearNothingButTheOthersOnTheObjectDo) {
    Object* a = Sphere("A", {0, 0, 0}, true);
    Sphere("B", {0.6f, 0, 0}, false);
    a->GetComponent<ContactLog>()->SetEnabled(false);
    auto* second = a->AddComponent<ContactLog>();
    (void)second;
    FixedStep();
    EXPECT_EQ(Seen(), "A:enter:B B:enter:A");
}

TEST_F(TriggerContactTest, IgnoredLayersAndOneBodyMakeNoContact) {
    Object* a = Sphere("A", {0, 0, 0}, true);
    Object* b = Sphere("B", {0.6f, 0, 0}, false);
    a->layer = 8;
    b->layer = 9;
    engine::Physics::IgnoreLayerCollision(9, 8);
    EXPECT_TRUE(engine::Physics::GetIgnoreLayerCollision(8, 9));
    FixedStep();
    EXPECT_EQ(Seen(), "");

    engine::Physics::IgnoreLayerCollision(8, 9, false);
    // The trigger is a child of B under B's body: parts of one body do not touch.
    b->AddComponent<engine::Rigidbody>()->isKinematic = true;
    a->transform().SetParent(&b->transform());
    FixedStep();
    EXPECT_EQ(Seen(), "");
    a->transform().SetParent(nullptr);
    FixedStep();
    EXPECT_EQ(Seen(), "A:enter:B B:enter:A");
}

TEST_F(TriggerContactTest, ABodyAddedOrDestroyedLaterCountsFromTheNextStep) {
    Object* a = Sphere("A", {0, 0, 0}, true);
    Object* b = Sphere("B", {0.6f, 0, 0}, false);
    a->transform().SetParent(&b->transform());
    FixedStep();  // no body: they touch
    auto* body = b->AddComponent<engine::Rigidbody>();
    FixedStep();  // one body now: the contact is over
    Object::Destroy(body);
    FixedStep();  // two parts again
    EXPECT_EQ(Seen(), "A:enter:B B:enter:A A:exit:B B:exit:A A:enter:B B:enter:A");
}

// Listens for enters only; the first one gives `target` a listener for every contact.
class GivesAListenerOnEnter : public engine::Component {
public:
    Object* target = nullptr;
    void OnTriggerEnter(Collider&) override {
        if (target) std::exchange(target, nullptr)->AddComponent<ContactLog>();
    }
};

TEST_F(TriggerContactTest, AListenerAddedByADeliveryHearsTheRestOfThatStep) {
    // The zone listens for no stays and the first walker for nothing, so their stay is one no
    // one hears, until the zone's enter of the second walker, earlier in the same step, gives
    // the first walker a listener.
    Object* zone = Object::Create("Zone");
    auto* area = zone->AddComponent<engine::SphereCollider>();
    area->isTrigger = true;
    area->radius = 3;
    Object* first = Object::Create("First");
    first->AddComponent<engine::SphereCollider>();
    Object* second = Object::Create("Second");
    second->transform().SetPosition({10, 0, 0});
    second->AddComponent<engine::SphereCollider>();
    FixedStep();
    FixedStep();
    EXPECT_EQ(Seen(), "");
    zone->AddComponent<GivesAListenerOnEnter>()->target = first;
    second->transform().SetPosition({1, 0, 0});
    FixedStep();
    EXPECT_EQ(Seen(), "First:stay:Zone");
}

TEST_F(TriggerContactTest, CollidersOfOneObjectNeverTouchEachOther) {
    Object* a = Sphere("A", {0, 0, 0}, true);
    a->AddComponent<engine::BoxCollider>();
    FixedStep();
    EXPECT_EQ(Seen(), "");
}

TEST_F(TriggerContactTest, TwoDimensionalCollidersTouchOnlyEachOther) {
    Object* zone = Object::Create("Zone");
    auto* box = zone->AddComponent<engine::BoxCollider2D>();
    box->isTrigger = true;
    box->size = {2, 2};
    zone->AddComponent<ContactLog>();
    Object* coin = Object::Create("Coin");
    coin->transform().SetPosition({1.2f, 0, 7});  // z plays no part in 2D
    coin->AddComponent<engine::CircleCollider2D>()->radius = 0.3f;
    coin->AddComponent<ContactLog>();
    Sphere("Ball", {0, 0, 0}, false);  // a 3D collider in the same place
    FixedStep();
    FixedStep();
    coin->transform().SetPosition({1.4f, 0, 0});
    FixedStep();
    EXPECT_EQ(Seen(), "Zone:enter2D:Coin Coin:enter2D:Zone Zone:stay2D:Coin Coin:stay2D:Zone "
                      "Zone:exit2D:Coin Coin:exit2D:Zone");

    // The layer matrix serves 2D colliders too.
    seen.clear();
    coin->transform().SetPosition({1.2f, 0, 0});
    coin->layer = 9;
    engine::Physics::IgnoreLayerCollision(0, 9);
    FixedStep();
    EXPECT_EQ(Seen(), "");
}

TEST_F(TriggerContactTest, ARotatedTwoDimensionalBoxTurnsWithTheObject) {
    Object* zone = Object::Create("Zone");
    zone->transform().SetEulerAngles({0, 0, 45});
    auto* box = zone->AddComponent<engine::BoxCollider2D>();
    box->isTrigger = true;
    box->size = {2, 2};
    EXPECT_TRUE(box->OverlapPoint({1.3f, 0}));   // inside the diamond's corner, outside the square
    EXPECT_FALSE(box->OverlapPoint({0.9f, 0.9f}));  // inside the square, outside the diamond
}

// Behaviours that each listen to one contact hook, one of them declared private, one inherited.
class HearsEnter : public engine::Component {
public:
    void OnTriggerEnter(Collider& c) override { gLog->push_back("enter:" + c.object().name); }
};
class HearsStayPrivately : public engine::Component {
    void OnTriggerStay(Collider& c) override { gLog->push_back("stay:" + c.object().name); }
};
class HearsExitToo : public HearsEnter {
public:
    void OnTriggerExit(Collider& c) override { gLog->push_back("exit:" + c.object().name); }
};

TEST_F(TriggerContactTest, EachBehaviourHearsTheContactHooksItOverrides) {
    Object* zone = Object::Create("Zone");
    zone->AddComponent<engine::SphereCollider>()->isTrigger = true;
    zone->AddComponent<HearsEnter>();
    zone->AddComponent<HearsStayPrivately>();
    Object* walker = Object::Create("Walker");
    walker->AddComponent<engine::SphereCollider>();
    walker->AddComponent<HearsExitToo>();
    walker->transform().SetPosition({0.5f, 0, 0});
    FixedStep();
    FixedStep();
    walker->transform().SetPosition({5, 0, 0});
    FixedStep();
    EXPECT_EQ(Seen(), "enter:Walker enter:Zone stay:Walker exit:Zone");
}

TEST_F(TriggerContactTest, ACrowdOnALayerThatIgnoresItselfMeetsOnlyTheLayersItTouches) {
    // Two thousand triggers in one line on a layer that ignores itself, all overlapping each
    // other and a zone on the default layer; one more on a layer that ignores the zone's. The
    // broad phase passes on only the crowd's pairs with the zone, not the two million among it.
    constexpr int kCrowd = 2000, kCrowdLayer = 9, kAloofLayer = 10;
    engine::Physics::IgnoreLayerCollision(kCrowdLayer, kCrowdLayer);
    engine::Physics::IgnoreLayerCollision(kAloofLayer, 0);
    gLog = nullptr;
    Sphere("Zone", {5, 0, 0}, true, 20);
    for (int i = 0; i < kCrowd; ++i) Sphere("E" + std::to_string(i), {i * 0.005f, 0, 0}, true)->layer = kCrowdLayer;
    Sphere("Aloof", {5, 0, 0}, true, 20)->layer = kAloofLayer;
    FixedStep();
    EXPECT_EQ(engine::Physics::contactCount(), kCrowd + kCrowd);  // each with the zone and with the aloof one
    EXPECT_EQ(engine::Physics::candidatePairCount(), kCrowd + kCrowd);
    // A disabled or hidden collider takes no part.
    objects["Zone"]->GetComponent<Collider>()->SetEnabled(false);
    objects["Aloof"]->SetActive(false);
    FixedStep();
    EXPECT_EQ(engine::Physics::contactCount(), 0);
    EXPECT_EQ(engine::Physics::candidatePairCount(), 0);
}

TEST_F(TriggerContactTest, AThousandCollidersFindExactlyTheOverlappingPairs) {
    // A row of triggers each overlapping only its right-hand neighbour.
    for (int i = 0; i < 1000; ++i) Sphere("S" + std::to_string(i), {i * 0.9f, 0, (i % 2) * 0.1f}, true);
    seen.clear();
    gLog = nullptr;
    FixedStep();
    EXPECT_EQ(engine::Physics::contactCount(), 999);
    EXPECT_EQ(engine::Physics::liveColliderCount(), 1000);
}

TEST_F(TriggerContactTest, ACrowdsContactsArriveInCreationOrderWhateverTheirPlaces) {
    // A row of 1,500 triggers in shuffled places, each overlapping its two neighbours in the
    // row: far more pairs than a few, found in an order that has nothing to do with creation.
    constexpr int kCount = 1500;
    std::vector<int> place(kCount);
    for (int i = 0; i < kCount; ++i) place[static_cast<size_t>(i)] = i;
    engine::Random::InitState(7);
    for (int i = kCount - 1; i > 0; --i) std::swap(place[static_cast<size_t>(i)], place[static_cast<size_t>(engine::Random::Range(0, i + 1))]);
    std::vector<int> atPlace(kCount);
    for (int i = 0; i < kCount; ++i) {
        Sphere("S" + std::to_string(i), {place[static_cast<size_t>(i)] * 0.9f, 0, 0}, true);
        atPlace[static_cast<size_t>(place[static_cast<size_t>(i)])] = i;
    }
    std::vector<std::pair<int, int>> pairs;  // (created first, created second)
    for (int p = 0; p + 1 < kCount; ++p)
        pairs.push_back(std::minmax(atPlace[static_cast<size_t>(p)], atPlace[static_cast<size_t>(p + 1)]));
    std::sort(pairs.begin(), pairs.end());
    auto expected = [&](const std::string& phase) {
        std::vector<std::string> out;
        for (auto [a, b] : pairs) {
            out.push_back("S" + std::to_string(a) + ":" + phase + ":S" + std::to_string(b));
            out.push_back("S" + std::to_string(b) + ":" + phase + ":S" + std::to_string(a));
        }
        return out;
    };
    FixedStep();
    EXPECT_EQ(seen, expected("enter"));
    seen.clear();
    FixedStep();
    EXPECT_EQ(seen, expected("stay"));
}

}  // namespace

namespace {

// The broad phase must find exactly the pairs that testing every pair finds,
// for every mix of shapes, sizes, turns and trigger flags.
class BroadPhaseTest : public enginetest::EngineTest {};

TEST_F(BroadPhaseTest, FindsTheSamePairsAsTestingEveryPair) {
    struct Recorder : engine::Component {
        std::set<std::pair<const Collider*, const Collider*>>* pairs = nullptr;
        void OnTriggerEnter(Collider& other) override {
            for (auto* mine : object().GetComponents<Collider>())
                if (mine->isTrigger || other.isTrigger)
                    if (engine::shapes::Overlap(mine->worldShape(), other.worldShape()))
                        pairs->insert(std::minmax<const Collider*>(mine, &other));
        }
    };
    for (uint32_t seed = 1; seed <= 6; ++seed) {
        engine::Runtime::Reset();
        engine::Random::InitState(seed);
        std::set<std::pair<const Collider*, const Collider*>> found;
        std::vector<Collider*> all;
        const float spread = seed % 2 ? 12.0f : 3.0f;  // sparse and crowded
        for (int i = 0; i < 120; ++i) {
            Object* o = Object::Create("C" + std::to_string(i));
            o->transform().SetPosition({engine::Random::Range(-spread, spread), engine::Random::Range(-2.0f, 2.0f),
                                        engine::Random::Range(-spread, spread)});
            o->transform().SetEulerAngles({engine::Random::Range(0.0f, 360.0f), engine::Random::Range(0.0f, 360.0f), 0});
            Collider* c = nullptr;
            switch (engine::Random::Range(0, 3)) {
                case 0: {
                    auto* box = o->AddComponent<engine::BoxCollider>();
                    box->size = {engine::Random::Range(0.2f, 3.0f), engine::Random::Range(0.2f, 1.0f), engine::Random::Range(0.2f, 2.0f)};
                    c = box;
                    break;
                }
                case 1: {
                    auto* sphere = o->AddComponent<engine::SphereCollider>();
                    sphere->radius = engine::Random::Range(0.1f, 1.0f);
                    c = sphere;
                    break;
                }
                default: {
                    auto* capsule = o->AddComponent<engine::CapsuleCollider>();
                    capsule->radius = engine::Random::Range(0.1f, 0.5f);
                    capsule->height = engine::Random::Range(0.2f, 3.0f);
                    capsule->direction = engine::Random::Range(0, 3);
                    c = capsule;
                    break;
                }
            }
            c->isTrigger = engine::Random::Value() < 0.4f;
            o->AddComponent<Recorder>()->pairs = &found;
            all.push_back(c);
        }
        std::set<std::pair<const Collider*, const Collider*>> expected;
        for (size_t i = 0; i < all.size(); ++i)
            for (size_t j = i + 1; j < all.size(); ++j)
                if ((all[i]->isTrigger || all[j]->isTrigger) &&
                    engine::shapes::Overlap(all[i]->worldShape(), all[j]->worldShape()))
                    expected.insert(std::minmax<const Collider*>(all[i], all[j]));
        engine::Runtime::Step(0.02f);
        EXPECT_EQ(found, expected) << "seed " << seed;
        EXPECT_EQ(engine::Physics::contactCount(), static_cast<int>(expected.size())) << "seed " << seed;
        EXPECT_FALSE(expected.empty()) << "seed " << seed;
    }
}

TEST_F(BroadPhaseTest, FindsTheSamePairsAsTestingEveryPairAcrossLayers) {
    // Layers that ignore themselves, each other or nothing, and layers out of range (which
    // collide with every layer): the pairs are those of every pair test that the layers allow.
    struct Recorder : engine::Component {
        std::set<std::pair<const Collider*, const Collider*>>* pairs = nullptr;
        void OnTriggerEnter(Collider& other) override {
            for (auto* mine : object().GetComponents<Collider>()) pairs->insert(std::minmax<const Collider*>(mine, &other));
        }
    };
    const int kLayers[] = {0, 3, 4, 7, 31, 40, -1};
    for (uint32_t seed = 1; seed <= 4; ++seed) {
        engine::Runtime::Reset();
        engine::Random::InitState(seed);
        engine::Physics::IgnoreLayerCollision(3, 3);
        engine::Physics::IgnoreLayerCollision(3, 4);
        engine::Physics::IgnoreLayerCollision(7, 0);
        engine::Physics::IgnoreLayerCollision(31, 31);
        std::set<std::pair<const Collider*, const Collider*>> found;
        std::vector<Collider*> all;
        for (int i = 0; i < 150; ++i) {
            Object* o = Object::Create("C" + std::to_string(i));
            o->layer = kLayers[engine::Random::Range(0, 7)];
            // Along one line, as a crowd walks a path.
            o->transform().SetPosition({engine::Random::Range(-10.0f, 10.0f), 0, engine::Random::Range(-0.5f, 0.5f)});
            Collider* c = nullptr;
            if (engine::Random::Value() < 0.5f) {
                auto* sphere = o->AddComponent<engine::SphereCollider>();
                sphere->radius = engine::Random::Range(0.2f, 1.5f);
                c = sphere;
            } else {
                auto* box = o->AddComponent<engine::BoxCollider>();
                box->size = {engine::Random::Range(0.2f, 3.0f), 1, 1};
                c = box;
            }
            c->isTrigger = engine::Random::Value() < 0.6f;
            o->AddComponent<Recorder>()->pairs = &found;
            all.push_back(c);
        }
        std::set<std::pair<const Collider*, const Collider*>> expected;
        for (size_t i = 0; i < all.size(); ++i)
            for (size_t j = i + 1; j < all.size(); ++j) {
                const int a = all[i]->object().layer, b = all[j]->object().layer;
                const bool inRange = a >= 0 && a < 32 && b >= 0 && b < 32;
                if ((all[i]->isTrigger || all[j]->isTrigger) && (!inRange || !engine::Physics::GetIgnoreLayerCollision(a, b)) &&
                    engine::shapes::Overlap(all[i]->worldShape(), all[j]->worldShape()))
                    expected.insert(std::minmax<const Collider*>(all[i], all[j]));
            }
        engine::Runtime::Step(0.02f);
        EXPECT_EQ(found, expected) << "seed " << seed;
        EXPECT_FALSE(expected.empty()) << "seed " << seed;
    }
}

}  // namespace
