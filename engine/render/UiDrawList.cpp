#include "engine/render/UiDrawList.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ComponentKinds.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiParts.h"

namespace engine {
namespace {

using ui::ComponentKinds;
using ui::Vector2;

constexpr float kEpsilon = 1e-5f;
constexpr float kRadiansPerDegree = 0.017453292519943295f;
constexpr int kLargestWorldLine = 128;


/// The alpha below an object: its own enabled groups' alphas times the alpha above, unless one of them
/// ignores the groups above (as CanvasGroup::InheritedAlpha reckons it).
float GroupAlpha(const GameObject& object, float alphaAbove) {
  float own = 1.0f;
  bool ignoresAbove = false;
  for (const auto& owned : object.Components()) {
    if ((ComponentKinds::Of(*owned) & ComponentKinds::kCanvasGroup) == 0 || !owned->IsActiveAndEnabled()) continue;
    const auto& group = static_cast<const ui::CanvasGroup&>(*owned);
    own *= group.Alpha();
    ignoresAbove = ignoresAbove || group.IgnoreParentGroups();
  }
  return ignoresAbove ? own : alphaAbove * own;
}

Vector2 ToScreen(const Matrix4& toScreen, Vector2 local) { return Vector2(toScreen * glm::vec4(local, 0.0f, 1.0f)); }

/// Where a ray from a point inside (or on the edge of) the unit square leaves it.
Vector2 BoundaryPoint(Vector2 centre, float degrees) {
  const Vector2 direction(std::cos(degrees * kRadiansPerDegree), std::sin(degrees * kRadiansPerDegree));
  float reach = std::numeric_limits<float>::max();
  for (int axis = 0; axis < 2; ++axis) {
    if (direction[axis] > kEpsilon) reach = std::min(reach, (1.0f - centre[axis]) / direction[axis]);
    if (direction[axis] < -kEpsilon) reach = std::min(reach, -centre[axis] / direction[axis]);
  }
  return centre + direction * reach;
}

/// The outline of the part of the unit square swept by a ray turning about the centre from the start angle
/// through the sweep (degrees, anticlockwise when positive): the start and end points on the edge with the
/// corners passed between them, in turning order.
void SweptOutline(Vector2 centre, float startDegrees, float sweepDegrees, std::vector<Vector2>& outline) {
  outline.clear();
  outline.push_back(BoundaryPoint(centre, startDegrees));
  const float sweep = std::fabs(sweepDegrees);
  const float turn = sweepDegrees < 0.0f ? -1.0f : 1.0f;
  std::vector<std::pair<float, Vector2>> corners;
  for (Vector2 corner : {Vector2(0, 0), Vector2(0, 1), Vector2(1, 1), Vector2(1, 0)}) {
    const Vector2 toCorner = corner - centre;
    if (glm::dot(toCorner, toCorner) < kEpsilon) continue;
    const float degrees = std::atan2(toCorner.y, toCorner.x) / kRadiansPerDegree;
    float along = std::fmod((degrees - startDegrees) * turn, 360.0f);
    if (along < 0.0f) along += 360.0f;
    if (along > 0.01f && along < sweep - 0.01f) corners.emplace_back(along, corner);
  }
  std::sort(corners.begin(), corners.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [along, corner] : corners) outline.push_back(corner);
  outline.push_back(BoundaryPoint(centre, startDegrees + sweepDegrees));
}

/// Centre, start angle and signed sweep (degrees, anticlockwise positive) of a radial fill in the unit square.
struct RadialFill {
  Vector2 centre;
  float start = 0.0f;
  float sweep = 0.0f;
};

RadialFill RadialFillOf(ui::FillMethod method, int origin, bool clockwise, float amount) {
  // Clockwise fills start at the edge that turning clockwise about the centre meets first.
  RadialFill fill;
  float range = 360.0f;
  switch (method) {
    case ui::FillMethod::Radial90: {
      const Vector2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
      fill.centre = corners[origin];
      fill.start = 90.0f - 90.0f * static_cast<float>(origin);
      range = 90.0f;
      break;
    }
    case ui::FillMethod::Radial180: {
      const Vector2 midpoints[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
      fill.centre = midpoints[origin];
      fill.start = 180.0f - 90.0f * static_cast<float>(origin);
      range = 180.0f;
      break;
    }
    default:
      fill.centre = Vector2(0.5f);
      fill.start = -90.0f - 90.0f * static_cast<float>(origin);
      break;
  }
  // A full turn starts at the origin's edge either way; a part turn anticlockwise starts at the other end.
  if (!clockwise && range < 360.0f) fill.start -= range;
  fill.sweep = (clockwise ? -range : range) * amount;
  return fill;
}

}  // namespace

void UiDrawList::Build() {
  vertices_.clear();
  commands_.clear();
  batchCount_ = 0;
  Engine* engine = Engine::TryCurrent();
  if (engine == nullptr) return;
  for (GameObject* root : engine->GetScene().RootObjects()) Visit(*root, Context{});

  std::vector<Batch*> order;
  order.reserve(batchCount_);
  for (size_t i = 0; i < batchCount_; ++i) order.push_back(&batches_[i]);
  std::sort(order.begin(), order.end(), [](const Batch* a, const Batch* b) {
    if (a->world != b->world) return a->world;
    if (a->world && a->distance != b->distance) return a->distance > b->distance;
    return a->sortingOrder != b->sortingOrder ? a->sortingOrder < b->sortingOrder : a->index < b->index;
  });
  for (Batch* batch : order)
    std::move(batch->commands.begin(), batch->commands.end(), std::back_inserter(commands_));
}

void UiDrawList::Visit(GameObject& object, Context context) {
  if (!object.ActiveInHierarchy()) return;
  context.toScreen = context.toScreen * object.GetTransform().LocalMatrix();
  const ui::UiParts parts = ui::FindUiParts(object);
  bool world = false;
  float distance = 0.0f;
  if (parts.canvas != nullptr && context.batch < 0 && parts.canvas->IsWorldSpaceRoot()) {
    // A world canvas is drawn where the camera sees it, or not at all.
    if (!parts.canvas->WorldToInterface(context.toScreen, distance)) return;
    world = true;
  }
  if (parts.canvas != nullptr && (context.batch < 0 || parts.canvas->OverrideSorting())) {
    // A canvas that sorts on its own starts a batch of its own: masks above it no longer clip.
    if (context.batch >= 0) {
      // One nested in a world canvas stays among the world canvases, at its depth.
      const Batch& above = batches_[static_cast<size_t>(context.batch)];
      world = above.world;
      distance = above.distance;
    }
    if (batchCount_ == batches_.size()) batches_.emplace_back();
    Batch& batch = batches_[batchCount_];
    batch.world = world;
    batch.distance = distance;
    batch.sortingOrder = parts.canvas->SortingOrder();
    context.canvasScale = glm::length(Vector2(context.toScreen[1]));
    // A world canvas changes scale whenever the camera moves: its lines are drawn at steps of half an octave, so
    // they are not drawn anew every frame.
    // A world canvas right before the camera is stretched from lines of at most kLargestWorldLine pixels.
    context.largestLine = world ? kLargestWorldLine : ui::Font::kLargestSize;
    if (world && context.canvasScale > 0.0f)
      context.canvasScale = std::exp2(std::round(2.0f * std::log2(context.canvasScale)) / 2.0f);
    batch.index = static_cast<int>(batchCount_);
    batch.commands.clear();
    context.batch = static_cast<int>(batchCount_++);
  }
  if (parts.hasGroups) context.alpha = GroupAlpha(object, context.alpha);

  bool masking = false;
  UiDrawCommand mask{UiDrawKind::PushMask, UiTexture{}, 0, 0};
  if (context.batch >= 0 && parts.rect != nullptr) {
    const ui::Rect rect = parts.rect->GetRect();
    if (parts.graphic != nullptr && (parts.mask == nullptr || parts.mask->ShowMaskGraphic()))
      AddGraphic(object, *parts.graphic, parts.graphicKinds, rect, context);
    if (parts.mask != nullptr && parts.graphic != nullptr) {
      // The mask clips to its whole rectangle, as the hit test does, whatever its graphic shows.
      mask.first = static_cast<uint32_t>(vertices_.size());
      const Vector2 corners[4] = {rect.Min(), {rect.XMax(), rect.YMin()}, rect.Max(), {rect.XMin(), rect.YMax()}};
      for (int corner : {0, 1, 2, 0, 2, 3})
        vertices_.push_back(UiVertex{ToScreen(context.toScreen, corners[corner]), Vector2(0.0f), Color::White()});
      mask.count = 6;
      batches_[static_cast<size_t>(context.batch)].commands.push_back(mask);
      masking = true;
    }
  }
  for (GameObject* child : object.Children()) Visit(*child, context);
  if (masking) {
    mask.kind = UiDrawKind::PopMask;
    batches_[static_cast<size_t>(context.batch)].commands.push_back(mask);
  }
}

void UiDrawList::AddQuad(const ui::Rect& area, const ui::Rect& rect) {
  const Vector2 corners[4] = {area.Min(), {area.XMax(), area.YMin()}, area.Max(), {area.XMin(), area.YMax()}};
  for (int corner : {0, 1, 2, 0, 2, 3}) {
    const Vector2 position = corners[corner];
    const Vector2 uv((position.x - rect.x) / rect.width, 1.0f - (position.y - rect.y) / rect.height);
    scratch_.push_back(LocalVertex{position, uv});
  }
}

void UiDrawList::AddGraphic(const GameObject& object, const ui::Graphic& graphic, uint32_t kinds,
                            const ui::Rect& rect, const Context& context) {
  if (!(rect.width > 0.0f) || !(rect.height > 0.0f)) return;
  scratch_.clear();
  pieces_.clear();
  if ((kinds & ComponentKinds::kImage) != 0) {
    const auto& image = static_cast<const ui::Image&>(graphic);
    const bool filled = image.Type() == ui::ImageType::Filled;
    const float amount = filled ? image.FillAmount() : 1.0f;
    if (amount <= 0.0f) return;
    if (amount >= 1.0f) {
      AddQuad(rect, rect);
    } else if (image.GetFillMethod() == ui::FillMethod::Horizontal) {
      const float width = rect.width * amount;
      AddQuad(ui::Rect{image.FillOrigin() % 2 == 1 ? rect.XMax() - width : rect.x, rect.y, width, rect.height}, rect);
    } else if (image.GetFillMethod() == ui::FillMethod::Vertical) {
      const float height = rect.height * amount;
      AddQuad(ui::Rect{rect.x, image.FillOrigin() % 2 == 1 ? rect.YMax() - height : rect.y, rect.width, height}, rect);
    } else {
      const RadialFill fill = RadialFillOf(image.GetFillMethod(), image.FillOrigin(), image.FillClockwise(), amount);
      std::vector<Vector2> outline;
      SweptOutline(fill.centre, fill.start, fill.sweep, outline);
      auto local = [&rect](Vector2 unit) {
        return LocalVertex{rect.Min() + unit * rect.Size(), Vector2(unit.x, 1.0f - unit.y)};
      };
      for (size_t i = 0; i + 1 < outline.size(); ++i) {
        scratch_.push_back(local(fill.centre));
        scratch_.push_back(local(outline[i]));
        scratch_.push_back(local(outline[i + 1]));
      }
    }
    UiTexture texture;
    if (image.GetSprite()) texture = UiTexture{UiTextureKind::Sprite, image.GetSprite()->name, {}, 0};
    pieces_.push_back(Piece{std::move(texture), 0, scratch_.size()});
  } else if ((kinds & ComponentKinds::kRawImage) != 0) {
    const auto& raw = static_cast<const ui::RawImage&>(graphic);
    const RenderTexture* shown = raw.Texture();
    if (shown == nullptr) return;
    AddQuad(rect, rect);
    // The uv rectangle counts up from the texture's bottom, the draw list's v down from its top.
    const ui::Rect& part = raw.UvRect();
    for (LocalVertex& corner : scratch_)
      corner.uv = Vector2(part.x + corner.uv.x * part.width, 1.0f - (part.y + (1.0f - corner.uv.y) * part.height));
    pieces_.push_back(Piece{UiTexture{UiTextureKind::RenderTexture, {}, {}, 0, shown->Id()}, 0, scratch_.size()});
  } else if ((kinds & ComponentKinds::kText) != 0) {
    const auto& text = static_cast<const ui::Text&>(graphic);
    const ui::TextLayout& layout = text.Layout();
    if (layout.lines.empty()) return;
    // Lines are drawn at the size their canvas shows them, so scaled canvases stay sharp; a text growing or
    // shrinking below its canvas stretches that picture rather than filling the atlas with one per frame.
    const long shown = std::lround(static_cast<float>(layout.fontSize) * context.canvasScale);
    const int pixelSize = static_cast<int>(std::clamp(shown, 1L, static_cast<long>(std::max(1, context.largestLine))));
    ui::Font& font = ui::Font::Get(text.FontFile());
    const float boxHeight = font.LineHeight(layout.fontSize);
    for (const ui::TextLine& line : layout.lines) {
      if (line.text.empty() || line.width <= 0.0f) continue;
      if (line.runs.empty()) {
        const ui::Rect box{line.position.x, line.position.y - boxHeight, line.width, boxHeight};
        const size_t first = scratch_.size();
        AddQuad(box, box);
        pieces_.push_back(Piece{UiTexture{UiTextureKind::TextLine, line.text, text.FontFile(), pixelSize}, first, 6});
        continue;
      }
      // Stretches of other sizes stand on the line's bottom, so their baselines roughly meet.
      for (const ui::TextRun& run : line.runs) {
        if (run.text.empty() || run.width <= 0.0f) continue;
        const float runHeight = font.LineHeight(run.fontSize);
        const ui::Rect box{line.position.x + run.x, line.position.y - line.height, run.width, runHeight};
        const long runShown = std::lround(static_cast<float>(run.fontSize) * context.canvasScale);
        const int runPixels =
            static_cast<int>(std::clamp(runShown, 1L, static_cast<long>(std::max(1, context.largestLine))));
        const size_t first = scratch_.size();
        AddQuad(box, box);
        pieces_.push_back(Piece{UiTexture{UiTextureKind::TextLine, run.text, text.FontFile(), runPixels}, first, 6});
      }
    }
  } else {
    return;
  }

  Batch& batch = batches_[static_cast<size_t>(context.batch)];
  const Color color = graphic.GetColor();
  for (const auto& owned : object.Components()) {
    const uint32_t effectKinds = ComponentKinds::Of(*owned);
    if ((effectKinds & ComponentKinds::kShadow) == 0 || !owned->IsActiveAndEnabled()) continue;
    const auto& shadow = static_cast<const ui::Shadow&>(*owned);
    Color effect = shadow.EffectColor();
    if (shadow.UseGraphicAlpha()) effect.a *= color.a;
    effect.a *= context.alpha;
    const Vector2 distance = shadow.EffectDistance();
    if ((effectKinds & ComponentKinds::kOutline) != 0) {
      for (Vector2 sign : {Vector2(1, 1), Vector2(1, -1), Vector2(-1, 1), Vector2(-1, -1)})
        for (const Piece& piece : pieces_) Emit(piece, context.toScreen, distance * sign, effect, batch);
    } else {
      for (const Piece& piece : pieces_) Emit(piece, context.toScreen, distance, effect, batch);
    }
  }
  Color main = color;
  main.a *= context.alpha;
  for (const Piece& piece : pieces_) Emit(piece, context.toScreen, Vector2(0.0f), main, batch);
}

void UiDrawList::Emit(const Piece& piece, const Matrix4& toScreen, Vector2 offset, Color color, Batch& batch) {
  if (!(color.a > 0.0f) || piece.count == 0) return;
  const uint32_t first = static_cast<uint32_t>(vertices_.size());
  for (size_t i = piece.first; i < piece.first + piece.count; ++i)
    vertices_.push_back(UiVertex{ToScreen(toScreen, scratch_[i].position + offset), scratch_[i].uv, color});
  if (piece.texture.kind == UiTextureKind::TextLine) {
    // A line's pixels land on the screen's pixels only when its top-left corner does.
    const Vector2 topLeft = ToScreen(toScreen, Vector2(scratch_[piece.first].position.x,
                                                       scratch_[piece.first + 2].position.y) + offset);
    const Vector2 shift = glm::round(topLeft) - topLeft;
    for (size_t i = first; i < vertices_.size(); ++i) vertices_[i].position += shift;
  }
  const uint32_t count = static_cast<uint32_t>(piece.count);
  std::vector<UiDrawCommand>& commands = batch.commands;
  if (!commands.empty() && commands.back().kind == UiDrawKind::Triangles &&
      commands.back().first + commands.back().count == first && commands.back().texture == piece.texture) {
    commands.back().count += count;
    return;
  }
  commands.push_back(UiDrawCommand{UiDrawKind::Triangles, piece.texture, first, count});
}

}  // namespace engine
