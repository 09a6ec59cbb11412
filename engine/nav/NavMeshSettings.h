#pragma once
// How the navigation mesh is voxelised and which agents it is built for. The defaults suit a
// mole-sized walker in tunnels of the standard ground (0.25 m voxels).

#include <cstdint>
#include <string>

namespace engine::nav {

struct NavMeshSettings {
    // The walker the mesh is built for. Every agent on this mesh should be at most this big.
    float m_agentRadius = 0.4f;    // metres; walls are kept this far from the mesh edge
    float m_agentHeight = 1.0f;    // metres of clearance a floor needs above it
    float m_agentMaxClimb = 0.5f;  // metres; steps up to this height are walked over
    float m_agentMaxSlope = 50.0f; // degrees; steeper ground is a wall

    // Voxels of the build. The cell size matches the ground's own voxels: smaller cells cost
    // time without adding shape the ground does not have.
    float m_cellSize = 0.25f;  // metres, horizontal
    float m_cellHeight = 0.1f; // metres, vertical

    // Polygon shaping.
    float m_regionMinSize = 2.0f; // metres; smaller islands of floor are dropped (side of a square)
    float m_regionMergeSize = 6.0f;      // metres; regions smaller than this merge into neighbours
    float m_edgeMaxLength = 6.0f;        // metres; longer border edges are split
    float m_edgeMaxError = 1.3f;         // cells; how far a simplified border may stray
    float m_detailSampleDistance = 1.5f; // metres between height samples on a polygon
    float m_detailMaxError = 0.2f; // metres; detail heights may stray this far from the ground

    // Background work.
    int m_rebuildPriority = 3; // job priority of tile rebuilds (below the terrain's meshing)
    int m_queryNodes = 4096;   // search nodes of the main-thread query (path length it can handle)

    // Empty when usable; otherwise what is wrong, naming the field.
    [[nodiscard]] std::string Validate() const;
};

} // namespace engine::nav
