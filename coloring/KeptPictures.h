#pragma once

#include "common/KeptPicture.h"

#include <string>
#include <vector>

// The three colorings as a parent keeps them: each picture drawn as the picture selection previews
// it (its background color, the saved coloring, the line art over them) into a picture of its own
// size, and handed to the platform's picture export as a PNG file.
class KeptPictures {
public:
    using Kept = gc::game::KeptPicture;

    // One entry per picture, in picture order; empty when there is no picture export.
    static std::vector<Kept> keepAll();
    // The name a picture is kept under, before the export's numbering.
    static std::string keptName(int picture);
};
