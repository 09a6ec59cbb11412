// Every fault a designer document can have, each once, with the message the designer reads.
#include "engine/data/DataObject.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace {

using engine::data::DataObject;
using engine::data::DataReader;
using engine::data::EnumName;
using engine::data::FloatRange;
using engine::data::IntRange;
using engine::data::Json;
using engine::data::Need;
using engine::data::Text;

enum class Hazard { LAVA, GAS };
constexpr std::array<EnumName<Hazard>, 2> HAZARDS{{{"lava", Hazard::LAVA}, {"gas", Hazard::GAS}}};

// One case of the table: a document, how to read it and the message that must come out. An empty
// `expected` means that the document must be accepted, and a null `read` suits documents that fail
// while parsing.
struct Row {
    const char* name;
    std::string document;
    std::function<void(DataObject&)> read; // reads the root; Finish() is called after it
    std::string expected;                  // the whole message, or its start when `prefix`
    bool prefix = false;
};

// Nests empty arrays: Deep(2) is [[]]. The limit is 64 levels, so Deep(65) alone is one too many,
// while Deep(63) inside an object, itself a level, comes to exactly 64.
std::string Deep(int levels) {
    return std::string(static_cast<std::size_t>(levels), '[') +
           std::string(static_cast<std::size_t>(levels), ']');
}

