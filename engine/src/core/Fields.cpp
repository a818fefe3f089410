/*
 * Turns typed values into FieldValue data and back: numbers, enumerations, vectors, colours and
 * whole records. A single conversion that fails returns false and leaves its output alone. Records
 * work through visitors: the type's visit function presents its fields one by one, and the visitor
 * collects, assigns or describes them. CopyRecordFields has a shorter way that copies member to
 * member, and falls back to reading and writing values.
 */
#include "engine/core/Fields.h"

#include <cxxabi.h>

#include <cmath>
#include <cstdlib>
#include <memory>

#include "engine/core/GameObject.h"

namespace engine {

double FieldValue::AsNumber(double def) const {
    if (auto i = std::get_if<int64_t>(&v)) return static_cast<double>(*i);
    if (auto d = std::get_if<double>(&v)) return *d;
    if (auto b = std::get_if<bool>(&v)) return *b ? 1 : 0;
    return def;
}

// Null when this is no record or lacks the key. The result points into this value, so it lasts
// only as long as the record is left unchanged.
const FieldValue* FieldValue::Get(std::string_view key) const {
    if (auto r = AsRecord())
        for (auto& [k, val] : *r)
            if (k == key) return &val;
    return nullptr;
}

bool FieldToBool(const FieldValue& v, bool& out) {
    if (auto b = std::get_if<bool>(&v.v)) { out = *b; return true; }
    if (auto i = std::get_if<int64_t>(&v.v)) { out = *i != 0; return true; }
    return false;
}

bool FieldToIntIn(const FieldValue& v, int64_t min, int64_t max, int64_t& out) {
    if (auto i = std::get_if<int64_t>(&v.v)) {
        if (*i < min || *i > max) return false;
        out = *i;
        return true;
    }
    if (auto d = std::get_if<double>(&v.v)) {
        // Compared as doubles before the cast: both bounds are exact at 2^63 and below.
        const double t = std::trunc(*d);
        // The negated tests also refuse NaN, which fails every comparison. INT64_MAX rounds up to
        // 2^63 as a double, so without the last test 2^63 would pass for that max and overflow the
        // cast. Fractions are cut first: 255.9 fits a max of 255.
        if (!(t >= static_cast<double>(min)) || !(t <= static_cast<double>(max)) || t >= 0x1p63) return false;
        out = static_cast<int64_t>(t);
        return true;
    }
    if (auto b = std::get_if<bool>(&v.v)) {
        out = *b;
        return true;
    }
    return false;
}

std::string FieldTypeName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle returns malloc'd memory, hence std::free. If it fails, the raw name is used.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? name.get() : type.name();
}

// An exact name comes first, so a named combination is not split up. With flags A = 1 and B = 2, 3
// becomes "A|B", while 5 leaves bit 4 over and is written as a number.
FieldValue EnumToField(int64_t value, const EnumTable& table) {
    for (auto& [v, name] : table.entries)
        if (v == value) return FieldValue(std::string(name));
    if (table.flags && value != 0) {
        std::string joined;
        int64_t rest = value;
        for (auto& [v, name] : table.entries) {
            // A zero entry would match every value, so it is passed over; any other needs all its
            // bits set.
            if (v == 0 || (value & v) != v) continue;
            if (!joined.empty()) joined.push_back('|');
            joined.append(name);
            rest &= ~v;
        }
        if (rest == 0) return FieldValue(std::move(joined));
    }
    return FieldValue(value);  // a value without a name still copies
}

