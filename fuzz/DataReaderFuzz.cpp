// The one reader under every designer file: parsing (depth, overflow, duplicate keys,
// syntax with its place) and a walk that reads every field as every kind, so each
// check's message is made for values of every shape.
#include "FuzzCheck.h"

#include "engine/data/DataObject.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

using engine::data::DataObject;
using engine::data::DataReader;
using engine::data::Json;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    DataReader reader("fuzz.json");
    Json doc;
    if (!reader.Parse(fuzz::Text(data, size), doc)) {
        fuzz::CheckMessage("fuzz.json", reader.error());
        return 0;
    }
    if (!doc.is_object()) {
        DataObject root(reader, doc);
        fuzz::CheckMessage("fuzz.json", reader.error());
        return 0;
    }
    // Each key read as each kind, each on a fresh reader so every check gets its turn.
    for (const auto& [key, value] : doc.items()) {
        for (int kind = 0; kind < 9; ++kind) {
            DataReader r("fuzz.json");
            DataObject root(r, doc);
            int i = 0;
            float f = 0.0f;
            bool b = false;
            std::string s;
            engine::Vec3 v{};
            engine::IVec3 iv{};
            engine::Color c{};
            std::vector<std::string> list;
            switch (kind) {
            case 0: root.Int(key, i, {-5, 5}); break;
            case 1: root.Float(key, f, {0.0f, 1.0f}); break;
            case 2: root.Bool(key, b); break;
            case 3: root.String(key, s, engine::data::Text::NON_EMPTY); break;
            case 4: root.Vec3(key, v, {-10.0f, 10.0f}); break;
            case 5: root.IVec3(key, iv); break;
            case 6: root.Color(key, c, {0.0f, 1.0f}, true); break;
            case 7: root.HexColor(key, c); break;
            case 8:
                root.Strings(key, list);
                root.Child(key).Finish();
                break;
            }
            root.Finish();
            if (!r.ok()) {
                fuzz::CheckMessage("fuzz.json", r.error());
            }
        }
    }
    return 0;
}
