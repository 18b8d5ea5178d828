#include "lint/lint_schema.hpp"

#include <regex>
#include <set>

namespace soma {

namespace {

using nlohmann::json;

const std::set<std::string> kKeywords = {"$schema", "$id", "title", "description", "$defs", "$ref", "type",
                                         "properties", "required", "additionalProperties", "items", "minItems",
                                         "maxItems", "enum", "minLength", "pattern"};

bool has_type(const json& node, const std::string& type) {
    if (type == "object") return node.is_object();
    if (type == "array") return node.is_array();
    if (type == "string") return node.is_string();
    if (type == "number") return node.is_number();
    if (type == "integer") return node.is_number_integer() || (node.is_number_float() && node.get<double>() == static_cast<long long>(node.get<double>()));
    if (type == "boolean") return node.is_boolean();
    if (type == "null") return node.is_null();
    return false;
}

std::string describe(const json& node) {
    if (node.is_object()) return "an object";
    if (node.is_array()) return "a list";
    if (node.is_string()) return "a text";
    if (node.is_boolean()) return "true or false";
    if (node.is_null()) return "null";
    return "a number";
}

void collect_unknown(const json& schema, std::set<std::string>& out) {
    if (!schema.is_object()) return;
    for (const auto& [key, value] : schema.items()) {
        if (!kKeywords.count(key)) out.insert(key);
        if (key == "properties" || key == "$defs") {
            for (const auto& [unused, sub] : value.items()) collect_unknown(sub, out);
        } else if (key == "items" || key == "additionalProperties") {
            collect_unknown(value, out);
        }
    }
}

}  // namespace

std::vector<SchemaProblem> JsonSchema::validate(const json& doc) const {
    std::vector<SchemaProblem> out;
    check(doc, schema_, "", out);
    return out;
}

std::vector<std::string> JsonSchema::unsupported_keywords() const {
    std::set<std::string> unknown;
    collect_unknown(schema_, unknown);
    return {unknown.begin(), unknown.end()};
}

const json& JsonSchema::resolve(const json& schema) const {
    if (!schema.is_object() || !schema.contains("$ref")) return schema;
    // Only local references into $defs: "#/$defs/object".
    const std::string ref = schema["$ref"].get<std::string>();
    const std::string prefix = "#/$defs/";
    if (ref.rfind(prefix, 0) != 0 || !schema_.contains("$defs") || !schema_["$defs"].contains(ref.substr(prefix.size())))
        return schema;
    return resolve(schema_["$defs"][ref.substr(prefix.size())]);
}

void JsonSchema::check(const json& node, const json& raw, const std::string& place, std::vector<SchemaProblem>& out) const {
    const json& schema = resolve(raw);
    if (!schema.is_object()) return;
    std::string where = place.empty() ? "/" : place;
    if (schema.contains("type")) {
        const json& type = schema["type"];
        bool fits = false;
        std::string wanted;
        for (const auto& t : type.is_array() ? type : json::array({type})) {
            fits = fits || has_type(node, t.get<std::string>());
            wanted += (wanted.empty() ? "" : " or ") + t.get<std::string>();
        }
        if (!fits) {
            out.push_back({where, "expected " + wanted + ", found " + describe(node)});
            return;
        }
    }
    if (schema.contains("enum")) {
        bool found = false;
        std::string choices;
        for (const auto& choice : schema["enum"]) {
            found = found || choice == node;
            choices += (choices.empty() ? "" : ", ") + (choice.is_string() ? choice.get<std::string>() : choice.dump());
        }
        if (!found) out.push_back({where, "expected one of " + choices + ", found " + node.dump()});
    }
    if (node.is_string()) {
        const auto& value = node.get_ref<const std::string&>();
        if (schema.contains("minLength") && value.size() < schema["minLength"].get<size_t>())
            out.push_back({where, "text is shorter than " + std::to_string(schema["minLength"].get<size_t>())});
        if (schema.contains("pattern") && !std::regex_search(value, std::regex(schema["pattern"].get<std::string>())))
            out.push_back({where, "'" + value + "' does not match " + schema["pattern"].get<std::string>()});
    }
    if (node.is_array()) {
        if (schema.contains("minItems") && node.size() < schema["minItems"].get<size_t>())
            out.push_back({where, "expected at least " + std::to_string(schema["minItems"].get<size_t>()) + " items, found " + std::to_string(node.size())});
        if (schema.contains("maxItems") && node.size() > schema["maxItems"].get<size_t>())
            out.push_back({where, "expected at most " + std::to_string(schema["maxItems"].get<size_t>()) + " items, found " + std::to_string(node.size())});
        if (schema.contains("items"))
            for (size_t i = 0; i < node.size(); ++i) check(node[i], schema["items"], place + "/" + std::to_string(i), out);
    }
    if (node.is_object()) {
        if (schema.contains("required"))
            for (const auto& name : schema["required"])
                if (!node.contains(name.get<std::string>())) out.push_back({where, "missing required key '" + name.get<std::string>() + "'"});
        const json* properties = schema.contains("properties") ? &schema["properties"] : nullptr;
        for (const auto& [name, value] : node.items()) {
            std::string child = place + "/" + name;
            if (properties && properties->contains(name)) {
                check(value, (*properties)[name], child, out);
            } else if (schema.contains("additionalProperties")) {
                const json& extra = schema["additionalProperties"];
                if (extra.is_boolean() && !extra.get<bool>()) out.push_back({child, "unknown key '" + name + "'"});
                else check(value, extra, child, out);
            }
        }
    }
}

}  // namespace soma
