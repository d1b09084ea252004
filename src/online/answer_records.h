// A record the service sends as a JSON object, described by one list of its fields: each field's
// check (kind and range) and the record member it is read into. The list both checks an answer
// and reads it, so a field cannot be read without its check or checked under another key.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "online/answer_checks.h"
#include "online/answer_fields.h"
#include "online/json_reader.h"

namespace vn {

template <typename Record>
struct AnswerRecordField {
    AnswerField check;
    std::variant<std::int64_t Record::*, std::int32_t Record::*, std::uint64_t Record::*, std::string Record::*,
                 bool Record::*>
        member;
};

// Every field of the record found in object has its kind and range.
template <typename Record>
bool answerRecordValid(std::string_view object, std::span<const AnswerRecordField<Record>> fields) {
    for (const AnswerRecordField<Record>& field : fields) {
        if (!answerFieldValid(object, field.check)) return false;
    }
    return true;
}

// Every object of the list under key is a valid record.
template <typename Record>
bool answerRecordsValid(std::string_view text, std::string_view key,
                        std::span<const AnswerRecordField<Record>> fields) {
    bool valid = true;
    visitJsonObjects(text, key, [&valid, fields](std::string_view object) {
        valid = answerRecordValid(object, fields);
        return valid;
    });
    return valid;
}

inline void readAnswerMember(std::int64_t& value, std::string_view object, std::string_view key) {
    value = jsonInt(object, key, value);
}
inline void readAnswerMember(std::int32_t& value, std::string_view object, std::string_view key) {
    value = readAnswerI32(object, key, value);
}
// An unsigned member holds a seed: all 64 bits, a minus wrapping.
inline void readAnswerMember(std::uint64_t& value, std::string_view object, std::string_view key) {
    if (jsonValueStart(object, key) != std::string_view::npos) value = readAnswerSeed(object, key);
}
inline void readAnswerMember(std::string& value, std::string_view object, std::string_view key) {
    if (jsonValueStart(object, key) != std::string_view::npos) value = jsonString(object, key);
}
inline void readAnswerMember(bool& value, std::string_view object, std::string_view key) {
    value = jsonBool(object, key, value);
}

// The record read from a checked object; a missing field keeps the record's default.
template <typename Record>
Record readAnswerRecord(std::string_view object, std::span<const AnswerRecordField<Record>> fields) {
    Record record;
    for (const AnswerRecordField<Record>& field : fields) {
        std::visit([&](auto member) { readAnswerMember(record.*member, object, field.check.key); }, field.member);
    }
    return record;
}

// The records of the list under key, read from a checked answer.
template <typename Record>
std::vector<Record> readAnswerRecords(std::string_view text, std::string_view key,
                                      std::span<const AnswerRecordField<Record>> fields) {
    std::vector<Record> records;
    visitJsonObjects(text, key, [&records, fields](std::string_view object) {
        records.push_back(readAnswerRecord(object, fields));
        return true;
    });
    return records;
}

}  // namespace vn
