/*
 * Builds the pieces of the match display in code, one builder function for each. A builder
 * receives an empty root, creates the children and sets on the piece's component the references it
 * needs. The builders are wrapped as templates and handed out as one bundle; placing the display
 * instantiates those that belong on the match screen and pins some of them to its edges. The
 * shooter's label can also be built straight onto a shooter, without a template.
 */
#include "content/MatchDisplayTemplates.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/localization/Localization.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "gameplay/display/DragToShootElement.h"
#include "gameplay/display/GameGreetingTextElement.h"
#include "gameplay/display/GoalAnimBehaviour.h"
#include "gameplay/display/GoalerInfoElement.h"
#include "gameplay/display/InGameProfileElement.h"
#include "gameplay/display/ResultElement.h"
#include "gameplay/display/ScoreElement.h"
#include "gameplay/display/TeamInfoContainerElement.h"
#include "gameplay/display/TimeUpAnimBehaviour.h"
#include "gameplay/display/TutorialCountDownBehaviour.h"
#include "gameplay/display/ZintarStageElement.h"

namespace Game::Zintar::Content {
namespace {

using engine::GameObject;
using engine::ui::RectTransform;
using engine::ui::Vector2;

constexpr Vector2 kReferenceScreen{1080.0f, 1920.0f};
constexpr float kPipSize = 48.0f;
constexpr float kPipSpacing = 16.0f;
constexpr float kRowHeight = 64.0f;
// The sparkles are laid out in left and right pairs, so an even number keeps the greeting
// balanced.
constexpr int kGreetingParticles = 4;

/// Centres the object's rectangle at position (from the parent's centre) with the size.
RectTransform& Place(GameObject& object, Vector2 position, Vector2 size) {
  RectTransform& rect = RectTransform::Of(object);
  // The anchors are not touched, so the position counts from the parent's centre only while they
  // keep their default.
  rect.SetSizeDelta(size);
  rect.SetAnchoredPosition(position);
  return rect;
}

/// Pins the object's rectangle to a point of its parent (0 to 1 across and up), at position from that point.
void Anchor(GameObject& object, Vector2 anchor, Vector2 position) {
  RectTransform& rect = RectTransform::Of(object);
  // With both anchors on one point the rectangle does not stretch, so the size its builder gave it
  // stays. An anchor of (0.5, 1) with position (0, -60) puts it 60 below the middle of the top
  // edge.
  rect.SetAnchorMin(anchor);
  rect.SetAnchorMax(anchor);
  rect.SetAnchoredPosition(position);
}

/// A centred child with a rectangle of the size.
GameObject& Child(GameObject& parent, const std::string& name, Vector2 position, Vector2 size) {
  GameObject& child = *GameObject::Create(name, &parent);
  Place(child, position, size);
  return child;
}

// Text may overflow both ways, so a string longer than its rectangle is shown whole instead of
// wrapped or cut. Raycasts are off so that labels do not take touches.
engine::ui::Text& AddText(GameObject& object, int fontSize, engine::Color color = engine::Color::White()) {
  auto* text = object.AddComponent<engine::ui::Text>();
  text->SetFontSize(fontSize);
  text->SetAlignment(engine::ui::TextAnchor::MiddleCenter);
  text->SetHorizontalOverflow(engine::ui::HorizontalWrapMode::Overflow);
  text->SetVerticalOverflow(engine::ui::VerticalWrapMode::Overflow);
  text->SetColor(color);
  text->SetRaycastTarget(false);
  return *text;
}

// The size describes the sprite, not the rectangle; each caller has already given the object a
// rectangle of the same size.
engine::ui::Image& AddImage(GameObject& object, const std::string& sprite, Vector2 size, engine::Color color) {
  auto* image = object.AddComponent<engine::ui::Image>();
  image->SetSprite(engine::ui::Sprite{sprite, size});
  image->SetColor(color);
  image->SetRaycastTarget(false);
  return *image;
}

void BuildStageBanner(GameObject& root) {
  Place(root, {0.0f, 0.0f}, {900.0f, 160.0f});
  GameObject& textObject = Child(root, "StageText", {0.0f, 0.0f}, {900.0f, 160.0f});
  engine::ui::Text& text = AddText(textObject, 96);
  auto* shadow = textObject.AddComponent<engine::ui::Shadow>();
  shadow->SetEffectDistance({4.0f, -4.0f});
  auto* outline = textObject.AddComponent<engine::ui::Outline>();
  outline->SetEffectDistance({3.0f, 3.0f});
  // Only the text is hidden. The root stays active, so the banner's component can run and bring
  // the text up.
  textObject.SetActive(false);
  auto* banner = root.AddComponent<Scripts::Views::Elements::ZintarStageElement>();
  banner->StageText = &text;
  banner->TextShadow = shadow;
  banner->TextOutline = outline;
}

void BuildScoreRow(GameObject& root) {
  // There is one gap fewer than there are pips: five pips, for example, would take 5 * 48 + 4 * 16
  // = 304 units.
  const float width = kScorePips * kPipSize + (kScorePips - 1) * kPipSpacing;
  Place(root, {0.0f, 0.0f}, {width, kRowHeight});
  auto* row = root.AddComponent<Scripts::Views::Elements::ScoreElement>();
  for (int i = 0; i < kScorePips; ++i) {
    // Centre of pip i, counted from the row's left edge. In the example of five pips the first is
    // at -152 + 24 = -128, each next one 64 further, and the last at 128, so the row is centred.
    const float x = -0.5f * width + 0.5f * kPipSize + static_cast<float>(i) * (kPipSize + kPipSpacing);
    // The faint slot and the bright pip are separate objects, the pip being the child: switching
    // the pip off leaves the empty slot in view.
    GameObject& slot = Child(root, "PipSlot" + std::to_string(i), {x, 0.0f}, {kPipSize, kPipSize});
    AddImage(slot, "ScorePipEmpty", {kPipSize, kPipSize}, engine::Color{1.0f, 1.0f, 1.0f, 0.35f});
    GameObject& pip = Child(slot, "Pip", {0.0f, 0.0f}, {kPipSize, kPipSize});
    AddImage(pip, "ScorePip", {kPipSize, kPipSize}, engine::Color{1.0f, 0.85f, 0.1f, 1.0f});
    // Pips are stored from left to right, so the index is also the place in the row.
    row->Pips.emplace_back(&pip);
  }
}

void BuildGreeting(GameObject& root) {
  Place(root, {0.0f, 0.0f}, kReferenceScreen);
  // Has no graphic and is never seen; the greeting uses only its rectangle.
  GameObject& area = Child(root, "SpawnArea", {0.0f, 200.0f}, {600.0f, 300.0f});
  // The text and the sparkles are both children of this object: they move together when it moves,
  // and hiding the text does not hide the sparkles.
  GameObject& parent = Child(root, "GreetingParent", {0.0f, 200.0f}, {600.0f, 160.0f});
  GameObject& textObject = Child(parent, "GreetingText", {0.0f, 0.0f}, {600.0f, 160.0f});
  engine::ui::Text& text = AddText(textObject, 88, engine::Color{1.0f, 0.9f, 0.2f, 1.0f});
  textObject.AddComponent<engine::ui::Outline>()->SetEffectDistance({3.0f, 3.0f});
  textObject.SetActive(false);
  auto* greeting = root.AddComponent<Scripts::Views::Elements::GameGreetingTextElement>();
  greeting->TextParent = &RectTransform::Of(parent);
  greeting->TextRect = &RectTransform::Of(textObject);
  greeting->SpawnArea = &RectTransform::Of(area);
  greeting->GreetingText = &text;
  greeting->DefaultScale = engine::Vector3(0.6f);
  greeting->LastScale = engine::Vector3(1.2f);
  greeting->Movement = {0.0f, 180.0f};
  greeting->HorizontalMovementDuration = 0.4f;
  greeting->VerticalMovementDuration = 1.2f;
  greeting->ScaleDuration = 0.4f;
  greeting->ParticleDelay = 0.1f;
  greeting->ParticleAnimationDuration = 0.6f;
  for (int i = 0; i < kGreetingParticles; ++i) {
    const float side = i % 2 == 0 ? -1.0f : 1.0f;
    // Even indices go left and odd ones right, and the integer division moves each new pair 60
    // further out: -180, 180, -240, 240.
    GameObject& particle = Child(parent, "Sparkle" + std::to_string(i),
                                 {side * (180.0f + 60.0f * static_cast<float>(i / 2)), 40.0f}, {56.0f, 56.0f});
    greeting->ParticleImages.emplace_back(&AddImage(particle, "Sparkle", {56.0f, 56.0f}, engine::Color::White()));
    // The greeting keeps the image, so it can still reach the sparkle while it is inactive.
    particle.SetActive(false);
  }
}

void BuildDragToShoot(GameObject& root) {
  Place(root, {0.0f, 0.0f}, {600.0f, 400.0f});
  GameObject& handObject = Child(root, "Hand", {-120.0f, -120.0f}, {160.0f, 160.0f});
  engine::ui::Image& hand = AddImage(handObject, "TutorialHand", {160.0f, 160.0f}, engine::Color::White());
  // Hidden at first, while the root with the hint's component stays active.
  handObject.SetActive(false);
  auto* hint = root.AddComponent<::Game::Scripts::Views::Elements::DragToShootElement>();
  hint->HandImage = &hand;
}

void BuildGoalText(GameObject& root) {
  Place(root, {0.0f, 120.0f}, {1000.0f, 300.0f});
  GameObject& textObject = Child(root, "GoalLabel", {0.0f, 0.0f}, {1000.0f, 300.0f});
  engine::ui::Text& text = AddText(textObject, 180);
  textObject.AddComponent<engine::ui::Outline>()->SetEffectDistance({5.0f, 5.0f});
  // Scale 0 keeps the label out of sight even once the root is active, until something scales it
  // up.
  textObject.GetTransform().SetLocalScale(engine::Vector3(0.0f));
  auto* goal = root.AddComponent<::Game::Scripts::Behaviours::GoalAnimBehaviour>();
  // No wording is set here, unlike for the time-up label; the behaviour gets the Text to fill and
  // animate.
  goal->GoalText = &text;
  for (int side = 0; side < 2; ++side) {
    GameObject& burst = Child(root, side == 0 ? "ConfettiLeft" : "ConfettiRight",
                              {side == 0 ? -420.0f : 420.0f, -200.0f}, {1.0f, 1.0f});
    // With a rate of 0, all 60 pieces of a side come from the single burst. They live 2 seconds,
    // longer than the system's 1 second run, so hiding the root sooner would cut them off. As
    // playOnAwake is false, activating the root does not fire them; they wait to be played.
    goal->Confetti.emplace_back(
        burst.AddComponent<engine::ParticleSystem>(engine::ParticleSystemDesc{.duration = 1.0f,
                                                                              .loop = false,
                                                                              .startLifetime = 2.0f,
                                                                              .rateOverTime = 0.0f,
                                                                              .burstCount = 60,
                                                                              .playOnAwake = false}));
  }
  // The whole root is hidden, unlike the banner's, so the piece rests until its root is activated.
  // This comes last, after all parts are in place.
  root.SetActive(false);
}

void BuildTimeUpText(GameObject& root) {
  Place(root, {0.0f, 120.0f}, {1000.0f, 240.0f});
  GameObject& textObject = Child(root, "TimeUpLabel", {0.0f, 0.0f}, {1000.0f, 240.0f});
  engine::ui::Text& text = AddText(textObject, 140);
  // Languages change only on the menus, so the term is read once, when the display is built.
  text.SetText(engine::Localization::Current().TranslateOrName("InGameTextsFetch/TimeUp"));
  // As with the goal label, scale 0 hides the words until the animation enlarges them.
  textObject.GetTransform().SetLocalScale(engine::Vector3(0.0f));
  root.AddComponent<::Game::Scripts::Behaviours::TimeUpAnimBehaviour>()->TimeUpText = &text;
  root.SetActive(false);
}

void BuildTutorialCountDown(GameObject& root) {
  Place(root, {0.0f, 0.0f}, {300.0f, 300.0f});
  // The text sits on the root beside the behaviour, and no pointer is passed between them. Keep
  // both on one object, as that is their only link here.
  AddText(root, 200, engine::Color{1.0f, 0.8f, 0.1f, 1.0f});
  root.AddComponent<::Game::Scripts::Behaviours::TutorialCountDownBehaviour>();
}

void BuildShooterLabel(GameObject& root) {
  root.AddComponent<engine::ui::Canvas>()->SetRenderMode(engine::ui::Canvas::RenderMode::WorldSpace);
  // At the 0.01 scale set below, the 400 units make the label 4 m wide.
  RectTransform::Of(root).SetSizeDelta({400.0f, 60.0f});
  // Over the head (and hat) of the tallest body.
  root.GetTransform().SetLocalPosition({0.0f, 7.6f, 0.0f});
  // A world canvas of 100 units per metre: the label is some 0.6 m high, a name of about 0.5 m.
  root.GetTransform().SetLocalScale(engine::Vector3(0.01f));
  GameObject& row = Child(root, "Row", {0.0f, 0.0f}, {400.0f, 60.0f});
  auto* layout = row.AddComponent<engine::ui::HorizontalLayoutGroup>();
  layout->SetSpacing(10.0f);
  layout->SetChildAlignment(engine::ui::TextAnchor::MiddleCenter);
  // The layout gives the flag and the name their preferred widths without stretching them, and the
  // fitter sets the row to the total. A name that wants 150 units gives 64 + 10 + 150 = 224. The
  // row stays centred, so flag and name sit over the head as one group, however long the name is.
  layout->SetChildControlWidth(true);
  layout->SetChildForceExpandWidth(false);
  layout->SetChildForceExpandHeight(false);
  auto* fitter = row.AddComponent<engine::ui::ContentSizeFitter>();
  fitter->SetHorizontalFit(engine::ui::ContentSizeFitter::FitMode::PreferredSize);
  GameObject& outlineObject = Child(row, "FlagOutline", {0.0f, 0.0f}, {64.0f, 46.0f});
  engine::ui::Image& outline = AddImage(outlineObject, "FlagOutline", {64.0f, 46.0f}, engine::Color::White());
  // A child of the outline and not of the row, so the layout neither spaces nor counts it. At 58
  // by 40 inside 64 by 46, it leaves a border of 3 units all round.
  GameObject& flagObject = Child(outlineObject, "Flag", {0.0f, 0.0f}, {58.0f, 40.0f});
  engine::ui::Image& flag = AddImage(flagObject, "FlagNaN", {58.0f, 40.0f}, engine::Color::White());
  // The width is only a starting value, since the row's layout controls it.
  GameObject& nameObject = Child(row, "Name", {0.0f, 0.0f}, {200.0f, 60.0f});
  engine::ui::Text& name = AddText(nameObject, 48);
  auto* label = root.AddComponent<Scripts::Behaviours::InGameProfileElement>();
  label->NameText = &name;
  label->FlagImage = &flag;
  label->FlagOutline = &outline;
  // The row, not the root, is the container: its width follows the name, while the root's stays at
  // 400.
  label->Container = &RectTransform::Of(row);
}

void BuildTeamCard(GameObject& root) {
  Place(root, {0.0f, 0.0f}, {320.0f, 420.0f});
  auto* card = root.AddComponent<::Game::Scripts::Views::Elements::TeamInfoContainerElement>();
  // All visible parts hang under this child, so the card can be hidden through it while the
  // component on the root stays active.
  GameObject& content = Child(root, "Content", {0.0f, 0.0f}, {320.0f, 420.0f});
  card->ContentContainer = &content;
  card->BackgroundImage = &AddImage(content, "TeamCardBackground", {320.0f, 420.0f}, engine::Color::White());
  card->TeamImage = &AddImage(Child(content, "Jersey", {0.0f, 60.0f}, {200.0f, 200.0f}), "Jersey", {200.0f, 200.0f},
                              engine::Color::White());
  card->FlagImage = &AddImage(Child(content, "Flag", {-110.0f, 170.0f}, {58.0f, 40.0f}), "FlagNaN", {58.0f, 40.0f},
                              engine::Color::White());
  card->TeamNameText = &AddText(Child(content, "TeamName", {0.0f, -80.0f}, {300.0f, 50.0f}), 36);
  card->LevelText = &AddText(Child(content, "Level", {0.0f, -130.0f}, {300.0f, 40.0f}), 28);
  // The holder carries the rank text itself, so hiding the holder hides the text too. It mirrors
  // the flag, which stands at the same height on the left.
  GameObject& rankHolder = Child(content, "RankHolder", {110.0f, 170.0f}, {80.0f, 40.0f});
  card->RankTextHolder = &rankHolder;
  card->RankText = &AddText(rankHolder, 28);
}

void BuildGoalerLine(GameObject& root) {
  Place(root, {0.0f, 0.0f}, {600.0f, 60.0f});
  auto* line = root.AddComponent<::Game::Scripts::Views::Elements::GoalerInfoElement>();
  // Within the 600 wide line the name spans -300 to 140 and the goals 180 to 300, leaving a gap of
  // 40 between the columns.
  engine::ui::Text& name = AddText(Child(root, "Name", {-80.0f, 0.0f}, {440.0f, 60.0f}), 36);
  // Overrides the centring from AddText, so that names in stacked lines start at the same edge.
  name.SetAlignment(engine::ui::TextAnchor::MiddleLeft);
  line->NameText = &name;
  line->ScoreText = &AddText(Child(root, "Goals", {240.0f, 0.0f}, {120.0f, 60.0f}), 36);
}

// Only the background and the component are set up; the element is handed no references.
void BuildResultCard(GameObject& root) {
  Place(root, {0.0f, 0.0f}, {800.0f, 600.0f});
  AddImage(root, "ResultCardBackground", {800.0f, 600.0f}, engine::Color::White());
  root.AddComponent<::Game::Scripts::Views::Elements::ResultElement>();
}

// The builder is only stored here and runs when the template is instantiated. Sharing the template
// lets copies of the bundle use the same one.
std::shared_ptr<const engine::Template> Make(const char* name, engine::Template::Builder builder) {
  return std::make_shared<const engine::Template>(name, std::move(builder));
}

}  // namespace

// Runs the builder of the ShooterLabel template directly on a new child of the shooter, so the
// label follows the shooter as it moves. The component is there to dereference because that
// builder adds it.
Scripts::Behaviours::InGameProfileElement& AddShooterLabel(GameObject& shooter) {
  GameObject* label = GameObject::Create("ShooterLabel", &shooter);
  BuildShooterLabel(*label);
  return *label->GetComponent<Scripts::Behaviours::InGameProfileElement>();
}

// Nothing is instantiated yet. The entries must stay in the order in which the struct declares its
// members, as designated initializers require.
MatchDisplayPieces MakeMatchDisplayPieces() {
  return MatchDisplayPieces{.StageBanner = Make("StageBanner", BuildStageBanner),
                            .ScoreRow = Make("ScoreRow", BuildScoreRow),
                            .Greeting = Make("Greeting", BuildGreeting),
                            .DragToShoot = Make("DragToShoot", BuildDragToShoot),
                            .GoalText = Make("GoalText", BuildGoalText),
                            .TimeUpText = Make("TimeUpText", BuildTimeUpText),
                            .TutorialCountDown = Make("TutorialCountDown", BuildTutorialCountDown),
                            .ShooterLabel = Make("ShooterLabel", BuildShooterLabel),
                            .TeamCard = Make("TeamCard", BuildTeamCard),
                            .GoalerLine = Make("GoalerLine", BuildGoalerLine),
                            .ResultCard = Make("ResultCard", BuildResultCard)};
}

// Uses six of the pieces and dereferences them without a check, so those must be set; the others
// are left for separate use.
void PlaceMatchDisplay(GameObject& root, const MatchDisplayPieces& pieces) {
  // The rows and the banner hang from the top edge and the hint stands on the bottom one, so a landscape
  // screen (whose canvas is far shorter than the portrait reference) keeps them all in view.
  for (int row = 0; row < kScoreRows; ++row) {
    GameObject& scoreRow = *pieces.ScoreRow->Instantiate(&root);
    // Each row's centre lies 72 below the one before: -60, then -132. The first row's upper edge
    // is thus 28 below the top of the screen.
    Anchor(scoreRow, {0.5f, 1.0f}, {0.0f, -60.0f - static_cast<float>(row) * (kRowHeight + 8.0f)});
    // Instances of one template would otherwise be hard to tell apart, so the row's index goes
    // into the name.
    scoreRow.SetName("ScoreRow" + std::to_string(row));
  }
  // The banner covers 260 to 420 below the top edge. Even a third score row would end at 236, so
  // the two do not overlap.
  Anchor(*pieces.StageBanner->Instantiate(&root), {0.5f, 1.0f}, {0.0f, -340.0f});
  pieces.Greeting->Instantiate(&root);
  // The hint is 400 high, so it spans 100 to 500 above the bottom edge.
  Anchor(*pieces.DragToShoot->Instantiate(&root), {0.5f, 0.0f}, {0.0f, 300.0f});
  // The goal and time-up texts keep their builder's place, both 120 above the centre, and overlap
  // if shown together. Both arrive inactive.
  pieces.GoalText->Instantiate(&root);
  pieces.TimeUpText->Instantiate(&root);
}

}  // namespace Game::Zintar::Content
