#pragma once
// How a mesh looks: a base colour, an emission colour with its switch, and an optional
// emission texture slot, addressed by the property names the game uses ("_BaseColor",
// "_Color", "_EmissionColor", "_EmissionMap", keyword "_EMISSION"). Materials are shared
// through MaterialRef; copying one makes an independent material (a flash's temporary copy).
#include <memory>
#include <string>
#include <string_view>

#include "engine/math/Vec.h"
#include "engine/render/Texture.h"

namespace engine {

class Material {
public:
    Material() = default;
    explicit Material(Color baseColor, std::string name = {}) : name_(std::move(name)), color_(baseColor) {}

    const std::string& Name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }

    Color GetColor() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    Color EmissionColor() const { return emission_; }
    void SetEmissionColor(Color c) { emission_ = c; }
    bool EmissionEnabled() const { return emissionOn_; }
    // Unlit materials ignore the light (faces, glows, the sky).
    bool Unlit() const { return unlit_; }
    void SetUnlit(bool unlit) { unlit_ = unlit; }

    // By property name; unknown names are ignored on set and give white or none on get.
    bool HasProperty(std::string_view name) const;
    void SetColor(std::string_view name, Color c);
    Color GetColor(std::string_view name) const;
    void SetTexture(std::string_view name, TextureRef texture);
    TextureRef GetTexture(std::string_view name) const;
    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);
    bool IsKeywordEnabled(std::string_view keyword) const;

    // The colour a face shows at full light: base colour, plus emission when it is on.
    Color Shade(float light) const;

private:
    std::string name_;
    Color color_ = Color::White();
    Color emission_ = Color::Black();
    TextureRef emissionMap_;
    bool emissionOn_ = false;
    bool unlit_ = false;
};
using MaterialRef = std::shared_ptr<Material>;

inline MaterialRef MakeMaterial(Color c, std::string name = {}) { return std::make_shared<Material>(c, std::move(name)); }

}  // namespace engine
