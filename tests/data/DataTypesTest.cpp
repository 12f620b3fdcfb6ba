/*
 * Exercises the data assets through the global type registry, as content does: a type is found by
 * its name string, created behind a plain Object pointer, filled from JSON by its registered
 * reader, then cast back so that typed fields can be compared.
 */
#include <gtest/gtest.h>

#include "data/LocalVariables.h"
#include "data/local/PlayerData.h"
#include "data/remote/RemoteVariables.h"
#include "platform/TypeRegistry.h"

using namespace Corvane::Data;

TEST(DataTypes, AssetsAreReadableFromContent) {
    const Platform::TypeRegistry& types = Platform::TypeRegistry::Global();
    for (const char* name : {"PlayerData", "RemoteVariables", "LocalVariables"}) {
        const Platform::TypeInfo* info = types.Find(name);
        ASSERT_NE(info, nullptr) << name;
        EXPECT_TRUE(info->isAsset) << name;
    }

    // The enum is read from its number: 1 must arrive as ProductionType::SoftLaunch.
    const Platform::TypeInfo* info = types.Find("LocalVariables");
    std::unique_ptr<Platform::Object> object = info->create();
    Platform::ReadContext ctx;
    info->read(*object, Platform::Json::parse(R"({"m_ProductionType": 1})"), ctx);
    EXPECT_EQ(static_cast<LocalVariables&>(*object).m_ProductionType, ProductionType::SoftLaunch);

    const Platform::TypeInfo* remoteInfo = types.Find("RemoteVariables");
    std::unique_ptr<Platform::Object> remoteObject = remoteInfo->create();
    remoteInfo->read(*remoteObject, Platform::Json::parse(R"({
        "m_Parameters": {"m_StartLoopLevel": 2},
        "m_LevelOrderData": {"m_LevelList": ["Level1", "Level2"]},
        "m_OutPuts": [{"m_Key": "Parameters"}, {"m_Key": "Incremental"}, {"m_Key": "LevelOrder"}]
    })"),
                     ctx);
    // The cast is unchecked; it holds because the object came from create() of the
    // "RemoteVariables" entry. The output entries give only m_Key, which must be enough to read
    // them.
    auto& remote = static_cast<Remote::RemoteVariables&>(*remoteObject);
    EXPECT_EQ(remote.m_Parameters.m_StartLoopLevel, 2);
    EXPECT_EQ(remote.m_LevelOrderData.m_LevelList, (std::vector<std::string>{"Level1", "Level2"}));
    EXPECT_EQ(remote.m_OutPuts.size(), 3u);
}
