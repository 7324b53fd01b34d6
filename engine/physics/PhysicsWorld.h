#pragma once
// Internal to engine/physics: the list of colliders of one kind (3D or 2D)
// and its trigger contacts. The broad phase is a sweep and prune along the
// axis on which the live colliders spread most, with one open list per layer
// and kind (trigger or solid): a collider meets only the lists of the layers
// its own collides with, so a crowd on a layer that ignores itself costs no
// pair tests among itself. Pairs are then kept sorted by the creation order
// of their colliders, so every step is deterministic.

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Boundary.h"
#include "engine/core/Object.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Shapes.h"

namespace engine::detail {

// Which layers touch which: bit j of row i set when layers i and j collide.
struct LayerMatrix {
    std::array<uint32_t, kLayerCount> rows;
    LayerMatrix() { rows.fill(~0u); }
    bool Collide(int a, int b) const {
        if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return true;
        return (rows[a] >> b & 1u) != 0;
    }
    // The sweep's open lists: one per layer, and one more for a layer out of range, which
    // collides with every layer.
    static constexpr int kSlots = kLayerCount + 1;
    static int Slot(int layer) { return layer >= 0 && layer < kLayerCount ? layer : kLayerCount; }
    // The slots that a collider in `slot` collides with, one bit each.
    uint64_t SlotsMet(int slot) const {
        constexpr uint64_t outOfRange = uint64_t{1} << kLayerCount;
        if (slot == kLayerCount) return (outOfRange << 1) - 1;
        return rows[static_cast<size_t>(slot)] | outOfRange;
    }
    void Set(int a, int b, bool collide) {
        if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return;
        if (collide) {
            rows[a] |= 1u << b;
            rows[b] |= 1u << a;
        } else {
            rows[a] &= ~(1u << b);
            rows[b] &= ~(1u << a);
        }
    }
};

enum class ContactPhase { Enter, Stay, Exit };

// C is Collider or Collider2D. Deliver(receiver, other, phase) calls the hooks
// of one behaviour.
template <class C>
class ColliderSet {
public:
    // --- membership (collider constructor, destructor, disabling)
    void Add(C* c) {
        c->physicsSlot.serial = ++nextSerial_;
        c->physicsSlot.index = all_.size();
        all_.push_back(c);
    }
    void Remove(C* c) {
        // Its memory goes: no pair may keep pointing at it.
        if (c->physicsSlot.contacts > 0) {
            std::erase_if(contacts_, [c](const Pair& p) {
                if (p.a != c && p.b != c) return false;
                p.a->physicsSlot.contacts--;
                p.b->physicsSlot.contacts--;
                return true;
            });
        }
        size_t i = c->physicsSlot.index;
        if (i < all_.size() && all_[i] == c) {
            all_[i] = nullptr;
            holes_++;
        }
    }
    // The collider stops taking part: its pairs end without an exit. They leave the list at
    // the next step (a crowd switching colliders off costs no pass over the list each).
    void Drop(C* c) {
        if (c->physicsSlot.contacts == 0) return;
        c->physicsSlot.generation++;
        dropped_ = true;
    }
    void Clear() {
        for (auto& p : contacts_) p.a->physicsSlot.contacts = p.b->physicsSlot.contacts = 0;
        contacts_.clear();
        dropped_ = false;
    }

    // --- reading
    // Every live collider, in creation order.
    template <class F>
    void ForEachLive(F&& visit) const {
        ForEachLive(false, visit);
    }
    // The same without the triggers when `solidOnly`: they are left out before their
    // objects are looked at.
    template <class F>
    void ForEachLive(bool solidOnly, F&& visit) const {
        const size_t count = all_.size();
        for (size_t i = 0; i < count; ++i)
            if (C* c = all_[i]; c && !(solidOnly && c->isTrigger) && c->IsLive()) visit(*c);
    }
    int contactCount() const {
        if (!dropped_) return static_cast<int>(contacts_.size());
        return static_cast<int>(std::count_if(contacts_.begin(), contacts_.end(), [](const Pair& p) { return !Gone(p); }));
    }
    int candidateCount() const { return candidates_; }
    int liveCount() const {
        int n = 0;
        ForEachLive([&n](C&) { n++; });
        return n;
    }

