/*
 * Turns text from logical order into the order a left-to-right renderer draws. Split cuts the
 * string into pieces, each a character with its marks, and KindOf sorts them into kinds.
 * ToVisualOrder then marks the left-to-right runs and walks the pieces backwards, copying each run
 * forwards as a block.
 */
#include "engine/localization/RightToLeftText.h"

#include <optional>
#include <utility>
#include <vector>

#include "engine/base/Utf8.h"

namespace engine::RightToLeftText {
namespace {

// Other ends a left-to-right run; Neutral joins one only when enclosed by it.
enum class Kind { LeftToRight, Neutral, Other };

/// One character as it moves: its bytes, with the combining marks that follow it.
struct Piece {
  std::string bytes;
  Kind kind = Kind::Other;
  char32_t point = 0;
};

// A mark missed here would become a piece of its own and, once reversed, come before its letter
// instead of after it.
bool IsCombiningMark(char32_t c) {
  return (c >= 0x0300 && c <= 0x036F) || (c >= 0x0591 && c <= 0x05BD) || c == 0x05BF || c == 0x05C1 ||
         c == 0x05C2 || c == 0x05C4 || c == 0x05C5 || c == 0x05C7 || (c >= 0x0610 && c <= 0x061A) ||
         (c >= 0x064B && c <= 0x065F) || c == 0x0670 || (c >= 0x06D6 && c <= 0x06DC) || (c >= 0x06DF && c <= 0x06E4) ||
         c == 0x06E7 || c == 0x06E8 || (c >= 0x06EA && c <= 0x06ED);
}

Kind KindOf(char32_t c) {
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return Kind::LeftToRight;
  // Latin letters with accents and the Latin extensions read left to right too.
  if ((c >= 0x00C0 && c <= 0x024F && c != 0x00D7 && c != 0x00F7)) return Kind::LeftToRight;
  if (c < 0x80 || (c >= 0x00A0 && c <= 0x00BF) || c == 0x00D7 || c == 0x00F7 || (c >= 0x2000 && c <= 0x206F))
    return Kind::Neutral;
  return Kind::Other;
}

char32_t Mirrored(char32_t c) {
  switch (c) {
    case '(': return ')';
    case ')': return '(';
    case '[': return ']';
    case ']': return '[';
    case '{': return '}';
    case '}': return '{';
    case '<': return '>';
    case '>': return '<';
    case 0x00AB: return 0x00BB;
    case 0x00BB: return 0x00AB;
    default: return c;
  }
}

std::vector<Piece> Split(std::string_view text) {
  std::vector<Piece> pieces;
  for (size_t at = 0; at < text.size();) {
    const std::optional<std::pair<char32_t, size_t>> decoded = Utf8::Decode(text, at);
    if (!decoded) {
      // An undecodable byte advances by one, so the loop still ends. Its point of 0 has no mirror
      // image, so the byte is copied unchanged.
      pieces.push_back({std::string(1, text[at]), Kind::Other, 0});
      ++at;
      continue;
    }
    const auto [point, length] = *decoded;
    const std::string_view bytes = text.substr(at, length);
    at += length;
    // A mark at the very start has no character to join and becomes its own piece.
    if (IsCombiningMark(point) && !pieces.empty()) {
      pieces.back().bytes += bytes;
      continue;
    }
    pieces.push_back({std::string(bytes), KindOf(point), point});
  }
  return pieces;
}

}  // namespace

std::string ToVisualOrder(std::string_view logical) {
  const std::vector<Piece> pieces = Split(logical);
  // Neutrals between two left-to-right characters belong to their run ("Rate now", "1.5").
  std::vector<bool> inRun(pieces.size(), false);
  // With A and B as right-to-left letters, "A 1.5 B" has a run at pieces 2 to 4: the scan stops at
  // B, then gives back the space before it. The backward walk below yields "B 1.5 A".
  for (size_t i = 0; i < pieces.size(); ++i) {
    if (pieces[i].kind != Kind::LeftToRight) continue;
    size_t end = i + 1;
    while (end < pieces.size() && pieces[end].kind != Kind::Other) ++end;
    while (end > i + 1 && pieces[end - 1].kind == Kind::Neutral) --end;
    for (size_t k = i; k < end; ++k) inRun[k] = true;
    i = end - 1;
  }
  std::string visual;
  visual.reserve(logical.size());
  for (size_t i = pieces.size(); i-- > 0;) {
    if (!inRun[i]) {
      const char32_t mirrored = Mirrored(pieces[i].point);
      if (mirrored == pieces[i].point) {
        visual += pieces[i].bytes;
        continue;
      }
      // The piece holds the bracket and then its marks, so the bracket's encoded length tells
      // where the marks begin.
      std::string original;
      Utf8::Append(pieces[i].point, original);
      Utf8::Append(mirrored, visual);
      visual += pieces[i].bytes.substr(original.size());  // its combining marks, if any
      continue;
    }
    // Two runs are never adjacent, as a piece of kind Other lies between them, so walking back to
    // the first unmarked piece finds exactly this run's start.
    size_t start = i;
    while (start > 0 && inRun[start - 1]) --start;
    for (size_t k = start; k <= i; ++k) visual += pieces[k].bytes;
    i = start;
  }
  return visual;
}

}  // namespace engine::RightToLeftText
