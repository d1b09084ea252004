// The route handlers of the scripted world kept outside the route table: the crafting
// stations and the mailbox (scripted_world_workshop.cpp), the records, titles, skins and
// requisition shop (scripted_world_records.cpp) and the arena (scripted_world_pvp.cpp). Each
// answers one request of the own operative self from the request's fields.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>

#include "scripted_world.h"

namespace vn::test {

using ScriptedFields = std::map<std::string, std::string>;
using ScriptedHandler = FakeAnswer (*)(ScriptedWorldState&, ScriptedOperative&, const ScriptedFields&);

inline std::string fieldText(const ScriptedFields& fields, const std::string& key) {
    const auto found = fields.find(key);
    return found == fields.end() ? std::string() : found->second;
}

inline std::int64_t fieldNumber(const ScriptedFields& fields, const std::string& key, std::int64_t fallback) {
    const std::string value = fieldText(fields, key);
    if (value.empty()) return fallback;
    char* end = nullptr;
    const long long parsed = std::strtoll(value.c_str(), &end, 10);
    return end && *end == '\0' ? parsed : fallback;
}

// The inventory document of an operative (scripted_world_routes.cpp); extra fields follow it.
FakeAnswer scriptedInventoryDocument(const ScriptedOperative& op, const std::string& extra = "");
// A chat line from sender on scope ("party", "global", ...), as if sent (scripted_world_routes.cpp).
void scriptedChatSay(ScriptedWorldState& world, const std::string& scope, const std::string& sender,
                     const std::string& message);

// Puts a new stack into the operative's stash, topping up a plain stack of the same kind first.
void scriptedStashItem(ScriptedWorldState& world, ScriptedOperative& op, int type, int rarity, std::uint64_t variant,
                       int quantity);

FakeAnswer scriptedModInstall(ScriptedWorldState&, ScriptedOperative&, const ScriptedFields&);
FakeAnswer scriptedModRemove(ScriptedWorldState&, ScriptedOperative&, const ScriptedFields&);
FakeAnswer scriptedFabricatorCraft(ScriptedWorldState&, ScriptedOperative&, const ScriptedFields&);
FakeAnswer scriptedLunarCraft(ScriptedWorldState&, ScriptedOperative&, const ScriptedFields&);
FakeAnswer scriptedBlueprintResearch(ScriptedWorldState&, ScriptedOperative&, const ScriptedFields&);
FakeAnswer scriptedBlueprintArchiveDrop(ScriptedWorldState&, ScriptedOperative&, const ScriptedFields&);
FakeAnswer scriptedBlueprintReverseEngineer(ScriptedWorldState&, ScriptedOperative&, const ScriptedFields&);
FakeAnswer scriptedBlueprintCraft(ScriptedWorldState&, ScriptedOperative&, const ScriptedFields&);
FakeAnswer scriptedMailboxClaim(ScriptedWorldState&, ScriptedOperative&, const ScriptedFields&);

FakeAnswer scriptedRecordsState(ScriptedWorldState&, ScriptedOperative&, const ScriptedFields&);
FakeAnswer scriptedAchievementClaim(ScriptedWorldState&, ScriptedOperative&, const ScriptedFields&);
FakeAnswer scriptedEventClaim(ScriptedWorldState&, ScriptedOperative&, const ScriptedFields&);
FakeAnswer scriptedTitleEquip(ScriptedWorldState&, ScriptedOperative&, const ScriptedFields&);
FakeAnswer scriptedRequisitionBuy(ScriptedWorldState&, ScriptedOperative&, const ScriptedFields&);
FakeAnswer scriptedRequisitionOrder(ScriptedWorldState&, ScriptedOperative&, const ScriptedFields&);
FakeAnswer scriptedCosmeticEquip(ScriptedWorldState&, ScriptedOperative&, const ScriptedFields&);
// The owned skins of the customization answer and the equipped title's name.
std::string scriptedOwnedSkinFields(const ScriptedOperative& op);
std::string scriptedEquippedTitle(const ScriptedOperative& op);

FakeAnswer scriptedPvpStatus(ScriptedWorldState&, ScriptedOperative&, const ScriptedFields&);
FakeAnswer scriptedPvpQueueJoin(ScriptedWorldState&, ScriptedOperative&, const ScriptedFields&);
FakeAnswer scriptedPvpQueueLeave(ScriptedWorldState&, ScriptedOperative&, const ScriptedFields&);
FakeAnswer scriptedPvpMatchLeave(ScriptedWorldState&, ScriptedOperative&, const ScriptedFields&);

}  // namespace vn::test