    // --- the step
    template <class Deliver>
    void Step(const LayerMatrix& layers, Deliver&& deliver) {
        Compact();
        if (all_.empty() && contacts_.empty()) {  // nothing to gather, no contact to end
            entries_.clear();
            candidates_ = 0;
            return;
        }
        Gather();
        FindOverlaps(layers);
        Diff();
        Dispatch(deliver);
    }

private:
    struct Pair {
        uint64_t key;  // (lower serial << 32) | higher serial
        C* a;          // created first
        C* b;
        uint32_t generationA, generationB;  // the colliders' when the pair was found
    };
    // Dropped since it was found (a collider of it stopped taking part).
    static bool Gone(const Pair& p) {
        return p.generationA != p.a->physicsSlot.generation || p.generationB != p.b->physicsSlot.generation;
    }
    struct Entry {
        C* collider;
        WorldShape shape;
        Bounds box;
        const Object* object;
        int layer;
        int slot;  // LayerMatrix::Slot(layer)
        bool trigger;
        // the body, looked up only for overlapping pairs
        mutable const Rigidbody* body = nullptr;
        mutable bool bodyKnown = false;
        const Rigidbody* Body() const {
            if (!bodyKnown) {
                body = object->template GetComponentInParent<Rigidbody>();
                bodyKnown = true;
            }
            return body;
        }
    };
    struct SweepItem {
        float lo, hi;        // extent on the sweep axis
        float lo1, hi1;      // and on the two other axes, for a quick rejection
        float lo2, hi2;
        int entry;
    };
    struct Event {
        C* a;
        C* b;
        ContactPhase phase;
    };

    void Compact() {
        if (holes_ == 0) return;
        std::erase(all_, nullptr);
        for (size_t i = 0; i < all_.size(); ++i) all_[i]->physicsSlot.index = i;
        holes_ = 0;
    }

    void Gather() {
        entries_.clear();
        for (C* c : all_) {
            if (!c || !c->IsLive()) continue;
            const int layer = c->object().layer;
            Entry e{c, c->worldShape(), {}, &c->object(), layer, LayerMatrix::Slot(layer), c->isTrigger};
            e.box = e.shape.bounds();
            entries_.push_back(e);
        }
    }

