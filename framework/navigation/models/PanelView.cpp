/*
 * Moves a panel on and off the screen as a chain of steps, each of which gets a function to call
 * when it is done. OpenPanel shows the panel, queues its entry and then a step that reports
 * OnOpened; ClosePanel queues the exit around a step that calls Close. The chains are separate
 * members, made on demand and dropped by their cleanup step. Crossfades share one full-screen
 * image between the leaving and the entering panel, and its active state tells the second whether
 * the screen is already covered.
 */
#include "framework/navigation/models/PanelView.h"

#include <deque>
#include <string>
#include <utility>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Image.h"
#include "framework/navigation/Nav.h"
#include "framework/navigation/PopupManager.h"
#include "framework/navigation/models/PanelParams.h"

namespace Qelvane::Plugins::QelNavigation::Models {
namespace {

using engine::tween::Ease;

constexpr float kFadeSeconds = 0.3f;
constexpr float kSlideSeconds = 0.7f;
// How far above its place a sliding panel starts and ends, in canvas units.
constexpr float kSlideOffset = 1200.0f;

float AlphaOf(const engine::ui::Image& image) { return image.GetColor().a; }

void SetAlpha(engine::ui::Image& image, float alpha) {
  engine::Color color = image.GetColor();
  color.a = alpha;
  image.SetColor(color);
}

// Lets the popup manager open waiting popups again; without a manager it does nothing.
void AllowQueuedPopups() {
  if (PopupManager* popups = Nav::Popup()) popups->ShouldOpenPopup = true;
}

}  // namespace

// Runs queued steps one after another. A step has to call its continuation exactly once: without
// the call the chain stalls with running still true, and a second call would start the following
// step too early.
struct PanelView::TransitionChain : std::enable_shared_from_this<TransitionChain> {
  std::deque<Step> steps;
  bool running = false;

  void Run() {
    if (!running) Next();
  }

