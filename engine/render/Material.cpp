/*
 * Maps property names onto a few fixed fields and works out the colour of a face from them. Both
 * base names reach the same colour, so setting one changes what the other reads. The emission
 * colour and its switch are set apart: a colour alone shows nothing until the keyword is enabled.
 */
#include "engine/render/Material.h"

namespace engine {

namespace {
bool IsBase(std::string_view n) { return n == "_BaseColor" || n == "_Color"; }
}  // namespace

bool Material::HasProperty(std::string_view n) const {
    return IsBase(n) || n == "_EmissionColor" || n == "_EmissionMap";
}

void Material::SetColor(std::string_view n, Color c) {
    if (IsBase(n)) color_ = c;
    else if (n == "_EmissionColor") emission_ = c;
}

Color Material::GetColor(std::string_view n) const {
    if (IsBase(n)) return color_;
    if (n == "_EmissionColor") return emission_;
    return Color::White();
}

void Material::SetTexture(std::string_view n, TextureRef texture) {
    if (n == "_EmissionMap") emissionMap_ = std::move(texture);
}

TextureRef Material::GetTexture(std::string_view n) const { return n == "_EmissionMap" ? emissionMap_ : nullptr; }

void Material::EnableKeyword(std::string_view k) {
    if (k == "_EMISSION") emissionOn_ = true;
}
void Material::DisableKeyword(std::string_view k) {
    if (k == "_EMISSION") emissionOn_ = false;
}
bool Material::IsKeywordEnabled(std::string_view k) const { return k == "_EMISSION" && emissionOn_; }

Color Material::Shade(float light) const {
    float l = unlit_ ? 1.f : light;
    Color c{color_.r * l, color_.g * l, color_.b * l, color_.a};
    if (emissionOn_) {
        // Emission is added after the light is applied, so a glowing face keeps its glow in the
        // dark.
        c.r += emission_.r;
        c.g += emission_.g;
        c.b += emission_.b;
    }
    // The sum can pass 1: base 0.8 at light 0.5 gives 0.4, plus emission 0.7 makes 1.1, clamped to
    // 1.
    return {math::Clamp01(c.r), math::Clamp01(c.g), math::Clamp01(c.b), math::Clamp01(c.a)};
}

}  // namespace engine
