// Reading the fields of a realistic inventory answer (about 50 KB) with the online client's
// scanning reader, beside parsing the same document with nlohmann::json and reading the same
// fields from the tree.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "online/json_reader.h"

namespace {

// Builds one fixed answer text and reads it in two ways, so the benchmarks compare readers and not
// inputs. The text is generated from loop counters alone, which makes it identical on every run.
// Both readers walk the same key lists and fold what they read into one 64-bit sum, numbers by
// value and strings by length, then hand the sum to DoNotOptimize so the reads cannot be dropped
// as unused. Keys written here and the key lists below must change together.
std::string makeInventoryAnswer() {
    std::string text = R"({"ok":true,"scrap":18450,"level":27,"xp":981234,"safe_room_level":4,"stash_pages":3,)";
    // The ranks are a quoted string of 36 comma-separated numbers, not a JSON array, so both
    // readers need a second CSV pass. The last number takes no comma.
    text += R"("skill_ranks":")";
    for (int i = 0; i < 36; ++i) text += std::to_string(i % 4) + (i < 35 ? "," : "");
    text += R"(","major_skills":"1,0,0,1,0,1,0,0","items":[)";
    const char* locations[] = {"inventory", "stash", "equipped"};
    // Item i = 2, for example, gets uuid "item-115838-a1b2c3d4", variant 1234567890317, quantity
    // 3, location "equipped" and slot "primary". Variants do not fit in 32 bits, so they must be
    // read as 64-bit values.
    for (int i = 0; i < 150; ++i) {
        if (i) text += ',';
        text += R"({"uuid":"item-)" + std::to_string(100000 + i * 7919) + R"(-a1b2c3d4","type":)" +
                std::to_string(i % 48) + R"(,"rarity":)" + std::to_string(i % 4) + R"(,"variant":)" +
                std::to_string(1234567890123ULL + static_cast<std::uint64_t>(i) * 97) + R"(,"quantity":)" +
                std::to_string(1 + i % 30) + R"(,"location":")" + locations[i % 3] + R"(","kind":"weapon","slot":")" +
                (i % 3 == 2 ? "primary" : "") + R"(","salvage_value":)" + std::to_string(15 + i) +
                R"(,"mods_mask":)" + std::to_string(i % 16);
        for (int slot = 0; slot < 4; ++slot) {
            // For i = 5 and slot 2 this writes mod_seed2 as 9000067 and mod_rarity2 as 3.
            text += R"(,"mod_seed)" + std::to_string(slot) + R"(":)" + std::to_string(9000000 + i * 13 + slot);
            text += R"(,"mod_rarity)" + std::to_string(slot) + R"(":)" + std::to_string((i + slot) % 4);
        }
        text += '}';
    }
    // Mail entries reuse key names such as "scrap", "type" and "kind". The top-level "scrap"
    // stands before both arrays, so it is the first one in the text.
    text += R"(],"mailbox":[)";
    for (int i = 0; i < 12; ++i) {
        if (i) text += ',';
        text += R"({"id":)" + std::to_string(500 + i) +
                R"(,"kind":"delivery","item_uuid":"mail-item-)" + std::to_string(i) +
                R"(","subject":"Market sale","body":"Your listing sold.","scrap":)" + std::to_string(40 * i) +
                R"(,"type":)" + std::to_string(i % 48) + R"(,"rarity":1,"variant":77,"quantity":2})";
    }
    text += "]}";
    return text;
}

// Built on the first call and kept until exit, so the returned reference stays valid. The two
// readers call it before their loops, which keeps the building out of their timing.
const std::string& inventoryAnswer() {
    static const std::string answer = makeInventoryAnswer();
    return answer;
}

const char* kItemIntKeys[] = {"type", "rarity", "variant", "quantity", "salvage_value", "mods_mask",
                              "mod_seed0", "mod_seed1", "mod_seed2", "mod_seed3",
                              "mod_rarity0", "mod_rarity1", "mod_rarity2", "mod_rarity3"};