  void Next() {
    // Keeps the chain alive while a step runs, because the cleanup steps reset the panel's own
    // pointer to it. The continuation holds it in the same way until a tween ends.
    std::shared_ptr<TransitionChain> self = shared_from_this();
    if (steps.empty()) {
      running = false;
      return;
    }
    running = true;
    // The step is taken off the queue before it is called, since it may continue at once and
    // re-enter Next, which must then find the following step in front.
    Step step = std::move(steps.front());
    steps.pop_front();
    step([self] { self->Next(); });
  }
};

// While an earlier chain is unfinished the same one is returned, so new steps wait behind those
// already queued.
std::shared_ptr<PanelView::TransitionChain>& PanelView::Pending(std::shared_ptr<TransitionChain>& chain) {
  if (!chain) chain = std::make_shared<TransitionChain>();
  return chain;
}

// Callers get a copy, so changing it does not affect the panel; ChangeTransition alters the
// request in use.
std::shared_ptr<PanelParams> PanelView::GetParameters() const {
  return parameters_ ? parameters_->CreateShallowCopy() : nullptr;
}

// The request object is shared with whoever opened the panel, so they see the change too.
// ClosePanel reads the type when it is called, so a change after that has no effect on that close.
void PanelView::ChangeTransition(PanelTransitionType transitionType) {
  if (parameters_) parameters_->TransitionType = transitionType;
}

void PanelView::Open(const std::shared_ptr<PanelParams>& params) { ContentBase::Open(params); }

void PanelView::OpenPanel(const std::shared_ptr<PanelParams>& params) {
  parameters_ = params;
  Open(params);
  // A local copy is needed because without animation the whole chain, including the reset of
  // openingTransition_, runs inside Run below.
  std::shared_ptr<TransitionChain> chain = Pending(openingTransition_);
  switch (params ? params->TransitionType : PanelTransitionType::None) {
    case PanelTransitionType::Slide:
      chain->steps.push_back(SlideInStep());
      break;
    case PanelTransitionType::Crossfade: {
      const engine::ui::Image* image = params->TransitionImage.Get();
      // The panel that left may have left the image over the screen for this one to uncover.
      if (image == nullptr || !image->GetGameObject().ActiveSelf()) chain->steps.push_back(FadeOutStep());
      chain->steps.push_back(FadeInStep());
      break;
    }
    // Also taken for a null request.
    default:
      chain->steps.push_back([this](const std::function<void()>& next) {
        log_.Debug("None Transition");
        AllowQueuedPopups();
        next();
      });
      break;
  }
  // Queued last for every transition, so OnOpened is reported whichever entry was chosen.
  chain->steps.push_back([this](const std::function<void()>& next) {
    OnOpened();
    CleanupOpening();
    next();
  });
  chain->Run();
}

// NextTransitionType must be set before this call, and a crossfade there outranks this panel's own
// transition. A sliding panel followed by a crossfading one does not slide out: it fades the image
// in over 0.3 s, closes behind it and leaves it active, so the next panel only has to uncover the
// screen. With no transition on either side the panel closes before this call returns, unless an
// earlier close is still running.
void PanelView::ClosePanel() {
  const PanelTransitionType leaving = parameters_ ? parameters_->TransitionType : PanelTransitionType::None;
  const PanelTransitionType next = NextTransitionType;
  std::shared_ptr<TransitionChain> chain = Pending(closingTransition_);
  Step end = [this](const std::function<void()>& then) {
    Close();
    CleanupClosing();
    then();
  };
  if (next == PanelTransitionType::Crossfade) {
    // The next panel uncovers the screen; this one only covers it.
    chain->steps.push_back(FadeOutStep());
    chain->steps.push_back(std::move(end));
  } else if (leaving == PanelTransitionType::Slide) {
    chain->steps.push_back(SlideOutStep());
    chain->steps.push_back(std::move(end));
  } else if (leaving == PanelTransitionType::Crossfade) {
    chain->steps.push_back(FadeOutStep());
    chain->steps.push_back(std::move(end));
    // The next panel does not crossfade and so will not remove the image; this step uncovers the
    // screen after the panel has closed.
    chain->steps.push_back(FadeInStep());
  } else {
    log_.Debug("None Transition");
    chain->steps.push_back(std::move(end));
  }
  chain->Run();
}

// On null the fade steps continue directly, so a missing image costs the effect but not the
// opening or closing itself.
engine::ui::Image* PanelView::TransitionImage() {
  engine::ui::Image* image = parameters_ ? parameters_->TransitionImage.Get() : nullptr;
  if (image == nullptr) {
    std::string message = "Panel ";
    message += ContentType;
    message += " crossfades without a transition image; the fade is skipped.";
    engine::Log::Error(message);
  }
  return image;
}

PanelView::Step PanelView::FadeOutStep() {
  return [this](std::function<void()> next) {
    log_.Debug("Fade Out Transition");
    engine::ui::Image* image = TransitionImage();
    if (image == nullptr) {
      next();
      return;
    }
    // The alpha is cleared before the image is activated, so a value left from an earlier fade
    // does not flash up.
    SetAlpha(*image, 0.0f);
    image->GetGameObject().SetActive(true);
    engine::tween::Fade(*image, &AlphaOf, &SetAlpha, 1.0f, kFadeSeconds)
        .SetEase(Ease::InBack)
        .SetUpdate(true)
        .SetTarget(*this)
        .OnComplete(std::move(next));
  };
}

// Starts from the alpha the image has now, which is 1 after a completed fade out. The image is
// looked up again when the tween ends, as it may be gone by then, and the chain continues either
// way.
PanelView::Step PanelView::FadeInStep() {
  return [this](std::function<void()> next) {
    log_.Debug("Fade In Transition");
    engine::ui::Image* image = TransitionImage();
    if (image == nullptr) {
      next();
      return;
    }
    engine::tween::Fade(*image, &AlphaOf, &SetAlpha, 0.0f, kFadeSeconds)
        .SetEase(Ease::InBack)
        .SetUpdate(true)
        .SetTarget(*this)
        .OnComplete([image = engine::Ref<engine::ui::Image>(image), next = std::move(next)] {
          if (engine::ui::Image* faded = image.Get()) faded->GetGameObject().SetActive(false);
          next();
        });
  };
}

PanelView::Step PanelView::SlideInStep() {
  return [this](std::function<void()> next) {
    log_.Debug("Slide In Transition");
    // The panel is already active, so it is moved out of place before the tween brings it down
    // from 1200 to 0.
    GetTransform().SetLocalPosition(engine::Vector3(0.0f, kSlideOffset, 0.0f));
    // The panel counts as opened as soon as it begins to move.
    engine::tween::MoveLocalY(GetTransform(), 0.0f, kSlideSeconds)
        .SetEase(Ease::OutExpo)
        .SetUpdate(true)
        .SetTarget(*this)
        .OnStart(std::move(next));
  };
}

PanelView::Step PanelView::SlideOutStep() {
  return [this](std::function<void()> next) {
    log_.Debug("Slide Out Transition");
    engine::tween::MoveLocalY(GetTransform(), kSlideOffset, kSlideSeconds)
        .SetEase(Ease::OutExpo)
        .SetUpdate(true)
        .SetTarget(*this)
        .OnComplete([this, next = std::move(next)] {
          // This runs the queued close step first, so the rotation is set on a panel that has
          // already been closed.
          next();
          GetTransform().SetLocalRotation(engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
        });
  };
}

// After a slide or a crossfade this is where popups are allowed again, once OnOpened has run.
// Dropping the pointer gives the next OpenPanel a new chain, while steps still queued in the old
// one run on.
void PanelView::CleanupOpening() {
  log_.Debug("Cleanup OpeningTransition");
  AllowQueuedPopups();
  openingTransition_.reset();
}

// Runs right after Close, so in a crossfade the image may still be fading when the pointer is
// dropped; the running chain keeps itself alive until then.
void PanelView::CleanupClosing() {
  log_.Debug("Cleanup ClosingTransition");
  closingTransition_.reset();
}

}  // namespace Qelvane::Plugins::QelNavigation::Models
