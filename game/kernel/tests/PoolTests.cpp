// Pools: hook order, capacity, double frees, type keys, clearing; singletons.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/kernel/Pool.h"
#include "game/kernel/PrimitiveRef.h"
#include "game/kernel/Singleton.h"

namespace {

// Shared log of hook calls in call order. The hooks of Record, which SubRecord inherits, append to
// it, and the tests read it through Take().
std::vector<std::string> g_hooks;

// Each hook logs its name plus the id held at that moment, so a test can tell which object was
// touched. A fresh object logs Init0 and Reset0 because the tests assign id after New has
// returned.
class Record : public IPool {
    ENGINE_TYPE(Record, IPool)
public:
    int id = 0;
    void Init() override { g_hooks.push_back("Init" + std::to_string(id)); }
    void Reset() override { g_hooks.push_back("Reset" + std::to_string(id)); }
    void Recycle() override { g_hooks.push_back("Recycle" + std::to_string(id)); }
    void OnDestroy() override { g_hooks.push_back("OnDestroy" + std::to_string(id)); }
};
class SubRecord : public Record {
    ENGINE_TYPE(SubRecord, Record)
};
class Other : public IPool {
    ENGINE_TYPE(Other, IPool)
public:
    void Init() override {}
    void Reset() override {}
    void Recycle() override {}
    void OnDestroy() override {}
};

}  // namespace

ENGINE_REGISTER(Record) {}
ENGINE_REGISTER(SubRecord) {}
ENGINE_REGISTER(Other) {}

namespace {

using Hooks = std::vector<std::string>;

class PoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The pools are static and outlive a test, so leftovers would change what New returns in
        // the next one. The log is emptied last, which drops entries made before the test body.
        Pool::Clear();
        g_hooks.clear();
    }
    void TearDown() override { Pool::Clear(); }
    // Returns the hooks logged since the previous call and empties the log, so consecutive
    // expectations don't see each other's entries.
    static Hooks Take() {
        Hooks h = g_hooks;
        g_hooks.clear();
        return h;
    }
};

TEST_F(PoolTest, NewThenFreeThenNewReusesTheObject) {
    Record* r = Pool::New<Record>();
    EXPECT_EQ(Take(), (Hooks{"Init0", "Reset0"}));
    EXPECT_TRUE(Pool::poolDict.empty());  // New does not create the pool
    EXPECT_FALSE(r->GetInPool());
    r->id = 1;
    Pool::Free(r);
    EXPECT_EQ(Take(), (Hooks{"Recycle1"}));
    EXPECT_TRUE(r->GetInPool());
    // The object comes back with its id still 1, and reuse runs Reset without a second Init.
    EXPECT_EQ(Pool::New<Record>(), r);
    EXPECT_EQ(Take(), (Hooks{"Reset1"}));
    EXPECT_FALSE(r->GetInPool());
    Pool::Free(r);
}

TEST_F(PoolTest, CapacityAndDoubleFreeAreRefusedWithOnDestroy) {
    Pool::SetCapacity<Record>(2);
    Record* a = Pool::New<Record>();
    Record* b = Pool::New<Record>();
    Record* c = Pool::New<Record>();
    a->id = 1, b->id = 2, c->id = 3;
    // Drops the Init and Reset entries of the three objects, so the next Take() shows what Free
    // did.
    Take();
    Pool::Free(a);
    Pool::Free(b);
    Pool::Free(c);  // full: dropped (deleted) after its OnDestroy
    EXPECT_EQ(Take(), (Hooks{"Recycle1", "Recycle2", "OnDestroy3"}));
    // The queue is full here as well, yet a must not be deleted like c: it is still queued and is
    // handed out again below.
    Pool::Free(a);  // already queued: stays queued once
    EXPECT_EQ(Take(), (Hooks{"OnDestroy1"}));
    EXPECT_EQ(Pool::poolDict[&Record::StaticType()].objectQueue.size(), 2u);
    // Oldest first.
    EXPECT_EQ(Pool::New<Record>(), a);
    EXPECT_EQ(Pool::New<Record>(), b);
    Pool::Free(a);
    Pool::Free(b);
}

