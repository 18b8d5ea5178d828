// JsonSchema: checks a JSON document against a JSON Schema, for the subset of keywords the
// scene schema uses; a schema with any other keyword is reported rather than half-checked.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace soma {

struct SchemaProblem {
    std::string place;    // JSON pointer into the document, "/objects/0/ui/kind"
    std::string message;  // "expected one of panel, text, image, button"
};

class JsonSchema {
public:
    explicit JsonSchema(nlohmann::json schema) : schema_(std::move(schema)) {}

    // Every place where `doc` does not fit, in document order.
    std::vector<SchemaProblem> validate(const nlohmann::json& doc) const;
    // Keywords of the schema this checker does not implement (empty when it can check it all).
    std::vector<std::string> unsupported_keywords() const;

private:
    void check(const nlohmann::json& node, const nlohmann::json& schema, const std::string& place,
               std::vector<SchemaProblem>& out) const;
    const nlohmann::json& resolve(const nlohmann::json& schema) const;

    nlohmann::json schema_;
};

}  // namespace soma