// The suite is registered before main and asks for the size then; a static local is built on that
// first call, and the returned reference stays valid while the tests run.
const std::vector<Row>& Rows() {
    static const std::vector<Row> rows = {
        {"syntax", "{\"a\": }", nullptr,
         "t.json: line 1, column 7: expected valid JSON, got syntax error while parsing value",
         true},
        {"syntax_on_a_later_line", "{\n  \"a\": 1,\n  \"b\" 2\n}", nullptr,
         "t.json: line 3, column 7: expected valid JSON, got syntax error", true},
        {"overflow", "{\"a\": 1,\n \"b\": 1e999}", nullptr,
         "t.json: line 2, column 7: expected valid JSON, got number overflow parsing '1e999'"},
        {"duplicate_key", R"({"speed": 1, "speed": 2})", nullptr,
         "t.json: speed: expected each key once, got a second \"speed\""},
        {"duplicate_nested_key", R"({"list": [{"a": 1}, {"b": {"c": 1, "c": 1}}]})", nullptr,
         "t.json: list[1].b.c: expected each key once, got a second \"c\""},
        // A key is shown on one line and short, whatever it holds.
        {"key_with_a_newline", "{\"a\\nb\": 1}",
         [](DataObject& o) {
             // Reading x makes it a known field, which is why the message can offer it. The JSON
             // escape \n has become a real newline in the key, and the message shows it as \x0A.
             float f = 0;
             o.Float("x", f, {}, Need::OPTIONAL);
         },
         "t.json: a\\x0Ab: expected one of x, got an unknown field"},
        {"long_key", "{\"" + std::string(100, 'k') + "\": 1}",
         [](DataObject& o) {
             // The key is cut to 37 characters and "..." brings it to 40.
             float f = 0;
             o.Float("x", f, {}, Need::OPTIONAL);
         },
         "t.json: " + std::string(37, 'k') + "...: expected one of x, got an unknown field"},
        {"same_key_in_two_objects", R"({"a": {"x": 1}, "b": {"x": 2}, "c": [{"x": 3}, {"x": 4}]})",
         [](DataObject& o) {
             // The same key may recur in different objects; only a repeat within one object is a
             // fault. Get marks a, b and c as known, so Finish has nothing to report.
             for (const char* key : {"a", "b", "c"}) {
                 o.Get(key, "anything");
             }
         },
         ""},
        {"too_deep", Deep(DataReader::MAX_DEPTH + 1), nullptr,
         "t.json: expected at most 64 levels of nesting"},
        {"deep_enough", "{\"a\": " + Deep(DataReader::MAX_DEPTH - 1) + "}",
         [](DataObject& o) { o.Array("a"); }, ""},
        {"brackets_in_strings", "{\"a\": \"" + std::string(100, '[') + "\"}",
         [](DataObject& o) {
             // A hundred brackets would pass the depth limit if they were counted, but inside a
             // string they are only text.
             std::string s;
             o.String("a", s);
         },
         ""},
        {"root_not_object", "[1, 2]", [](DataObject&) {}, "t.json: expected an object, got [1,2]"},
        {"unknown_field", R"({"speed": 1, "sped": 2})",
         [](DataObject& o) {
             // Only speed is read, so sped is left over for Finish to report with the fields that
             // were asked for.
             float f = 0;
             o.Float("speed", f);
         },
         "t.json: sped: expected one of speed, got an unknown field"},
        {"notes_are_not_fields", R"({"speed": 1, "_why": "calm", "_": 3})",
         [](DataObject& o) {
             // Keys that begin with an underscore are passed over by Finish, even a bare one.
             float f = 0;
             o.Float("speed", f);
         },
         ""},
        {"only_lists_the_allowed", R"({"a": 1, "c": 2})",
         [](DataObject& o) {
             o.Only({"a", "b"});
         },
         "t.json: c: expected one of a, b, got an unknown field"},
        {"missing", "{}",
         [](DataObject& o) {
             float f = 0;
             o.Float("speed", f, {0.0f, 200.0f});
         },
         "t.json: speed: expected a number from 0 to 200, but the field is missing"},
        {"nested_wrong_type", R"({"movement": {"walk_acceleration": "fast"}})",
         [](DataObject& o) {
             float f = 0;
             DataObject m = o.Child("movement");
             m.Float("walk_acceleration", f, {0.0f, 200.0f});
             // The test calls Finish on the root alone, so a child has to be finished here for its
             // own unknown fields to be found.
             m.Finish();
         },
         "t.json: movement.walk_acceleration: expected a number from 0 to 200, got \"fast\""},
        {"nested_unknown", R"({"movement": {"jump": 1, "jmup": 2}})",
         [](DataObject& o) {
             float f = 0;
             DataObject m = o.Child("movement");
             m.Float("jump", f);
             m.Finish();
         },
         "t.json: movement.jmup: expected one of jump, got an unknown field"},
        {"above_range", R"({"speed": 200.5})",
         [](DataObject& o) {
             float f = 0;
             o.Float("speed", f, {0.0f, 200.0f});
         },
         "t.json: speed: expected a number from 0 to 200, got 200.5"},
        {"below_open_range", R"({"speed": -1})",
         [](DataObject& o) {
             // 0.2f is really about 0.200000003, yet the message must show the 0.2 that a designer
             // would type.
             float f = 0;
             o.Float("speed", f, {.min = 0.2f}); // a bound not exact in binary
         },
         "t.json: speed: expected a number of at least 0.2, got -1"},
        {"beyond_float", R"({"speed": 1e300})",
         [](DataObject& o) {
             // 1e300 is a valid double but too large for a float, so it is refused even with no
             // range given.
             float f = 0;
             o.Float("speed", f);
         },
         "t.json: speed: expected a number, got 1e+300"},
        {"fraction_for_int", R"({"count": 2.5})",
         [](DataObject& o) {
             int n = 0;
             o.Int("count", n, {1, 10});
         },
         "t.json: count: expected a whole number from 1 to 10, got 2.5"},
        {"int_beyond_int", R"({"count": 99999999999})",
         [](DataObject& o) {
             int n = 0;
             o.Int("count", n);
         },
         "t.json: count: expected a whole number, got 99999999999"},
        {"negative_for_uint64", R"({"seed": -1})",
         [](DataObject& o) {
             // -1 must be refused, not wrapped round to 18446744073709551615.
             std::uint64_t n = 0;
             o.UInt64("seed", n);
         },
         "t.json: seed: expected a whole number of at least 0, got -1"},
        {"bool", R"({"on": 1})",
         [](DataObject& o) {
             bool b = false;
             o.Bool("on", b);
         },
         "t.json: on: expected true or false, got 1"},
        {"empty_string", R"({"name": ""})",
         [](DataObject& o) {
             std::string s;
             o.String("name", s, Text::NON_EMPTY);
         },
         "t.json: name: expected a non-empty string, got \"\""},
        {"vec3_short", R"({"p": [1, 2]})",
         [](DataObject& o) {
             // A wrong length is the fault of the whole list, so the path stops at p; a bad entry,
             // as in the next cases, is named by its index from 0.
             engine::Vec3 v{};
             o.Vec3("p", v);
         },
         "t.json: p: expected three numbers [x, y, z], got [1,2]"},
        {"vec3_entry", R"({"p": [1, "x", 3]})",
         [](DataObject& o) {
             engine::Vec3 v{};
             o.Vec3("p", v);
         },
         "t.json: p[1]: expected a number, got \"x\""},
        {"ivec3_entry", R"({"p": [1, 2, 3.5]})",
         [](DataObject& o) {
             engine::IVec3 v{};
             o.IVec3("p", v);
         },
         "t.json: p[2]: expected a whole number, got 3.5"},
        {"colour_without_alpha", R"({"c": [1, 0, 0]})",
         [](DataObject& o) {
             // Alpha is required unless the caller allows leaving it out, as the value test below
             // does for rgb.
             engine::Color c{};
             o.Color("c", c);
         },
         "t.json: c: expected a colour [r, g, b, a] with values from 0 to 1, got [1,0,0]"},
        {"colour_entry", R"({"c": [1, 0, 0, 1.5]})",
         [](DataObject& o) {
             engine::Color c{};
             o.Color("c", c);
         },
         "t.json: c[3]: expected a number from 0 to 1, got 1.5"},
        {"hex_colour", R"({"c": "#12345g"})",
         [](DataObject& o) {
             engine::Color c{};
             o.HexColor("c", c);
         },
         "t.json: c: expected a colour like \"#ffaa00\", got \"#12345g\""},
        {"entry_not_object", R"({"deadly_volumes": [{"size": 1}, 7]})",
         [](DataObject& o) {
             // Entry 1 is not an object, so the fault belongs to the entry itself and the path
             // ends at its index.
             o.Objects("deadly_volumes", [](DataObject& v, std::size_t) {
                 float f = 0;
                 return v.Float("size", f);
             });
         },
         "t.json: deadly_volumes[1]: expected an object, got 7"},
        {"entry_field", R"({"deadly_volumes": [{"size": 1}, {"size": 2}, {"size": "big"}]})",
         [](DataObject& o) {
             // Each entry is finished by its own callback, and && keeps Finish from running after
             // a failed read.
             o.Objects("deadly_volumes", [](DataObject& v, std::size_t) {
                 float f = 0;
                 return v.Float("size", f, {.min = 0.0f}) && v.Finish();
             });
         },
         "t.json: deadly_volumes[2].size: expected a number of at least 0, got \"big\""},
        {"empty_list", R"({"list": []})", [](DataObject& o) { o.Array("list", 1); },
         "t.json: list: expected a non-empty array, got []"},
        {"string_list_entry", R"({"layers": ["Ground", 3]})",
         [](DataObject& o) {
             std::vector<std::string> s;
             o.Strings("layers", s);
         },
         "t.json: layers[1]: expected a non-empty string, got 3"},
        {"enum", R"({"kind": "fire"})",
         [](DataObject& o) {
             Hazard h = Hazard::LAVA;
             o.Enum<Hazard>("kind", HAZARDS, h);
         },
         "t.json: kind: expected one of \"lava\" or \"gas\", got \"fire\""},
        {"long_value_shortened", R"({"name": ")" + std::string(60, 'a') + R"("})",
         [](DataObject& o) {
             // The value is shown as JSON, so the opening quote counts: 1 + 36 letters + 3 dots
             // make 40 characters.
             int n = 0;
             o.Int("name", n);
         },
         "t.json: name: expected a whole number, got \"" + std::string(36, 'a') + "..."},
        {"first_fault_kept", R"({"a": "x", "b": "y"})",
         [](DataObject& o) {
             // Both reads fail, but the reader keeps the first message, so later faults cannot
             // bury it.
             float f = 0;
             o.Float("a", f);
             o.Float("b", f);
         },
         "t.json: a: expected a number, got \"x\""},
        {"optional_wrong_type", R"({"loop": "yes"})",
         [](DataObject& o) {
             // OPTIONAL excuses a missing field, not one of the wrong type.
             bool b = false;
             o.Bool("loop", b, Need::OPTIONAL);
         },
         "t.json: loop: expected true or false, got \"yes\""},
        {"optional_child_absent", "{}",
         [](DataObject& o) {
             // An absent optional child still gives an object to call. x is required here, yet no
             // missing field is reported, so callers need not test present() first.
             DataObject c = o.Child("extra", Need::OPTIONAL);
             float f = 0;
             c.Float("x", f); // reads nothing: the child is not there
             EXPECT_FALSE(c.present());
         },
         ""},
    };
    return rows;
}

