/*
 * Runs the rating popup from slide-in to the store review. ShowPopup resets the parts and slides
 * the panel in, OnStarClick leads to the feedback panel or to RateAndReview, and HidePopup slides
 * the panel out and then asks for an interstitial. _sequence1 belongs to the panel's slide and
 * _sequence2 to the feedback move, so one can be replaced without touching the other. The review
 * runs beside this as routines that pass a ticket from InitReview to LaunchReview through _ticket.
 */
#include "game/rate/RatePackage.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/monetisation/RatePrompt.h"

namespace game {

namespace {

void SetShown(engine::GameObject* object, bool shown) {
    if (object != nullptr) {
        object->SetActive(shown);
    }
}

// Drives y alone and leaves x as it is. The tween starts from wherever the rect is, so a caller
// that needs a fixed start must place the rect first.
engine::Tween MoveY(engine::ui::RectTransform* rect, float to, float seconds) {
    return engine::Tweens::Runner()
        .To<float>([rect] { return rect->anchoredPosition.y; },
                   [rect](float y) { rect->anchoredPosition.y = y; }, to, seconds)
        .SetTarget(rect);
}

} // namespace

// Held by shared pointer in both the routine and the service's callback, so a callback that comes
// after the routine was stopped still writes to live memory.
struct RatePackage::Answer {
    bool answered = false;
    bool ok = false;
    engine::ReviewTicket ticket;
};

void RatePackage::Start() {
    if (btnBackdrop != nullptr) {
        // The Ref is tested before use, so a click that arrives after this component is destroyed
        // does nothing.
        btnBackdrop->onClick.Subscribe([self = engine::Ref<RatePackage>(this)] {
            if (self && self->_backdropLive) {
                self->HidePopup();
            }
        });
    }
    // Passing false keeps a failure quiet: _ticket just stays null and LaunchReview asks again if
    // the player gives five stars.
    _preparation = StartRoutine(InitReview(false));
}

// The flag is static and holds back ads, so it must not stay set when the popup is disabled or
// destroyed before its closing animation has finished.
void RatePackage::OnDisable() {
    RatePrompt::popupShowing = false;
}

// The tweens hold plain pointers to this component and its UI parts, so they must not run on after
// it.
void RatePackage::OnDestroy() {
    _sequence1.Kill();
    _sequence2.Kill();
}

void RatePackage::ShowPopup() {
    RatePrompt::popupShowing = true;
    if (txtNameGame != nullptr) {
        txtNameGame->text = productName;
    }
    SetShown(objSubmitGray, true);
    SetShown(objSubmitGreen, false);
    for (engine::GameObject* star : starsOn) {
        SetShown(star, false);
    }
    showFB = false;
    SetShown(canvas, true);
    _backdropLive = false;
    // Without a panel or a group there is nothing to animate: the popup is simply on, and the
    // backdrop works at once.
    if (container == nullptr || canvasGroup == nullptr) {
        _backdropLive = true;
        return;
    }
    // Set before the tween is made, since MoveY starts at the current y: here from -852 up to 0 in
    // 0.2 s.
    container->anchoredPosition = {0.0f, -panelHeight};
    _sequence1.Kill();
    engine::TweenRunner& tweens = engine::Tweens::Runner();
    _sequence1 = tweens.CreateSequence();
    _sequence1.Append(tweens.FromTo(&canvasGroup->alpha, 0.0f, 1.0f, effectTime))
        .Join(MoveY(container, 0.0f, effectTime));
    _sequence1.SetTarget(this).OnComplete([this] { _backdropLive = true; });
}

void RatePackage::HidePopup() {
    // Turned off first, so further backdrop taps during the slide-out are ignored.
    _backdropLive = false;
    _sequence1.Kill();
    // The order matters: popupShowing is cleared before the interstitial is asked for, because the
    // ads facade holds interstitials back while it is set.
    auto done = [this] {
        RatePrompt::popupShowing = false;
        SetShown(canvas, false);
        if (requestInterstitial) {
            requestInterstitial(0, AdsAdapter::where::inter_rate);
        } else if (AdsAdapter::Instance != nullptr) {
            AdsAdapter::Instance->ShowInterstitial(0, AdsAdapter::where::inter_rate, false, {}, {});
        }
    };
    if (container == nullptr || canvasGroup == nullptr) {
        done();
        return;
    }
    engine::TweenRunner& tweens = engine::Tweens::Runner();
    _sequence1 = tweens.CreateSequence();
    _sequence1.Append(MoveY(container, -panelHeight, effectTime))
        .Join(tweens.FromTo(&canvasGroup->alpha, 1.0f, 0.0f, effectTime));
    _sequence1.SetTarget(this).OnComplete(done);
}

void RatePackage::OnStarClick(int value) {
    SetShown(objSubmitGray, false);
    SetShown(objSubmitGreen, true);
    // Value is zero-based. A tap on the third star passes 2, lights indices 0 to 2 and, being
    // below 4, opens the feedback; only 4 goes on to the review.
    for (int i = 0; i < STARS; ++i) {
        SetShown(starsOn[static_cast<std::size_t>(i)], i <= value);
    }
    if (value < STARS - 1) {
        ShowFeedback();
    } else {
        RateAndReview();
    }
}

void RatePackage::ShowFeedback() {
    // Later taps on the lower stars only relight the row; the move and the growing panel are not
    // replayed.
    if (showFB) {
        return;
    }
    showFB = true;
    if (feedbackObj != nullptr) {
        feedbackObj->SetActive(true);
        feedbackObj->transform().SetLocalScale(engine::Vec3(0.0f));
    }
    SetShown(titleObject, false);
    _sequence2.Kill();
    if (starRow == nullptr || topPoint == nullptr || feedbackObj == nullptr) {
        return;
    }
    engine::TweenRunner& tweens = engine::Tweens::Runner();
    engine::ui::RectTransform* row = starRow;
    engine::Transform* panel = &feedbackObj->transform();
    _sequence2 = tweens.CreateSequence();
    _sequence2
        .Append(tweens
                    .To<engine::Vec2>([row] { return row->anchoredPosition; },
                                      [row](engine::Vec2 p) { row->anchoredPosition = p; },
                                      topPoint->anchoredPosition, effectTime)
                    .SetTarget(row))
        .Join(tweens
                  .To<engine::Vec3>([panel] { return panel->localScale(); },
                                    [panel](engine::Vec3 s) { panel->SetLocalScale(s); },
                                    engine::Vec3(1.0f), effectTime)
                  .SetTarget(panel));
    _sequence2.SetTarget(this);
}

// The review routine starts before the close and runs alongside the slide-out; neither waits for
// the other.
void RatePackage::RateAndReview() {
    StartRoutine(LaunchReview());
    HidePopup();
}

engine::Routine RatePackage::InitReview(bool force) {
    if (m_reviewService == nullptr) {
        if (force) {
            static_cast<void>(DirectlyOpen());
        }
        co_return;
    }
    auto answer = std::make_shared<Answer>();
    m_reviewService->RequestReviewFlow(
        [answer](bool ok, const engine::ReviewTicket& ticket, const std::string& /*error*/) {
            answer->ok = ok;
            answer->ticket = ticket;
            answer->answered = true;
        });
    // A plain pointer in the awaited predicate: the frame's shared pointer keeps the answer.
    const Answer* seen = answer.get();
    co_await engine::Wait::Until([seen] { return seen->answered; });
    if (answer->ok) {
        _ticket = std::make_unique<engine::ReviewTicket>(answer->ticket);
    } else if (force) {
        static_cast<void>(DirectlyOpen());
    }
}

// Uses the prepared ticket if there is one, otherwise requests one and waits for it. No service, a
// refused request and a failed launch each end in DirectlyOpen.
engine::Routine RatePackage::LaunchReview() {
    if (_ticket == nullptr) {
        // No ticket yet: prepare again, this time opening the store page on failure.
        StopRoutine(_preparation);
        if (m_reviewService == nullptr) {
            static_cast<void>(DirectlyOpen());
            co_return;
        }
        // A fresh Answer keeps the two requests apart: a late reply to the stopped preparation
        // lands in its own Answer and cannot replace this one's ticket.
        auto prepared = std::make_shared<Answer>();
        m_reviewService->RequestReviewFlow(
            [prepared](bool ok, const engine::ReviewTicket& ticket, const std::string&) {
                prepared->ok = ok;
                prepared->ticket = ticket;
                prepared->answered = true;
            });
        const Answer* preparing = prepared.get();
        co_await engine::Wait::Until([preparing] { return preparing->answered; });
        if (!prepared->ok) {
            static_cast<void>(DirectlyOpen());
            co_return;
        }
        _ticket = std::make_unique<engine::ReviewTicket>(prepared->ticket);
    }
    auto launched = std::make_shared<Answer>();
    m_reviewService->LaunchReviewFlow(*_ticket, [launched](bool ok, const std::string&) {
        launched->ok = ok;
        launched->answered = true;
    });
    const Answer* launching = launched.get();
    co_await engine::Wait::Until([launching] { return launching->answered; });
    // Released only after the answer, as the service was handed the ticket itself. A ticket serves
    // one launch, so another five-star tap requests a new one.
    _ticket.reset();
    if (!launched->ok) {
        static_cast<void>(DirectlyOpen());
    }
}

engine::OpenResult RatePackage::DirectlyOpen() {
    return openUrl ? openUrl(storePage) : engine::Device::OpenURL(storePage);
}

} // namespace game
