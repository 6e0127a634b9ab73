#pragma once

#include <cmath>
#include <optional>
#include <string_view>

namespace gc {

enum class EaseCurve { Linear, SineIn, SineOut, SineInOut, BackIn, BackOut, BackInOut };

// Easing curves: pure functions of the time fraction t in [0, 1], each 0 at t = 0 and 1 at t = 1.
// The back curves overshoot (by the customary 1.70158 factor) and so leave [0, 1] on the way.
namespace Easing {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kBackOvershoot = 1.70158f;

inline float linear(float t) {
    return t;
}
inline float sineIn(float t) {
    return 1.0f - std::cos(t * kPi * 0.5f);
}
inline float sineOut(float t) {
    return std::sin(t * kPi * 0.5f);
}
inline float sineInOut(float t) {
    return 0.5f * (1.0f - std::cos(t * kPi));
}
inline float backIn(float t) {
    const float s = kBackOvershoot;
    return t * t * ((s + 1.0f) * t - s);
}
inline float backOut(float t) {
    const float s = kBackOvershoot;
    const float u = t - 1.0f;
    return u * u * ((s + 1.0f) * u + s) + 1.0f;
}
inline float backInOut(float t) {
    // The overshoot is widened so that each half keeps the same look as the one-sided curves.
    const float s = kBackOvershoot * 1.525f;
    const float u = t * 2.0f;
    if (u < 1.0f) {
        return 0.5f * (u * u * ((s + 1.0f) * u - s));
    }
    const float v = u - 2.0f;
    return 0.5f * (v * v * ((s + 1.0f) * v + s) + 2.0f);
}

inline float apply(EaseCurve curve, float t) {
    switch (curve) {
    case EaseCurve::Linear:
        return linear(t);
    case EaseCurve::SineIn:
        return sineIn(t);
    case EaseCurve::SineOut:
        return sineOut(t);
    case EaseCurve::SineInOut:
        return sineInOut(t);
    case EaseCurve::BackIn:
        return backIn(t);
    case EaseCurve::BackOut:
        return backOut(t);
    case EaseCurve::BackInOut:
        return backInOut(t);
    }
    return t;
}

// "linear", "sineIn", "sineOut", "sineInOut", "backIn", "backOut", "backInOut".
inline std::optional<EaseCurve> curveNamed(std::string_view name) {
    struct Named {
        std::string_view name;
        EaseCurve curve;
    };
    static constexpr Named kNames[] = {
        {"linear", EaseCurve::Linear},       {"sineIn", EaseCurve::SineIn}, {"sineOut", EaseCurve::SineOut},
        {"sineInOut", EaseCurve::SineInOut}, {"backIn", EaseCurve::BackIn}, {"backOut", EaseCurve::BackOut},
        {"backInOut", EaseCurve::BackInOut}};
    for (const Named& n : kNames) {
        if (n.name == name) {
            return n.curve;
        }
    }
    return std::nullopt;
}

} // namespace Easing
} // namespace gc
