/*
 * Holds the layer names and a symmetric 32 by 32 collision table, stored as one 32-bit row per
 * layer. Parse fills a local table and returns it only when the entire document is valid, so a bad
 * file leaves the active table as it was. A loaded table has no effect until SetActive copies it
 * over the process-wide one and tells the physics world.
 */
#include "engine/physics/PhysicsLayers.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "engine/physics/internal/WorldImpl.h"

namespace engine {

namespace {

bool ValidLayer(int layer) {
    return layer >= 0 && layer < PhysicsLayers::COUNT;
}

// The table is built on first use, so code that runs during static initialisation can already read
// it.
PhysicsLayers& ActiveTable() {
    static PhysicsLayers table;
    return table;
}

// Name returns a reference, so the empty result needs a string that outlives the call.
const std::string& EmptyName() {
    static const std::string empty;
    return empty;
}

} // namespace

PhysicsLayers::PhysicsLayers() {
    _names[0] = "Default";
    // Every bit is set, including each layer's bit for itself, so layers collide until a pair is
    // switched off.
    _collides.fill(0xFFFFFFFFu);
}

const std::string& PhysicsLayers::Name(int layer) const {
    return ValidLayer(layer) ? _names[static_cast<size_t>(layer)] : EmptyName();
}

int PhysicsLayers::Find(std::string_view name) const {
    // Unused layers are stored as empty names, so without this check an empty search would match
    // the first of them.
    if (name.empty()) {
        return -1;
    }
    // SetName does not check for duplicates. If two layers share a name, the lower index is
    // returned.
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
    // The shift binds tighter than the &. For a = 3 and b = 5, row 3 moves right by five places
    // and its bit 5 lands in bit 0, where the mask reads it.
    return (_collides[static_cast<size_t>(a)] >> static_cast<unsigned>(b) & 1u) != 0;
}

void PhysicsLayers::SetCollide(int a, int b, bool collide) {
    if (!ValidLayer(a) || !ValidLayer(b)) {
        return;
    }
    // For a = 3 and b = 5, bitA is 8 and bitB is 32: row 3 changes bit 5 and row 5 changes bit 3.
    // When a equals b, both writes touch the same bit.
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
    // The copy comes before the notice so that a world re-filtering its objects reads the new
    // rows.
    ActiveTable() = layers;
    physics_detail::WorldImpl::OnLayersChanged();
}

std::optional<PhysicsLayers> PhysicsLayers::Parse(std::string_view json, std::string_view sourceName,
                                                  std::string& error) {
    const std::string where(sourceName);
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(json);
    } catch (const nlohmann::json::parse_error& e) {
        error = where + ": not valid JSON: " + e.what();
        return std::nullopt;
    }
    if (!doc.is_object()) {
        error = where + ": the top level must be an object with \"layers\" and \"ignore_collisions\"";
        return std::nullopt;
    }
    for (const auto& [key, value] : doc.items()) {
        // A misspelt key is an error, since ignoring it would silently leave pairs colliding.
        // "comment" is accepted and its value is never read.
        if (key != "layers" && key != "ignore_collisions" && key != "comment") {
            error = where + ": unknown field \"" + key + "\" (expected \"layers\", \"ignore_collisions\")";
            return std::nullopt;
        }
    }

    PhysicsLayers table;
    // The constructor has already named layer 0. Clearing it makes the later "Default" check test
    // what the file says, so an empty "layers" array fails there.
    table._names.fill(std::string());
    const auto layers = doc.find("layers");
    if (layers == doc.end() || !layers->is_array()) {
        error = where + ": \"layers\" must be an array of layer names, index = layer number";
        return std::nullopt;
    }
    // This limit also keeps the index in range when names are written into the fixed array below.
    if (layers->size() > static_cast<size_t>(COUNT)) {
        error = where + ": \"layers\" has " + std::to_string(layers->size()) + " entries; at most 32 are allowed";
        return std::nullopt;
    }
    std::set<std::string> seen;
    for (size_t i = 0; i < layers->size(); ++i) {
        const auto& entry = (*layers)[i];
        const std::string field = "\"layers\"[" + std::to_string(i) + "]";
        if (!entry.is_string()) {
            error = where + ": " + field + " must be a string (use \"\" for an unused layer)";
            return std::nullopt;
        }
        std::string name = entry.get<std::string>();
        // Empty entries are skipped before the duplicate check, so any number of layers may stay
        // unused.
        if (name.empty()) {
            continue;
        }
        if (!seen.insert(name).second) {
            error = where + ": " + field + " repeats the layer name \"" + name + "\"";
            return std::nullopt;
        }
        table._names[i] = std::move(name);
    }
    if (table._names[0] != "Default") {
        error = where + ": \"layers\"[0] must be \"Default\" (objects start on layer 0)";
        return std::nullopt;
    }

    if (const auto ignore = doc.find("ignore_collisions"); ignore != doc.end()) {
        if (!ignore->is_array()) {
            error = where + ": \"ignore_collisions\" must be an array of [layer, layer] pairs";
            return std::nullopt;
        }
        for (size_t i = 0; i < ignore->size(); ++i) {
            const auto& pair = (*ignore)[i];
            const std::string field = "\"ignore_collisions\"[" + std::to_string(i) + "]";
            if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string()) {
                error = where + ": " + field + " must be a pair of layer names like [\"Player\", \"Ore\"]";
                return std::nullopt;
            }
            int ends[2];
            for (size_t k = 0; k < 2; ++k) {
                const std::string name = pair[k].get<std::string>();
                // The names are all in place by now, so a pair may use any listed layer. An empty
                // name gives -1 and is rejected like an unknown one.
                ends[k] = table.Find(name);
                if (ends[k] < 0) {
                    error = where + ": " + field + " names the layer \"" + name + "\", which \"layers\" does not list";
                    return std::nullopt;
                }
            }
            // A pair such as ["Ore", "Ore"] stops that layer from colliding with itself. Repeating
            // a pair, in either order, changes nothing further.
            table.SetCollide(ends[0], ends[1], false);
        }
    }
    return table;
}

std::optional<PhysicsLayers> PhysicsLayers::LoadFile(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot open the physics layer file";
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    // The path serves as the source name in error messages. An empty file arrives as empty text,
    // which Parse reports as invalid JSON.
    return Parse(text.str(), path, error);
}

} // namespace engine
