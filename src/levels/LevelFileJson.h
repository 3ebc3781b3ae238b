#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Vantor::Quiltor::LevelFileJson {

// Reads typed fields out of parsed JSON and gathers one line per fault.
class FieldReader {
public:
    explicit FieldReader(std::string source) : source_(std::move(source)) {}

    void Fault(const std::string& pointer, const std::string& fault);
    const std::vector<std::string>& Faults() const { return faults_; }
    std::vector<std::string> TakeFaults() { return std::move(faults_); }

    // Each returns nothing (and records the fault) when the field is missing or
    // of the wrong kind.
    const nlohmann::json* Field(const nlohmann::json& object, const std::string& pointer,
                                const std::string& key);
    std::optional<std::int32_t> Int(const nlohmann::json& object, const std::string& pointer,
                                    const std::string& key);
    std::optional<bool> Bool(const nlohmann::json& object, const std::string& pointer,
                             const std::string& key);
    std::optional<std::string> String(const nlohmann::json& object, const std::string& pointer,
                                      const std::string& key);
    std::optional<float> Float(const nlohmann::json& object, const std::string& pointer,
                               const std::string& key);
    const nlohmann::json* Array(const nlohmann::json& object, const std::string& pointer,
                                const std::string& key);
    bool IsObject(const nlohmann::json& value, const std::string& pointer);

    // Parses the text; records the fault and returns nothing when it is not JSON.
    std::optional<nlohmann::json> Parse(std::string_view text);

private:
    std::string source_;
    std::vector<std::string> faults_;
};

// The kind of a JSON value as a fault message names it.
std::string Describe(const nlohmann::json& value);
// A JSON pointer step, escaped as JSON pointers need.
std::string Step(const std::string& pointer, const std::string& key);
std::string Step(const std::string& pointer, std::size_t index);
// A string as a JSON literal, with invalid UTF-8 replaced rather than thrown on.
std::string Quote(const std::string& text);

} // namespace Vantor::Quiltor::LevelFileJson
