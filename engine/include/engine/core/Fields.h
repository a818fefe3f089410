#pragma once
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/EnumNames.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

// A field value as templates store it: a small JSON-like tree, plus object references.
struct FieldValue;
using FieldList = std::vector<FieldValue>;
using FieldRecord = std::vector<std::pair<std::string, FieldValue>>;

// A reference to another object: a live pointer (copying), or a path inside the template (loading).
struct FieldObject {
    Object* object = nullptr;
    std::string path;       // "" = the template root; "Child/Grandchild" otherwise
    std::string component;  // class name when the reference is to a component
    bool isPath = false;
    bool operator==(const FieldObject&) const = default;
};

struct FieldValue {
    std::variant<std::monostate, bool, int64_t, double, std::string, FieldList, FieldRecord, FieldObject> v;
    FieldValue() = default;
    template <class T>
    FieldValue(T&& x) : v(std::forward<T>(x)) {}
    bool IsNull() const { return v.index() == 0; }
    const FieldRecord* AsRecord() const { return std::get_if<FieldRecord>(&v); }
    const FieldList* AsList() const { return std::get_if<FieldList>(&v); }
    double AsNumber(double def = 0) const;
    const FieldValue* Get(std::string_view key) const;
};

// What a field holds, as the content schema shows it: "int", "text", "list of Vector2", an
// enumeration's type with its names in values.
struct FieldType {
    std::string name;
    std::vector<std::string> values;
};

// Copies a member of one object onto the same member of another of its class, as reading it into
// a FieldValue and writing that back would, without the FieldValue.
using FieldCopyFn = void (*)(const void* from, void* to);
struct FieldSlot {
    const void* address = nullptr;
    FieldCopyFn copy = nullptr;
};

// Lets a visitor read a member into a FieldValue and write one back.
class FieldIO {
public:
    virtual ~FieldIO() = default;
    virtual FieldValue Read() const = 0;
    virtual bool Write(const FieldValue& value) = 0;  // false when the value does not fit the member
    virtual FieldType Type() const { return {"value", {}}; }
    // The member and how to copy it; false for a field that is not one member.
    virtual bool Locate(FieldSlot&) const { return false; }
};

// A component lists its editor-set fields once; that list serves loading, copying and checking.
// v("name", member) is a field a template may leave out; v.Required("name", member) one it must set.
class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;
    virtual void Visit(const char* name, FieldIO& io) = 0;
    // Visitors that do not check templates treat a required field as any other.
    virtual void VisitRequired(const char* name, FieldIO& io) { Visit(name, io); }

    template <class T>
    void operator()(const char* name, T& member);
    template <class T>
    void Required(const char* name, T& member);
};

// ---- conversions ---------------------------------------------------------------------------------
template <class T>
struct FieldTraits;  // specialised below; a record type with a Fields(FieldVisitor&) member works too

// A readable name of a C++ type, for the schema.
std::string FieldTypeName(const std::type_info& type);
// The schema type of a member; traits without a Type() show the C++ type.
template <class T>
FieldType FieldTypeOf() {
    if constexpr (requires { FieldTraits<T>::Type(); }) return FieldTraits<T>::Type();
    else return {FieldTypeName(typeid(T)), {}};
}

bool FieldToBool(const FieldValue& v, bool& out);
bool FieldToDouble(const FieldValue& v, double& out);

template <>
struct FieldTraits<bool> {
    static FieldValue To(const bool& x) { return FieldValue(x); }
    static bool From(const FieldValue& v, bool& x) { return FieldToBool(v, x); }
    static FieldType Type() { return {"bool", {}}; }
};
// A whole number that the member's type can hold; anything else (1e300, 4294967297 for an int)
// is refused rather than wrapped or cast into undefined behaviour. A fraction is truncated.
bool FieldToIntIn(const FieldValue& v, int64_t min, int64_t max, int64_t& out);

template <class T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool>)
struct FieldTraits<T> {
    static FieldValue To(const T& x) { return FieldValue(static_cast<int64_t>(x)); }
    static bool From(const FieldValue& v, T& x) {
        int64_t i;
        if (!FieldToIntIn(v, Min(), Max(), i)) return false;
        x = static_cast<T>(i);
        return true;
    }
    static FieldType Type() { return {"int", {}}; }
    static constexpr int64_t Min() {
        return std::is_signed_v<T> ? static_cast<int64_t>(std::numeric_limits<T>::min()) : 0;
    }
    static constexpr int64_t Max() {
        return sizeof(T) >= sizeof(int64_t) ? std::numeric_limits<int64_t>::max()
                                            : static_cast<int64_t>(std::numeric_limits<T>::max());
    }
};

