/*
 * Runs bridge calls on a real Java VM, finding methods at run time by reflection instead of by
 * fixed JNI signatures. A call fetches the thread's environment, opens a local frame, turns its
 * arguments into Java values, picks one overload and invokes it, then keeps the result as a global
 * reference under a numeric handle. Pending Java exceptions are turned into `JavaError` by
 * `check`, which has to run before further JNI work. The VM pointer is shared by the process and
 * guarded by a mutex, while each bridge has its own handle table.
 */
#include "platform/java_bridge_jni.hpp"

#if SOMA_HAS_JNI || defined(__ANDROID__)

#include <cstdlib>
#include <mutex>

namespace soma {

namespace {

// Guards `g_vm` while it is looked up, started or handed over. As a function-local static, it is
// built on first use.
std::mutex& vm_mutex() {
    static std::mutex mutex;
    return mutex;
}
JavaVM* g_vm = nullptr;
#ifdef __ANDROID__
jobject g_app_loader = nullptr;  // the host's class loader, captured in JNI_OnLoad
#endif

// --- Text between UTF-8 and Java's UTF-16 ---

std::u16string to_utf16(const std::string& text) {
    std::u16string out;
    for (std::size_t i = 0; i < text.size();) {
        unsigned char lead = static_cast<unsigned char>(text[i]);
        // The lead byte gives the number of continuation bytes, and the mask on the next line
        // strips its length bits. For E2 82 AC, `extra` is 2 and the mask is 0x0F, so `code`
        // starts at 2, becomes 0x82 and ends as 0x20AC.
        int extra = lead < 0x80 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
        char32_t code = extra == 0 ? lead : lead & (0x3F >> extra);
        for (int k = 1; k <= extra && i + k < text.size(); ++k) code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        i += extra + 1;
        if (code >= 0x10000) {
            // Code points above 0xFFFF need two UTF-16 units. U+1F600 leaves 0xF600 here; its
            // upper bits, 0x3D, give 0xD83D and its low ten bits, 0x200, give 0xDE00.
            code -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (code >> 10));
            out += static_cast<char16_t>(0xDC00 + (code & 0x3FF));
        } else {
            out += static_cast<char16_t>(code);
        }
    }
    return out;
}

std::string to_utf8(const jchar* chars, jsize length) {
    std::string out;
    for (jsize i = 0; i < length; ++i) {
        char32_t code = chars[i];
        // Joins a surrogate pair into one code point, and `++i` consumes the second unit so that
        // the loop does not encode it again. D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
        // The length test keeps the read inside the array.
        if (code >= 0xD800 && code < 0xDC00 && i + 1 < length) code = 0x10000 + ((code - 0xD800) << 10) + (chars[++i] - 0xDC00);
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (code >> 18));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    return out;
}

std::string text_of(JNIEnv* env, jstring string) {
    // A null reference must not reach the JNI string functions. It can come from a Java `toString`
    // that returns null.
    if (!string) return "null";
    jsize length = env->GetStringLength(string);
    const jchar* chars = env->GetStringChars(string, nullptr);
    // The characters are copied into `out` before they are released, since `chars` is invalid
    // after that.
    std::string out = to_utf8(chars, length);
    env->ReleaseStringChars(string, chars);
    return out;
}

// --- Java exceptions become JavaError ---

// Throws JavaError carrying the pending Java exception's text, if there is one.
void check(JNIEnv* env) {
    jthrowable thrown = env->ExceptionOccurred();
    if (!thrown) return;
    // The exception has to be cleared before the lookups below, because JNI does not allow such
    // calls while one is pending. `thrown` still refers to it.
    env->ExceptionClear();
    std::string text = "Java exception";
    jclass object = env->FindClass("java/lang/Object");
    jmethodID to_string = object ? env->GetMethodID(object, "toString", "()Ljava/lang/String;") : nullptr;
    if (to_string) {
        auto described = static_cast<jstring>(env->CallObjectMethod(thrown, to_string));
        // `toString` can itself throw. That second exception is dropped and the general text
        // stays, so the caller still gets a `JavaError` for the first one.
        if (env->ExceptionCheck()) env->ExceptionClear();
        else text = text_of(env, described);
    }
    // Clears what a failed lookup of `Object` or `toString` may have left, so that no Java
    // exception is pending while the C++ one unwinds.
    env->ExceptionClear();
    throw JavaError(text);
}

// Every local reference made while it lives is dropped when it goes.
class LocalFrame {
public:
    explicit LocalFrame(JNIEnv* env) : env_(env) {
        // Asks for room for 64 local references. Threads attached from native code do not return
        // to Java after each call, so without a frame their local references would pile up.
        if (env_->PushLocalFrame(64) != 0) check(env_);
    }
    // Passing nullptr carries no reference out of the frame. Whatever must outlive it has to be
    // made global first, as `keep` does.
    ~LocalFrame() { env_->PopLocalFrame(nullptr); }
    LocalFrame(const LocalFrame&) = delete;
    LocalFrame& operator=(const LocalFrame&) = delete;

private:
    JNIEnv* env_;
};

// --- Reflection: methods are chosen by name and by the Java types of the arguments ---

struct Reflection {
    jmethodID class_get_methods, class_get_constructors, class_get_field, class_get_name;
    jmethodID class_is_primitive, class_is_instance, class_is_assignable;
    jmethodID method_get_name, method_get_parameters, method_get_modifiers, method_get_return;
    jmethodID constructor_get_parameters, field_get_modifiers, field_get_type;
};

Reflection reflection(JNIEnv* env) {
    // The class references found here go away with this frame. The method IDs are not references
    // and stay usable after it.
    LocalFrame frame(env);
    jclass type = env->FindClass("java/lang/Class");
    jclass method = env->FindClass("java/lang/reflect/Method");
    jclass constructor = env->FindClass("java/lang/reflect/Constructor");
    jclass field = env->FindClass("java/lang/reflect/Field");
    // Stops here if a class was not found, as `GetMethodID` needs a real class.
    check(env);
    Reflection r{
        env->GetMethodID(type, "getMethods", "()[Ljava/lang/reflect/Method;"),
        env->GetMethodID(type, "getConstructors", "()[Ljava/lang/reflect/Constructor;"),
        env->GetMethodID(type, "getField", "(Ljava/lang/String;)Ljava/lang/reflect/Field;"),
        env->GetMethodID(type, "getName", "()Ljava/lang/String;"),
        env->GetMethodID(type, "isPrimitive", "()Z"),
        env->GetMethodID(type, "isInstance", "(Ljava/lang/Object;)Z"),
        env->GetMethodID(type, "isAssignableFrom", "(Ljava/lang/Class;)Z"),
        env->GetMethodID(method, "getName", "()Ljava/lang/String;"),
        env->GetMethodID(method, "getParameterTypes", "()[Ljava/lang/Class;"),
        env->GetMethodID(method, "getModifiers", "()I"),
        env->GetMethodID(method, "getReturnType", "()Ljava/lang/Class;"),
        env->GetMethodID(constructor, "getParameterTypes", "()[Ljava/lang/Class;"),
        env->GetMethodID(field, "getModifiers", "()I"),
        env->GetMethodID(field, "getType", "()Ljava/lang/Class;"),
    };
    check(env);
    return r;
}

constexpr jint kStatic = 0x0008;  // java.lang.reflect.Modifier.STATIC

// Returns the name from `Class.getName`: "java.lang.String" for a class, "int" for a primitive.
// `invoke` depends on that second form.
std::string class_name(JNIEnv* env, const Reflection& r, jclass type) {
    auto name = static_cast<jstring>(env->CallObjectMethod(type, r.class_get_name));
    check(env);
    return text_of(env, name);
}

enum class Kind { Static, Instance, Constructor };

// An overload that accepts the arguments. Its parameter types are kept so that fitting overloads
// can be compared; both members hold local references and must not outlive the caller's frame.
struct Candidate {
    jobject member;  // a java.lang.reflect.Method or Constructor
    std::vector<jclass> params;
};

std::vector<jclass> parameter_types(JNIEnv* env, jobject member, jmethodID get_parameters) {
    auto array = static_cast<jobjectArray>(env->CallObjectMethod(member, get_parameters));
    check(env);
    std::vector<jclass> params;
    for (jsize i = 0, n = env->GetArrayLength(array); i < n; ++i) params.push_back(static_cast<jclass>(env->GetObjectArrayElement(array, i)));
    return params;
}

bool accepts(JNIEnv* env, const Reflection& r, const std::vector<jclass>& params, const std::vector<jobject>& args) {
    if (params.size() != args.size()) return false;
    for (std::size_t i = 0; i < params.size(); ++i) {
        // One primitive parameter rules out the whole overload: with a text argument, `f(int)`
        // never fits, while `f(String)` and `f(Object)` both do.
        if (env->CallBooleanMethod(params[i], r.class_is_primitive)) return false;  // only texts and objects cross
        // A null argument has no class to test, so it fits any parameter that is not primitive.
        if (args[i] && !env->CallBooleanMethod(params[i], r.class_is_instance, args[i])) return false;
    }
    check(env);
    return true;
}

// True when every parameter of `a` fits the matching parameter of `b`.
bool at_least_as_specific(JNIEnv* env, const Reflection& r, const Candidate& a, const Candidate& b) {
    // Both candidates passed `accepts` with the same arguments, so their parameter lists have
    // equal length. For `f(String)` against `f(Object)`, Object is assignable from String, so the
    // first is at least as specific; the reverse test fails.
    for (std::size_t i = 0; i < a.params.size(); ++i)
        if (!env->CallBooleanMethod(b.params[i], r.class_is_assignable, a.params[i])) return false;
    check(env);
    return true;
}

// Describes the attempted call for error messages, using the run-time classes of the arguments: a
// text and a null passed to `run` of `a.B` give "a.B.run(java.lang.String, null)".
std::string signature(JNIEnv* env, const Reflection& r, const std::string& owner, const std::string& name, const std::vector<jobject>& args) {
    std::string text = owner + "." + name + "(";
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (i) text += ", ";
        text += args[i] ? class_name(env, r, env->GetObjectClass(args[i])) : "null";
    }
    return text + ")";
}

