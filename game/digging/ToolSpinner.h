#pragma once
// The power-up wheel of the tool shop: cards, as many per power-up as its ratio, stand
// round a flat carousel seen from the front. A paid spin kicks the wheel to 350..600
// degrees per second either way; drag slows it, and when it has nearly stopped the card in
// front wins: the wheel settles on it and the tool manager offers that power-up.
//
// Layout: card i stands at angle m_currentAngl + i x m_angleGap; at angle 0 it is in front
// (full size, centred), at 180 behind (30 % size, raised by 100 units). A card crossing the
// centre line moves to the end of the drawing order when it is in front (scale above 0.75)
// and to the start otherwise, so the front cards are drawn over the back ones.
#include "engine/core/Behaviour.h"
#include "engine/core/Prefab.h"
#include "game/digging/IToolSpinner.h"
#include "game/digging/ShovelIncreaseStatSO.h"

#include <cstdint>
#include <random>
#include <vector>

namespace engine::ui {
class RectTransform;
class Text;
} // namespace engine::ui

namespace game {

struct ToolSpinnerSettings {
    int spinPrice = 150;                  // money per spin
    float spinForce = 450.0f;             // degrees per second added by TrySpin
    float spinDrag = 0.9f;                // per second: share of speed lost
    float radius = 260.0f;                // canvas units
    float startingY = 0.0f;               // canvas units
    std::vector<ShovelRatio> shovelRatio; // the cards' source, in order
    // Makes one card: must give the object a RectTransform and a ToolContainer.
    engine::Prefab cardTemplate;
    engine::ui::Text* priceText = nullptr; // shows the price; may be null
    std::uint32_t seed = 0;                // 0: a random seed
};

class ToolSpinner : public engine::Behaviour, public IToolSpinner {
public:
    static constexpr float STOP_SPEED = 5.0f; // degrees per second below which a spin ends

    explicit ToolSpinner(ToolSpinnerSettings settings);

    int m_spinPrice;
    engine::ui::Text* m_priceTxt;
    float m_currentAngl = 0.0f; // degrees
    float m_spinForce;
    float m_currentRotateSpeed = 0.0f; // degrees per second, signed
    float m_spinDrag;
    std::vector<engine::ui::RectTransform*> m_spinList; // cards in creation order
    bool m_isSpinning = false;
    float m_angleGap = 0.0f; // degrees
    float m_radius;
    float m_width = 0.0f; // half a card's width
    float m_startingY;
    const ShovelIncreaseStatSO* m_selectedStatSO = nullptr;

    // The spin button: pays the price through the HUD and kicks the wheel; nothing while a
    // spin runs or when the player cannot pay.
    void Spin() override;
    // Start spinning, adding the spin force (or `speedChange`) to the speed. Free.
    void TrySpin();
    void StartSpin(float speedChange);
    // Places, scales and orders the cards for the current angle.
    void UpdateSpinGraphic();

protected:
    // Makes the cards and shows the price.
    void Awake() override;
    // Spacing and card width, then the first layout.
    void Start() override;
    void Update() override;

private:
    void StopOnFrontCard();

    ToolSpinnerSettings _settings;
    std::mt19937 _random;
};

} // namespace game
