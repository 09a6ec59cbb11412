#pragma once
// Building the rating prompt in code: the controller the tutorial calls, and the popup
// template it makes the sliding star popup from (on `canvas`, a full-screen element that
// should sit above the HUD).
//
//   RateControl& rate = BuildRateControl(scene, servicesCanvas, {.storePage = page});
//   tutorial.manager.m_rate = &rate;
#include <string>

namespace engine {
class IStoreReview;
class Scene;
class Transform;
} // namespace engine

namespace game {

class RateControl;
class RatePackage;

struct RateBuild {
    std::string storePage{};                // where every review failure sends the player
    std::string productName = "Orevein";    // shown over the stars
    engine::IStoreReview* review = nullptr; // null: none here; five stars open the page
};

RateControl& BuildRateControl(engine::Scene& scene, engine::Transform& canvas,
                              const RateBuild& build = {});
// The popup alone, inactive until shown (the template RateControl uses).
RatePackage& BuildRatePopup(engine::Transform& canvas, const RateBuild& build = {});

} // namespace game