// The public method or constructor of `type` named `name` that takes `args`, the most specific
// when several do; throws JavaError when none or no single one does.
jobject choose(JNIEnv* env, const Reflection& r, jclass type, Kind kind, const std::string& name, const std::vector<jobject>& args) {
    bool constructor = kind == Kind::Constructor;
    auto members = static_cast<jobjectArray>(env->CallObjectMethod(type, constructor ? r.class_get_constructors : r.class_get_methods));
    check(env);
    std::vector<Candidate> fitting;
    for (jsize i = 0, n = env->GetArrayLength(members); i < n; ++i) {
        jobject member = env->GetObjectArrayElement(members, i);
        // Constructors are all taken as named, so `name` is not compared for them.
        bool named = constructor;
        if (!constructor) {
            auto member_name = static_cast<jstring>(env->CallObjectMethod(member, r.method_get_name));
            jint modifiers = env->CallIntMethod(member, r.method_get_modifiers);
            check(env);
            // The static flag must match the kind asked for, so an instance method is never picked
            // for a static call, nor the other way round.
            named = text_of(env, member_name) == name && ((modifiers & kStatic) != 0) == (kind == Kind::Static);
            env->DeleteLocalRef(member_name);
        }
        if (named) {
            auto params = parameter_types(env, member, constructor ? r.constructor_get_parameters : r.method_get_parameters);
            if (accepts(env, r, params, args)) {
                fitting.push_back({member, std::move(params)});
                // Skips the deletions below, since `fitting` now holds these references.
                continue;
            }
            // Rejected members give back their references at once. A class can have far more
            // public methods than the 64 references the frame was opened for.
            for (jclass param : params) env->DeleteLocalRef(param);
        }
        env->DeleteLocalRef(member);
    }
    std::string owner = class_name(env, r, type);
    const char* what = constructor ? "constructor " : kind == Kind::Static ? "static method " : "method ";
    if (fitting.empty()) throw JavaError(std::string("no public ") + what + signature(env, r, owner, constructor ? "<init>" : name, args));
    for (const auto& a : fitting) {
        bool best = true;
        // The winner must be at least as specific as every fitting overload; comparing it with
        // itself does no harm. For two texts, `f(String, Object)` and `f(Object, String)` each
        // lose one comparison, so neither wins and the call is ambiguous.
        for (const auto& b : fitting) best = best && at_least_as_specific(env, r, a, b);
        if (best) return a.member;
    }
    throw JavaError(std::string("ambiguous ") + what + signature(env, r, owner, constructor ? "<init>" : name, args));
}