class DataReaderMessages : public testing::TestWithParam<std::size_t> {};

TEST_P(DataReaderMessages, NamesTheFileTheFieldAndWhatWasExpected) {
    const Row& row = Rows()[GetParam()];
    DataReader reader("t.json");
    Json doc;
    if (reader.Parse(row.document, doc)) {
        DataObject root(reader, doc);
        if (row.read) {
            row.read(root);
        }
        // Finish comes after the reads, because it reports the keys that nobody asked for.
        root.Finish();
    }
    if (row.prefix) {
        EXPECT_TRUE(reader.error().starts_with(row.expected)) << reader.error();
    } else {
        EXPECT_EQ(reader.error(), row.expected);
    }
    // ok() has to agree with the message: true exactly when the row expects none.
    EXPECT_EQ(reader.ok(), row.expected.empty());
}

// Parameters are row numbers, so a new row becomes a test without further changes. Its name turns
// into part of the test name and so must be unique and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, DataReaderMessages, testing::Range<std::size_t>(0, Rows().size()),
                         [](const testing::TestParamInfo<std::size_t>& param) {
                             return std::string(Rows()[param.param].name);
                         });

TEST(DataReaderMessages, ALongTokenIsCutInTheMessage) {
    DataReader reader("t.json");
    Json doc;
    // The string never closes. Seven characters come before the 5000 x's, so the input ends after
    // column 5007 and the fault is at 5008.
    EXPECT_FALSE(reader.Parse("{\"a\": \"" + std::string(5000, 'x'), doc));
    EXPECT_TRUE(reader.error().starts_with("t.json: line 1, column 5008: expected valid JSON"))
        << reader.error();
    EXPECT_TRUE(reader.error().ends_with("xxx...")) << reader.error();
    EXPECT_LT(reader.error().size(), 200u) << reader.error();

    // A deep path keeps its start and its end, where the fault is.
    DataReader deep("t.json");
    // The path has 6 + 400 + 4 characters; the cut has to fall in the middle of the a's, which the
    // "a...a" below shows.
    deep.Fail("start." + std::string(400, 'a') + ".end", "expected x");
    EXPECT_TRUE(deep.error().starts_with("t.json: start.aaa")) << deep.error();
    EXPECT_TRUE(deep.error().ends_with("aaa.end: expected x")) << deep.error();
    EXPECT_NE(deep.error().find("a...a"), std::string::npos) << deep.error();
    EXPECT_LT(deep.error().size(), 220u) << deep.error();
}

