/*
 * Checks that a FeedbackPlayer and its list of effects survive the trip through JSON: read from a
 * template, copied by Instantiate, and written out and read back. The list holds effects of
 * different types, so every entry names its type, and that name decides what is created. The tests
 * also follow the object references inside effects, which must lead to the children of the object
 * that owns them.
 */
#include <gtest/gtest.h>

#include "FeedbackTestSupport.h"
#include "platform/TemplateLibrary.h"
#include "platform/TypeRegistry.h"
#include "platform/feedback/EventsEffect.h"
#include "platform/feedback/PositionEffect.h"
#include "platform/feedback/RotationEffect.h"
#include "support/LogCapture.h"

using namespace Platform;
using FeedbackTest::FeedbackFixture;

namespace {

// Mixes good and bad entries: an unregistered type, an entry with no type, and a text where
// RemapCurveOne needs a number. Target paths start with the root's own name, so "Coin/Model" is
// the child Model of this object.
constexpr const char* kCoin = R"({
    "name": "Coin",
    "components": [{"type": "FeedbackPlayer", "DurationMultiplier": 2, "Feedbacks": [
        {"type": "PositionEffect", "Label": "Position", "AnimatePositionTarget": "Coin/Model",
         "AnimatePositionDuration": 0.5, "DestinationPosition": {"x": 0, "y": 3, "z": 0},
         "NumberOfRepeats": 2},
        {"type": "NoSuchEffect", "Label": "Lost"},
        {"Label": "NoType"},
        {"type": "RotationEffect", "Label": "Rotation", "AnimateRotationTarget": "Coin/Model",
         "RemapCurveOne": "wrong"}
    ]}],
    "children": [{"name": "Model"}]
})";

}  // namespace

TEST_F(FeedbackFixture, ContentDescribesThePlayerAndItsEffects) {
    TestSupport::LogCapture log;
    GameObject* coin = world.Templates().Register("Coin", Json::parse(kCoin));
    ASSERT_NE(coin, nullptr);
    auto* player = coin->GetComponent<FeedbackPlayer>();
    ASSERT_NE(player, nullptr);
    EXPECT_FLOAT_EQ(player->DurationMultiplier, 2.0f);
    // Unknown and untyped entries are left out with a warning; the others keep their order.
    ASSERT_EQ(player->Feedbacks.size(), 2u);
    EXPECT_TRUE(log.Contains("unknown type 'NoSuchEffect'", LogKind::Warning));
    EXPECT_TRUE(log.Contains("has no \"type\"", LogKind::Warning));
    auto* move = player->FindEffect<PositionEffect>("Position");
    ASSERT_NE(move, nullptr);
    EXPECT_FLOAT_EQ(move->AnimatePositionDuration, 0.5f);
    EXPECT_EQ(move->NumberOfRepeats, 2);
    EXPECT_EQ(move->DestinationPosition, glm::vec3(0, 3, 0));
    // The path has become a reference to the template's own child.
    EXPECT_EQ(move->AnimatePositionTarget.Get(), coin->GetTransform()->Find("Model")->GetGameObject());
    auto* turn = player->FindEffect<RotationEffect>("Rotation");
    ASSERT_NE(turn, nullptr);
    // Only the bad value is dropped; the effect itself stays in the list.
    EXPECT_FLOAT_EQ(turn->RemapCurveOne, 360.0f) << "a wrongly typed value keeps the default";
}

TEST_F(FeedbackFixture, CopiesOwnTheirEffectsAndPointAtTheirOwnChildren) {
    GameObject* coin = world.Templates().Register("Coin", Json::parse(kCoin));
    ASSERT_NE(coin, nullptr);
    GameObject* a = world.Instantiate(*coin);
    GameObject* b = world.Instantiate(*coin);
    auto* moveA = a->GetComponent<FeedbackPlayer>()->FindEffect<PositionEffect>("Position");
    auto* moveB = b->GetComponent<FeedbackPlayer>()->FindEffect<PositionEffect>("Position");
    ASSERT_NE(moveA, nullptr);
    ASSERT_NE(moveB, nullptr);
    // Each copy has its own effect objects; a shared one would let a change to one coin show up in
    // the other.
    EXPECT_NE(moveA, moveB);
    // The references must be moved to the copy's child. Left as they were, they would still lead
    // to the template's Model.
    EXPECT_EQ(moveA->AnimatePositionTarget.Get(), a->GetTransform()->Find("Model")->GetGameObject());
    EXPECT_EQ(moveB->AnimatePositionTarget.Get(), b->GetTransform()->Find("Model")->GetGameObject());
    moveA->DestinationPosition = {9, 9, 9};
    // With no repeats a single pass is left, so the model can be checked at its destination when
    // the run ends.
    moveA->NumberOfRepeats = 0;
    EXPECT_EQ(moveB->DestinationPosition, glm::vec3(0, 3, 0));

    // The copy plays on its own child, at its own duration multiplier (0.5 s × 2).
    a->GetComponent<FeedbackPlayer>()->PlayFeedbacks();
    Run(11);
    EXPECT_EQ(a->GetTransform()->Find("Model")->Position(), glm::vec3(9, 9, 9));
    // The other copy was never played, so its model has to stay where it was.
    EXPECT_EQ(b->GetTransform()->Find("Model")->Position(), glm::vec3(0, 0, 0));
}

TEST_F(FeedbackFixture, WritingNamesEachEffectsTypeFirst) {
    FeedbackPlayer& player = MakePlayer();
    // AddEffect returns the new effect by reference, so a value other than the default can be set
    // in place.
    player.AddEffect<EventsEffect>("Events").InitialDelay = 0.25f;
    const TypeInfo* info = TypeRegistry::Global().Find("FeedbackPlayer");
    ASSERT_NE(info, nullptr);
    Json written;
    WriteContext ctx;
    info->write(player, written, ctx);
    ASSERT_TRUE(written["Feedbacks"].is_array());
    const Json& entry = written["Feedbacks"][0];
    // In sorted order the capitals of "InitialDelay" and "Label" would come before "type", so this
    // holds only while the JSON object keeps the order in which keys were written.
    EXPECT_EQ(entry.begin().key(), "type");
    EXPECT_EQ(entry["type"], "EventsEffect");
    EXPECT_EQ(entry["Label"], "Events");
    EXPECT_FLOAT_EQ(entry["InitialDelay"].get<float>(), 0.25f);

    // And what was written reads back as the same list.
    GameObject* other = world.CreateObject("Other");
    auto* copy = other->AddComponent<FeedbackPlayer>();
    ReadContext readCtx;
    // Reads through the same TypeInfo that wrote the data, into a player that starts without
    // effects.
    info->read(*copy, written, readCtx);
    // Guards the next line, which uses the found effect without a null check.
    ASSERT_EQ(copy->Feedbacks.size(), 1u);
    EXPECT_FLOAT_EQ(copy->FindEffect<EventsEffect>("Events")->InitialDelay, 0.25f);
}
