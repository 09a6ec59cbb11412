#include "engine/nav/NavMeshSettings.h"

#include <cmath>

namespace engine::nav {
namespace {

bool Positive(float v) {
    return std::isfinite(v) && v > 0.0f;
}

} // namespace

std::string NavMeshSettings::Validate() const {
    if (!Positive(m_cellSize)) {
        return "m_cellSize must be positive";
    }
    if (!Positive(m_cellHeight)) {
        return "m_cellHeight must be positive";
    }
    if (!Positive(m_agentRadius)) {
        return "m_agentRadius must be positive";
    }
    // Recast needs at least three cells of clearance to tell a floor from a ceiling.
    if (!Positive(m_agentHeight) || m_agentHeight < 3.0f * m_cellHeight) {
        return "m_agentHeight must be at least three m_cellHeight";
    }
    if (!std::isfinite(m_agentMaxClimb) || m_agentMaxClimb < 0.0f) {
        return "m_agentMaxClimb must not be negative";
    }
    if (!(m_agentMaxSlope >= 0.0f && m_agentMaxSlope < 90.0f)) {
        return "m_agentMaxSlope must be from 0 up to (not including) 90 degrees";
    }
    if (!std::isfinite(m_regionMinSize) || m_regionMinSize < 0.0f ||
        !std::isfinite(m_regionMergeSize) || m_regionMergeSize < 0.0f) {
        return "m_regionMinSize and m_regionMergeSize must not be negative";
    }
    if (!Positive(m_edgeMaxLength) || !Positive(m_edgeMaxError)) {
        return "m_edgeMaxLength and m_edgeMaxError must be positive";
    }
    // Recast 1.5.1's detail pass was seen to loop without end (growing its memory) with a
    // sample distance of 0 here, so the option of no samples is not offered.
    if (!std::isfinite(m_detailSampleDistance) || m_detailSampleDistance < m_cellSize) {
        return "m_detailSampleDistance must be at least m_cellSize";
    }
    if (!std::isfinite(m_detailMaxError) || m_detailMaxError < 0.0f) {
        return "m_detailMaxError must not be negative";
    }
    if (m_queryNodes < 16 || m_queryNodes > 65535) {
        return "m_queryNodes must be from 16 to 65535";
    }
    return {};
}

} // namespace engine::nav
