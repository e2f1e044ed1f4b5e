/*
 * Holds one shared array of colours indexed by sign code and reads or writes it as a text file in
 * index order.
 */
#include "model/grid_colors.h"

#include "platform/files.h"

std::array<TColor, 5> GridColors = {};

void LoadColors(std::string_view path) {
  if (!files::FileExists(path)) return;
  TextReader reader = TextReader::Open(path);
  // Works on a copy, so an exception halfway leaves the shared array whole.
  std::array<TColor, 5> colors = GridColors;
  for (TColor& color : colors) {
    if (reader.Eof()) break;
    color = static_cast<TColor>(reader.ReadIntegerLine());
  }
  GridColors = colors;
}

void SaveColors(std::string_view path) {
  TextWriter writer;
  for (const TColor color : GridColors) writer.WriteNumberLine(color);
  writer.SaveTo(path);
}

void ResetGridColorsForTesting() { GridColors = {}; }
