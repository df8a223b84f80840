#pragma once
// The developers' gallery: every kind of model and icon of the art kit side by side, with
// pages that show every id. Left / right arrows, space or a tap turn the page.
namespace engine { class Engine; class Scene; }

namespace app {

inline constexpr const char* kGallerySceneName = "Gallery";

// Registers the scene "Gallery".
void RegisterGalleryScene(engine::Engine& engine);
// Builds the gallery into a scene (the registered builder).
void BuildGalleryScene(engine::Scene& scene);

}  // namespace app