// Only the lengths of these count towards the sum; an empty "slot", as two items in three have,
// adds 0.
const char* kItemStringKeys[] = {"uuid", "location", "kind", "slot"};
const char* kMailIntKeys[] = {"id", "scrap", "type", "rarity", "variant", "quantity"};
const char* kMailStringKeys[] = {"kind", "item_uuid", "subject", "body"};
const char* kTopIntKeys[] = {"scrap", "level", "xp", "safe_room_level", "stash_pages"};

void BM_ScanningReader(benchmark::State& state) {
    const std::string& answer = inventoryAnswer();
    for (auto _ : state) {
        std::int64_t sum = 0;
        for (const char* key : kTopIntKeys) sum += vn::jsonInt(answer, key, 0);
        for (std::int32_t v : vn::parseCsvInts(vn::jsonString(answer, "skill_ranks"))) sum += v;
        for (std::int32_t v : vn::parseCsvInts(vn::jsonString(answer, "major_skills"))) sum += v;
        // Each element is searched as a string of its own, so a key is looked up within one item
        // and not in its neighbours.
        for (const std::string& item : vn::jsonObjects(answer, "items")) {
            for (const char* key : kItemIntKeys) sum += vn::jsonInt(item, key, 0);
            for (const char* key : kItemStringKeys) sum += static_cast<std::int64_t>(vn::jsonString(item, key).size());
        }
        for (const std::string& mail : vn::jsonObjects(answer, "mailbox")) {
            for (const char* key : kMailIntKeys) sum += vn::jsonInt(mail, key, 0);
            for (const char* key : kMailStringKeys) sum += static_cast<std::int64_t>(vn::jsonString(mail, key).size());
        }
        benchmark::DoNotOptimize(sum);
    }
    // Bytes handled over all iterations let the library report a throughput, comparable between
    // the two readers because the text is the same.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(answer.size()));
}
BENCHMARK(BM_ScanningReader);

// Uses the same CSV parser as the scanning benchmark, so that part of the work does not favour
// either side.
std::int64_t csvSum(const std::string& text) {
    std::int64_t sum = 0;
    for (std::int32_t v : vn::parseCsvInts(text)) sum += v;
    return sum;
}

void BM_NlohmannTree(benchmark::State& state) {
    const std::string& answer = inventoryAnswer();
    for (auto _ : state) {
        // Parsing sits inside the loop because the tree's cost includes building it, and freeing
        // it at the end of each iteration.
        const nlohmann::json doc = nlohmann::json::parse(answer);
        std::int64_t sum = 0;
        for (const char* key : kTopIntKeys) sum += doc.value(key, std::int64_t{0});
        sum += csvSum(doc.value("skill_ranks", std::string()));
        sum += csvSum(doc.value("major_skills", std::string()));
        // The document is const, so operator[] cannot insert a missing key: "items" and "mailbox"
        // must exist. The value() calls fall back to their default instead.
        for (const nlohmann::json& item : doc["items"]) {
            for (const char* key : kItemIntKeys) sum += item.value(key, std::int64_t{0});
            for (const char* key : kItemStringKeys) sum += static_cast<std::int64_t>(item.value(key, std::string()).size());
        }
        for (const nlohmann::json& mail : doc["mailbox"]) {
            for (const char* key : kMailIntKeys) sum += mail.value(key, std::int64_t{0});
            for (const char* key : kMailStringKeys) sum += static_cast<std::int64_t>(mail.value(key, std::string()).size());
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(answer.size()));
}
BENCHMARK(BM_NlohmannTree);

void BM_AnswerSize(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(inventoryAnswer().size());
    // The counter carries the result here; the loop only fetches the cached string's size.
    state.counters["answer_bytes"] = static_cast<double>(inventoryAnswer().size());
}
BENCHMARK(BM_AnswerSize);

}  // namespace
