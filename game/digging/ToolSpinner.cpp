/*
 * Runs a wheel of power-up cards laid out as a ring seen from the front, turns it after a paid or
 * a free spin, and offers the card it stops on. Awake makes the cards, Start spaces them, and
 * Update turns and slows the ring until StopOnFrontCard picks the winner. The order of the child
 * objects is shared state: UpdateSpinGraphic rearranges it as cards pass the middle, and the last
 * child is taken as the front card.
 */
#include "game/digging/ToolSpinner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/digging/DigToolManager.h"
#include "game/digging/ToolContainer.h"
#include "game/model/Belongings.h"

#include <algorithm>
#include <cmath>
#include <glm/trigonometric.hpp>

namespace game {

// _random is seeded from _settings.seed, so the class must declare _settings before _random.
ToolSpinner::ToolSpinner(ToolSpinnerSettings settings)
    : m_spinPrice(settings.spinPrice), m_priceTxt(settings.priceText),
      m_spinForce(settings.spinForce), m_spinDrag(settings.spinDrag), m_radius(settings.radius),
      m_startingY(settings.startingY), _settings(std::move(settings)), _random(_settings.seed) {}

void ToolSpinner::Awake() {
    if (_settings.cardTemplate.build) {
        for (const ShovelRatio& entry : _settings.shovelRatio) {
            // `ratio` is a number of cards, so it sets the odds: ratios 3 and 4 give 7 cards, 3 of
            // them of the first type. Zero or less gives none.
            for (int n = 0; n < entry.ratio; ++n) {
                engine::GameObject& card =
                    engine::Instantiate(_settings.cardTemplate, &transform());
                auto* rect = card.GetComponent<engine::ui::RectTransform>();
                if (auto* container = card.GetComponent<ToolContainer>()) {
                    container->SetStat(entry.type);
                }
                if (rect == nullptr) {
                    continue; // a template without a rectangle cannot be laid out
                }
                rect->anchoredPosition = {0.0f, m_startingY};
                m_spinList.push_back(rect);
            }
        }
    }
    if (m_priceTxt != nullptr) {
        m_priceTxt->text = std::to_string(m_spinPrice) + " $";
    }
}

void ToolSpinner::Start() {
    // Whole degrees, as the wheel was designed: 7 cards stand 51 degrees apart, not 51.43.
    const int count = static_cast<int>(m_spinList.size());
    m_angleGap = count > 0 ? static_cast<float>(360 / count) : 0.0f;
    m_width = m_spinList.empty() ? 0.0f : m_spinList.front()->sizeDelta.x * 0.5f;
    UpdateSpinGraphic();
}

void ToolSpinner::UpdateSpinGraphic() {
    for (std::size_t i = 0; i < m_spinList.size(); ++i) {
        engine::ui::RectTransform& card = *m_spinList[i];
        const float theta = glm::radians(m_currentAngl + m_angleGap * static_cast<float>(i));
        // Runs from 1 at the front to 0 at the back. At theta 0 a card has scale 1 and stands at
        // m_startingY; at 90 degrees it has scale 0.65 and y is 50 more; at 180 degrees, 0.3 and
        // 100 more.
        const float a = std::cos(theta) * 0.5f + 0.5f;
        const float scale = 0.3f + 0.7f * std::clamp(a, 0.0f, 1.0f);
        card.transform().SetLocalScale({scale, scale, 1.0f});
        const float x = std::sin(theta) * m_radius;
        const float oldX = card.anchoredPosition.x;
        // True when either side edge met or passed x = 0 in this step: with a half-width of 50,
        // moving from 60 to 40 gives (40 - 50) * (60 - 50) = -100. It needs the old x, so the new
        // position is written last.
        const bool crosses =
            (x + m_width) * (oldX + m_width) <= 0.0f || (x - m_width) * (oldX - m_width) <= 0.0f;
        if (crosses) {
            if (scale > 0.75f) {
                card.transform().SetAsLastSibling();
            } else {
                card.transform().SetAsFirstSibling();
            }
        }
        card.anchoredPosition = {x, (1.0f - a) * 100.0f + m_startingY};
    }
}

void ToolSpinner::Spin() {
    if (m_isSpinning) {
        return;
    }
    // Charged after the check above, so a press during a spin costs nothing.
    if (!Belongings::SetupMoney(-m_spinPrice)) {
        return; // no money, no spin (the HUD says so)
    }
    std::uniform_real_distribution<float> kick(350.0f, 600.0f);
    std::uniform_int_distribution<int> direction(0, 1);
    const float r = kick(_random);
    const float d = static_cast<float>(direction(_random));
    m_isSpinning = true;
    // d is 0 or 1, so the factor is -1 or 1: either direction, at equal odds.
    m_currentRotateSpeed += r * (d - 0.5f) * 2.0f;
}

void ToolSpinner::TrySpin() {
    StartSpin(m_spinForce);
}

void ToolSpinner::StartSpin(float speedChange) {
    m_isSpinning = true;
    m_currentRotateSpeed += speedChange;
}

void ToolSpinner::Update() {
    if (!m_isSpinning) {
        return;
    }
    // Squaring compares the size of the speed whichever way the wheel turns.
    if (m_currentRotateSpeed * m_currentRotateSpeed > STOP_SPEED * STOP_SPEED) {
        const float dt = engine::Time::deltaTime();
        m_currentAngl += m_currentRotateSpeed * dt;
        m_currentRotateSpeed *= 1.0f - m_spinDrag * dt;
        if (m_currentAngl > 360.0f) {
            m_currentAngl -= 360.0f;
        } else if (m_currentAngl < 0.0f) {
            m_currentAngl += 360.0f;
        }
        UpdateSpinGraphic();
        return;
    }
    StopOnFrontCard();
}

void ToolSpinner::StopOnFrontCard() {
    m_isSpinning = false; // the speed left over (at most 5) stays for the next spin
    const auto& children = transform().children();
    if (children.empty()) {
        return;
    }
    engine::Transform* front = children.back();
    const auto it = std::find_if(
        m_spinList.begin(), m_spinList.end(),
        [front](const engine::ui::RectTransform* r) { return &r->transform() == front; });
    // When the last child is not a listed card, the earlier selection stays and no menu opens.
    if (it == m_spinList.end()) {
        return;
    }
    const auto* container = front->gameObject().GetComponent<ToolContainer>();
    m_selectedStatSO = container != nullptr ? container->m_statSO : nullptr;
    // Brings the winner to angle 0: with 7 cards, index 2 gives -102, and -102 + 51 * 2 = 0.
    m_currentAngl = -static_cast<float>(it - m_spinList.begin()) * m_angleGap;
    UpdateSpinGraphic();
    if (DigToolManager* tools = DigToolManager::Instance) {
        tools->OpenPowerupMenu(m_selectedStatSO, false);
    }
}

} // namespace game