// Reduces the return type to what `invoke` needs: "object" for any class or array, or the
// primitive's own name. Java counts `void` as primitive, so it comes back as "void".
std::string return_type(JNIEnv* env, const Reflection& r, jobject method) {
    auto type = static_cast<jclass>(env->CallObjectMethod(method, r.method_get_return));
    check(env);
    bool primitive = env->CallBooleanMethod(type, r.class_is_primitive);
    return primitive ? class_name(env, r, type) : "object";
}

// Calls `id` on `target` (an object, or the class for a static method) by its return type;
// returns the object result (local) or nullptr.
jobject invoke(JNIEnv* env, jobject target, jmethodID id, const std::string& returns, const jvalue* values, bool is_static) {
    // JNI has a separate call function for each return type, and the one used must match the
    // method's declaration. Primitive results are dropped, so those methods give nullptr, which
    // `keep` turns into an empty handle. The cast is used only for static calls, where `target`
    // really is a class.
    auto cls = static_cast<jclass>(target);
    jobject result = nullptr;
    if (returns == "object") result = is_static ? env->CallStaticObjectMethodA(cls, id, values) : env->CallObjectMethodA(target, id, values);
    else if (returns == "void") is_static ? env->CallStaticVoidMethodA(cls, id, values) : env->CallVoidMethodA(target, id, values);
    else if (returns == "boolean") is_static ? env->CallStaticBooleanMethodA(cls, id, values) : env->CallBooleanMethodA(target, id, values);
    else if (returns == "byte") is_static ? env->CallStaticByteMethodA(cls, id, values) : env->CallByteMethodA(target, id, values);
    else if (returns == "char") is_static ? env->CallStaticCharMethodA(cls, id, values) : env->CallCharMethodA(target, id, values);
    else if (returns == "short") is_static ? env->CallStaticShortMethodA(cls, id, values) : env->CallShortMethodA(target, id, values);
    else if (returns == "int") is_static ? env->CallStaticIntMethodA(cls, id, values) : env->CallIntMethodA(target, id, values);
    else if (returns == "long") is_static ? env->CallStaticLongMethodA(cls, id, values) : env->CallLongMethodA(target, id, values);
    else if (returns == "float") is_static ? env->CallStaticFloatMethodA(cls, id, values) : env->CallFloatMethodA(target, id, values);
    else if (returns == "double") is_static ? env->CallStaticDoubleMethodA(cls, id, values) : env->CallDoubleMethodA(target, id, values);
    // An exception thrown by the Java method surfaces here, before the result is used.
    check(env);
    return result;
}

