/*
 * Checks JSON documents against a JSON Schema held in memory. The constructor walks the schema
 * once, records misshapen keywords as problems and, when built with RE2, compiles the patterns.
 * Validation runs only if that walk found nothing, which is why it reads keyword values without
 * testing their types again. It descends document and schema together, follows references first
 * and appends to one list. Unknown keywords do not stop it; a separate query lists them.
 */
#include "lint/lint_schema.hpp"

#ifdef SOMA_HAS_RE2
#include <re2/re2.h>
#endif

#include <cmath>
#include <set>

namespace soma {

#ifdef SOMA_HAS_RE2
// The header only declares this type, which keeps RE2 out of the files that include it. RE2's own
// logging is off because check_shape turns a bad pattern into a problem with its place.
struct CompiledPattern {
    explicit CompiledPattern(const std::string& text) : re(text, quiet()) {}
    static RE2::Options quiet() {
        RE2::Options options;
        options.set_log_errors(false);
        return options;
    }
    RE2 re;
};
constexpr bool kChecksPatterns = true;
#else
// Without RE2 the type is empty but still complete, as the map of unique_ptr in JsonSchema needs
// it to be; that map then stays empty.
struct CompiledPattern {};
// False makes collect_unknown list "pattern" as unsupported, so a build without RE2 does not pass
// over patterns silently.
constexpr bool kChecksPatterns = false;
#endif

namespace {

using nlohmann::json;

// A keyword newly handled in check() must be added here too, or it is still listed as unsupported.
// "$schema", "$id", "title" and "description" are accepted and constrain nothing.
const std::set<std::string> kKeywords = {"$schema", "$id", "title", "description", "$defs", "$ref", "type",
                                         "properties", "required", "additionalProperties", "items", "minItems",
                                         "maxItems", "enum", "minLength", "pattern"};
const std::set<std::string> kTypes = {"object", "array", "string", "number", "integer", "boolean", "null"};
// A chain of references longer than this is a loop.
constexpr int kMaxRefHops = 32;

// A number written as 3.0 is stored as a float yet counts as whole, while 3.5 does not. The
// isfinite test keeps out infinity, which equals its own floor.
bool is_whole(const json& node) {
    if (node.is_number_integer()) return true;
    if (!node.is_number_float()) return false;
    double value = node.get<double>();
    return std::isfinite(value) && value == std::floor(value);
}

bool has_type(const json& node, const std::string& type) {
    if (type == "object") return node.is_object();
    if (type == "array") return node.is_array();
    if (type == "string") return node.is_string();
    if (type == "number") return node.is_number();
    if (type == "integer") return is_whole(node);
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

// A value for a message: scalars as written (cut short), containers by kind.
std::string shown(const json& node) {
    if (node.is_object() || node.is_array()) return describe(node);
    std::string text = node.is_string() ? "\"" + node.get<std::string>() + "\"" : node.dump();
    // Of the scalars just a text can be this long, so the quote after the dots replaces the
    // closing one that the cut removed.
    return text.size() > 80 ? text.substr(0, 80) + "...\"" : text;
}

// A count keyword's value: a whole number from 0 that a size_t holds exactly.
bool is_count(const json& node) {
    if (node.is_number_unsigned()) return true;
    if (node.is_number_integer()) return node.get<std::int64_t>() >= 0;
    // 9e15 lies just under 2^53, up to which a double holds each whole number exactly. So 4.0
    // passes, while 2.5 and -1.0 do not.
    return is_whole(node) && node.get<double>() >= 0 && node.get<double>() <= 9e15;
}

// Call it only on a value is_count() accepts: converting a negative or oversized double to size_t
// is undefined.
size_t count_of(const json& node) {
    return node.is_number_float() ? static_cast<size_t>(node.get<double>()) : node.get<size_t>();
}

void collect_unknown(const json& schema, std::set<std::string>& out) {
    if (!schema.is_object()) return;
    for (const auto& [key, value] : schema.items()) {
        if (!kKeywords.count(key) || (key == "pattern" && !kChecksPatterns)) out.insert(key);
        // The keys directly under these two are names chosen by the schema's writer, not keywords,
        // so the walk steps over them to the schemas they hold. A property called "format" is
        // therefore not reported.
        if ((key == "properties" || key == "$defs") && value.is_object()) {
            for (const auto& [unused, sub] : value.items()) collect_unknown(sub, out);
        } else if (key == "items" || key == "additionalProperties") {
            collect_unknown(value, out);
        }
    }
}

}  // namespace

// The schema is stored before the walk because check_shape() looks references up in schema_. The
// root must be an object, although nested schemas may also be true or false.
JsonSchema::JsonSchema(json schema) : schema_(std::move(schema)) {
    if (!schema_.is_object()) problems_.push_back({"/", "a schema must be an object, found " + describe(schema_)});
    else check_shape(schema_, "");
}

// The destructor and the moves are defined here, where CompiledPattern is complete; unique_ptr
// could not delete it from the header.
JsonSchema::~JsonSchema() = default;
JsonSchema::JsonSchema(JsonSchema&&) noexcept = default;
JsonSchema& JsonSchema::operator=(JsonSchema&&) noexcept = default;

// Records a problem and goes on, so one pass lists the faults of the whole schema. `place` is the
// JSON pointer of `schema`, empty at the root.
void JsonSchema::check_shape(const json& schema, const std::string& place) {
    auto bad = [&](const std::string& key, const std::string& message) { problems_.push_back({place + "/" + key, message}); };
    if (schema.is_boolean()) return;
    if (!schema.is_object()) {
        problems_.push_back({place.empty() ? "/" : place, "expected a schema (an object), found " + describe(schema)});
        return;
    }
    for (const auto& [key, value] : schema.items()) {
        if (key == "type") {
            // An empty list is refused, as no value could ever fit it.
            bool fine = value.is_string() ? kTypes.count(value.get<std::string>()) > 0 : value.is_array() && !value.empty();
            if (value.is_array())
                for (const auto& t : value) fine = fine && t.is_string() && kTypes.count(t.get<std::string>());
            if (!fine) bad(key, "expected a type name or a list of them (object, array, string, number, integer, boolean, null)");
        } else if (key == "properties" || key == "$defs") {
            if (!value.is_object()) bad(key, "expected an object of schemas");
            else
                for (const auto& [name, sub] : value.items()) check_shape(sub, place + "/" + key + "/" + name);
        } else if (key == "items") {
            check_shape(value, place + "/" + key);
        } else if (key == "additionalProperties") {
            check_shape(value, place + "/" + key);
        } else if (key == "required") {
            bool fine = value.is_array();
            if (fine)
                for (const auto& name : value) fine = fine && name.is_string();
            if (!fine) bad(key, "expected a list of key names");
        } else if (key == "enum") {
            if (!value.is_array()) bad(key, "expected a list of values");
        } else if (key == "minItems" || key == "maxItems" || key == "minLength") {
            if (!is_count(value)) bad(key, "expected a whole number from 0, found " + shown(value));
        } else if (key == "$ref") {
            const std::string prefix = "#/$defs/";
            std::string ref = value.is_string() ? value.get<std::string>() : "";
            // contains() must come before the lookups with []: schema_ is not const here, and []
            // on a missing key would insert it into the object being walked. What follows the
            // prefix is one entry name, "object" in "#/$defs/object".
            if (!ref.starts_with(prefix) || !schema_.contains("$defs") || !schema_["$defs"].is_object() ||
                !schema_["$defs"].contains(ref.substr(prefix.size())))
                bad(key, "expected a reference to an entry of $defs (\"#/$defs/NAME\"), found " + shown(value));
        } else if (key == "pattern") {
            if (!value.is_string()) {
                bad(key, "expected a pattern text");
                continue;
            }
#ifdef SOMA_HAS_RE2
            const std::string& text = value.get_ref<const std::string&>();
            // Places that share a pattern text share one compiled pattern. An invalid pattern is
            // not stored, so it is reported at each place that uses it.
            if (patterns_.count(text)) continue;
            auto compiled = std::make_unique<CompiledPattern>(text);
            if (!compiled->re.ok()) bad(key, "the pattern " + shown(value) + " is not valid: " + compiled->re.error());
            else patterns_.emplace(text, std::move(compiled));
#endif
        }
    }
}

// An empty result can also mean the schema was refused, so a caller has to look at problems() as
// well.
std::vector<SchemaProblem> JsonSchema::validate(const json& doc) const {
    std::vector<SchemaProblem> out;
    if (problems_.empty()) check(doc, schema_, "", out);
    return out;
}

std::vector<std::string> JsonSchema::unsupported_keywords() const {
    std::set<std::string> unknown;
    collect_unknown(schema_, unknown);
    return {unknown.begin(), unknown.end()};
}

// Returns the target of the reference alone, so keywords written beside a "$ref" play no part. The
// result refers to the argument, to schema_ or to a static object, which is why kNothing has to be
// static.
const json& JsonSchema::resolve(const json& schema) const {
    // Only local references into $defs ("#/$defs/object"), each checked by check_shape().
    const json* at = &schema;
    for (int hops = 0; at->is_object() && at->contains("$ref"); ++hops) {
        if (hops == kMaxRefHops) {
            static const json kNothing = json::object();
            return kNothing;  // a loop of references constrains nothing
        }
        // 8 is the length of "#/$defs/". schema_ is const here, where [] requires the key to
        // exist; check_shape() has made sure of that.
        at = &schema_["$defs"][(*at)["$ref"].get<std::string>().substr(8)];
    }
    return *at;
}

void JsonSchema::check(const json& node, const json& raw, const std::string& place, std::vector<SchemaProblem>& out) const {
    const json& schema = resolve(raw);
    // A boolean schema has no keywords to read. A false under additionalProperties is handled in
    // the key loop below, without a call to this method.
    if (!schema.is_object()) return;
    std::string where = place.empty() ? "/" : place;
    if (schema.contains("type")) {
        const json& type = schema["type"];
        bool fits = false;
        std::string wanted;
        // A single type name is wrapped in a list so that one loop serves both forms and builds
        // wording such as "expected object or null".
        for (const auto& t : type.is_array() ? type : json::array({type})) {
            fits = fits || has_type(node, t.get<std::string>());
            wanted += (wanted.empty() ? "" : " or ") + t.get<std::string>();
        }
        if (!fits) {
            out.push_back({where, "expected " + wanted + ", found " + describe(node)});
            // With the wrong type the other keywords would add nothing but follow-on findings.
            return;
        }
    }
    if (schema.contains("enum")) {
        bool found = false;
        std::string choices;
        for (const auto& choice : schema["enum"]) {
            found = found || choice == node;
            choices += (choices.empty() ? "" : ", ") + (choice.is_string() ? choice.get<std::string>() : shown(choice));
        }
        if (!found) out.push_back({where, "expected one of " + choices + ", found " + shown(node)});
    }
    // The limits below apply by the kind of the node, not by a "type" keyword: minItems without a
    // type leaves a text alone.
    if (node.is_string()) {
        const auto& value = node.get_ref<const std::string&>();
        if (schema.contains("minLength") && value.size() < count_of(schema["minLength"]))
            out.push_back({where, "text is shorter than " + std::to_string(count_of(schema["minLength"]))});
#ifdef SOMA_HAS_RE2
        if (schema.contains("pattern")) {
            const std::string& pattern = schema["pattern"].get_ref<const std::string&>();
            // PartialMatch accepts a match anywhere in the text, so a pattern meant for the whole
            // text needs ^ and $. The at() finds its entry because validation does not start
            // unless all patterns compiled.
            if (!RE2::PartialMatch(value, patterns_.at(pattern)->re)) out.push_back({where, "'" + (value.size() > 80 ? value.substr(0, 80) + "..." : value) + "' does not match " + pattern});
        }
#endif
    }
    if (node.is_array()) {
        if (schema.contains("minItems") && node.size() < count_of(schema["minItems"]))
            out.push_back({where, "expected at least " + std::to_string(count_of(schema["minItems"])) + " items, found " + std::to_string(node.size())});
        if (schema.contains("maxItems") && node.size() > count_of(schema["maxItems"]))
            out.push_back({where, "expected at most " + std::to_string(count_of(schema["maxItems"])) + " items, found " + std::to_string(node.size())});
        if (schema.contains("items"))
            for (size_t i = 0; i < node.size(); ++i) check(node[i], schema["items"], place + "/" + std::to_string(i), out);
    }
    if (node.is_object()) {
        // Reported at the object itself, since the missing key has no place of its own.
        if (schema.contains("required"))
            for (const auto& name : schema["required"])
                if (!node.contains(name.get<std::string>())) out.push_back({where, "missing required key '" + name.get<std::string>() + "'"});
        const json* properties = schema.contains("properties") ? &schema["properties"] : nullptr;
        for (const auto& [name, value] : node.items()) {
            std::string child = place + "/" + name;
            // A key listed in properties is judged by that schema alone. Other keys fall to
            // additionalProperties, and without that keyword they pass unreported.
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
