#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine::ui {

/// One line of text drawn in white: how much of each pixel the glyphs cover.
struct TextBitmap {
  /// Pixels across and from top to bottom.
  int width = 0;
  int height = 0;
  /// One byte a pixel, 0 (bare) to 255 (covered), rows from the top.
  std::vector<uint8_t> coverage;
};

/// A TrueType font file measured at whole pixel sizes, the same way the renderer draws it. Each size is
/// opened once and kept, with the widths of the lines measured at it. Works without a window. A file that
/// cannot be read is logged once and measured by a fixed-width estimate instead, so layout goes on.
class Font {
 public:
  /// Folder searched for file names that are not absolute paths.
  static constexpr std::string_view kFolder = "/usr/share/fonts/truetype/dejavu";
  /// The interface's regular face.
  static constexpr std::string_view kRegular = "DejaVuSans.ttf";
  /// The interface's bold face.
  static constexpr std::string_view kBold = "DejaVuSans-Bold.ttf";
  /// Largest size measured, in pixels; larger sizes are measured at this one.
  static constexpr int kLargestSize = 1000;

  /// The font of this file (a name in kFolder or an absolute path); loaded on first use and kept for the
  /// run.
  static Font& Get(std::string_view fileName);

  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  /// The name or path it was asked for.
  const std::string& FileName() const { return fileName_; }
  /// Whether the file was read; when false every size is an estimate.
  bool IsLoaded() const;
  /// Advance width of one line of UTF-8 text at the size, in pixels; 0 for sizes below 1.
  float LineWidth(std::string_view text, int size);
  /// Distance between the baselines of two lines at the size, in pixels; 0 for sizes below 1.
  float LineHeight(int size);
  /// One line of UTF-8 text drawn at the size with the faces it is measured with: as wide as LineWidth and as
  /// tall as the font's glyph box. Empty for empty text, sizes below 1 or a file that could not be read.
  TextBitmap RenderLine(std::string_view text, int size);

 private:
  struct Faces;

  explicit Font(std::string fileName);

  std::string fileName_;
  std::unique_ptr<Faces> faces_;
};

}  // namespace engine::ui
