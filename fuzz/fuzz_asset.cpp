// A data asset file: its type is looked up and its fields read, as the asset database does.
#include "FuzzSupport.h"
#include "platform/Json.h"
#include "platform/SettingsAsset.h"
#include "platform/TypeRegistry.h"
#include "platform/World.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Setup();
    bool ok = false;
    const Platform::Json json = Platform::ParseJson(Fuzz::Text(data, size), &ok);
    if (!ok || !json.is_object()) return 0;
    const auto type = json.find("type");
    // Reading a string out of a JSON value of another kind throws, so the kind is checked before
    // the lookup below.
    if (type == json.end() || !type->is_string()) return 0;
    const Platform::TypeInfo* info = Platform::TypeRegistry::Global().Find(type->get<std::string>());
    // The registry also holds component types; only assets that can be both created and read go
    // on.
    if (!info || !info->isAsset || !info->create || !info->read) return 0;
    Platform::World world;
    world.SetContentRoot(GR_CONTENT_DIR);
    std::unique_ptr<Platform::Object> asset = info->create();
    Platform::ReadContext ctx;
    ctx.where = "asset";
    info->read(*asset, json, ctx);
    Platform::WriteContext out;
    Platform::Json written;
    // Writing is optional for a type. Without it the JSON stays null and is still dumped.
    if (info->write) info->write(*asset, written, out);
    (void)Platform::DumpJson(written);
    return 0;
}