TEST(DataReaderValues, ReadsWhatTheFileSays) {
    DataReader reader("t.json");
    Json doc;
    ASSERT_TRUE(reader.Parse(R"({"f": 0.1, "i": -3, "b": true, "s": "x", "p": [1, 2, 3],
        "c": [0.5, 0.25, 0, 1], "rgb": [0.5, 0.5, 0.5], "hex": "#ff0000", "k": "gas",
        "l": ["A", "B"], "big": 18446744073709551615})",
                             doc));
    DataObject o(reader, doc);
    float f = 0;
    int i = 0;
    bool b = false;
    std::string s;
    engine::Vec3 p{};
    engine::Color c{}, rgb{}, hex{};
    Hazard k = Hazard::LAVA;
    std::vector<std::string> l;
    std::uint64_t big = 0;
    float untouched = 7.0f;
    // The && chain stops at the first failed read, whose message is then printed, and Finish
    // stands last so that each key has been read. The bound 0.1f is slightly above the double 0.1,
    // so the value has to become a float before it is compared or it would be refused. The `true`
    // after rgb's range lets alpha be left out, and it becomes 1.
    EXPECT_TRUE(o.Float("f", f, {0.1f, 1.0f}) && o.Int("i", i) && o.Bool("b", b) &&
                o.String("s", s) && o.Vec3("p", p) && o.Color("c", c) &&
                o.Color("rgb", rgb, {0.0f, 1.0f}, true) && o.HexColor("hex", hex) &&
                o.Enum<Hazard>("k", HAZARDS, k) && o.Strings("l", l) && o.UInt64("big", big) &&
                o.Float("absent", untouched, {}, Need::OPTIONAL) && o.Finish())
        << reader.error();
    EXPECT_EQ(f, 0.1f); // the bound in code and the value in the file meet
    EXPECT_EQ(i, -3);
    EXPECT_TRUE(b);
    EXPECT_EQ(s, "x");
    EXPECT_EQ(p, engine::Vec3(1, 2, 3));
    EXPECT_EQ(c, engine::Color(0.5f, 0.25f, 0.0f, 1.0f));
    EXPECT_EQ(rgb, engine::Color(0.5f, 0.5f, 0.5f, 1.0f));
    EXPECT_EQ(hex, engine::Color(1.0f, 0.0f, 0.0f, 1.0f)); // sRGB 255 and 0 are linear 1 and 0
    EXPECT_EQ(k, Hazard::GAS);
    EXPECT_EQ(l, (std::vector<std::string>{"A", "B"}));
    // The largest 64-bit value; going through a double would round it up to 2^64.
    EXPECT_EQ(big, 18446744073709551615ull);
    EXPECT_EQ(untouched, 7.0f);
}

TEST(DataReaderFiles, MissingAndUnreadableFilesNameThePath) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("orevein_data_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::filesystem::path good = dir / "good.json";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before anything loads it.
    std::ofstream(good) << R"({"a": 1})";

    struct Case {
        std::filesystem::path path;
        std::string expected;
    };
    const Case cases[] = {
        {dir / "absent.json",
         (dir / "absent.json").string() + ": expected a readable file (No such file or directory)"},
        // A folder opens but cannot be read.
        {dir, dir.string() + ": expected a readable file (reading it failed)"},
        {good, ""},
    };
    for (const Case& c : cases) {
        // A new reader for each case, because a reader keeps its first fault. It is named with the
        // path, which is what the message starts with.
        DataReader reader(c.path.string());
        Json doc;
        EXPECT_EQ(reader.Load(c.path, doc), c.expected.empty()) << c.path;
        EXPECT_EQ(reader.error(), c.expected);
    }
    // The loop checked only that loading succeeded; this one checks the content.
    DataReader reader(good.string());
    Json doc;
    ASSERT_TRUE(reader.Load(good, doc));
    EXPECT_EQ(doc["a"], 1);
    std::filesystem::remove_all(dir);
}

} // namespace