// An enumeration with names is written by name and checked against them; one without is a
// number its underlying type can hold.
struct EnumTable {
    std::string type;
    std::vector<std::pair<int64_t, const char*>> entries;
    bool flags = false;
};
FieldValue EnumToField(int64_t value, const EnumTable& table);
bool EnumFromField(const FieldValue& v, const EnumTable& table, int64_t& out);

template <class T>
    requires std::is_enum_v<T>
struct FieldTraits<T> {
    using Int = FieldTraits<std::underlying_type_t<T>>;
    static FieldValue To(const T& x) {
        if constexpr (NamedEnum<T>) return EnumToField(static_cast<int64_t>(x), Table());
        else return FieldValue(static_cast<int64_t>(x));
    }
    static bool From(const FieldValue& v, T& x) {
        int64_t i;
        if constexpr (NamedEnum<T>) {
            if (!EnumFromField(v, Table(), i)) return false;
        } else if (!FieldToIntIn(v, Int::Min(), Int::Max(), i)) {
            return false;
        }
        x = static_cast<T>(i);
        return true;
    }
    static FieldType Type() {
        FieldType t{FieldTypeName(typeid(T)), {}};
        if constexpr (NamedEnum<T>) {
            for (auto& [value, name] : Table().entries) t.values.push_back(name);
            if (Table().flags) t.name += " (flags, A|B)";
        } else {
            t.name += " (number)";
        }
        return t;
    }
    static const EnumTable& Table()
        requires NamedEnum<T>
    {
        static const EnumTable table = [] {
            EnumTable t{FieldTypeName(typeid(T)), {}, EnumNames<T>::flags};
            for (auto& [value, name] : EnumNames<T>::Get()) t.entries.emplace_back(static_cast<int64_t>(value), name);
            return t;
        }();
        return table;
    }
};
template <class T>
    requires std::is_floating_point_v<T>
struct FieldTraits<T> {
    static FieldValue To(const T& x) { return FieldValue(static_cast<double>(x)); }
    static bool From(const FieldValue& v, T& x) {
        double d;
        if (!FieldToDouble(v, d) || !(std::abs(d) <= static_cast<double>(std::numeric_limits<T>::max()))) return false;
        x = static_cast<T>(d);
        return true;
    }
    static FieldType Type() { return {"float", {}}; }
};
template <>
struct FieldTraits<std::string> {
    static FieldValue To(const std::string& x) { return FieldValue(x); }
    static bool From(const FieldValue& v, std::string& x) {
        if (auto s = std::get_if<std::string>(&v.v)) { x = *s; return true; }
        return v.IsNull() ? (x.clear(), true) : false;
    }
    static FieldType Type() { return {"text", {}}; }
};
template <>
struct FieldTraits<Vector2> {
    static FieldValue To(const Vector2& x) { return FieldValue(FieldList{double(x.x), double(x.y)}); }
    static bool From(const FieldValue& v, Vector2& x);
    static FieldType Type() { return {"Vector2 [x, y]", {}}; }
};
template <>
struct FieldTraits<Vector3> {
    static FieldValue To(const Vector3& x) { return FieldValue(FieldList{double(x.x), double(x.y), double(x.z)}); }
    static bool From(const FieldValue& v, Vector3& x);
    static FieldType Type() { return {"Vector3 [x, y, z]", {}}; }
};
template <>
struct FieldTraits<Color> {
    static FieldValue To(const Color& x) { return FieldValue(FieldList{double(x.r), double(x.g), double(x.b), double(x.a)}); }
    static bool From(const FieldValue& v, Color& x);  // [r,g,b,a] in 0..1, or "#rrggbb[aa]"
    static FieldType Type() { return {"Color", {}}; }
};
// Members whose copy by assignment is what a read and a write back would give.
template <class T>
concept FieldCopiesAsIs = std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_same_v<T, std::string> ||
                          std::is_same_v<T, Vector2> || std::is_same_v<T, Vector3> || std::is_same_v<T, Color> ||
                          requires { requires FieldTraits<T>::kCopiesAsIs; };

// One member copied from another object of the class: by assignment, by the traits' own Copy, or
// through a FieldValue.
template <class T>
void FieldCopy(const void* from, void* to) {
    const T& src = *static_cast<const T*>(from);
    T& dst = *static_cast<T*>(to);
    if constexpr (FieldCopiesAsIs<T>) {
        dst = src;
    } else if constexpr (requires { FieldTraits<T>::Copy(src, dst); }) {
        FieldTraits<T>::Copy(src, dst);
    } else {
        FieldTraits<T>::From(FieldTraits<T>::To(src), dst);
    }
}