TEST_F(PoolTest, ObjectsAreKeyedByTheirExactType) {
    Record* sub = Pool::New<SubRecord>();
    Pool::Free(sub);
    // count() is used because operator[] would insert an empty pool and spoil the absence check on
    // Record. The key is the runtime type, since sub is freed through a Record pointer.
    EXPECT_EQ(Pool::poolDict.count(&SubRecord::StaticType()), 1u);
    EXPECT_EQ(Pool::poolDict.count(&Record::StaticType()), 0u);
    Record* base = Pool::New<Record>();
    EXPECT_NE(base, sub);
    delete base;
    // The typed form takes from the named type's queue, or makes one through the registry.
    int before = 0;
    Record* again = Pool::New<Record>(&SubRecord::StaticType(), [&](Record*) { ++before; });
    EXPECT_EQ(again, sub);
    Take();
    // The callback runs before Init, which is why the hook already sees id 9.
    Record* made = Pool::New<Record>(&SubRecord::StaticType(), [&](Record* r) {
        r->id = 9;
        ++before;
    });
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(&made->GetType(), &SubRecord::StaticType());
    EXPECT_EQ(Take(), (Hooks{"Init9"}));  // Init, not Reset, for a new one
    EXPECT_EQ(before, 2);
    // Other does not derive from Record, so the typed form gives null rather than an object of the
    // wrong class.
    EXPECT_EQ(Pool::New<Record>(&Other::StaticType(), nullptr), nullptr);
    EXPECT_EQ(Pool::New<Record>(nullptr, nullptr), nullptr);
    delete again;
    delete made;
}

TEST_F(PoolTest, CacheAndClear) {
    Pool::Cache<Record>(3);
    // Three Init entries mean three separate objects; calling New and Free in turn would have
    // reused one. No Recycle is logged on the way into the queue.
    EXPECT_EQ(Take(), (Hooks{"Init0", "Reset0", "Init0", "Reset0", "Init0", "Reset0"}));
    ASSERT_EQ(Pool::poolDict[&Record::StaticType()].capacity, 1024);
    EXPECT_EQ(Pool::poolDict[&Record::StaticType()].objectQueue.size(), 3u);

    Pool::SetCapacity<Record>(5);
    Pool::Clear(&Record::StaticType());  // queue emptied, capacity kept, no hooks
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(Pool::poolDict[&Record::StaticType()].capacity, 5);
    EXPECT_TRUE(Pool::poolDict[&Record::StaticType()].objectQueue.empty());

    Pool::Clear();  // every capacity lost: later pools get 1024
    Record* r = Pool::New<Record>();
    Pool::Free(r);
    EXPECT_EQ(Pool::poolDict[&Record::StaticType()].capacity, 1024);
    Pool::Free(nullptr);
}

struct Service : Singleton<Service> {
    static inline int inits = 0, destroys = 0;
    void Init() override { ++inits; }
    void Destroy() override { ++destroys; }
};

TEST(Singleton, CreatesOnceAndAgainAfterDestroy) {
    EXPECT_FALSE(Service::HasInstance());
    Service* a = Service::Instance();
    EXPECT_EQ(Service::GetInstance(), a);
    EXPECT_EQ(Service::inits, 1);
    Service::DestroyInstance();
    EXPECT_EQ(Service::destroys, 1);
    EXPECT_FALSE(Service::HasInstance());
    Service::Instance();
    EXPECT_EQ(Service::inits, 2);
    Service::DestroyInstance();
    // With no instance left, this call must not run Destroy again, so destroys stays at 2.
    Service::DestroyInstance();
    EXPECT_EQ(Service::destroys, 2);
}

TEST(PrimitiveRef, HoldsItsValue) {
    PrimitiveRef<int> r(5);
    PrimitiveRef<int>* p = &r;
    p->value += 1;
    EXPECT_EQ(r.value, 6);
}

}  // namespace
