// The save file as the game reads it at start-up and writes it back: nothing may crash, and what is
// written must read back to the same record.
#include <cstdlib>

#include "FuzzSupport.h"
#include "data/local/PlayerData.h"
#include "platform/World.h"
#include "platform/services/MemoryStorage.h"
#include "platform/services/Services.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Setup();
    auto storage = std::make_unique<Platform::MemoryStorage>();
    Platform::MemoryStorage* files = storage.get();
    Platform::ScopedServices services(Platform::ServiceSet{.storage = std::move(storage)});
    Platform::World world;
    files->files[files->PathOf("data.json")] = Fuzz::Text(data, size);

    Corvane::Data::Local::PlayerData player;
    player.LoadData();
    player.IncreaseCoin(1, "fuzz");
    if (!player.SaveData()) std::abort();
    Corvane::Data::Local::PlayerData again;
    again.LoadData();
    if (!(again.m_Data == player.m_Data)) std::abort();
    return 0;
}
