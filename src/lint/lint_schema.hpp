// JsonSchema: checks a JSON document against a JSON Schema, for the subset of keywords the
// scene schema uses; a schema with any other keyword is reported rather than half-checked,
// and a schema whose keywords have the wrong shape is refused as a whole.
#pragma once

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace soma {

struct CompiledPattern;

struct SchemaProblem {
    std::string place;    // JSON pointer into the document, "/objects/0/ui/kind"
    std::string message;  // "expected one of panel, text, image, button"
};

class JsonSchema {
public:
    // Checks the schema's own shape and compiles each pattern once; see problems().
    explicit JsonSchema(nlohmann::json schema);
    ~JsonSchema();
    JsonSchema(JsonSchema&&) noexcept;
    JsonSchema& operator=(JsonSchema&&) noexcept;

    // What is wrong with the schema itself, each with its place in the schema; while there is
    // anything, validate() checks nothing.
    const std::vector<SchemaProblem>& problems() const { return problems_; }
    // Every place where `doc` does not fit, in document order.
    std::vector<SchemaProblem> validate(const nlohmann::json& doc) const;
    // Keywords of the schema this checker does not implement (empty when it can check it all).
    std::vector<std::string> unsupported_keywords() const;

private:
    void check(const nlohmann::json& node, const nlohmann::json& schema, const std::string& place,
               std::vector<SchemaProblem>& out) const;
    const nlohmann::json& resolve(const nlohmann::json& schema) const;
    void check_shape(const nlohmann::json& schema, const std::string& place);

    nlohmann::json schema_;
    std::vector<SchemaProblem> problems_;
    // Each pattern compiled once; the matcher runs in time linear in the text, whatever the pattern.
    std::map<std::string, std::unique_ptr<CompiledPattern>> patterns_;
};

}  // namespace soma