jclass find_class(JNIEnv* env, const std::string& qualified_name) {
#ifdef __ANDROID__
    // A thread the app attached sees only the system's classes; the host's loader knows the app's.
    jclass loader_class = env->GetObjectClass(g_app_loader);
    // `loadClass` takes the dotted name as it is, unlike `FindClass` in the desktop branch, which
    // wants slashes.
    jmethodID load_class = env->GetMethodID(loader_class, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
    auto name = to_utf16(qualified_name);
    jstring java_name = env->NewString(reinterpret_cast<const jchar*>(name.data()), static_cast<jsize>(name.size()));
    auto found = static_cast<jclass>(env->CallObjectMethod(g_app_loader, load_class, java_name));
#else
    // `FindClass` expects "a/b/C" where callers write "a.b.C".
    std::string slashed = qualified_name;
    for (char& c : slashed)
        if (c == '.') c = '/';
    jclass found = env->FindClass(slashed.c_str());
#endif
    check(env);
    return found;
}

}  // namespace

JavaVM* process_java_vm(const JvmOptions& options) {
    // Held through lookup and creation, so two threads making their first bridge cannot both start
    // a VM.
    std::lock_guard lock(vm_mutex());
    if (g_vm) return g_vm;
#ifdef __ANDROID__
    (void)options;
    throw JavaError("no Java VM: the host activity has not loaded the app's library");
#else
    // A VM that the process already runs (the app loaded into a Java program) is the one.
    jsize count = 0;
    // The call also succeeds when no VM exists, so `count` has to be tested as well as the status.
    if (JNI_GetCreatedJavaVMs(&g_vm, 1, &count) == JNI_OK && count == 1) return g_vm;
    g_vm = nullptr;
    std::string class_path = options.class_path;
    // The class path in `options` wins, then a set environment variable, then the path built into
    // the program. Each later source is read only while `class_path` is still empty.
    if (const char* from_env = std::getenv("SOMA_JAVA_CLASSPATH"); class_path.empty() && from_env) class_path = from_env;
#ifdef SOMA_JAVA_CLASS_PATH
    if (class_path.empty()) class_path = SOMA_JAVA_CLASS_PATH;
#endif
    std::vector<std::string> texts{"-Djava.class.path=" + class_path};
    texts.insert(texts.end(), options.options.begin(), options.options.end());
    std::vector<JavaVMOption> vm_options;
    // These entries point into the strings of `texts`, so `texts` must be complete before this
    // loop and stay unchanged until the VM has been created. Adding to it later could move the
    // strings and leave the pointers dangling.
    for (auto& text : texts) vm_options.push_back({text.data(), nullptr});
    // JNI_FALSE tells the VM not to ignore unknown options, so a mistyped one makes the start
    // fail.
    JavaVMInitArgs args{JNI_VERSION_1_8, static_cast<jint>(vm_options.size()), vm_options.data(), JNI_FALSE};
    JNIEnv* env = nullptr;
    jint status = JNI_CreateJavaVM(&g_vm, reinterpret_cast<void**>(&env), &args);
    if (status != JNI_OK) {
        // Leaves no VM recorded, so a later call goes through the lookup and start again.
        g_vm = nullptr;
        throw JavaError("cannot start a Java VM (JNI status " + std::to_string(status) + ")");
    }
    return g_vm;
#endif
}

