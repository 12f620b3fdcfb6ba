#pragma once
// What the targets of single save members share: one world on the shipped content, with memory storage,
// made once per process (building it per input would spend the run reading content). Each input is a
// save that holds only the member under test, loaded by the player record as at start-up.

#include <cstdlib>
#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "data/local/PlayerData.h"
#include "platform/Json.h"
#include "platform/SceneManager.h"
#include "platform/World.h"
#include "platform/services/MemoryStorage.h"
#include "platform/services/Services.h"

namespace Fuzz {

class SaveMemberWorld {
public:
    static SaveMemberWorld& Get() {
        static SaveMemberWorld* once = new SaveMemberWorld();  // kept to the end of the process
        return *once;
    }

    // The input as the member's value in an otherwise empty save; false when it is no JSON at all (the
    // whole-save target covers broken text).
    bool Load(const char* member, const uint8_t* data, size_t size) {
        bool ok = false;
        const Platform::Json value = Platform::ParseJson(Text(data, size), &ok);
        if (!ok) return false;
        Platform::Json save = Platform::Json::object();
        save[member] = value;
        files->files.clear();
        files->files[files->PathOf("data.json")] = Platform::DumpJson(save);
        player->LoadData();
        return true;
    }

    // What the save file holds now, read back by a fresh record.
    Corvane::Data::Local::GameData Reloaded() const {
        if (!player->SaveData()) std::abort();
        Corvane::Data::Local::PlayerData again;
        again.LoadData();
        return again.m_Data;
    }

    Platform::MemoryStorage* files = nullptr;
    std::unique_ptr<Platform::World> world;
    Corvane::Data::Local::PlayerData* player = nullptr;

private:
    SaveMemberWorld() {
        Setup();
        auto storage = std::make_unique<Platform::MemoryStorage>();
        files = storage.get();
        m_Services =
            std::make_unique<Platform::ScopedServices>(Platform::ServiceSet{.storage = std::move(storage)});
        world = std::make_unique<Platform::World>();
        world->SetContentRoot(GR_CONTENT_DIR);
        world->Scenes().CreateScene("Main");
        player = Corvane::Data::Local::PlayerData::Instance();
        if (!player) std::abort();  // the shipped content holds the record's asset
    }

    std::unique_ptr<Platform::ScopedServices> m_Services;
};

}  // namespace Fuzz
