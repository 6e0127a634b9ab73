/*
 * Turns the argument list into a SceneShotOptions in one pass from left to right. A layer flag
 * appends to the list of layers, and a refining flag changes the last scene or dialog already in
 * it, so the order of the arguments matters. A bad argument ends the pass at once with a reason in
 * 'error', and what the shot needs as a whole is tested only after the loop.
 */
#include "SceneShotOptions.h"

#include <charconv>

namespace {

// Splits at the first 'x' and requires each number to fill its side exactly: "640x480" gives 640
// and 480, while "640x480px", "x480" and "0x480" are refused. The outputs may already be changed
// when it returns false, so the caller must drop them.
bool parseFrame(const std::string& text, int& width, int& height) {
    const std::size_t x = text.find('x');
    if (x == std::string::npos) {
        return false;
    }
    const char* begin = text.data();
    const char* end = begin + text.size();
    auto [afterWidth, widthError] = std::from_chars(begin, begin + x, width);
    auto [afterHeight, heightError] = std::from_chars(begin + x + 1, end, height);
    return widthError == std::errc() && heightError == std::errc() && afterWidth == begin + x &&
           afterHeight == end && width > 0 && height > 0;
}

// The whole text has to be one number from 0 up. "12a" stops short of the end, "-1" is read but
// refused, and an empty or overflowing text makes from_chars report an error.
bool parseCount(const std::string& text, int& value) {
    auto [after, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && after == text.data() + text.size() && value >= 0;
}

// These flags start a layer from a file. A new one needs a case in kindOf too.
bool takesFile(const std::string& flag) {
    return flag == "--background" || flag == "--scene" || flag == "--dialog";
}

// Call this only for flags that takesFile accepts, since whatever it does not recognise comes out
// as Scene.
ShotLayer::Kind kindOf(const std::string& flag) {
    if (flag == "--background") {
        return ShotLayer::Kind::Background;
    }
    return flag == "--dialog" ? ShotLayer::Kind::Dialog : ShotLayer::Kind::Scene;
}

} // namespace

std::optional<SceneShotOptions> SceneShotOptions::parse(const std::vector<std::string>& args,
                                                        std::string& error) {
    SceneShotOptions options;
    bool frameGiven = false;
    // The options that refine a file apply to the last scene or dialog file named before them.
    auto lastFile = [&options]() -> ShotLayer* {
        // Searching from the back skips backgrounds and buttons: in "--scene a.csb --back-button
        // --darken menu" the path goes to a.csb. The pointer is into the vector, so it must be
        // used before another layer is pushed.
        for (auto it = options.layers.rbegin(); it != options.layers.rend(); ++it) {
            if (it->kind == ShotLayer::Kind::Scene || it->kind == ShotLayer::Kind::Dialog) {
                return &*it;
            }
        }
        return nullptr;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        if (flag == "--help" || flag == "-h") {
            // Help returns before the checks for --frame, --out and a layer, so it works without
            // them.
            options.showHelp = true;
            return options;
        }
        // These two take no value, so they are handled before the next argument is consumed.
        if (flag == "--corner-buttons" || flag == "--back-button") {
            ShotLayer layer;
            layer.kind =
                flag == "--back-button" ? ShotLayer::Kind::BackButton : ShotLayer::Kind::CornerButtons;
            options.layers.push_back(layer);
            continue;
        }
        if (i + 1 >= args.size()) {
            error = flag + " needs a value";
            return std::nullopt;
        }
        const std::string& value = args[++i];
        if (flag == "--frame") {
            if (!parseFrame(value, options.width, options.height)) {
                error = "--frame wants WIDTHxHEIGHT in pixels, not " + value;
                return std::nullopt;
            }
            frameGiven = true;
        } else if (flag == "--out") {
            options.outFile = value;
        } else if (flag == "--assets") {
            options.assetsDir = value;
        } else if (takesFile(flag)) {
            ShotLayer layer;
            layer.kind = kindOf(flag);
            layer.file = value;
            options.layers.push_back(layer);
        } else if (flag == "--opacity") {
            ShotLayer* layer = lastFile();
            int opacity = 0;
            if (!layer || i + 1 >= args.size() || !parseCount(args[i + 1], opacity) || opacity > 255) {
                error = "--opacity wants a path and 0 to 255, after the --scene or --dialog it applies to";
                return std::nullopt;
            }
            layer->faded.push_back({value, opacity});
            ++i;
        } else if (flag == "--animation" || flag == "--frame-of-animation" || flag == "--darken") {
            ShotLayer* layer = lastFile();
            if (!layer) {
                error = flag + " comes after the --scene or --dialog it applies to";
                return std::nullopt;
            }
            // A second --animation for the same file replaces the first, whereas --darken and
            // --opacity add up.
            if (flag == "--animation") {
                layer->animation = value;
            } else if (flag == "--darken") {
                layer->darkened.push_back(value);
            } else {
                int frame = 0;
                if (!parseCount(value, frame)) {
                    error = "--frame-of-animation wants a frame number, not " + value;
                    return std::nullopt;
                }
                // Stays unset unless given, because 0 is a real request for the first frame and
                // differs from holding the last.
                layer->animationFrame = frame;
            }
        } else {
            error = "unknown option " + flag;
            return std::nullopt;
        }
    }
    // The size has defaults, so only the flag can tell whether a frame was asked for.
    if (!frameGiven || options.outFile.empty()) {
        error = "--frame and --out are needed";
        return std::nullopt;
    }
    if (options.layers.empty()) {
        error = "nothing to show: give a --background, --scene or --dialog";
        return std::nullopt;
    }
    return options;
}

// The tint and the design area quoted here repeat constants kept with the code that uses them, so
// a change there needs one here.
std::string SceneShotOptions::usage() {
    return "usage: sceneshot --frame WxH --out FILE.png [--assets DIR] LAYER...\n"
           "Layers, stacked in the order given:\n"
           "  --background IMAGE        a picture centred in the visible area\n"
           "  --scene FILE.csb          a scene file's root, anchor (0.5, 0.5), centred\n"
           "  --dialog FILE.csb         the dark veil, then the file's root grown into the centre\n"
           "  --corner-buttons          the back button and the five-in-one button in the top corners\n"
           "  --back-button             the back button alone (the five-in-one build has no other)\n"
           "Applying to the last --scene or --dialog:\n"
           "  --animation NAME          play this animation of the file's timeline\n"
           "  --frame-of-animation N    hold it N frames after its first (default: its last frame)\n"
           "  --darken PATH             tint the node at this path of names (50, 50, 50)\n"
           "  --opacity PATH N          give that node opacity N; PATH/* gives it to each of its children\n"
           "The design area is 1024 x 768: a frame that is not wider than high keeps the whole width,\n"
           "a wider one the whole height.\n";
}