bool EnumFromField(const FieldValue& v, const EnumTable& table, int64_t& out) {
    auto byName = [&table](std::string_view name, int64_t& value) {
        for (auto& [val, n] : table.entries)
            if (name == n) { value = val; return true; }
        return false;
    };
    if (auto s = std::get_if<std::string>(&v.v)) {
        if (!table.flags) return byName(*s, out);
        int64_t sum = 0;
        size_t start = 0;
        while (true) {
            size_t bar = s->find('|', start);
            int64_t one;
            // At the last piece bar is npos, and substr cuts the oversized length at the end of
            // the text. One unknown piece refuses the whole text, before out is touched.
            if (!byName(std::string_view(*s).substr(start, bar - start), one)) return false;
            sum |= one;
            if (bar == std::string::npos) break;
            start = bar + 1;
        }
        out = sum;
        return true;
    }
    // Numbers stay readable for older content, but only as values the enumeration has.
    int64_t i;
    // The first test keeps out doubles and bools, which FieldToIntIn would take.
    if (!std::get_if<int64_t>(&v.v) || !FieldToIntIn(v, INT32_MIN, INT32_MAX, i)) return false;
    int64_t rest = i;
    for (auto& [val, n] : table.entries) {
        if (val == i) { out = i; return true; }
        // Strikes off the bits that entries account for: with flags 1 and 2, 3 leaves nothing and
        // is accepted, 5 leaves 4 and is refused.
        if (table.flags && val != 0 && (i & val) == val) rest &= ~val;
    }
    if (!table.flags || rest != 0) return false;
    out = i;
    return true;
}

bool FieldToDouble(const FieldValue& v, double& out) {
    if (auto d = std::get_if<double>(&v.v)) { out = *d; return true; }
    if (auto i = std::get_if<int64_t>(&v.v)) { out = static_cast<double>(*i); return true; }
    return false;
}

// Takes a list of min to max numbers; max must not exceed the room in out. Elements the list lacks
// keep the caller's defaults. A bad element can leave out half filled, so callers pass a local
// array.
static bool Floats(const FieldValue& v, float* out, size_t min, size_t max) {
    const FieldList* l = v.AsList();
    if (!l || l->size() < min || l->size() > max) return false;
    for (size_t i = 0; i < l->size(); ++i) {
        double d;
        if (!FieldToDouble((*l)[i], d)) return false;
        out[i] = static_cast<float>(d);
    }
    return true;
}

bool FieldTraits<Vector2>::From(const FieldValue& v, Vector2& x) {
    float f[2] = {0, 0};
    if (!Floats(v, f, 2, 2)) return false;
    x = {f[0], f[1]};
    return true;
}

bool FieldTraits<Vector3>::From(const FieldValue& v, Vector3& x) {
    float f[3] = {0, 0, 0};
    // Two numbers are enough; z then stays 0.
    if (!Floats(v, f, 2, 3)) return false;
    x = {f[0], f[1], f[2]};
    return true;
}

bool FieldTraits<Color>::From(const FieldValue& v, Color& x) {
    if (auto s = std::get_if<std::string>(&v.v)) {
        // "#FF8000" reads as 255, 128, 0 with alpha 255; two more digits set the alpha.
        const std::string& t = *s;
        if ((t.size() != 7 && t.size() != 9) || t[0] != '#') return false;
        auto hex = [&](size_t i) -> int {
            char buf[3] = {t[i], t[i + 1], 0};
            char* end = nullptr;
            long n = std::strtol(buf, &end, 16);
            return end == buf + 2 ? static_cast<int>(n) : -1;
        };
        int r = hex(1), g = hex(3), b = hex(5), a = t.size() == 9 ? hex(7) : 255;
        if (r < 0 || g < 0 || b < 0 || a < 0) return false;
        x = Color::FromBytes(r, g, b, a);
        return true;
    }
    float f[4] = {1, 1, 1, 1};
    if (!Floats(v, f, 3, 4)) return false;
    x = {f[0], f[1], f[2], f[3]};
    return true;
}

// Returned by reference, so a caller can install a resolver and put the old one back. Null until
// one is set.
FieldObjectResolver*& CurrentFieldResolver() {
    static FieldObjectResolver* r = nullptr;
    return r;
}

// Finds the object a reference of some type should hold: obj itself, else the first fitting
// component of a GameObject. A component leads to its GameObject and then to its siblings. The
// recursion goes one level deep, as it is entered with a GameObject.
Object* PickObjectFor(Object* obj, bool (*fits)(Object*)) {
    if (!obj || fits(obj)) return obj;
    if (auto* go = dynamic_cast<GameObject*>(obj)) {
        for (auto& c : go->components())
            if (fits(c.get())) return c.get();
        return nullptr;
    }
    if (auto* c = dynamic_cast<Component*>(obj)) {
        GameObject* g = c->gameObject();
        if (g && fits(g)) return g;
        if (g) return PickObjectFor(g, fits);
    }
    return nullptr;
}

