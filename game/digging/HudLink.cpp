/*
 * Looks up the HUD and particle manager instances afresh on each call and keeps no pointer to
 * them. A missing one makes the call do nothing, or return false or null, which the tools use to
 * choose their own effect.
 */
#include "game/digging/HudLink.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "game/ui/PanelGP.h"
#include "game/ui/ParticleManager.h"
#include "game/ui/TypeNoti.h"
#include "game/ui/UIManager.h"

namespace game {

void HudLink::TurnOffAutoDig() {
    UIManager* ui = UIManager::Instance;
    if (ui != nullptr && ui->panelGameplay != nullptr && ui->panelGameplay->autoDig()) {
        ui->panelGameplay->AutoDig();
    }
}

void HudLink::ShowBatteryEmpty() {
    if (UIManager* ui = UIManager::Instance) {
        ui->Notify("Battery Empty", TypeNoti::WARNING, true);
        // The notice does not depend on the gameplay panel; only the refill popup is skipped
        // without one.
        if (ui->panelGameplay != nullptr) {
            ui->panelGameplay->ShowFillBattery();
        }
    }
}

bool HudLink::PlayDust(const engine::Vec3& position, const engine::Vec3& euler) {
    ParticleManager* particles = ParticleManager::Instance;
    // False also covers a manager without a dust particle, so ShovelScript::PlayEffect can then
    // play its fallback puff.
    if (particles == nullptr || particles->m_dustParticle == nullptr) {
        return false;
    }
    particles->PlayParticleAtPosition(position, euler, particles->m_dustParticle);
    return true;
}

engine::ParticleSystem* HudLink::ContinuousDust() {
    ParticleManager* particles = ParticleManager::Instance;
    return particles != nullptr ? particles->m_dustContinous : nullptr;
}

void HudLink::PlayAt(engine::ParticleSystem& particle, const engine::Vec3& position,
                     const engine::Vec3& euler) {
    // Placed and turned before playing. The angles are local, so a rotated parent turns the effect
    // further.
    particle.transform().SetPosition(position);
    particle.transform().SetLocalEulerAngles(euler);
    particle.Play();
}

} // namespace game