template <class T>
struct FieldTraits<std::vector<T>> {
    static void Copy(const std::vector<T>& src, std::vector<T>& dst) {
        if constexpr (FieldCopiesAsIs<T>) {
            dst = src;
        } else {
            std::vector<T> out(src.size());  // fresh elements, as a write of the list makes them
            for (size_t i = 0; i < src.size(); ++i) FieldCopy<T>(&src[i], &out[i]);
            dst = std::move(out);
        }
    }
    static FieldValue To(const std::vector<T>& xs) {
        FieldList l;
        l.reserve(xs.size());
        for (const auto& x : xs) l.push_back(FieldTraits<T>::To(x));
        return FieldValue(std::move(l));
    }
    static bool From(const FieldValue& v, std::vector<T>& xs) {
        const FieldList* l = v.AsList();
        if (!l) return v.IsNull() ? (xs.clear(), true) : false;
        std::vector<T> out(l->size());
        for (size_t i = 0; i < l->size(); ++i)
            if (!FieldTraits<T>::From((*l)[i], out[i])) return false;
        xs = std::move(out);
        return true;
    }
    static FieldType Type() {
        FieldType t = FieldTypeOf<T>();
        t.name = "list of " + t.name;
        return t;
    }
};

// Resolves references while a template is loaded (paths) or copied (remapping).
class FieldObjectResolver {
public:
    virtual ~FieldObjectResolver() = default;
    virtual Object* Resolve(const FieldObject& ref, const std::type_info& want) = 0;
};
// Set by the loader and the copier for the duration of one Write pass.
FieldObjectResolver*& CurrentFieldResolver();
// The object itself when it fits, else the first fitting component of it (or its object).
Object* PickObjectFor(Object* obj, bool (*fits)(Object*));

template <class T>
struct FieldTraits<Ref<T>> {
    static void Copy(const Ref<T>& src, Ref<T>& dst) {
        FieldObject o;
        o.object = src.get();
        From(FieldValue(std::move(o)), dst);
    }
    static FieldValue To(const Ref<T>& r) {
        FieldObject o;
        o.object = r.get();
        return FieldValue(o);
    }
    static bool From(const FieldValue& v, Ref<T>& r) {
        if (v.IsNull()) { r.reset(); return true; }
        const FieldObject* o = std::get_if<FieldObject>(&v.v);
        if (!o) return false;
        Object* obj = o->object;
        if (auto* res = CurrentFieldResolver()) obj = res->Resolve(*o, typeid(T));
        Object* named = obj;
        obj = PickObjectFor(obj, [](Object* x) { return dynamic_cast<T*>(x) != nullptr; });
        r = Ref<T>(obj ? dynamic_cast<T*>(obj) : nullptr);
        return obj || !named;  // a reference to an object without a T does not fit
    }
    static FieldType Type() { return {"reference to " + FieldTypeName(typeid(T)), {}}; }
};

// Plain records with their own field list.
template <class T>
concept HasFields = requires(T t, FieldVisitor& v) { t.Fields(v); };

FieldValue ReadRecordFields(void* self, void (*visit)(void*, FieldVisitor&));
// Copies the listed fields of one record onto another of its type.
void CopyRecordFields(const void* from, void* to, void (*visit)(void*, FieldVisitor&));
bool WriteRecordFields(void* self, void (*visit)(void*, FieldVisitor&), const FieldValue& v);
// "record {hp: int, label: text}", with a * after a required field.
std::string RecordTypeName(void* self, void (*visit)(void*, FieldVisitor&));

template <class T>
    requires HasFields<T>
struct FieldTraits<T> {
    static void VisitFn(void* p, FieldVisitor& v) { static_cast<T*>(p)->Fields(v); }
    static FieldValue To(const T& x) { return ReadRecordFields(const_cast<T*>(&x), &VisitFn); }
    static void Copy(const T& src, T& dst) { CopyRecordFields(&src, &dst, &VisitFn); }
    static bool From(const FieldValue& v, T& x) { return WriteRecordFields(&x, &VisitFn, v); }
    static FieldType Type() {
        T sample{};
        return {RecordTypeName(&sample, &VisitFn), {}};
    }
};

template <class T>
class FieldIOFor final : public FieldIO {
public:
    explicit FieldIOFor(T& m) : m_(m) {}
    FieldValue Read() const override { return FieldTraits<T>::To(m_); }
    bool Write(const FieldValue& v) override { return FieldTraits<T>::From(v, m_); }
    FieldType Type() const override { return FieldTypeOf<T>(); }
    bool Locate(FieldSlot& slot) const override {
        slot = {&m_, &FieldCopy<T>};
        return true;
    }

private:
    T& m_;
};

template <class T>
void FieldVisitor::operator()(const char* name, T& member) {
    FieldIOFor<T> io(member);
    Visit(name, io);
}

template <class T>
void FieldVisitor::Required(const char* name, T& member) {
    FieldIOFor<T> io(member);
    VisitRequired(name, io);
}

}  // namespace engine