namespace {
class RecordReader final : public FieldVisitor {
public:
    FieldRecord out;
    void Visit(const char* name, FieldIO& io) override { out.emplace_back(name, io.Read()); }
};
// Each visited field looks up its own name, so the record's order does not matter and keys the
// type does not list are ignored. A missing field keeps its present value and is a failure only
// when required. After a failure the remaining fields are still written.
class RecordWriter final : public FieldVisitor {
public:
    explicit RecordWriter(const FieldRecord& r) : rec(r) {}
    const FieldRecord& rec;
    bool ok = true;
    void Visit(const char* name, FieldIO& io) override { Write(name, io, false); }
    void VisitRequired(const char* name, FieldIO& io) override { Write(name, io, true); }
    void Write(const char* name, FieldIO& io, bool required) {
        for (auto& [k, v] : rec)
            if (k == name) {
                if (!io.Write(v)) ok = false;
                return;
            }
        if (required) ok = false;
    }
};
class RecordTyper final : public FieldVisitor {
public:
    std::string out;
    void Visit(const char* name, FieldIO& io) override { Add(name, io, ""); }
    void VisitRequired(const char* name, FieldIO& io) override { Add(name, io, "*"); }
    void Add(const char* name, FieldIO& io, const char* mark) {
        out += (out.empty() ? "" : ", ") + std::string(name) + mark + ": " + io.Type().name;
    }
};
}  // namespace

namespace {
// Where each listed field of a record lies; broken when one is not a plain member or there are
// more than it holds.
class SlotReader final : public FieldVisitor {
public:
    // A 33rd field clears ok, which sends CopyRecordFields the slower way.
    static constexpr size_t kMax = 32;
    FieldSlot slots[kMax];
    size_t count = 0;
    bool ok = true;
    void Visit(const char*, FieldIO& io) override {
        if (ok && count < kMax && io.Locate(slots[count])) ++count;
        else ok = false;
    }
};
// Copies the slots of another record of the type onto the fields visited, in their order.
class SlotWriter final : public FieldVisitor {
public:
    explicit SlotWriter(const SlotReader& r) : from(r) {}
    const SlotReader& from;
    // Fields are paired by position, so both visits must present the same fields in the same
    // order. It advances even when nothing was copied, to keep the later pairs aligned.
    size_t next = 0;
    void Visit(const char*, FieldIO& io) override {
        FieldSlot mine;
        if (next < from.count && io.Locate(mine))
            from.slots[next].copy(from.slots[next].address, const_cast<void*>(mine.address));
        ++next;
    }
};
}  // namespace

void CopyRecordFields(const void* from, void* to, void (*visit)(void*, FieldVisitor&)) {
    // All source slots are found before anything is written, so the choice between the two ways is
    // made with the target still untouched.
    SlotReader reader;
    visit(const_cast<void*>(from), reader);
    if (!reader.ok) {
        WriteRecordFields(to, visit, ReadRecordFields(const_cast<void*>(from), visit));
        return;
    }
    SlotWriter writer(reader);
    visit(to, writer);
}

FieldValue ReadRecordFields(void* self, void (*visit)(void*, FieldVisitor&)) {
    RecordReader r;
    visit(self, r);
    return FieldValue(std::move(r.out));
}

std::string RecordTypeName(void* self, void (*visit)(void*, FieldVisitor&)) {
    RecordTyper t;
    visit(self, t);
    return "record {" + t.out + "}";
}

bool WriteRecordFields(void* self, void (*visit)(void*, FieldVisitor&), const FieldValue& v) {
    const FieldRecord* rec = v.AsRecord();
    // Null counts as success and leaves the record as it is; any other value that is not a record
    // fails.
    if (!rec) return v.IsNull();
    RecordWriter w(*rec);
    visit(self, w);
    return w.ok;
}

}  // namespace engine
