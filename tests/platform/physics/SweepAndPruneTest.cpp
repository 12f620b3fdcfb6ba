#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/Random.h"
#include "platform/physics/SweepAndPrune.h"

using namespace Platform;
using Geometry::Aabb;

namespace {

using Pairs = std::set<std::pair<uint32_t, uint32_t>>;

bool Touch(const Aabb& a, const Aabb& b) {
    for (int k = 0; k < 3; ++k)
        if (!(a.min[k] <= b.max[k] && b.min[k] <= a.max[k])) return false;
    return true;
}

Pairs Expected(const std::vector<uint32_t>& items, const std::vector<Aabb>& bounds) {
    Pairs pairs;
    for (size_t i = 0; i < items.size(); ++i)
        for (size_t j = i + 1; j < items.size(); ++j)
            if (Touch(bounds[items[i]], bounds[items[j]])) pairs.insert(std::minmax(items[i], items[j]));
    return pairs;
}

// The pairs among items and those of each querier with an item; never two queriers.
Pairs Expected(const std::vector<uint32_t>& items, const std::vector<uint32_t>& queriers,
               const std::vector<Aabb>& bounds) {
    Pairs pairs = Expected(items, bounds);
    for (uint32_t q : queriers)
        for (uint32_t id : items)
            if (Touch(bounds[q], bounds[id])) pairs.insert(std::minmax(q, id));
    return pairs;
}

Pairs Found(const SweepAndPrune& sweep, const std::vector<uint32_t>& queriers = {},
            const std::vector<Aabb>& bounds = {}) {
    Pairs pairs;
    auto note = [&](uint32_t a, uint32_t b) {
        EXPECT_NE(a, b);
        EXPECT_TRUE(pairs.insert(std::minmax(a, b)).second) << "pair " << a << "-" << b << " visited twice";
    };
    sweep.ForEachPair(note);
    sweep.ForEachOverlap(queriers, bounds, note);
    return pairs;
}

Aabb Box(const glm::vec3& center, const glm::vec3& half) {
    return {center - half, center + half};
}

// A track of small boxes (bullets, members) along z with a few long ones (ground strips).
struct Scene {
    std::vector<Aabb> bounds;
    std::vector<uint32_t> items;
    explicit Scene(int count) {
        for (int i = 0; i < count; ++i) {
            bounds.push_back(
                Box({Random::Range(-4.0f, 4.0f), Random::Range(0.0f, 1.0f), Random::Range(-60.0f, 0.0f)},
                    glm::vec3(Random::Range(0.05f, 0.6f))));
            items.push_back(static_cast<uint32_t>(i));
        }
    }
};

struct Move {
    const char* name;
    void (*apply)(Scene&, int round);
};

const Move kMoves[] = {
    {"small steps along the track",
     [](Scene& s, int) {
         for (Aabb& b : s.bounds) {
             const glm::vec3 d(Random::Range(-0.1f, 0.1f), 0.0f, -Random::Range(0.0f, 0.5f));
             b.min += d, b.max += d;
         }
     }},
    {"far jumps (wrapping bullets)",
     [](Scene& s, int) {
         for (Aabb& b : s.bounds)
             if (Random::Value() < 0.2f) {
                 const glm::vec3 d(0.0f, 0.0f, Random::Range(-60.0f, 60.0f));
                 b.min += d, b.max += d;
             }
     }},
    {"items leave and come back",
     [](Scene& s, int round) {
         s.items.clear();
         for (uint32_t id = 0; id < s.bounds.size(); ++id)
             if ((id + static_cast<uint32_t>(round)) % 3 != 0) s.items.push_back(id);
     }},
    {"long colliders and a ground strip",
     [](Scene& s, int round) {
         s.bounds[0] = Box({0, -0.5f, -30.0f}, {5.0f, 0.5f, 40.0f});
         s.bounds[1] = Box({0, 0.5f, -10.0f * static_cast<float>(round)}, {1.0f, 1.0f, 20.0f});
     }},
    {"the spread turns to another axis",
     [](Scene& s, int) {
         for (Aabb& b : s.bounds) {
             const glm::vec3 c = (b.min + b.max) * 0.5f, half = (b.max - b.min) * 0.5f;
             const glm::vec3 turned(c.z * 2.0f, c.y, c.x * 0.1f);
             b = Box(turned, half);
         }
     }},
    {"bad bounds: NaN and infinite",
     [](Scene& s, int round) {
         s.bounds[2].min.x = NAN;
         s.bounds[3] = {glm::vec3(NAN), glm::vec3(NAN)};
         s.bounds[4] = {glm::vec3(-INFINITY), glm::vec3(INFINITY)};
         s.bounds[5].max.z = round % 2 ? INFINITY : s.bounds[5].min.z + 1.0f;
     }},
};

// Which of the scene's items are only looked up (queriers) rather than sorted.
struct Split {
    const char* name;
    bool (*queries)(uint32_t id);
};

const Split kSplits[] = {
    {"all sorted", [](uint32_t) { return false; }},
    {"every third one looked up", [](uint32_t id) { return id % 3 == 1; }},
    {"a few sorted among many looked up (bullets and track objects)",
     [](uint32_t id) { return id % 10 != 0; }},
    {"all looked up, none sorted", [](uint32_t) { return true; }},
};

TEST(SweepAndPrune, FindsExactlyThePairsOfATestOfEveryPair) {
    for (const Split& split : kSplits)
        for (const Move& move : kMoves) {
            SCOPED_TRACE(std::string(split.name) + ", " + move.name);
            Random::Seed(11);
            Scene scene(250);
            SweepAndPrune sweep;
            // More rounds than the updates between two looks at the spread, so an axis change is seen.
            for (int round = 0; round < 20; ++round) {
                std::vector<uint32_t> sorted, queriers;
                for (uint32_t id : scene.items)
                    (split.queries(id) ? queriers : sorted).push_back(id);
                sweep.Update(sorted, scene.bounds, queriers);
                ASSERT_EQ(Found(sweep, queriers, scene.bounds), Expected(sorted, queriers, scene.bounds))
                    << "round " << round;
                move.apply(scene, round);
            }
        }
}

TEST(SweepAndPrune, QueriersOutsideTheSortedRangeAndAcrossAllOfIt) {
    // The look-up starts from a table over the range of the sorted ends: queriers before it, after it,
    // on its edges and spanning all of it must still find exactly what they touch.
    std::vector<Aabb> bounds;
    std::vector<uint32_t> sorted, queriers;
    for (int i = 0; i < 40; ++i) {
        bounds.push_back(Box({0, 0, -1.5f * static_cast<float>(i)}, glm::vec3(0.5f)));
        sorted.push_back(static_cast<uint32_t>(i));
    }
    const Aabb cases[] = {
        Box({0, 0, 10.0f}, glm::vec3(0.5f)),          // before the first
        Box({0, 0, -100.0f}, glm::vec3(0.5f)),        // past the last
        Box({0, 0, 1.0f}, glm::vec3(0.5f)),           // touching the first one's end exactly
        Box({0, 0, -59.0f}, glm::vec3(0.5f)),         // touching the last one's start exactly
        Box({0, 0, -30.0f}, {0.5f, 0.5f, 40.0f}),     // across all of them
        Box({0, 0, -0.75f}, glm::vec3(0.25f)),        // in the gap between two
        {glm::vec3(-INFINITY), glm::vec3(INFINITY)},  // everywhere
        {glm::vec3(NAN), glm::vec3(NAN)},             // nowhere
    };
    for (const Aabb& box : cases) {
        queriers.push_back(static_cast<uint32_t>(bounds.size()));
        bounds.push_back(box);
    }
    SweepAndPrune sweep;
    for (int round = 0; round < 3; ++round) {
        sweep.Update(sorted, bounds, queriers);
        ASSERT_EQ(Found(sweep, queriers, bounds), Expected(sorted, queriers, bounds)) << "round " << round;
        bounds[5] = Box({0, 0, -30.0f}, {0.5f, 0.5f, 50.0f});  // a long one among the sorted
    }
}

TEST(SweepAndPrune, FewerItemsThanABlockAndNone) {
    // The sweep compares entries four at a time: lists shorter than that, or empty, still work.
    for (size_t count : {0u, 1u, 2u, 3u, 4u, 5u}) {
        std::vector<Aabb> bounds;
        std::vector<uint32_t> items;
        for (size_t i = 0; i < count; ++i) {
            bounds.push_back(Box({0.1f * static_cast<float>(i), 0, 0}, glm::vec3(0.5f)));
            items.push_back(static_cast<uint32_t>(i));
        }
        SweepAndPrune sweep;
        sweep.Update(items, bounds);
        EXPECT_EQ(Found(sweep), Expected(items, bounds)) << count << " items";
        EXPECT_EQ(Found(sweep).size(), count < 2 ? 0 : count * (count - 1) / 2);  // all touch
    }
}

TEST(SweepAndPrune, QueryFindsEveryItemTouchingTheBox) {
    Random::Seed(3);
    Scene scene(300);
    scene.bounds[0] = Box({0, 0, -30.0f}, {5.0f, 0.5f, 40.0f});  // a long one, kept apart
    SweepAndPrune sweep;
    sweep.Update(scene.items, scene.bounds);
    for (int q = 0; q < 50; ++q) {
        const Aabb box =
            Box({Random::Range(-5.0f, 5.0f), Random::Range(-1.0f, 2.0f), Random::Range(-65.0f, 5.0f)},
                glm::vec3(Random::Range(0.1f, 3.0f)));
        std::set<uint32_t> found, expected;
        sweep.Query(box, [&](uint32_t id) { EXPECT_TRUE(found.insert(id).second); });
        for (uint32_t id : scene.items)
            if (Touch(box, scene.bounds[id])) expected.insert(id);
        EXPECT_EQ(found, expected) << "query " << q;
    }
}

}  // namespace
