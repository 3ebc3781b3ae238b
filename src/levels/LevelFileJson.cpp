/*
 * Turns JSON text into typed C++ values and gathers faults as lines of text instead of throwing
 * them. Parse comes first and yields the document; the typed readers then look a field up through
 * Field, check its kind and, for numbers, its range, and return an empty result when a check
 * fails. Failures go through Fault into one list, so a caller can read on past a bad field and
 * have the faults at the end in the order found. The free functions supply the wording: the kind
 * found, the JSON pointer and the quoted text.
 */
#include "levels/LevelFileJson.h"

#include <limits>

namespace Vantor::Quiltor::LevelFileJson {

using nlohmann::json;

// An empty pointer stands for the whole text and drops out of the line: with source a.json, a
// fault at /Levels/2 starts "a.json: /Levels/2: ", one at the root just "a.json: ".
void FieldReader::Fault(const std::string& pointer, const std::string& fault) {
    faults_.push_back(pointer.empty() ? source_ + ": " + fault
                                      : source_ + ": " + pointer + ": " + fault);
}

std::optional<json> FieldReader::Parse(std::string_view text) {
    try {
        return json::parse(text.begin(), text.end());
    } catch (const json::exception& error) {
        // Not only parse errors: a number past a double is an out_of_range.
        // Drop the library's "[json.exception.parse_error.101] " prefix.
        std::string message = error.what();
        if (const auto end = message.find("] "); message.starts_with("[") && end != message.npos)
            message.erase(0, end + 2);
        Fault("", "not valid JSON: " + message);
        return std::nullopt;
    }
}

bool FieldReader::IsObject(const json& value, const std::string& pointer) {
    if (value.is_object())
        return true;
    Fault(pointer, "expected an object, found " + Describe(value));
    return false;
}

// The result points into object, so the document must outlive it unchanged. A field holding null
// counts as present and is refused later by the kind check of the typed reader.
const json* FieldReader::Field(const json& object, const std::string& pointer,
                               const std::string& key) {
    const auto it = object.find(key);
    if (it == object.end()) {
        Fault(Step(pointer, key), "missing field");
        return nullptr;
    }
    return &*it;
}

std::optional<std::int32_t> FieldReader::Int(const json& object, const std::string& pointer,
                                             const std::string& key) {
    const json* value = Field(object, pointer, key);
    if (!value)
        return std::nullopt;
    const std::string at = Step(pointer, key);
    // Goes by how the number was written: 3.0 is stored as a float and refused, though its value
    // is whole.
    if (!value->is_number_integer()) {
        Fault(at, "expected an integer, found " + Describe(*value));
        return std::nullopt;
    }
    constexpr auto lowest = std::numeric_limits<std::int32_t>::min();
    constexpr auto highest = std::numeric_limits<std::int32_t>::max();
    // The parser stores integers without a minus sign as unsigned. They are compared as such
    // because 18446744073709551615 read as int64 would turn into -1 and pass the range check.
    if (value->is_number_unsigned()) {
        const auto number = value->get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(highest)) {
            Fault(at, std::to_string(number) + " does not fit a 32-bit integer");
            return std::nullopt;
        }
        return static_cast<std::int32_t>(number);
    }
    const auto number = value->get<std::int64_t>();
    if (number < lowest || number > highest) {
        Fault(at, std::to_string(number) + " does not fit a 32-bit integer");
        return std::nullopt;
    }
    return static_cast<std::int32_t>(number);
}

std::optional<bool> FieldReader::Bool(const json& object, const std::string& pointer,
                                      const std::string& key) {
    const json* value = Field(object, pointer, key);
    if (!value)
        return std::nullopt;
    if (!value->is_boolean()) {
        Fault(Step(pointer, key), "expected true or false, found " + Describe(*value));
        return std::nullopt;
    }
    return value->get<bool>();
}

std::optional<std::string> FieldReader::String(const json& object, const std::string& pointer,
                                               const std::string& key) {
    const json* value = Field(object, pointer, key);
    if (!value)
        return std::nullopt;
    if (!value->is_string()) {
        Fault(Step(pointer, key), "expected a string, found " + Describe(*value));
        return std::nullopt;
    }
    return value->get<std::string>();
}

std::optional<float> FieldReader::Float(const json& object, const std::string& pointer,
                                        const std::string& key) {
    const json* value = Field(object, pointer, key);
    if (!value)
        return std::nullopt;
    if (!value->is_number()) {
        Fault(Step(pointer, key), "expected a number, found " + Describe(*value));
        return std::nullopt;
    }
    const double number = value->get<double>();
    // Checked as a double before the cast, since converting a value outside float's range is
    // undefined: 1e39 is refused here. The negated form also refuses NaN, for which both
    // comparisons are false.
    if (!(number >= -std::numeric_limits<float>::max() &&
          number <= std::numeric_limits<float>::max())) {
        Fault(Step(pointer, key), "number is out of range");
        return std::nullopt;
    }
    return static_cast<float>(number);
}

const json* FieldReader::Array(const json& object, const std::string& pointer,
                               const std::string& key) {
    const json* value = Field(object, pointer, key);
    if (!value)
        return nullptr;
    if (!value->is_array()) {
        Fault(Step(pointer, key), "expected an array, found " + Describe(*value));
        return nullptr;
    }
    return value;
}

std::string Describe(const json& value) {
    switch (value.type()) {
    case json::value_t::null:
        return "null";
    case json::value_t::object:
        return "an object";
    case json::value_t::array:
        return "an array";
    case json::value_t::string:
        return "a string";
    case json::value_t::boolean:
        return "a boolean";
    case json::value_t::number_float:
        return "a fractional number";
    case json::value_t::number_integer:
    case json::value_t::number_unsigned:
        return "an integer";
    default:
        return "a value of another kind";
    }
}

std::string Step(const std::string& pointer, const std::string& key) {
    std::string escaped;
    // One pass over the key, so the ~ of an escape just added is not escaped again: a/b~c becomes
    // a~1b~0c.
    for (const char c : key) {
        if (c == '~')
            escaped += "~0";
        else if (c == '/')
            escaped += "~1";
        else
            escaped += c;
    }
    return pointer + "/" + escaped;
}

std::string Step(const std::string& pointer, std::size_t index) {
    return pointer + "/" + std::to_string(index);
}

std::string Quote(const std::string& text) {
    // The -1 keeps the output compact and false leaves non-ASCII characters as they are. Line
    // breaks inside the text come out escaped, so a quoted name cannot split a fault line.
    return json(text).dump(-1, ' ', false, json::error_handler_t::replace);
}

} // namespace Vantor::Quiltor::LevelFileJson