    static float Axis(Vector3 v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

    void FindOverlaps(const LayerMatrix& layers) {
        now_.clear();
        candidates_ = 0;
        ++step_;
        const size_t n = entries_.size();
        if (n < 2) {
            lastCount_ = 0;
            return;
        }
        // Sweep along the axis with the widest spread of centres.
        Vector3 mean, meanSq;
        for (const auto& e : entries_) {
            mean += e.box.center;
            meanSq += Vector3::Scale(e.box.center, e.box.center);
        }
        mean /= static_cast<float>(n);
        meanSq /= static_cast<float>(n);
        Vector3 spread = meanSq - Vector3::Scale(mean, mean);
        int axis = spread.x >= spread.y && spread.x >= spread.z ? 0 : (spread.y >= spread.z ? 1 : 2);

        // Last step's colliders usually keep nearly the same order: they start from it and
        // finish with an insertion sort, while the few that joined since are sorted apart and
        // merged in; with a new axis everything is sorted afresh. The result is the same order
        // (by start, then entry) either way.
        order_.clear();
        joined_.clear();
        if (axis == lastAxis_) {
            rankSlots_.assign(lastCount_, -1);
            for (size_t i = 0; i < n; ++i) {
                const PhysicsSlotRank& slot = entries_[i].collider->physicsSlot.sweep;
                if (slot.step == step_ - 1 && slot.rank < lastCount_) rankSlots_[slot.rank] = static_cast<int>(i);
                else joined_.push_back(static_cast<int>(i));
            }
            for (int i : rankSlots_)
                if (i >= 0) order_.push_back(i);
        } else {
            for (size_t i = 0; i < n; ++i) joined_.push_back(static_cast<int>(i));
        }
        const size_t kept = order_.size();
        order_.insert(order_.end(), joined_.begin(), joined_.end());
        sweep_.resize(n);
        const int axis1 = (axis + 1) % 3, axis2 = (axis + 2) % 3;
        for (size_t k = 0; k < n; ++k) {
            const int i = order_[k];
            const Vector3 lo = entries_[i].box.min(), hi = entries_[i].box.max();
            sweep_[k] = {Axis(lo, axis), Axis(hi, axis), Axis(lo, axis1), Axis(hi, axis1), Axis(lo, axis2), Axis(hi, axis2), i};
        }
        auto before = [](const SweepItem& p, const SweepItem& q) { return p.lo < q.lo || (p.lo == q.lo && p.entry < q.entry); };
        for (size_t k = 1; k < kept; ++k) {
            SweepItem item = sweep_[k];
            size_t m = k;
            for (; m > 0 && before(item, sweep_[m - 1]); --m) sweep_[m] = sweep_[m - 1];
            sweep_[m] = item;
        }
        const auto middle = sweep_.begin() + static_cast<std::ptrdiff_t>(kept);
        std::sort(middle, sweep_.end(), before);
        std::inplace_merge(sweep_.begin(), middle, sweep_.end(), before);
        lastAxis_ = axis;
        lastCount_ = static_cast<uint32_t>(n);
        for (size_t k = 0; k < n; ++k) {
            PhysicsSlotRank& slot = entries_[sweep_[k].entry].collider->physicsSlot.sweep;
            slot.rank = static_cast<uint32_t>(k);
            slot.step = step_;
        }
        // Open lists per layer slot and kind: a trigger meets the triggers and the solids of
        // the layers its own collides with, a solid only their triggers. A list is pruned when
        // it is met; one that nothing meets only grows until the step ends.
        for (int s = 0; s < LayerMatrix::kSlots; ++s) {
            openTriggers_[static_cast<size_t>(s)].clear();
            openSolids_[static_cast<size_t>(s)].clear();
        }
        uint64_t triggersOpen = 0, solidsOpen = 0;  // slots whose list holds something
        auto visit = [&](std::vector<SweepItem>& open, const SweepItem& item) {
            for (size_t k = 0; k < open.size();) {
                if (open[k].hi < item.lo) {  // closed: it ends before this one starts
                    open[k] = open.back();
                    open.pop_back();
                    continue;
                }
                const SweepItem& o = open[k];
                if (o.lo1 <= item.hi1 && item.lo1 <= o.hi1 && o.lo2 <= item.hi2 && item.lo2 <= o.hi2)
                    Test(entries_[o.entry], entries_[item.entry], layers);
                ++k;
            }
        };
        auto visitAll = [&](std::array<std::vector<SweepItem>, LayerMatrix::kSlots>& lists, uint64_t& open,
                            uint64_t slots, const SweepItem& item) {
            for (uint64_t bits = slots & open; bits != 0; bits &= bits - 1) {
                const int s = std::countr_zero(bits);
                visit(lists[static_cast<size_t>(s)], item);
                if (lists[static_cast<size_t>(s)].empty()) open &= ~(uint64_t{1} << s);
            }
        };
        for (const SweepItem& item : sweep_) {
            const Entry& e = entries_[item.entry];
            const uint64_t met = layers.SlotsMet(e.slot);
            visitAll(openTriggers_, triggersOpen, met, item);
            if (e.trigger) visitAll(openSolids_, solidsOpen, met, item);
            const uint64_t own = uint64_t{1} << e.slot;
            if (e.trigger) {
                openTriggers_[static_cast<size_t>(e.slot)].push_back(item);
                triggersOpen |= own;
            } else {
                openSolids_[static_cast<size_t>(e.slot)].push_back(item);
                solidsOpen |= own;
            }
        }
        SortByKey(now_);
    }

    // The pairs by key (each key is found once a step). A crowd's thousands of contacts are
    // sorted by a radix sort, linear in their number, over only the digits in which the keys
    // differ (the serials are small numbers); a few are sorted by comparison.
    void SortByKey(std::vector<Pair>& pairs) {
        const size_t n = pairs.size();
        if (n < 512) {
            std::sort(pairs.begin(), pairs.end(), [](const Pair& p, const Pair& q) { return p.key < q.key; });
            return;
        }
        uint64_t all = ~uint64_t{0}, any = 0;
        for (const Pair& p : pairs) {
            all &= p.key;
            any |= p.key;
        }
        const uint64_t differing = all ^ any;
        constexpr int kDigitBits = 11;
        constexpr size_t kBuckets = size_t{1} << kDigitBits;
        sortScratch_.resize(n);
        std::vector<Pair>* from = &pairs;
        std::vector<Pair>* to = &sortScratch_;
        std::array<uint32_t, kBuckets> counts;
        for (int shift = 0; shift < 64; shift += kDigitBits) {
            if (((differing >> shift) & (kBuckets - 1)) == 0) continue;  // the same digit in every key
            counts.fill(0);
            for (const Pair& p : *from) counts[(p.key >> shift) & (kBuckets - 1)]++;
            uint32_t start = 0;
            for (uint32_t& c : counts) start += std::exchange(c, start);
            for (const Pair& p : *from) (*to)[counts[(p.key >> shift) & (kBuckets - 1)]++] = p;
            std::swap(from, to);
        }
        if (from != &pairs) pairs.swap(*from);
    }

    void Test(const Entry& x, const Entry& y, const LayerMatrix& layers) {
        candidates_++;
        if (x.object == y.object || !layers.Collide(x.layer, y.layer)) return;
        if (!shapes::Overlap(x.shape, y.shape)) return;
        if (const Rigidbody* body = x.Body(); body && body == y.Body()) return;
        const Entry& first = x.collider->physicsSlot.serial < y.collider->physicsSlot.serial ? x : y;
        const Entry& second = &first == &x ? y : x;
        uint64_t key = static_cast<uint64_t>(first.collider->physicsSlot.serial) << 32 | second.collider->physicsSlot.serial;
        now_.push_back({key, first.collider, second.collider, first.collider->physicsSlot.generation,
                        second.collider->physicsSlot.generation});
    }

    void Diff() {
        if (dropped_) {  // dropped pairs end without an exit
            std::erase_if(contacts_, [](const Pair& p) {
                if (!Gone(p)) return false;
                p.a->physicsSlot.contacts--;
                p.b->physicsSlot.contacts--;
                return true;
            });
            dropped_ = false;
        }
        events_.clear();
        std::vector<Event> enters, stays;
        auto event = [](const Pair& p, ContactPhase phase) {
            return Event{p.a, p.b, phase};
        };
        size_t i = 0, j = 0;
        while (i < contacts_.size() || j < now_.size()) {
            if (j == now_.size() || (i < contacts_.size() && contacts_[i].key < now_[j].key)) {
                events_.push_back(event(contacts_[i++], ContactPhase::Exit));
            } else if (i == contacts_.size() || now_[j].key < contacts_[i].key) {
                enters.push_back(event(now_[j++], ContactPhase::Enter));
            } else {
                stays.push_back(event(now_[j++], ContactPhase::Stay));
                i++;
            }
        }
        events_.insert(events_.end(), enters.begin(), enters.end());
        events_.insert(events_.end(), stays.begin(), stays.end());
        for (auto& p : contacts_) p.a->physicsSlot.contacts = p.b->physicsSlot.contacts = 0;
        contacts_.swap(now_);
        for (auto& p : contacts_) {
            p.a->physicsSlot.contacts++;
            p.b->physicsSlot.contacts++;
        }
    }

    template <class Deliver>
    void Dispatch(Deliver& deliver) {
        // Deliveries may change the lists; the events are a copy, and the
        // colliders' memory lasts until the end of the frame. Once a delivery
        // deactivated (or destroyed) either object, the pair's contact is over
        // for both sides.
        std::vector<Event> events;
        events.swap(events_);
        for (const Event& ev : events) {
            DeliverTo(*ev.a, *ev.b, ev.phase, deliver);
            DeliverTo(*ev.b, *ev.a, ev.phase, deliver);
        }
        events.clear();
        if (events_.empty()) events_.swap(events);  // keep the capacity
    }

    static bool Present(const Object& o) { return !o.IsDestroyed() && o.activeInHierarchy(); }

    // The contact hook of a phase, as the components mark what they override.
    static uint8_t HookOf(ContactPhase phase) {
        if constexpr (std::is_same_v<C, Collider2D>) return Component::kHook2D;
        return phase == ContactPhase::Enter ? Component::kHookEnter
               : phase == ContactPhase::Stay ? Component::kHookStay
                                             : Component::kHookExit;
    }

    template <class Deliver>
    static void DeliverTo(C& receiver, C& other, ContactPhase phase, Deliver& deliver) {
        // Only the behaviours that override the phase's hook hear it (the others' hooks do
        // nothing): a crowd standing in a zone that no one listens to for stays costs none.
        Object& o = receiver.object();
        const uint8_t hook = HookOf(phase);
        if (!(o.contactHooks_ & hook)) return;
        const Object& from = other.object();
        for (size_t k = 0; k < o.Components().size(); ++k) {
            if (!Present(o) || !Present(from)) return;
            Component* behaviour = o.Components()[k].get();
            if (!(behaviour->hooks_ & hook) || !behaviour->IsActiveAndEnabled()) continue;
            deliver(*behaviour, other, phase);
        }
    }

    std::vector<C*> all_;  // creation order; destroyed ones leave holes until the next step
    size_t holes_ = 0;
    uint32_t nextSerial_ = 0;
    std::vector<Pair> contacts_;  // current pairs, sorted by key
    // scratch of the step, kept for its capacity
    std::vector<Entry> entries_;
    std::vector<SweepItem> sweep_;
    std::array<std::vector<SweepItem>, LayerMatrix::kSlots> openTriggers_, openSolids_;
    std::vector<int> order_;      // entries in last step's sweep order, then those that joined
    std::vector<int> joined_;     // entries not in last step's sweep
    std::vector<int> rankSlots_;  // entry by last step's rank (-1: gone)
    uint32_t step_ = 0;           // broad phases run, to tell last step's ranks from older ones
    uint32_t lastCount_ = 0;      // colliders in last step's sweep
    int lastAxis_ = -1;
    int candidates_ = 0;  // pairs the last step's broad phase passed on
    bool dropped_ = false;  // the contact list holds pairs dropped since the last step
    std::vector<Pair> now_;
    std::vector<Pair> sortScratch_;
    std::vector<Event> events_;
};

}  // namespace engine::detail
