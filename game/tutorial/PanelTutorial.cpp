/*
 * Shows and hides the two hint groups and drives the instruction box, which is found through
 * txtContent rather than stored. ForceShowTutor restarts the appear animation, records the index
 * and writes the text; a language change rewrites the text from the same index without animating.
 * Activating the box is a separate step, ActiveTutorText. The running tween holds plain pointers
 * to the box and its group, so it is tagged with this panel and killed in OnDestroy.
 */
#include "game/tutorial/PanelTutorial.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/locale/Locale.h"
#include "engine/tween/TweenRunner.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace game {

namespace {

void ShowGroup(engine::ui::CanvasGroup* group) {
    if (group != nullptr) {
        group->gameObject().SetActive(true);
        group->alpha = 1.0f;
    }
}

void HideGroup(engine::ui::CanvasGroup* group) {
    if (group != nullptr) {
        group->gameObject().SetActive(false);
    }
}

} // namespace

void PanelTutorial::ShowTutorMove() {
    ShowGroup(tutorMove);
}
void PanelTutorial::HideTutorMove() {
    HideGroup(tutorMove);
}
void PanelTutorial::ShowTutorRotate() {
    ShowGroup(tutorRotate);
}
void PanelTutorial::HideTutorRotate() {
    HideGroup(tutorRotate);
}

engine::GameObject* PanelTutorial::box() const {
    if (txtContent == nullptr) {
        return nullptr;
    }
    // A text without a parent serves as its own box.
    engine::Transform* parent = txtContent->transform().parent();
    return parent != nullptr ? &parent->gameObject() : &txtContent->gameObject();
}

void PanelTutorial::ActiveTutorText(bool active) {
    if (engine::GameObject* b = box()) {
        b->SetActive(active);
    }
}

void PanelTutorial::ForceShowTutor(int i) {
    PlayAppear();
    // ShowText reads this index, so it must be set first.
    m_currentTutor = i;
    ShowText();
}

void PanelTutorial::OnChangeLanguage() {
    ShowText();
}

void PanelTutorial::ShowText() {
    if (txtContent == nullptr) {
        return;
    }
    // With 13 terms, 0 to 12 are known; -1 and 13 give an empty term, which blanks the text
    // without a translation lookup.
    const bool known =
        m_currentTutor >= 0 && static_cast<std::size_t>(m_currentTutor) < m_keyTutors.size();
    const std::string& term =
        known ? m_keyTutors[static_cast<std::size_t>(m_currentTutor)] : std::string();
    txtContent->text = term.empty() ? std::string() : engine::Locale::Translate(term);
}

void PanelTutorial::PlayAppear() {
    ++_appearCount;
    engine::GameObject* b = box();
    if (b == nullptr) {
        return;
    }
    engine::Transform* boxTransform = &b->transform();
    // Two tweens at once would both write the box's scale and alpha.
    _appear.Kill();
    if (!engine::Tweens::IsInstalled()) {
        // Nothing animates: show the box at rest at once.
        boxTransform->SetLocalScale(engine::Vec3(1.0f));
        if (m_boxGroup != nullptr) {
            m_boxGroup->alpha = 1.0f;
        }
        return;
    }
    // One progress value drives both the pop of the scale and the fade.
    engine::ui::CanvasGroup* group = m_boxGroup;
    _appear = engine::Tweens::Runner()
                  .FromTo<float>(
                      [boxTransform, group](float t) {
                          // OUT_BACK overshoots before it settles: t = 1.1 gives 0.6 + 0.4 * 1.1 =
                          // 1.04, the pop. Alpha has no use for values above 1 and is clamped.
                          const float s = APPEAR_FROM_SCALE + (1.0f - APPEAR_FROM_SCALE) * t;
                          boxTransform->SetLocalScale(engine::Vec3(s, s, 1.0f));
                          if (group != nullptr) {
                              group->alpha = std::clamp(t, 0.0f, 1.0f);
                          }
                      },
                      0.0f, 1.0f, APPEAR_SECONDS)
                  .SetEase(engine::Ease::OUT_BACK)
                  .SetTarget(this);
}

void PanelTutorial::OnDestroy() {
    if (engine::Tweens::IsInstalled()) {
        engine::Tweens::Runner().KillTarget(this);
    }
}

} // namespace game
