#pragma once
// The tutorial's layer over the HUD: the look hint (a finger dragging across the screen),
// the move hint (a joystick whose knob circles), and the instruction box with one short
// translated sentence that pops in each time the text changes.
//
// The instruction at index i is the translation of m_keyTutors[i]; an empty term (or an
// index past the list) shows an empty box. The main chain shows indices 2 to 9 and the
// battery chain 9 to 12, so the list needs at least 13 terms (TutorialBuilder.h has them).
#include "engine/tween/Tween.h"
#include "game/ui/BasePanel.h"
#include "game/ui/ILocalizedWindow.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
}
namespace engine::ui {
class CanvasGroup;
class Text;
} // namespace engine::ui

namespace game {

class PanelTutorial : public BasePanel, public ILocalizedWindow {
public:
    // The box's appear animation: from this scale and transparent to full size and opaque.
    static constexpr std::string_view APPEAR_STATE = "ui_tutor";
    static constexpr float APPEAR_SECONDS = 0.35f; // game seconds
    static constexpr float APPEAR_FROM_SCALE = 0.6f;

    engine::ui::CanvasGroup* tutorMove = nullptr;   // the move hint
    engine::ui::CanvasGroup* tutorRotate = nullptr; // the look hint
    engine::ui::Text* txtContent = nullptr;         // its parent object is the instruction box
    engine::ui::CanvasGroup* m_boxGroup = nullptr;  // on the box, faded by the animation; optional

    std::vector<std::string> m_keyTutors;
    int m_currentTutor = 1;

    // Show: activate and make opaque; hide: deactivate.
    void ShowTutorMove();
    void HideTutorMove();
    void ShowTutorRotate();
    void HideTutorRotate();
    // Shows or hides the instruction box.
    void ActiveTutorText(bool active);
    // Plays the appear animation from its start and shows instruction `i`.
    void ForceShowTutor(int i);
    void ShowNextTutor() { ForceShowTutor(m_currentTutor + 1); }
    // Translates the current instruction again (the UI manager calls it after a language
    // change).
    void OnChangeLanguage() override;

    [[nodiscard]] engine::GameObject* box() const;
    // Times the appear animation was started.
    [[nodiscard]] int appearCount() const { return _appearCount; }

protected:
    void OnDestroy() override;

private:
    void PlayAppear();
    void ShowText();

    int _appearCount = 0;
    engine::Tween _appear;
};

} // namespace game
