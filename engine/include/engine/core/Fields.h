#pragma once
#include <cstdint>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <variant>
#include <vector>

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

// Lets a visitor read a member into a FieldValue and write one back.
class FieldIO {
public:
    virtual ~FieldIO() = default;
    virtual FieldValue Read() const = 0;
    virtual bool Write(const FieldValue& value) = 0;  // false when the value does not fit the member
};

// A component lists its editor-set fields once; that list serves loading, copying and checking.
class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;
    virtual void Visit(const char* name, FieldIO& io) = 0;

    template <class T>
    void operator()(const char* name, T& member);
};

// ---- conversions ---------------------------------------------------------------------------------
template <class T>
struct FieldTraits;  // specialised below; a record type with a Fields(FieldVisitor&) member works too

bool FieldToBool(const FieldValue& v, bool& out);
bool FieldToInt(const FieldValue& v, int64_t& out);
bool FieldToDouble(const FieldValue& v, double& out);

template <>
struct FieldTraits<bool> {
    static FieldValue To(const bool& x) { return FieldValue(x); }
    static bool From(const FieldValue& v, bool& x) { return FieldToBool(v, x); }
};
// Integers and enumerations are stored as whole numbers (enums by their value, as data files write them).
template <class T>
    requires((std::is_integral_v<T> && !std::is_same_v<T, bool>) || std::is_enum_v<T>)
struct FieldTraits<T> {
    static FieldValue To(const T& x) { return FieldValue(static_cast<int64_t>(x)); }
    static bool From(const FieldValue& v, T& x) {
        int64_t i;
        if (!FieldToInt(v, i)) return false;
        x = static_cast<T>(i);
        return true;
    }
};
template <class T>
    requires std::is_floating_point_v<T>
struct FieldTraits<T> {
    static FieldValue To(const T& x) { return FieldValue(static_cast<double>(x)); }
    static bool From(const FieldValue& v, T& x) {
        double d;
        if (!FieldToDouble(v, d)) return false;
        x = static_cast<T>(d);
        return true;
    }
};
template <>
struct FieldTraits<std::string> {
    static FieldValue To(const std::string& x) { return FieldValue(x); }
    static bool From(const FieldValue& v, std::string& x) {
        if (auto s = std::get_if<std::string>(&v.v)) { x = *s; return true; }
        return v.IsNull() ? (x.clear(), true) : false;
    }
};
template <>
struct FieldTraits<Vector2> {
    static FieldValue To(const Vector2& x) { return FieldValue(FieldList{double(x.x), double(x.y)}); }
    static bool From(const FieldValue& v, Vector2& x);
};
template <>
struct FieldTraits<Vector3> {
    static FieldValue To(const Vector3& x) { return FieldValue(FieldList{double(x.x), double(x.y), double(x.z)}); }
    static bool From(const FieldValue& v, Vector3& x);
};
template <>
struct FieldTraits<Color> {
    static FieldValue To(const Color& x) { return FieldValue(FieldList{double(x.r), double(x.g), double(x.b), double(x.a)}); }
    static bool From(const FieldValue& v, Color& x);  // [r,g,b,a] in 0..1, or "#rrggbb[aa]"
};
template <class T>
struct FieldTraits<std::vector<T>> {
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
        obj = PickObjectFor(obj, [](Object* x) { return dynamic_cast<T*>(x) != nullptr; });
        r = Ref<T>(obj ? dynamic_cast<T*>(obj) : nullptr);
        return true;
    }
};

// Plain records with their own field list.
template <class T>
concept HasFields = requires(T t, FieldVisitor& v) { t.Fields(v); };

FieldValue ReadRecordFields(void* self, void (*visit)(void*, FieldVisitor&));
bool WriteRecordFields(void* self, void (*visit)(void*, FieldVisitor&), const FieldValue& v);

template <class T>
    requires HasFields<T>
struct FieldTraits<T> {
    static void VisitFn(void* p, FieldVisitor& v) { static_cast<T*>(p)->Fields(v); }
    static FieldValue To(const T& x) { return ReadRecordFields(const_cast<T*>(&x), &VisitFn); }
    static bool From(const FieldValue& v, T& x) { return WriteRecordFields(&x, &VisitFn, v); }
};

template <class T>
class FieldIOFor final : public FieldIO {
public:
    explicit FieldIOFor(T& m) : m_(m) {}
    FieldValue Read() const override { return FieldTraits<T>::To(m_); }
    bool Write(const FieldValue& v) override { return FieldTraits<T>::From(v, m_); }

private:
    T& m_;
};

template <class T>
void FieldVisitor::operator()(const char* name, T& member) {
    FieldIOFor<T> io(member);
    Visit(name, io);
}

}  // namespace engine
