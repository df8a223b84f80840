/*
 * Checks the JSON reader and writer through small structs that PELLMORA_RECORD ties to their
 * member names. The tests parse text into them, dump one back to text, and compare values or error
 * messages. The structs' initialisers are part of the expectations: 10, 2 and "unnamed" are what a
 * reader must leave where the text gives no value. The closing test skips the structs and gives
 * ParseText bare nested text, to pin its depth limit.
 */
#include "engine/json/Json.h"

#include <gtest/gtest.h>

namespace jsontest {

struct Status {
    int64_t hp = 10;
    int64_t atk = 2;
    int32_t speed = 1;
};
PELLMORA_RECORD(Status, hp, atk, speed)

enum class Kind : int32_t { None = 0, Hero = 1 };

// Its members cover the shapes a record can hold here: numbers, text, an enum, a nested record,
// lists, shared pointers, a map, pairs, an optional and a date.
struct Unit {
    uint64_t id = 0;
    std::string name = "unnamed";
    Kind kind = Kind::None;
    float scale = 1.5f;
    bool enabled = true;
    Status lv1Status;
    std::vector<uint64_t> ids;
    std::vector<Status> steps;
    std::vector<std::shared_ptr<Status>> slots;
    std::map<std::string, int32_t> counters;
    std::vector<std::pair<uint64_t, int32_t>> pairs;
    std::optional<int32_t> maybe;
    engine::DateTime when;
};
PELLMORA_RECORD(Unit, id, name, kind, scale, enabled, lv1Status, ids, steps, slots, counters, pairs, maybe, when)

struct UnitMaster {
    std::vector<Unit> heroList;
};
PELLMORA_RECORD(UnitMaster, heroList)

}  // namespace jsontest

namespace engine::json {
namespace {

using jsontest::Status;
using jsontest::Unit;
using jsontest::UnitMaster;

TEST(JsonTest, AbsentKeysKeepDefaultsAndUnknownKeysAreIgnored) {
    // The nested object gives hp alone, so a reader that filled lv1Status with zeros first would
    // fail on atk, which must stay 2.
    auto r = Parse<UnitMaster>(R"({"heroList":[{"id":100001,"lv1Status":{"hp":120},"extra":[1,2],"kind":1},{}],
                                  "unknownTable":{"x":1}})");
    ASSERT_TRUE(r) << r.error;
    ASSERT_EQ(r->heroList.size(), 2u);
    const Unit& hero = r->heroList[0];
    EXPECT_EQ(hero.id, 100001u);
    EXPECT_EQ(hero.kind, jsontest::Kind::Hero);
    EXPECT_EQ(hero.name, "unnamed");
    EXPECT_EQ(hero.lv1Status.hp, 120);
    EXPECT_EQ(hero.lv1Status.atk, 2);
    EXPECT_FLOAT_EQ(hero.scale, 1.5f);
    EXPECT_TRUE(hero.enabled);
    EXPECT_EQ(r->heroList[1].name, "unnamed");
    // A table without its list key keeps an empty list.
    auto empty = Parse<UnitMaster>("{}");
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->heroList.empty());
}

TEST(JsonTest, NullsAndExactIds) {
    // 18446744073709551615 is the largest uint64_t, and 9007199254740993 is 2^53 + 1, which a
    // double cannot hold: an id read by way of a double would come out as ...992.
    auto r = Parse<Unit>(R"({"id":18446744073709551615,"name":null,"ids":[9007199254740993,0],
                            "steps":[null,{"hp":5}],"slots":[null,{"atk":7}],"pairs":[[9007199254740993,3]],
                            "counters":{"LogIn":2,"Gone":null},"maybe":null,"when":"0001-01-01T00:00:00.0000000Z"})");
    ASSERT_TRUE(r) << r.error;
    EXPECT_EQ(r->id, UINT64_MAX);
    EXPECT_EQ(r->name, "unnamed");
    EXPECT_EQ(r->ids, (std::vector<uint64_t>{9007199254740993ull, 0}));
    ASSERT_EQ(r->steps.size(), 2u);
    EXPECT_EQ(r->steps[0].hp, 10);  // null element: a default element
    EXPECT_EQ(r->steps[1].hp, 5);
    ASSERT_EQ(r->slots.size(), 2u);
    EXPECT_EQ(r->slots[0], nullptr);  // null element of pointers: an empty slot
    EXPECT_EQ(r->slots[1]->atk, 7);
    EXPECT_EQ(r->pairs[0].first, 9007199254740993ull);
    // A null map value still makes its key, with zero; at() would throw if the entry were dropped.
    EXPECT_EQ(r->counters.at("Gone"), 0);
    EXPECT_FALSE(r->maybe);
}

