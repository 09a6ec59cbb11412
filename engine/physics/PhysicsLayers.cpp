/*
 * Keeps layer names and a collision table in which bit b of row a says whether layers a and b
 * collide. Parse and LoadFile differ in where the JSON comes from; both end in Read, which fills a
 * separate table and returns it only if the whole document passes. A loaded table takes effect
 * when SetActive copies it over the process-wide one and notifies the physics world. Out-of-range
 * layers give an empty name, no collision or a zero mask, and setters ignore them.
 */
#include "engine/physics/PhysicsLayers.h"

#include "engine/data/DataObject.h"
#include "engine/physics/internal/WorldImpl.h"

#include <fmt/format.h>
#include <set>
#include <vector>

namespace engine {

namespace {

bool ValidLayer(int layer) {
    return layer >= 0 && layer < PhysicsLayers::COUNT;
}

PhysicsLayers& ActiveTable() {
    static PhysicsLayers table;
    return table;
}

const std::string& EmptyName() {
    static const std::string empty;
    return empty;
}

} // namespace

PhysicsLayers::PhysicsLayers() {
    _names[0] = "Default";
    _collides.fill(0xFFFFFFFFu);
}

const std::string& PhysicsLayers::Name(int layer) const {
    return ValidLayer(layer) ? _names[static_cast<size_t>(layer)] : EmptyName();
}

int PhysicsLayers::Find(std::string_view name) const {
    // Unnamed layers store an empty string, so without this an empty name would match the first of
    // them.
    if (name.empty()) {
        return -1;
    }
    for (int i = 0; i < COUNT; ++i) {
        if (_names[static_cast<size_t>(i)] == name) {
            return i;
        }
    }
    return -1;
}

void PhysicsLayers::SetName(int layer, std::string name) {
    if (ValidLayer(layer)) {
        _names[static_cast<size_t>(layer)] = std::move(name);
    }
}

bool PhysicsLayers::Collide(int a, int b) const {
    if (!ValidLayer(a) || !ValidLayer(b)) {
        return false;
    }
    // The shift binds tighter than the &. For a = 1, b = 3 and row 1 = 0b1010, the shift gives 0b1
    // and the result is true.
    return (_collides[static_cast<size_t>(a)] >> static_cast<unsigned>(b) & 1u) != 0;
}

void PhysicsLayers::SetCollide(int a, int b, bool collide) {
    if (!ValidLayer(a) || !ValidLayer(b)) {
        return;
    }
    // For a = 2 and b = 5, bitA is 4 and bitB is 32: row 2 changes bit 5 and row 5 changes bit 2.
    // With a equal to b, both updates touch the same bit.
    const uint32_t bitA = 1u << static_cast<unsigned>(a);
    const uint32_t bitB = 1u << static_cast<unsigned>(b);
    // The table is symmetric: a collides with b exactly when b collides with a.
    if (collide) {
        _collides[static_cast<size_t>(a)] |= bitB;
        _collides[static_cast<size_t>(b)] |= bitA;
    } else {
        _collides[static_cast<size_t>(a)] &= ~bitB;
        _collides[static_cast<size_t>(b)] &= ~bitA;
    }
}

uint32_t PhysicsLayers::CollisionMask(int layer) const {
    return ValidLayer(layer) ? _collides[static_cast<size_t>(layer)] : 0u;
}

const PhysicsLayers& PhysicsLayers::Active() {
    return ActiveTable();
}

void PhysicsLayers::SetActive(const PhysicsLayers& layers) {
    // Copies into the same object, so references from Active() stay valid, but string views from
    // LayerToName must not be kept across this call. The notice follows the copy so that the new
    // table is already in place.
    ActiveTable() = layers;
    internal::WorldImpl::OnLayersChanged();
}

namespace {

std::optional<PhysicsLayers> Read(data::DataReader& r, const data::Json& doc, std::string& error) {
    const auto fail = [&] {
        error = r.error();
        return std::nullopt;
    };
    data::DataObject root(r, doc);
    if (!root.Only({"layers", "ignore_collisions", "comment"})) {
        return fail();
    }
    PhysicsLayers table;
    // Clears the constructor's "Default" so that the check on layer 0 below tests what the file
    // says.
    for (int i = 0; i < PhysicsLayers::COUNT; ++i) {
        table.SetName(i, std::string());
    }
    std::vector<std::string> names;
    if (!root.Strings("layers", names, data::Text::ANY)) {
        return fail();
    }
    if (names.size() > static_cast<size_t>(PhysicsLayers::COUNT)) {
        r.Fail("layers", fmt::format("expected at most {} layer names, got {}",
                                     PhysicsLayers::COUNT, names.size()));
        return fail();
    }
    std::set<std::string> seen;
    for (size_t i = 0; i < names.size(); ++i) {
        if (names[i].empty()) {
            continue; // an unused layer
        }
        // Find returns the first match, so a repeated name would leave the later layer unreachable
        // by name.
        if (!seen.insert(names[i]).second) {
            r.Fail(data::DataReader::Path("layers", i),
                   fmt::format("expected a name not used before, got \"{}\" again", names[i]));
            return fail();
        }
        table.SetName(static_cast<int>(i), names[i]);
    }
    if (table.Name(0) != "Default") {
        r.Fail("layers[0]", "expected \"Default\": objects start on layer 0");
        return fail();
    }
    const data::Json* ignore = root.Array("ignore_collisions", 0, data::Need::OPTIONAL);
    if (!r.ok()) {
        return fail();
    }
    for (size_t i = 0; ignore != nullptr && i < ignore->size(); ++i) {
        const data::Json& pair = (*ignore)[i];
        const std::string field = data::DataReader::Path("ignore_collisions", i);
        if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string()) {
            r.Expected(pair, field, "a pair of layer names like [\"Player\", \"Ore\"]");
            return fail();
        }
        int ends[2];
        for (size_t k = 0; k < 2; ++k) {
            // Find gives -1 for an empty string too, so a pair cannot refer to an unused layer.
            ends[k] = table.Find(pair[k].get<std::string>());
            if (ends[k] < 0) {
                r.Expected(pair[k], data::DataReader::Path(field, k),
                           "a layer that \"layers\" lists");
                return fail();
            }
        }
        // The constructor left every pair colliding, so the file lists only exceptions. Naming one
        // layer twice, as in ["Ore", "Ore"], stops its objects colliding with each other.
        table.SetCollide(ends[0], ends[1], false);
    }
    return table;
}

} // namespace

std::optional<PhysicsLayers> PhysicsLayers::Parse(std::string_view json,
                                                  std::string_view sourceName, std::string& error) {
    data::DataReader r{std::string(sourceName)};
    data::Json doc;
    if (!r.Parse(json, doc)) {
        error = r.error();
        return std::nullopt;
    }
    return Read(r, doc, error);
}

std::optional<PhysicsLayers> PhysicsLayers::LoadFile(const std::string& path, std::string& error) {
    data::DataReader r(path);
    data::Json doc;
    if (!r.Load(path, doc)) {
        error = r.error();
        return std::nullopt;
    }
    return Read(r, doc, error);
}

} // namespace engine