#ifdef __ANDROID__
// The host activity loads the app's library on its main thread: its VM becomes the process's,
// and that thread's class loader is the one that finds the app's classes.
extern "C" JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void*) {
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) return JNI_ERR;
    jclass thread = env->FindClass("java/lang/Thread");
    jmethodID current = env->GetStaticMethodID(thread, "currentThread", "()Ljava/lang/Thread;");
    jmethodID loader = env->GetMethodID(thread, "getContextClassLoader", "()Ljava/lang/ClassLoader;");
    jobject main_thread = env->CallStaticObjectMethod(thread, current);
    jobject app_loader = env->CallObjectMethod(main_thread, loader);
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        return JNI_ERR;
    }
    std::lock_guard lock(vm_mutex());
    // `app_loader` is a local reference that ends when this function returns, so a global one is
    // stored. The loader and the VM are set under one lock, so whoever gets the VM from
    // `process_java_vm` also finds the loader in place.
    g_app_loader = env->NewGlobalRef(app_loader);
    g_vm = vm;
    return JNI_VERSION_1_6;
}
#endif

JniJavaBridge::JniJavaBridge(const JvmOptions& options) : vm_(process_java_vm(options)) {}

JniJavaBridge::~JniJavaBridge() {
    // With nothing held there is no need to attach this thread to the VM.
    if (refs_.empty()) return;
    JNIEnv* jni = env();
    for (auto& [id, ref] : refs_) jni->DeleteGlobalRef(ref);
}

// A JNIEnv belongs to one thread, so it is asked for on each operation and not stored in the
// bridge. A thread the VM does not know yet is attached first.
JNIEnv* JniJavaBridge::env() const {
    JNIEnv* jni = nullptr;
    jint status = vm_->GetEnv(reinterpret_cast<void**>(&jni), JNI_VERSION_1_6);
    if (status == JNI_EDETACHED) {
#ifdef __ANDROID__
        // Android's JNI header declares this parameter as `JNIEnv**`, the desktop one as `void**`,
        // hence the two forms.
        status = vm_->AttachCurrentThread(&jni, nullptr);
#else
        status = vm_->AttachCurrentThread(reinterpret_cast<void**>(&jni), nullptr);
#endif
    }
    if (status != JNI_OK) throw JavaError("this thread cannot use the Java VM (JNI status " + std::to_string(status) + ")");
    return jni;
}

jobject JniJavaBridge::global(std::uint64_t id) const {
    auto found = refs_.find(id);
    return found == refs_.end() ? nullptr : found->second;
}

// Has to run while the caller's local frame is open, because `local` dies with it. Null gives id
// 0, the empty handle; other ids count up from 1 and are not reused within a bridge, so a released
// handle cannot come to name a newer object.
std::uint64_t JniJavaBridge::keep(JNIEnv* jni, jobject local) {
    if (!local) return 0;
    jobject ref = jni->NewGlobalRef(local);
    if (!ref) check(jni);
    std::uint64_t id = next_id_++;
    refs_[id] = ref;
    return id;
}

namespace {
// Java values for `args`: new strings for texts, the held objects for handles (locals of the
// caller's frame).
std::vector<jobject> java_values(JNIEnv* env, const JniJavaBridge& bridge, const JavaArgs& args) {
    std::vector<jobject> values;
    for (const auto& arg : args) {
        if (auto* text = std::get_if<std::string>(&arg)) {
            auto chars = to_utf16(*text);
            values.push_back(env->NewString(reinterpret_cast<const jchar*>(chars.data()), static_cast<jsize>(chars.size())));
            check(env);
        } else {
            // An empty handle has id 0, which `keep` never stores, so the lookup gives nullptr and
            // Java receives null.
            values.push_back(bridge.global(std::get<JavaObject>(arg).id));
        }
    }
    return values;
}

// Wraps the references in the form the JNI `A` calls take. Just the object member is set, which is
// enough because `accepts` refuses overloads with primitive parameters.
std::vector<jvalue> as_jvalues(const std::vector<jobject>& values) {
    std::vector<jvalue> out(values.size());
    for (std::size_t i = 0; i < values.size(); ++i) out[i].l = values[i];
    return out;
}
}  // namespace

