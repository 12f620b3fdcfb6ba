// Every registered component and effect type copies (the way Instantiate copies) into something that
// writes exactly as its original. Each field is first given a value other than its default, found
// from what the type itself writes, so a field the copy leaves behind shows as a difference.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Json.h"
#include "platform/SceneManager.h"
#include "platform/TypeRegistry.h"
#include "platform/World.h"
#include "platform/feedback/FeedbackEffectList.h"
#include "ui/ChanceMeter.h"
#include "ui/CoreButton.h"

namespace {

using namespace Platform;
using Pointer = Json::json_pointer;

// One stand-in of every registered type, named "Target": every reference of a read resolves to the
// stand-in of the wanted type, so a reference field can hold something other than empty.
class StandIns {
public:
    StandIns() {
        m_World.Scenes().CreateScene("Main");
        m_Holder = m_World.CreateObject("Target");
        m_Holder->SetActive(false);  // no hook of a stand-in runs
        for (const auto& info : TypeRegistry::Global().All()) {
            if (!info->create) continue;
            std::unique_ptr<Object> made = info->create();
            if (info->isAsset) {
                static_cast<SettingsAsset&>(*made).SetName("Target");
                m_Assets.push_back(std::move(made));
            } else {
                m_Holder->Attach(std::unique_ptr<Component>(static_cast<Component*>(made.release())));
            }
        }
    }

    class Reading : public ReadContext {
    public:
        explicit Reading(StandIns& standIns) : m_StandIns(standIns) { ++muted; }
        SettingsAsset* FindAsset(const std::string&, bool (*isWantedType)(const SettingsAsset*)) override {
            for (const auto& asset : m_StandIns.m_Assets)
                if (isWantedType(static_cast<const SettingsAsset*>(asset.get())))
                    return static_cast<SettingsAsset*>(asset.get());
            return nullptr;
        }
        GameObject* FindTemplate(const std::string&) override { return m_StandIns.m_Holder; }
        void DeferObjectRef(const std::string&, DeferredRef assign) override { assign(m_StandIns.m_Holder); }

    private:
        StandIns& m_StandIns;
    };

    class Writing : public WriteContext {
    public:
        std::string PathOf(const GameObject& object) const override { return object.Name(); }
    };

private:
    World m_World;
    GameObject* m_Holder = nullptr;
    std::vector<std::unique_ptr<Object>> m_Assets;
};

// What a type writes after reading `json`.
using WriteAfterRead = std::function<Json(const Json&)>;

// Lists to try in place of an empty list, until the type keeps an element of one.
std::vector<Json> ListCandidates() {
    std::vector<Json> candidates = {Json::array({Json::object()}), Json::array({"Target"}),
                                    Json::array({1.5}), Json::array({1}), Json::array({true})};
    Json effects = Json::array();
    for (const std::string& name : FeedbackEffectTypes::Names())
        effects.push_back(Json{{"type", name}});
    candidates.push_back(effects);
    return candidates;
}

// Gives every value under `at` in `json` another value than it has, so that `json` read and written
// again differs from the defaults at each field. An empty list gets the first candidate element the
// type keeps, which is then changed in turn.
void ChangeEveryValue(Json& json, const Pointer& at, const WriteAfterRead& writeAfterRead, int& counter) {
    Json& value = json[at];
    ++counter;
    if (value.is_boolean()) {
        value = !value.get<bool>();
    } else if (value.is_number_float()) {
        value = value.get<double>() + counter + 0.5;
    } else if (value.is_number_integer() || value.is_number_unsigned()) {
        value = value.get<int64_t>() + counter;
    } else if (value.is_string()) {
        value = value.get<std::string>() + "~" + std::to_string(counter);
    } else if (value.is_null()) {
        value = "Target";
    } else if (value.is_object()) {
        std::vector<std::string> keys;
        for (auto it = value.begin(); it != value.end(); ++it)
            keys.push_back(it.key());
        for (const std::string& key : keys)
            if (key != "type") ChangeEveryValue(json, at / key, writeAfterRead, counter);  // an effect's kind
    } else if (value.is_array() && value.empty()) {
        for (const Json& candidate : ListCandidates()) {
            Json trial = json;
            trial[at] = candidate;
            const Json written = writeAfterRead(trial);
            if (!written.contains(at) || !written[at].is_array() || written[at].empty()) continue;
            json[at] = written[at];
            for (size_t i = 0; i < json[at].size(); ++i)
                ChangeEveryValue(json, at / i, writeAfterRead, counter);
            break;
        }
    } else if (value.is_array()) {
        for (size_t i = 0; i < value.size(); ++i)
            ChangeEveryValue(json, at / i, writeAfterRead, counter);
    }
}

// The fields (top-level keys) that keep their default value in `changed`.
std::vector<std::string> Unchanged(const Json& defaults, const Json& changed) {
    std::vector<std::string> unchanged;
    for (auto it = defaults.begin(); it != defaults.end(); ++it)
        if (changed.contains(it.key()) && changed[it.key()] == it.value()) unchanged.push_back(it.key());
    return unchanged;
}

class GameTypesCopy : public ::testing::Test {
protected:
    StandIns standIns;
    StandIns::Writing writing;

