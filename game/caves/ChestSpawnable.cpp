/*
 * Opens a dug-out chest in two steps and builds the prefab it comes from. The interact holds the
 * body still, starts the base opening and marks the find collected; OpenDone later picks the
 * rewards and hands them to the popup. Both steps look for the find's record on the same carrier,
 * so m_specialData has to point at the object holding it, or stay null when that is the chest
 * itself. The prefab joins the chest to its lid animator, solid shape and pick-up.
 */
#include "game/caves/ChestSpawnable.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "game/caves/CaveLooks.h"
#include "game/caves/PopupReward.h"
#include "game/finds/ChestCollectable.h"
#include "game/finds/ChestKindSO.h"
#include "game/finds/ISpecialData.h"
#include "game/finds/RareGenerator.h"
#include "game/ores/OreObjectSettings.h"
#include "game/ui/UIManager.h"

#include <cstdio>

namespace game {

void ChestSpawnable::ClickInteract() {
    // Keeps a repeated interact from marking the find again.
    if (opened()) {
        return;
    }
    if (auto* body = gameObject().GetComponent<engine::RigidBody>()) {
        body->SetKinematic(true); // it lies on the shape that the opening takes away
    }
    Chest::ClickInteract();
    engine::GameObject& carrier =
        m_specialData != nullptr ? m_specialData->gameObject() : gameObject();
    const ISpecialData* special = carrier.GetComponent<ISpecialData>();
    if (special == nullptr) {
        // Nothing says which find this is: it cannot be remembered, and would come back.
        std::fprintf(stderr, "orevein: a buried chest without its find record was opened\n");
        return;
    }
    RareGenerator::SetRareCollected(special->SpecialRareData().m_index, RareGenerator::CHEST_KEY);
}

void ChestSpawnable::OpenDone() {
    Chest::OpenDone();
    PopupReward* popup = m_popup;
    // The manager holds its popup under another type, so the cast gives null for a different
    // popup, and nothing is shown.
    if (popup == nullptr && UIManager::Instance != nullptr) {
        popup = dynamic_cast<PopupReward*>(UIManager::Instance->popupReward);
    }
    if (popup == nullptr) {
        return;
    }
    // The chest's own list wins; the asset's amounts are used only when this list is empty.
    if (!dataRw.empty()) {
        popup->ShowInfor(dataRw);
        return;
    }
    engine::GameObject& carrier =
        m_specialData != nullptr ? m_specialData->gameObject() : gameObject();
    const ISpecialData* special = carrier.GetComponent<ISpecialData>();
    const auto* kind =
        special != nullptr
            ? dynamic_cast<const ChestKindSO*>(special->SpecialRareData().m_specialStats)
            : nullptr;
    // The line order is fixed, so each kind keeps its row. With 50 money, 0 lamps and 2 dynamite,
    // rows 0 and 2 show and row 1 is hidden.
    if (kind != nullptr) {
        popup->ShowInfor({{TypeReward::Money, kind->m_money},
                          {TypeReward::Lamp, kind->m_lamps},
                          {TypeReward::Dynamite, kind->m_dynamite}});
    } else {
        popup->ShowInfor(dataRw);
    }
}

engine::Prefab MakeBuriedChestPrefab(const OreObjectSettings& settings) {
    // The settings are captured by copy, because the prefab's function runs after this call's
    // reference may be gone.
    return {"BuriedChest", [settings](engine::GameObject& o) {
                // The sensing volume reaches past the chest's corners, so it is thrown only
                // once the hole has cleared it all round.
                constexpr float SENSE = 0.75f; // metres
                constexpr float MASS = 4.0f;   // kg
                o.layer = settings.m_itemLayer;
                // Centred half the height up, so the box stands on the object's origin instead of
                // reaching below it.
                auto& solid = o.AddComponent<engine::BoxCollider>(
                    engine::Vec3{CHEST_WIDTH, CHEST_HEIGHT, CHEST_DEPTH},
                    engine::Vec3{0.0f, CHEST_HEIGHT * 0.5f, 0.0f});
                auto& sense = o.AddComponent<engine::SphereCollider>(
                    SENSE, engine::Vec3{0.0f, CHEST_HEIGHT * 0.5f, 0.0f});
                // A trigger, so the sphere senses without pushing; it starts disabled, just as the
                // body starts kinematic.
                sense.SetTrigger(true);
                sense.SetEnabled(false);
                o.AddComponent<engine::RigidBody>(engine::RigidBodySettings{
                    .mass = MASS, .angularDrag = 0.5f, .isKinematic = true});
                AddChestLook(o, false, false);
                auto& animator = o.AddComponent<engine::Animator>(MakeChestController());
                auto& chest = o.AddComponent<ChestSpawnable>();
                chest.animator = &animator;
                chest.clip = CHEST_OPEN_STATE;
                // Named outright because the object has two colliders, and opening must take away
                // the solid one.
                chest.m_body = &solid;
                auto& pickup = o.AddComponent<ChestCollectable>();
                pickup.m_detectionLayers = settings.m_groundLayers;
                // Scales the force with the mass, then halves it, so each kilogram gets half the
                // settings' push. A force of 10 for a mass of 2 gives 10 * 4 / 2 * 0.5 = 10.
                pickup.m_launchForce = settings.m_launchForce * MASS / settings.m_mass * 0.5f;
                pickup.m_triggerCollider = &sense;
                pickup.m_itemLayer = settings.m_itemLayer;
                pickup.m_pickupLayer = settings.m_pickupLayer;
                pickup.m_clearRadius = SENSE;
                pickup.m_interactable = &chest;
            }};
}

} // namespace game