JavaClass JniJavaBridge::do_bind_class(const std::string& qualified_name) {
    JNIEnv* jni = env();
    LocalFrame frame(jni);
    // The global reference is made before `frame` is destroyed, so the class outlives its local
    // reference.
    return {keep(jni, find_class(jni, qualified_name))};
}

JavaObject JniJavaBridge::do_call_static(JavaClass cls, const std::string& name, const JavaArgs& args) {
    JNIEnv* jni = env();
    LocalFrame frame(jni);
    Reflection r = reflection(jni);
    auto type = static_cast<jclass>(global(cls.id));
    auto values = java_values(jni, *this, args);
    // The values are built before the choice because overloads are tested against the actual Java
    // objects.
    jobject method = choose(jni, r, type, Kind::Static, name, values);
    auto jvalues = as_jvalues(values);
    jobject result = invoke(jni, type, jni->FromReflectedMethod(method), return_type(jni, r, method), jvalues.data(), true);
    return {keep(jni, result)};
}

JavaObject JniJavaBridge::do_get_static_field(JavaClass cls, const std::string& name) {
    JNIEnv* jni = env();
    LocalFrame frame(jni);
    Reflection r = reflection(jni);
    auto type = static_cast<jclass>(global(cls.id));
    auto chars = to_utf16(name);
    jstring java_name = jni->NewString(reinterpret_cast<const jchar*>(chars.data()), static_cast<jsize>(chars.size()));
    jobject field = jni->CallObjectMethod(type, r.class_get_field, java_name);
    // `getField` finds public fields only and throws when there is none, which becomes a
    // `JavaError` here.
    check(jni);
    jint modifiers = jni->CallIntMethod(field, r.field_get_modifiers);
    auto field_type = static_cast<jclass>(jni->CallObjectMethod(field, r.field_get_type));
    bool primitive = jni->CallBooleanMethod(field_type, r.class_is_primitive);
    check(jni);
    // Must come before the read below: `GetStaticObjectField` is valid only for a static field
    // that holds a reference.
    if ((modifiers & kStatic) == 0 || primitive)
        throw JavaError("no public static object field " + class_name(jni, r, type) + "." + name);
    jobject value = jni->GetStaticObjectField(type, jni->FromReflectedField(field));
    check(jni);
    return {keep(jni, value)};
}

JavaObject JniJavaBridge::do_construct(const std::string& qualified_name, const JavaArgs& args) {
    JNIEnv* jni = env();
    LocalFrame frame(jni);
    Reflection r = reflection(jni);
    jclass type = find_class(jni, qualified_name);
    auto values = java_values(jni, *this, args);
    // The empty name is not used: constructors are not matched by name, and error texts show
    // "<init>".
    jobject constructor = choose(jni, r, type, Kind::Constructor, "", values);
    auto jvalues = as_jvalues(values);
    jobject made = jni->NewObjectA(type, jni->FromReflectedMethod(constructor), jvalues.data());
    check(jni);
    return {keep(jni, made)};
}

void JniJavaBridge::do_call(JavaObject target, const std::string& name, const JavaArgs& args) {
    JNIEnv* jni = env();
    LocalFrame frame(jni);
    Reflection r = reflection(jni);
    jobject object = global(target.id);
    auto values = java_values(jni, *this, args);
    // The method is looked up on the object's run-time class, since a handle records no declared
    // type.
    jobject method = choose(jni, r, jni->GetObjectClass(object), Kind::Instance, name, values);
    auto jvalues = as_jvalues(values);
    invoke(jni, object, jni->FromReflectedMethod(method), return_type(jni, r, method), jvalues.data(), false);
}

void JniJavaBridge::do_release(JavaObject object) {
    // `release` has already checked that the id is held, so the lookup finds an entry. The
    // reference is deleted before the entry that stores it is erased.
    auto found = refs_.find(object.id);
    env()->DeleteGlobalRef(found->second);
    refs_.erase(found);
}

}  // namespace soma

#endif