TEST(JsonTest, WriteThenReadGivesTheSameRecord) {
    Unit u;
    u.id = (1ull << 53) + 1;
    u.name = "Knight";
    u.ids = {UINT64_MAX, 3};
    // The empty slot stands first, so a writer that left it out would shift the Status to index 0.
    u.slots = {nullptr, std::make_shared<Status>(Status{1, 2, 3})};
    u.counters = {{"a", -1}};
    u.pairs = {{300001, 2}};
    u.maybe = 4;
    u.when = DateTime(2026, 12, 27, 16, 6, 51, 7);
    auto back = Parse<Unit>(Dump(u));
    ASSERT_TRUE(back) << back.error;
    EXPECT_EQ(back->id, u.id);
    EXPECT_EQ(back->ids, u.ids);
    EXPECT_EQ(back->slots[0], nullptr);
    EXPECT_EQ(back->slots[1]->speed, 3);
    EXPECT_EQ(back->counters, u.counters);
    EXPECT_EQ(back->pairs, u.pairs);
    EXPECT_EQ(back->maybe, 4);
    EXPECT_EQ(back->when, u.when);
    // Comparing the whole texts also catches a difference in written members that have no check of
    // their own above, such as name.
    EXPECT_EQ(Dump(*back), Dump(u));
}

TEST(JsonTest, ErrorsNameTheirPlace) {
    struct Case {
        const char* text;
        const char* error;  // a part of the expected error text
    };
    // Only part of the message is matched, so most rows leave out the leading path. List positions
    // count from 0: the bad hp sits in the second hero, hence heroList[1]. 3000000000 is over the
    // int32_t limit of 2147483647, and -1 does not fit an unsigned id. A null is fine for a member
    // but an error as the whole text.
    const Case cases[] = {
        {R"({"heroList":[{},{"lv1Status":{"hp":"lots"}}]})", "heroList[1].lv1Status.hp: expected an integer"},
        {R"({"heroList":{}})", "heroList: expected a list"},
        {R"({"heroList":[{"lv1Status":{"speed":3000000000}}]})", "speed: expected an integer in range"},
        {R"({"heroList":[{"id":-1}]})", "id: expected an integer in range"},
        {R"({"heroList":[{"id":2.5}]})", "id: expected an integer"},
        {R"({"heroList":[{"enabled":1}]})", "enabled: expected true or false"},
        {R"({"heroList":[{"when":"yesterday"}]})", "when: expected an ISO 8601"},
        {R"({"heroList":[{"pairs":[[1]]}]})", "pairs[0]: expected a pair"},
        {R"([1,2])", "expected an object"},
        {R"(null)", "no value"},
        {R"({"heroList":[)", "parse error"},
        {"", "parse error"},
    };
    for (const Case& c : cases) {
        auto r = Parse<UnitMaster>(c.text);
        EXPECT_FALSE(r) << c.text;
        EXPECT_NE(r.error.find(c.error), std::string::npos) << c.text << " gave: " << r.error;
    }
    // A failed read leaves the target as it was.
    UnitMaster kept;
    kept.heroList.resize(1);
    // ReadInto hands back the error, so has_value() means failure here, the reverse of testing a
    // Parse result.
    EXPECT_TRUE(ReadInto(*ParseText(R"({"heroList":[{"id":"x"}]})"), kept).has_value());
    EXPECT_EQ(kept.heroList.size(), 1u);
}

TEST(JsonTest, ArraysOfRecords) {
    auto r = ParseArray<Status>(R"([{"hp":1},null,{"speed":9}])");
    ASSERT_TRUE(r) << r.error;
    ASSERT_EQ(r->size(), 3u);
    EXPECT_EQ((*r)[0].hp, 1);
    EXPECT_EQ((*r)[1].hp, 10);
    EXPECT_EQ((*r)[2].speed, 9);
    // A lone object is refused, not taken as a list of one.
    EXPECT_FALSE(ParseArray<Status>(R"({"hp":1})"));
}

}  // namespace
TEST(JsonTest, NestingIsCountedOutsideTextsOnly) {
    const auto nested = [](int depth, const std::string& inner) {
        return std::string(static_cast<size_t>(depth), '[') + inner + std::string(static_cast<size_t>(depth), ']');
    };
    // The limit is 64 open brackets, with objects counted like arrays: 63 arrays around {"a": {}}
    // make 65 and fail, around {"a": 1} they make 64 and pass. In the row with quoted brackets, a
    // counter that took the escaped quote for the end of the text would count three more. The last
    // row opens 127 in total, but never over 64 at once.
    struct Case {
        std::string text;
        bool ok;
    } cases[] = {
        {nested(64, ""), true},
        {nested(65, ""), false},
        {nested(63, "{\"a\": {}}"), false},
        {nested(63, "{\"a\": 1}"), true},
        {nested(64, R"("[[[[", "\"[[[")"), true},
        {"[" + nested(64, "") + ", 1]", false},
        // Depth counts what is open, not how many were opened.
        {"[" + nested(63, "") + ", " + nested(63, "") + "]", true},
    };
    for (const auto& c : cases) {
        auto parsed = ParseText(c.text);
        EXPECT_EQ(parsed.ok(), c.ok) << c.text.substr(0, 80) << ": " << parsed.error;
        if (!c.ok) {
            EXPECT_NE(parsed.error.find("nests deeper than 64"), std::string::npos) << parsed.error;
        }
    }
    // Syntax errors keep the parser's own message.
    auto broken = ParseText(nested(3, "1,"));
    EXPECT_NE(broken.error.find("parse error"), std::string::npos) << broken.error;
    auto trailing = ParseText("{} x");
    EXPECT_NE(trailing.error.find("parse error"), std::string::npos) << trailing.error;
}

}  // namespace engine::json
