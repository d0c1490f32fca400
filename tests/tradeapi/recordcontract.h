// What every product record promises a host, checked through a table of its
// members: the table lists each member in declaration order with its default,
// and the typed suite RecordContract checks defaults, copies and destruction
// against it. A test file describes its record with a RecordTraits
// specialisation and instantiates the suite for it.
#ifndef NORVANE_TESTS_TRADEAPI_RECORDCONTRACT_H_
#define NORVANE_TESTS_TRADEAPI_RECORDCONTRACT_H_

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

namespace Norvane {
namespace TradeApi {
namespace Testing {

// The unset markers, spelled here independently of the library's own.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr int32_t kMinInt32 = -2147483647 - 1;
constexpr int64_t kMinInt64 = -9223372036854775807LL - 1;

// One member of a record.
template <class R>
struct Field {
    std::string name;
    std::function<const void*(const R&)> address;
    std::function<void(const R&)> expectDefault;
    // Writes a value that differs from the default; expectDistinct checks it.
    std::function<void(R&, int seed)> setDistinct;
    std::function<void(const R&, int seed)> expectDistinct;
};

// Specialised by each record's test: kMemberCount and Fields().
template <class R>
struct RecordTraits;

inline bool SameBits(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// NaN is expected bit for bit: a default must be the quiet NaN, and a copy
// must not turn it into some other value.
inline void ExpectValue(double actual, double expected) {
    if (expected != expected) {
        EXPECT_TRUE(SameBits(actual, expected)) << "holds " << actual << ", expected quiet NaN";
    } else {
        EXPECT_EQ(actual, expected);
    }
}
template <class T>
void ExpectValue(const T& actual, const T& expected) {
    EXPECT_EQ(actual, expected);
}

template <class T>
T Distinct(int seed, const T& defaultValue);
template <>
inline std::string Distinct(int seed, const std::string&) {
    return "value" + std::to_string(seed);
}
template <>
inline int32_t Distinct(int seed, const int32_t&) {
    return 1000 + seed;
}
template <>
inline int64_t Distinct(int seed, const int64_t&) {
    return (int64_t{1} << 40) + seed;  // needs all 64 bits
}
template <>
inline double Distinct(int seed, const double&) {
    return seed + 0.25;
}
template <>
inline bool Distinct(int, const bool& defaultValue) {
    return !defaultValue;
}
template <>
inline std::map<std::string, std::string> Distinct(int seed,
                                                   const std::map<std::string, std::string>&) {
    // An empty value still counts as present, so it must survive a copy.
    return {{"AuthCode", "value" + std::to_string(seed)}, {"CacheFolder", ""}};
}

template <class T>
struct NonDeduced {
    using type = T;
};

template <class R, class T>
Field<R> MakeField(const char* name, T R::*member, typename NonDeduced<T>::type defaultValue) {
    Field<R> field;
    field.name = name;
    field.address = [member](const R& r) -> const void* { return &(r.*member); };
    field.expectDefault = [member, defaultValue](const R& r) {
        ExpectValue(r.*member, defaultValue);
    };
    field.setDistinct = [member, defaultValue](R& r, int seed) {
        r.*member = Distinct<T>(seed, defaultValue);
    };
    field.expectDistinct = [member, defaultValue](const R& r, int seed) {
        ExpectValue(r.*member, Distinct<T>(seed, defaultValue));
    };
    return field;
}

// A fixed array whose elements all start at defaultValue.
template <class R, class T, size_t N>
Field<R> MakeArrayField(const char* name, T (R::*member)[N], T defaultValue) {
    Field<R> field;
    field.name = name;
    field.address = [member](const R& r) -> const void* { return &(r.*member); };
    field.expectDefault = [member, defaultValue](const R& r) {
        for (size_t i = 0; i < N; ++i) {
            SCOPED_TRACE("element " + std::to_string(i));
            ExpectValue((r.*member)[i], defaultValue);
        }
    };
    field.setDistinct = [member, defaultValue](R& r, int seed) {
        for (size_t i = 0; i < N; ++i) {
            (r.*member)[i] = Distinct<T>(seed * 100 + static_cast<int>(i), defaultValue);
        }
    };
    field.expectDistinct = [member, defaultValue](const R& r, int seed) {
        for (size_t i = 0; i < N; ++i) {
            SCOPED_TRACE("element " + std::to_string(i));
            ExpectValue((r.*member)[i],
                        Distinct<T>(seed * 100 + static_cast<int>(i), defaultValue));
        }
    };
    return field;
}

// A member that is itself a record, checked through that record's own table.
template <class R, class S>
Field<R> MakeRecordField(const char* name, S R::*member) {
    Field<R> field;
    field.name = name;
    field.address = [member](const R& r) -> const void* { return &(r.*member); };
    field.expectDefault = [member](const R& r) {
        for (const Field<S>& inner : RecordTraits<S>::Fields()) {
            SCOPED_TRACE(inner.name);
            inner.expectDefault(r.*member);
        }
    };
    field.setDistinct = [member](R& r, int seed) {
        int index = 0;
        for (const Field<S>& inner : RecordTraits<S>::Fields()) {
            inner.setDistinct(r.*member, seed * 1000 + index++);
        }
    };
    field.expectDistinct = [member](const R& r, int seed) {
        int index = 0;
        for (const Field<S>& inner : RecordTraits<S>::Fields()) {
            SCOPED_TRACE(inner.name);
            inner.expectDistinct(r.*member, seed * 1000 + index++);
        }
    };
    return field;
}

// The type is spelled out, so a member of another type fails to compile: a
// pointer to member never converts between member types.
#define NORVANE_FIELD(Record, member, Type, defaultValue) \
    ::Norvane::TradeApi::Testing::MakeField<Record, Type>(#member, &Record::member, defaultValue)
#define NORVANE_ARRAY_FIELD(Record, member, Type, size, defaultValue)                          \
    ::Norvane::TradeApi::Testing::MakeArrayField<Record, Type, size>(#member, &Record::member, \
                                                                     defaultValue)

template <class R>
void ExpectDefaults(const R& record) {
    for (const Field<R>& field : RecordTraits<R>::Fields()) {
        SCOPED_TRACE(field.name);
        field.expectDefault(record);
    }
}

template <class R>
void SetDistinct(R& record) {
    int seed = 0;
    for (const Field<R>& field : RecordTraits<R>::Fields()) {
        field.setDistinct(record, seed++);
    }
}

template <class R>
void ExpectDistinct(const R& record) {
    int seed = 0;
    for (const Field<R>& field : RecordTraits<R>::Fields()) {
        SCOPED_TRACE(field.name);
        field.expectDistinct(record, seed++);
    }
}

template <class R>
class RecordContract : public ::testing::Test {};
TYPED_TEST_SUITE_P(RecordContract);

// Members of one access level lie at rising addresses in declaration order, so
// a table whose addresses rise, has the documented count and stays inside the
// record names every member once, in order.
TYPED_TEST_P(RecordContract, TableListsEveryMemberInDeclarationOrder) {
    const std::vector<Field<TypeParam>> fields = RecordTraits<TypeParam>::Fields();
    EXPECT_EQ(fields.size(), RecordTraits<TypeParam>::kMemberCount);
    TypeParam record;
    const char* begin = reinterpret_cast<const char*>(&record);
    std::ptrdiff_t previous = -1;
    std::set<std::string> names;
    for (const Field<TypeParam>& field : fields) {
        SCOPED_TRACE(field.name);
        EXPECT_TRUE(names.insert(field.name).second) << "listed twice";
        const std::ptrdiff_t offset = static_cast<const char*>(field.address(record)) - begin;
        EXPECT_GE(offset, 0);
        EXPECT_LT(offset, static_cast<std::ptrdiff_t>(sizeof(TypeParam)));
        EXPECT_GT(offset, previous) << "out of declaration order";
        previous = offset;
    }
}

TYPED_TEST_P(RecordContract, DefaultHoldsEveryListedDefault) {
    TypeParam record;
    ExpectDefaults(record);
}

// Copying must never turn NaN or the smallest integers into something else.
TYPED_TEST_P(RecordContract, CopyOfDefaultKeepsUnsetValues) {
    const TypeParam original;
    TypeParam copied(original);
    ExpectDefaults(copied);
    TypeParam assigned;
    SetDistinct(assigned);
    assigned = original;
    ExpectDefaults(assigned);
}

TYPED_TEST_P(RecordContract, CopyCarriesEveryMemberReservedIncluded) {
    TypeParam original;
    SetDistinct(original);
    TypeParam copied(original);
    ExpectDistinct(copied);
    TypeParam assigned;
    assigned = original;
    ExpectDistinct(assigned);
    ExpectDistinct(original);  // the source is left as it was
}

TYPED_TEST_P(RecordContract, SelfAssignmentChangesNothing) {
    TypeParam record;
    SetDistinct(record);
    const TypeParam& same = record;
    record = same;
    ExpectDistinct(record);
}

// Hosts may delete a record through a pointer to it; the destructor is the
// record's only virtual operation.
TYPED_TEST_P(RecordContract, DeletingThroughRecordPointerRunsDerivedDestructor) {
    static_assert(std::has_virtual_destructor<TypeParam>::value, "virtual destructor expected");
    static_assert(std::is_polymorphic<TypeParam>::value, "virtual destructor expected");
    struct Probe final : TypeParam {
        explicit Probe(bool* destroyed) : destroyed_(destroyed) {}
        ~Probe() override { *destroyed_ = true; }
        bool* destroyed_;
    };
    bool destroyed = false;
    std::unique_ptr<TypeParam> record(new Probe(&destroyed));
    record.reset();
    EXPECT_TRUE(destroyed);
}

REGISTER_TYPED_TEST_SUITE_P(RecordContract, TableListsEveryMemberInDeclarationOrder,
                            DefaultHoldsEveryListedDefault, CopyOfDefaultKeepsUnsetValues,
                            CopyCarriesEveryMemberReservedIncluded, SelfAssignmentChangesNothing,
                            DeletingThroughRecordPointerRunsDerivedDestructor);

}  // namespace Testing
}  // namespace TradeApi
}  // namespace Norvane

#endif  // NORVANE_TESTS_TRADEAPI_RECORDCONTRACT_H_
