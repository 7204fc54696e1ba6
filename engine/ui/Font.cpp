#include "engine/ui/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>

#include "engine/base/FileAccess.h"
#include "engine/base/Log.h"

namespace engine::ui {
namespace {

// Proportions of DejaVu Sans, so an estimate lays out close to the real font.
constexpr float kEstimatedAdvance = 0.6f;
constexpr float kEstimatedLineHeight = 1.17f;

size_t CountCodePoints(std::string_view text) {
  return static_cast<size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

/// The TrueType library and every font opened through it; closed in order when the program ends.
struct FontLibrary {
  FontLibrary() {
    ready = TTF_Init() == 0;
    if (!ready) {
      std::string message = "The font library could not start (";
      message += TTF_GetError();
      message += "); text sizes are estimates.";
      Log::Error(message);
    }
  }
  ~FontLibrary() {
    fonts.clear();
    if (ready) TTF_Quit();
  }

  bool ready = false;
  std::map<std::string, std::unique_ptr<Font>, std::less<>> fonts;
};

FontLibrary& Library() {
  static FontLibrary library;
  return library;
}

struct TextHash {
  using is_transparent = void;
  size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

// Shaping a line is dear and the interface measures the same few texts again and again (a countdown's digits, a
// score, every step of a label's line breaking), so each size keeps the widths it measured. The texts shown come
// from a small set; should they ever run past the limit, the widths are forgotten and measured again.
constexpr size_t kWidthsKept = 4096;

}  // namespace

struct Font::Faces {
  /// One size opened from the file (null when it could not be), and the widths measured with it.
  struct Sized {
    TTF_Font* face = nullptr;
    std::unordered_map<std::string, float, TextHash, std::equal_to<>> widths;
  };

  std::string bytes;
  std::unordered_map<int, Sized> bySize;
  bool measureFailureLogged = false;
  bool drawFailureLogged = false;

  ~Faces() {
    for (auto& [size, sized] : bySize)
      if (sized.face != nullptr) TTF_CloseFont(sized.face);
  }

  /// The size opened, or null when the file could not be read.
  Sized* At(int size) {
    if (bytes.empty()) return nullptr;
    auto found = bySize.find(size);
    if (found != bySize.end()) return &found->second;
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    TTF_Font* face = source != nullptr ? TTF_OpenFontRW(source, 1, size) : nullptr;
    if (face == nullptr) {
      std::string message = "A font could not be opened at size ";
      message += std::to_string(size);
      message += " (";
      message += TTF_GetError();
      message += "); that size is estimated.";
      Log::Error(message);
    }
    return &bySize.emplace(size, Sized{face, {}}).first->second;
  }
};

Font& Font::Get(std::string_view fileName) {
  FontLibrary& library = Library();
  auto found = library.fonts.find(fileName);
  if (found != library.fonts.end()) return *found->second;
  auto font = std::unique_ptr<Font>(new Font(std::string(fileName)));
  Font& result = *font;
  library.fonts.emplace(std::string(fileName), std::move(font));
  return result;
}

Font::Font(std::string fileName) : fileName_(std::move(fileName)), faces_(std::make_unique<Faces>()) {
  if (!Library().ready) return;
  std::string path = fileName_;
  if (path.empty() || path.front() != '/') {
    path = std::string(kFolder);
    path += '/';
    path += fileName_;
  }
  if (FileRead read = ReadFileText(path)) faces_->bytes = std::move(*read.text);
  if (faces_->bytes.empty()) {
    std::string message = "The font file '";
    message += path;
    message += "' could not be read; its text sizes are fixed-width estimates.";
    Log::Error(message);
  }
}

Font::~Font() = default;

bool Font::IsLoaded() const { return !faces_->bytes.empty(); }

float Font::LineWidth(std::string_view text, int size) {
  if (size < 1 || text.empty()) return 0.0f;
  size = std::min(size, kLargestSize);
  Faces::Sized* sized = faces_->At(size);
  if (sized != nullptr && sized->face != nullptr) {
    const auto known = sized->widths.find(text);
    if (known != sized->widths.end()) return known->second;
    int width = 0;
    int height = 0;
    std::string line(text);
    if (TTF_SizeUTF8(sized->face, line.c_str(), &width, &height) == 0) {
      if (sized->widths.size() >= kWidthsKept) sized->widths.clear();
      sized->widths.emplace(std::move(line), static_cast<float>(width));
      return static_cast<float>(width);
    }
    if (!faces_->measureFailureLogged) {
      faces_->measureFailureLogged = true;
      std::string message = "A text could not be measured with '";
      message += fileName_;
      message += "' (";
      message += TTF_GetError();
      message += "); such texts are estimated.";
      Log::Error(message);
    }
  }
  return kEstimatedAdvance * static_cast<float>(size) * static_cast<float>(CountCodePoints(text));
}

float Font::LineHeight(int size) {
  if (size < 1) return 0.0f;
  size = std::min(size, kLargestSize);
  const Faces::Sized* sized = faces_->At(size);
  if (sized != nullptr && sized->face != nullptr) return static_cast<float>(TTF_FontLineSkip(sized->face));
  return std::ceil(kEstimatedLineHeight * static_cast<float>(size));
}

TextBitmap Font::RenderLine(std::string_view text, int size) {
  TextBitmap bitmap;
  if (size < 1 || text.empty()) return bitmap;
  const Faces::Sized* sized = faces_->At(std::min(size, kLargestSize));
  if (sized == nullptr || sized->face == nullptr) return bitmap;
  TTF_Font* face = sized->face;
  const std::string line(text);
  SDL_Surface* surface = TTF_RenderUTF8_Blended(face, line.c_str(), SDL_Color{255, 255, 255, 255});
  if (surface == nullptr) {
    if (!faces_->drawFailureLogged) {
      faces_->drawFailureLogged = true;
      std::string message = "A text could not be drawn with '";
      message += fileName_;
      message += "' (";
      message += TTF_GetError();
      message += "); such texts are left out.";
      Log::Error(message);
    }
    return bitmap;
  }
  // Blended text is 32-bit with an alpha channel, and white, so the alpha alone says what is covered.
  const SDL_PixelFormat& format = *surface->format;
  bitmap.width = surface->w;
  bitmap.height = surface->h;
  bitmap.coverage.resize(static_cast<size_t>(bitmap.width) * static_cast<size_t>(bitmap.height));
  SDL_LockSurface(surface);
  for (int y = 0; y < surface->h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) +
                                                        static_cast<ptrdiff_t>(y) * surface->pitch);
    for (int x = 0; x < surface->w; ++x)
      bitmap.coverage[static_cast<size_t>(y) * static_cast<size_t>(bitmap.width) + static_cast<size_t>(x)] =
          static_cast<uint8_t>((row[x] & format.Amask) >> format.Ashift);
  }
  SDL_UnlockSurface(surface);
  SDL_FreeSurface(surface);
  return bitmap;
}

}  // namespace engine::ui
