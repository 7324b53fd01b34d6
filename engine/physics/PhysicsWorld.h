#pragma once
// Internal to engine/physics: the list of colliders of one kind (3D or 2D)
// and its trigger contacts. The broad phase is a sweep and prune along the
// axis on which the live colliders spread most, with one open list per layer
// and kind (trigger or solid): a collider meets only the lists of the layers
// its own collides with, so a crowd on a layer that ignores itself costs no
// pair tests among itself. Pairs are then kept sorted by the creation order
// of their colliders, so every step is deterministic.
//
// A step reads each live collider and its object once, in creation order, into
// its own list; the sweep, the pair tests, the contact counts and the contacts
// no one listens to are then worked from that list and the pairs alone, so a
// crowd's colliders are not visited again in the sweep's order.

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
        droppedColliders_.push_back(c);
    }
    void Clear() {
        for (auto& p : contacts_) p.a->physicsSlot.contacts = p.b->physicsSlot.contacts = 0;
        contacts_.clear();
        dropped_ = false;
        droppedColliders_.clear();
        lastSweep_.clear();
        lastAxis_ = -1;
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
            lastSweep_.clear();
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
        uint8_t hooks;  // the contact hooks of both objects when it was found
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
        uint32_t serial, generation;  // the collider's
        bool trigger;
        uint8_t hooks;  // its object's contact hooks
        // the body, looked up only for overlapping pairs
        mutable const Rigidbody* body = nullptr;
        mutable bool bodyKnown = false;
        const Rigidbody* Body() const {
            if (!bodyKnown) {
                body = object->template GetComponentInParent<Rigidbody>();
                bodyKnown = true;
                collider->physicsSlot.body = body;
                collider->physicsSlot.bodyStamp = Object::layoutVersion_;
            }
            return body;
        }
    };
    struct SweepItem {
        float lo, hi;        // extent on the sweep axis
        float lo1, hi1;      // and on the two other axes, for a quick rejection
        float lo2, hi2;
        int entry;
        int16_t slot;        // the entry's, so the sweep reads no entry
        bool trigger;
    };
    struct Event {
        C* a;
        C* b;
        ContactPhase phase;
        uint8_t hooks;
    };

    void Compact() {
        if (holes_ == 0) return;
        // Last step's sweep names colliders by their place in the list: it follows them.
        remap_.assign(all_.size(), -1);
        size_t kept = 0;
        for (size_t i = 0; i < all_.size(); ++i)
            if (all_[i]) remap_[i] = static_cast<int>(kept++);
        for (int& a : lastSweep_) a = a >= 0 && static_cast<size_t>(a) < remap_.size() ? remap_[static_cast<size_t>(a)] : -1;
        std::erase(all_, nullptr);
        for (size_t i = 0; i < all_.size(); ++i) all_[i]->physicsSlot.index = i;
        holes_ = 0;
    }

    void Gather() {
        entries_.clear();
        allOfEntry_.clear();
        entryOfAll_.assign(all_.size(), -1);
        hooksGrown_ = Object::contactHooksGrown_;
        const uint64_t layout = Object::layoutVersion_;
        const size_t count = all_.size();
        // A crowd's colliders, objects and transforms lie apart on the heap: each is asked for a
        // few colliders ahead, the collider first, so they come in while earlier ones are read.
        constexpr size_t kCollidersAhead = 8, kPartsAhead = 4;
        for (size_t i = 0; i < count; ++i) {
            if (i + kCollidersAhead < count) __builtin_prefetch(all_[i + kCollidersAhead]);
            if (i + kPartsAhead < count) {
                const C* ahead = all_[i + kPartsAhead];
                if (ahead && ahead->live_) {
                    __builtin_prefetch(&ahead->object().layer);
                    __builtin_prefetch(ahead->transform_);
                }
            }
            C* c = all_[i];
            if (!c || !c->IsLive()) continue;
            const Object& o = c->object();
            const int layer = o.layer;
            Entry e{c, c->worldShape(), {}, &o, layer, LayerMatrix::Slot(layer), c->physicsSlot.serial,
                    c->physicsSlot.generation, c->isTrigger, o.contactHooks_};
            if (c->physicsSlot.bodyStamp == layout) {
                e.body = c->physicsSlot.body;
                e.bodyKnown = true;
            }
            e.box = e.shape.bounds();
            entryOfAll_[i] = static_cast<int>(entries_.size());
            allOfEntry_.push_back(static_cast<int>(i));
            entries_.push_back(e);
        }
    }

    static float Axis(Vector3 v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

    void FindOverlaps(const LayerMatrix& layers) {
        now_.clear();
        candidates_ = 0;
        const size_t n = entries_.size();
        if (n < 2) {
            lastSweep_.clear();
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
            seen_.assign(n, 0);
            for (int a : lastSweep_) {
                const int i = a >= 0 && static_cast<size_t>(a) < entryOfAll_.size() ? entryOfAll_[static_cast<size_t>(a)] : -1;
                if (i < 0) continue;
                order_.push_back(i);
                seen_[static_cast<size_t>(i)] = 1;
            }
            for (size_t i = 0; i < n; ++i)
                if (!seen_[i]) joined_.push_back(static_cast<int>(i));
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
            sweep_[k] = {Axis(lo, axis),  Axis(hi, axis),  Axis(lo, axis1),
                         Axis(hi, axis1), Axis(lo, axis2), Axis(hi, axis2),
                         i,               static_cast<int16_t>(entries_[i].slot), entries_[i].trigger};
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
        lastSweep_.resize(n);
        for (size_t k = 0; k < n; ++k) lastSweep_[k] = allOfEntry_[static_cast<size_t>(sweep_[k].entry)];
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
            const uint64_t met = layers.SlotsMet(item.slot);
            visitAll(openTriggers_, triggersOpen, met, item);
            if (item.trigger) visitAll(openSolids_, solidsOpen, met, item);
            const uint64_t own = uint64_t{1} << item.slot;
            if (item.trigger) {
                openTriggers_[static_cast<size_t>(item.slot)].push_back(item);
                triggersOpen |= own;
            } else {
                openSolids_[static_cast<size_t>(item.slot)].push_back(item);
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
        const Entry& first = x.serial < y.serial ? x : y;
        const Entry& second = &first == &x ? y : x;
        uint64_t key = static_cast<uint64_t>(first.serial) << 32 | second.serial;
        now_.push_back({key, first.collider, second.collider, first.generation, second.generation,
                        static_cast<uint8_t>(first.hooks | second.hooks)});
    }

    void Diff() {
        if (dropped_) {
            // Dropped pairs end without an exit. Every pair in the list was found before the
            // drops since the last step, so a pair is dropped when one of its colliders is among
            // them: the list of those few is searched rather than every pair's colliders visited.
            std::sort(droppedColliders_.begin(), droppedColliders_.end());
            auto droppedOne = [this](const C* c) {
                return std::binary_search(droppedColliders_.begin(), droppedColliders_.end(), c);
            };
            std::erase_if(contacts_, [&](const Pair& p) {
                if (!droppedOne(p.a) && !droppedOne(p.b)) return false;
                p.a->physicsSlot.contacts--;
                p.b->physicsSlot.contacts--;
                return true;
            });
            dropped_ = false;
            droppedColliders_.clear();
        }
        events_.clear();
        std::vector<Event> enters, stays;
        auto event = [](const Pair& p, ContactPhase phase) {
            return Event{p.a, p.b, phase, p.hooks};
        };
        // The colliders count their pairs: an exit takes one from each, an enter adds one, a
        // stay changes nothing (so the crowd standing in a zone is not visited for it).
        size_t i = 0, j = 0;
        while (i < contacts_.size() || j < now_.size()) {
            if (j == now_.size() || (i < contacts_.size() && contacts_[i].key < now_[j].key)) {
                const Pair& p = contacts_[i++];
                p.a->physicsSlot.contacts--;
                p.b->physicsSlot.contacts--;
                // Its hooks were read a step ago: the exit is always offered.
                events_.push_back({p.a, p.b, ContactPhase::Exit, Component::kAllHooks});
            } else if (i == contacts_.size() || now_[j].key < contacts_[i].key) {
                const Pair& p = now_[j++];
                p.a->physicsSlot.contacts++;
                p.b->physicsSlot.contacts++;
                enters.push_back(event(p, ContactPhase::Enter));
            } else {
                stays.push_back(event(now_[j++], ContactPhase::Stay));
                i++;
            }
        }
        events_.insert(events_.end(), enters.begin(), enters.end());
        events_.insert(events_.end(), stays.begin(), stays.end());
        contacts_.swap(now_);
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
            // Neither object listens for the phase, as read at the step's start: nothing to do
            // unless some object has gained a contact hook since.
            if (!(ev.hooks & HookOf(ev.phase)) && hooksGrown_ == Object::contactHooksGrown_) continue;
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
    std::vector<int> order_;       // entries in last step's sweep order, then those that joined
    std::vector<int> joined_;      // entries not in last step's sweep
    std::vector<int> lastSweep_;   // last step's sweep order, as places in all_ (-1: gone since)
    std::vector<int> entryOfAll_;  // this step's entry of each place in all_ (-1: not live)
    std::vector<int> allOfEntry_;  // and the place of each entry
    std::vector<uint8_t> seen_;    // entries found in last step's sweep
    std::vector<int> remap_;       // scratch of Compact
    std::vector<C*> droppedColliders_;  // dropped since the last step
    uint32_t hooksGrown_ = 0;      // Object::contactHooksGrown_ when the step gathered
    int lastAxis_ = -1;
    int candidates_ = 0;  // pairs the last step's broad phase passed on
    bool dropped_ = false;  // the contact list holds pairs dropped since the last step
    std::vector<Pair> now_;
    std::vector<Pair> sortScratch_;
    std::vector<Event> events_;
};

}  // namespace engine::detail
