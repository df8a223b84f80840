#pragma once
// PELLMORA_RECORD(Type, field, ...) declares a record's fields once, for reading and for
// writing JSON. Put it after the struct, in the struct's namespace:
//
//     struct Progress { int32_t Zone = 0; int32_t Wave = 0; };
//     PELLMORA_RECORD(Progress, Zone, Wave)
//
// Each field's JSON key is its C++ name. A record whose keys differ from its member names
// writes the visitor by hand instead:
//
//     template <class V> void VisitRecord(V& v, Odd& r) { v("odd-key", r.oddKey); }
//     template <class V> void VisitRecord(V& v, const Odd& r) { v("odd-key", r.oddKey); }

#define PELLMORA_JSON_PARENS ()
#define PELLMORA_JSON_EXPAND(...) PELLMORA_JSON_EXPAND4(PELLMORA_JSON_EXPAND4(PELLMORA_JSON_EXPAND4(PELLMORA_JSON_EXPAND4(__VA_ARGS__))))
#define PELLMORA_JSON_EXPAND4(...) PELLMORA_JSON_EXPAND3(PELLMORA_JSON_EXPAND3(PELLMORA_JSON_EXPAND3(PELLMORA_JSON_EXPAND3(__VA_ARGS__))))
#define PELLMORA_JSON_EXPAND3(...) PELLMORA_JSON_EXPAND2(PELLMORA_JSON_EXPAND2(PELLMORA_JSON_EXPAND2(PELLMORA_JSON_EXPAND2(__VA_ARGS__))))
#define PELLMORA_JSON_EXPAND2(...) PELLMORA_JSON_EXPAND1(PELLMORA_JSON_EXPAND1(PELLMORA_JSON_EXPAND1(PELLMORA_JSON_EXPAND1(__VA_ARGS__))))
#define PELLMORA_JSON_EXPAND1(...) __VA_ARGS__

#define PELLMORA_JSON_FOR_EACH(macro, ...) __VA_OPT__(PELLMORA_JSON_EXPAND(PELLMORA_JSON_FOR_EACH_HELPER(macro, __VA_ARGS__)))
#define PELLMORA_JSON_FOR_EACH_HELPER(macro, a1, ...) \
    macro(a1) __VA_OPT__(PELLMORA_JSON_FOR_EACH_AGAIN PELLMORA_JSON_PARENS(macro, __VA_ARGS__))
#define PELLMORA_JSON_FOR_EACH_AGAIN() PELLMORA_JSON_FOR_EACH_HELPER

#define PELLMORA_JSON_VISIT_FIELD(field) pellmora_v(#field, pellmora_r.field);

#define PELLMORA_RECORD(Type, ...)                                                  \
    [[maybe_unused]] inline const char* PellmoraRecordName(const Type*) { return #Type; } \
    template <class PellmoraV>                                                      \
    void VisitRecord(PellmoraV& pellmora_v, Type& pellmora_r) {                     \
        (void)pellmora_v;                                                           \
        (void)pellmora_r;                                                           \
        PELLMORA_JSON_FOR_EACH(PELLMORA_JSON_VISIT_FIELD, __VA_ARGS__)              \
    }                                                                               \
    template <class PellmoraV>                                                      \
    void VisitRecord(PellmoraV& pellmora_v, const Type& pellmora_r) {               \
        (void)pellmora_v;                                                           \
        (void)pellmora_r;                                                           \
        PELLMORA_JSON_FOR_EACH(PELLMORA_JSON_VISIT_FIELD, __VA_ARGS__)              \
    }

// PELLMORA_READ_FIELDS(Type, step, ...) defines the ReadFields of a record that is only read
// (engine/json/Json.h), each step, in the order written:
//   need(key)   reads the member of that name from the key of that name; its absence is noted
//   may(key)    the same for a key the record can do without
//   base(Base)  reads the keys of a base record, by its own ReadFields
//
//     PELLMORA_READ_FIELDS(MinionData, base(UnitData), need(attackRange), may(name))
#define PELLMORA_READ_FIELD_need(field) pellmora_f.Required(#field, pellmora_r.field);
#define PELLMORA_READ_FIELD_may(field) pellmora_f(#field, pellmora_r.field);
#define PELLMORA_READ_FIELD_base(Base) ReadFields(pellmora_f, static_cast<Base&>(pellmora_r));
#define PELLMORA_READ_FIELD(step) PELLMORA_READ_FIELD_##step

#define PELLMORA_READ_FIELDS(Type, ...)                                          \
    void ReadFields(::engine::json::FieldSource& pellmora_f, Type& pellmora_r) { \
        PELLMORA_JSON_FOR_EACH(PELLMORA_READ_FIELD, __VA_ARGS__)                  \
    }
