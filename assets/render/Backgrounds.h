#pragma once
// The preset backgrounds of the skin pack, four pages of six ("时尚", "可爱",
// "lomo", "简约"), and the default background. They are painted, not drawn
// from files: each is a small scene built from gradients and shapes with a
// fixed random seed, so every build paints the same pixels. All are dark
// enough behind white text, with no large white areas, and keep their
// interest in the top-left corner, which is what the player window shows.

#include <QImage>
#include <vector>

namespace tavio::art {

inline constexpr QSize kBackgroundSize{1280, 800};

// 24 pictures, page by page.
std::vector<QImage> PresetBackgrounds();

QImage DefaultBackground();

}  // namespace tavio::art
