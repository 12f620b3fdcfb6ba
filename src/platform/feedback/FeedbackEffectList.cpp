/*
 * Turns JSON arrays into owned effects and back, with a map from type name to factory choosing the
 * concrete class. FromJson creates each effect by name, moves it into the list and then lets it
 * read its own fields; ToJson puts the name back beside those fields. Copying a list clones each
 * effect, so two lists do not share one. Types must be registered before content that names them
 * is read, or their entries are dropped.
 */
#include "platform/feedback/FeedbackEffectList.h"

#include <algorithm>

#include "platform/Log.h"

namespace Platform {

std::unordered_map<std::string, FeedbackEffectTypes::Factory>& FeedbackEffectTypes::Table() {
    static std::unordered_map<std::string, Factory> table;
    return table;
}

void FeedbackEffectTypes::Add(const std::string& name, Factory factory) {
    Table()[name] = std::move(factory);
}

std::unique_ptr<FeedbackEffect> FeedbackEffectTypes::Create(const std::string& name) {
    auto it = Table().find(name);
    return it == Table().end() ? nullptr : it->second();
}

std::vector<std::string> FeedbackEffectTypes::Names() {
    std::vector<std::string> names;
    names.reserve(Table().size());
    for (const auto& entry : Table())
        names.push_back(entry.first);
    // The hash map has no dependable order, so sorting makes the result repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

FeedbackEffectList::FeedbackEffectList(const FeedbackEffectList& other) {
    m_Effects.reserve(other.m_Effects.size());
    for (const auto& effect : other.m_Effects)
        m_Effects.push_back(effect->Clone());
}

FeedbackEffectList& FeedbackEffectList::operator=(const FeedbackEffectList& other) {
    // The copy is complete before it is move-assigned, so the old effects survive if a clone
    // throws.
    if (this != &other) *this = FeedbackEffectList(other);
    return *this;
}

FeedbackEffect& FeedbackEffectList::Add(std::unique_ptr<FeedbackEffect> effect) {
    // The loops over the list dereference entries without a null check, so an empty pointer must
    // not get in.
    assert(effect && "adding an empty effect");
    m_Effects.push_back(std::move(effect));
    return *m_Effects.back();
}

bool FromJson(const Json& j, FeedbackEffectList& list, ReadContext& ctx) {
    if (!j.is_array()) return false;
    // Input that is not an array leaves the list as it was; an empty array empties it.
    list.Clear();
    for (size_t i = 0; i < j.size(); ++i) {
        const Json& entry = j[i];
        // This counts JSON entries, not list slots: if entry 1 is left out, entry 2 lands in slot
        // 1.
        const std::string index = std::to_string(i);
        if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
            Log::Warning(ctx.where + ": effect " + index + " has no \"type\" text and was left out");
            continue;
        }
        const std::string type = entry["type"].get<std::string>();
        std::unique_ptr<FeedbackEffect> effect = FeedbackEffectTypes::Create(type);
        if (!effect) {
            Log::Warning(ctx.where + ": effect " + index + " names the unknown type '" + type +
                         "' and was left out");
            continue;
        }
        // Effects live on the heap, so deferred object references may point into them.
        FeedbackEffect& added = list.Add(std::move(effect));
        added.ReadJson(entry, ctx);
    }
    return true;
}

void ToJson(Json& j, const FeedbackEffectList& list, WriteContext& ctx) {
    j = Json::array();
    for (const auto& effect : list) {
        // WriteJson assigns its whole argument, so writing straight into item would lose "type".
        Json fields;
        effect->WriteJson(fields, ctx);
        Json item = Json::object();
        item["type"] = effect->TypeName();
        for (auto it = fields.begin(); it != fields.end(); ++it)
            item[it.key()] = it.value();
        j.push_back(std::move(item));
    }
}

}  // namespace Platform
