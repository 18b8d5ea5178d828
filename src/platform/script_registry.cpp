/*
 * Stores script class descriptions, finds them by name and makes instances from them. The classes_
 * vector owns the descriptions and keeps registration order, while by_name_ points at the same
 * objects for lookup.
 */
#include "platform/script_registry.hpp"

namespace soma {

std::string_view to_string(FieldKind kind) {
    switch (kind) {
        case FieldKind::Number: return "number";
        case FieldKind::Integer: return "integer";
        case FieldKind::Boolean: return "boolean";
        case FieldKind::Text: return "text";
        case FieldKind::Object: return "object";
        case FieldKind::SoundSource: return "sound_source";
        case FieldKind::SoundClip: return "sound_clip";
        case FieldKind::Image: return "image";
        case FieldKind::ObjectList: return "object_list";
        case FieldKind::MotionList: return "motion_list";
    }
    return "unknown";
}

const FieldInfo* ClassInfo::field(std::string_view field_name) const {
    for (const auto& f : fields)
        if (f.name == field_name) return &f;
    return nullptr;
}

// The result points into the handlers vector, and the scheduler holds on to it, so adding handlers
// after a lookup can leave it dangling. If a name is listed twice, the first entry wins.
const HandlerInfo* ClassInfo::handler(std::string_view handler_name) const {
    for (const auto& h : handlers)
        if (h.name == handler_name) return &h;
    return nullptr;
}

ClassInfo& ScriptRegistry::insert(std::string name) {
    if (by_name_.count(name)) throw std::logic_error("script class registered twice: " + name);
    // Allocated separately so its address stays fixed as classes_ grows; the map and each script's
    // class_info_ rely on that.
    classes_.push_back(std::make_unique<ClassInfo>());
    ClassInfo& info = *classes_.back();
    info.name = name;
    by_name_[std::move(name)] = &info;
    return info;
}

const ClassInfo* ScriptRegistry::find(std::string_view name) const {
    auto found = by_name_.find(name);
    return found == by_name_.end() ? nullptr : found->second;
}

std::vector<const ClassInfo*> ScriptRegistry::classes() const {
    std::vector<const ClassInfo*> all;
    for (const auto& info : classes_) all.push_back(info.get());
    return all;
}

std::shared_ptr<SceneScript> ScriptRegistry::create(const ClassInfo& info) const {
    auto script = info.make();
    script->class_info_ = &info;
    // Binding labels a field again, so this pass matters for fields that never get a value.
    for (const auto& field : info.fields) field.label(*script);
    return script;
}

}  // namespace soma