    std::unique_ptr<Object> Read(const TypeInfo& info, const Json& json) {
        std::unique_ptr<Object> object = info.create();
        StandIns::Reading reading(standIns);
        info.read(*object, json, reading);
        return object;
    }
    Json Written(const TypeInfo& info, const Object& object) {
        Json json;
        info.write(object, json, writing);
        return json;
    }
};

TEST_F(GameTypesCopy, EveryComponentCopyWritesLikeItsOriginalWithEveryFieldChanged) {
    size_t checked = 0;
    for (const auto& owned : TypeRegistry::Global().All()) {
        const TypeInfo& info = *owned;
        if (info.isAsset || !info.create) continue;
        SCOPED_TRACE(info.name);
        ASSERT_TRUE(info.clone);
        const WriteAfterRead writeAfterRead = [&](const Json& json) {
            return Written(info, *Read(info, json));
        };
        const Json defaults = writeAfterRead(Json::object());
        Json changed = defaults;
        int counter = 0;
        ChangeEveryValue(changed, Pointer(), writeAfterRead, counter);

        const std::unique_ptr<Object> original = Read(info, changed);
        const Json originalJson = Written(info, *original);
        EXPECT_EQ(Unchanged(defaults, originalJson), std::vector<std::string>{})
            << "these fields of " << info.name
            << " could not be given another value, so their copy is unchecked";
        const std::unique_ptr<Component> copy = info.clone(static_cast<const Component&>(*original));
        ASSERT_TRUE(copy);
        EXPECT_EQ(typeid(*copy), info.type);
        EXPECT_EQ(DumpJson(Written(info, *copy)), DumpJson(originalJson));
        ++checked;
    }
    EXPECT_GT(checked, 0u);
}

TEST_F(GameTypesCopy, EveryEffectCopyWritesLikeItsOriginalWithEveryFieldChanged) {
    for (const std::string& name : FeedbackEffectTypes::Names()) {
        SCOPED_TRACE(name);
        const auto read = [&](const Json& json) {
            std::unique_ptr<FeedbackEffect> effect = FeedbackEffectTypes::Create(name);
            StandIns::Reading reading(standIns);
            effect->ReadJson(json, reading);
            return effect;
        };
        const auto written = [&](const FeedbackEffect& effect) {
            Json json;
            effect.WriteJson(json, writing);
            return json;
        };
        const WriteAfterRead writeAfterRead = [&](const Json& json) { return written(*read(json)); };
        const Json defaults = writeAfterRead(Json::object());
        Json changed = defaults;
        int counter = 0;
        ChangeEveryValue(changed, Pointer(), writeAfterRead, counter);

        const std::unique_ptr<FeedbackEffect> original = read(changed);
        const Json originalJson = written(*original);
        EXPECT_EQ(Unchanged(defaults, originalJson), std::vector<std::string>{});
        const std::unique_ptr<FeedbackEffect> copy = original->Clone();
        EXPECT_EQ(DumpJson(written(*copy)), DumpJson(originalJson));
        EXPECT_FALSE(copy->Initialized());
    }
}

// Connections belong to the object they were made on: a copy's signals reach only its own listeners.
TEST_F(GameTypesCopy, ACopysSignalsReachNoneOfTheOriginalsListeners) {
    struct Case {
        const char* type;
        std::function<void(Component& original, int& heard)> listen;
        std::function<void(Component& copy)> raise;
    };
    const Case cases[] = {
        {"CoreButton",
         [](Component& c, int& heard) {
             static_cast<Corvane::Core::UI::CoreButton&>(c).onClick.Connect([&] { ++heard; });
         },
         [](Component& c) { static_cast<Corvane::Core::UI::CoreButton&>(c).onClick.Invoke(); }},
        {"ChanceMeter",
         [](Component& c, int& heard) {
             static_cast<Corvane::UI::ChanceMeter&>(c).onRewardClaimed.Connect([&](int32_t) { ++heard; });
         },
         [](Component& c) { static_cast<Corvane::UI::ChanceMeter&>(c).onRewardClaimed.Invoke(5); }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.type);
        const TypeInfo* info = TypeRegistry::Global().Find(test.type);
        ASSERT_NE(info, nullptr);
        const std::unique_ptr<Object> made = info->create();
        auto& original = static_cast<Component&>(*made);
        int heard = 0;
        test.listen(original, heard);
        const std::unique_ptr<Component> copy = info->clone(original);
        test.raise(*copy);
        EXPECT_EQ(heard, 0);
        test.raise(original);
        EXPECT_EQ(heard, 1);
    }
}

// A copied button's own click still runs its content hook: the hook's connection is made afresh.
TEST_F(GameTypesCopy, ACopiedButtonsClickRunsItsOwnHook) {
    const TypeInfo* info = TypeRegistry::Global().Find("CoreButton");
    ASSERT_NE(info, nullptr);
    const std::unique_ptr<Object> made = info->create();
    const std::unique_ptr<Component> copy = info->clone(static_cast<Component&>(*made));
    auto& button = static_cast<Corvane::Core::UI::CoreButton&>(*copy);
    int clicks = 0;
    const ConnectionId id = button.m_OnClick.AddListener([&] { ++clicks; });
    button.onClick.Invoke();
    EXPECT_EQ(clicks, 1);
    button.m_OnClick.RemoveListener(id);
}

}  // namespace
