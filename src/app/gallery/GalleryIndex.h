#pragma once
// The gallery's index.html: the pictures grouped by the screen or popup they show, one row a picture
// and one column a language, each picture with what to look at (the camera's label notes, the
// warnings and errors logged while it was set up, the texts that read the same as in English, which
// are often texts nobody translated, and the texts squeezed much smaller than in English).
#include <filesystem>
#include <string>
#include <vector>

#include "app/gallery/GalleryRunner.h"

namespace gallery {

class GalleryIndex {
  public:
    // The labels of `picture` whose text equals the English picture's at the same object.
    static std::vector<std::string> SameAsEnglish(const PictureRecord& english, const PictureRecord& picture);

    // The labels of `picture` drawn much smaller than the English picture's at the same object (a
    // longer translation squeezed by auto-size), with both sizes.
    static std::vector<std::string> SmallerThanEnglish(const PictureRecord& english,
                                                       const PictureRecord& picture);
    static constexpr float kSmallerRatio = 0.7f;

    // Writes OUT/index.html for the runs (one per language, in column order).
    static bool Write(const std::filesystem::path& out, const std::vector<LanguageRun>& runs,
                      std::string& error);
};

}  // namespace gallery
