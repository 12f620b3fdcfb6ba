/*
 * Checks animation curves and colour gradients by sampling them at chosen times. Curve samples
 * cover the interpolation between two keys, holding the end values outside the keys, steps and
 * unordered or missing keys; others check key insertion and reading from JSON. Gradient samples
 * check that colour and alpha keys are looked up separately, in blended and in fixed mode.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "platform/Curve.h"
#include "platform/Json.h"

using namespace Platform;

namespace {
// As a tangent, infinity marks a step: the segment holds its earlier key's value until the later
// key's time.
constexpr float kInf = std::numeric_limits<float>::infinity();
}

TEST(AnimationCurve, EvaluatesHermiteSegmentsAndClampsOutsideTheKeys) {
    struct Case {
        const char* what;
        AnimationCurve curve;
        float time;
        float expected;
    };
    // Key fields run time, value, in-tangent, out-tangent. At the middle of a 1 s segment the
    // tangents weigh 0.125 and -0.125, so slopes 4 and -4 between zero values give 0.5 + 0.5 = 1.
    const Case cases[] = {
        {"linear middle", AnimationCurve::Linear(0, 0, 1, 1), 0.5f, 0.5f},
        {"before the first key", AnimationCurve::Linear(0, 2, 1, 4), -5.0f, 2.0f},
        {"after the last key", AnimationCurve::Linear(0, 2, 1, 4), 9.0f, 4.0f},
        {"flat tangents ease", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.25f, 0.15625f},
        // Tangents are slopes per unit of time: over a 2 s segment slope 1 stays a straight line.
        {"tangents scale with the segment", AnimationCurve({{0, 0, 1, 1}, {2, 2, 1, 1}}), 1.0f, 1.0f},
        {"tangents shape the segment", AnimationCurve({{0, 0, 0, 4}, {1, 0, -4, 0}}), 0.5f, 1.0f},
        {"in-tangent of the later key", AnimationCurve({{0, 0, 0, 0}, {1, 1, 3, 0}}), 0.5f, 0.125f},
        {"infinite out-tangent steps", AnimationCurve({{0, 0, 0, kInf}, {1, 1, 0, 0}}), 0.99f, 0.0f},
        {"infinite in-tangent steps", AnimationCurve({{0, 3, 0, 0}, {1, 1, kInf, 0}}), 0.5f, 3.0f},
        {"a step lands on its key", AnimationCurve({{0, 0, 0, kInf}, {1, 1, 0, 0}}), 1.0f, 1.0f},
        {"single key", AnimationCurve({{0.5f, 7, 0, 0}}), 3.0f, 7.0f},
        {"empty curve", AnimationCurve(), 0.5f, 0.0f},
        {"keys out of order", AnimationCurve({{1, 1, 1, 1}, {0, 0, 1, 1}}), 0.25f, 0.25f},
        {"not a number reads the start", AnimationCurve::Linear(0, 2, 1, 4), std::nanf(""), 2.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(c.curve.Evaluate(c.time), c.expected, 1e-5f) << c.what;
}

TEST(AnimationCurve, AddKeyKeepsTimeOrder) {
    AnimationCurve curve;
    EXPECT_EQ(curve.AddKey(1.0f, 10.0f), 0u);
    EXPECT_EQ(curve.AddKey(0.0f, 0.0f), 0u);
    // Each insertion returns the index where the key landed: 0.0 goes in front of 1.0, then 0.5
    // goes between them at 1.
    EXPECT_EQ(curve.AddKey(0.5f, 5.0f), 1u);
    ASSERT_EQ(curve.keys.size(), 3u);
    EXPECT_FLOAT_EQ(curve.keys[2].time, 1.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 5.0f);
}

TEST(AnimationCurve, ReadsFromContent) {
    AnimationCurve curve;
    ReadContext ctx;
    const Json json =
        Json::parse(R"({"keys": [{"time": 0, "value": 1}, {"time": 2, "value": 3, "inTangent": 1}]})");
    ASSERT_TRUE(FromJson(json, curve, ctx));
    ASSERT_EQ(curve.keys.size(), 2u);
    EXPECT_FLOAT_EQ(curve.keys[1].inTangent, 1.0f);
    // Time 5 lies past the last key at 2, so its value 3 is held.
    EXPECT_FLOAT_EQ(curve.Evaluate(5.0f), 3.0f);
}

TEST(Gradient, BlendsColourAndAlphaOnTheirOwnAndClamps) {
    Gradient g;
    g.colorKeys = {{Color(1, 0, 0), 0.0f}, {Color(0, 0, 1), 1.0f}};
    // The alpha keys end at 0.5 while the colour keys run to 1. At 0.25 colour is a quarter of the
    // way but alpha is already halfway, at 0.5.
    g.alphaKeys = {{1.0f, 0.0f}, {0.0f, 0.5f}};
    EXPECT_EQ(g.Evaluate(0.5f), Color(0.5f, 0, 0.5f, 0.0f));
    EXPECT_EQ(g.Evaluate(0.25f), Color(0.75f, 0, 0.25f, 0.5f));
    EXPECT_EQ(g.Evaluate(-1.0f), Color(1, 0, 0, 1));
    EXPECT_EQ(g.Evaluate(4.0f), Color(0, 0, 1, 0));
    EXPECT_EQ(g.Evaluate(std::nanf("")), Color(1, 0, 0, 1));
}

TEST(Gradient, FixedModeHoldsEachKeyUpToItsTime) {
    Gradient g;
    g.mode = GradientMode::Fixed;
    g.colorKeys = {{Color(0, 1, 0), 0.5f}, {Color(1, 0, 0), 0.2f}};  // out of order on purpose
    // Sorted, red ends at 0.2 and green at 0.5. Time 0.2 still reads red, and 0.9, past both keys,
    // holds green.
    EXPECT_EQ(g.Evaluate(0.1f), Color(1, 0, 0));
    EXPECT_EQ(g.Evaluate(0.2f), Color(1, 0, 0));
    EXPECT_EQ(g.Evaluate(0.3f), Color(0, 1, 0));
    EXPECT_EQ(g.Evaluate(0.9f), Color(0, 1, 0));
}

TEST(Gradient, WithoutKeysIsOpaqueWhite) {
    EXPECT_EQ(Gradient().Evaluate(0.3f), Color(1, 1, 1, 1));
}
